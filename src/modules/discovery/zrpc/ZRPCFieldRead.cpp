// From a reply's data to properties.

#include "modules/discovery/zrpc/ZRPCField.h"

#include "foundation/bytes/ZRByteReader.h"
#include "foundation/error/ZROperation.h"
#include "foundation/net/ZRMACAddress.h"
#include "foundation/net/ZRSocketAddress.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "modules/discovery/zrpc/ZRPCFunction.h"
#include "modules/discovery/zrpc/ZRPCPacket.h"

#include <algorithm>

namespace zrcm {
namespace {

ZRBytesView BytesAt(ZRBytesView bytes, size_t position, size_t count)
{
    CZRByteReader reader(bytes);
    reader.Seek(position);
    const ZRBytesView part = reader.Take(count);
    if (!reader.IsOk())
        ZRRaise<EZRInvalidParamException>(kZRPCModule);
    return part;
}

// Tells the protocols that run after this one in the same exchange what it read, so that they keep it where
// they read nothing themselves.
void NoteWritten(const ZRPCFieldScope& scope, const CZRProperty& property)
{
    const CZRString path = property.GetPath();
    scope.pTarget->GetExchangeRecord().NoteWritten(path.View().substr(1));
}

} // namespace

void CZRPCField::ExpandPacket(const ZRPCFieldScope& scope, const CZRPCPacket& packet, size_t& position) const
{
    Place(position);

    // A field that is not wanted is read all the same if that is the only way to find its end.
    ZRPCFieldScope ownScope = scope;
    if (!scope.function.IsFieldEnabled(m_name))
        ownScope.pTarget = nullptr;
    if (!ownScope.pTarget && m_coding.framing == ZRFieldFraming::Fixed && !isGroup()) {
        position += m_size;
        return;
    }

    CZRProperty* pProperty = bind(ownScope, true);
    CZRVariant unbound;
    CZRVariant& value = pProperty ? *pProperty : unbound;
    const bool hasValue = position < packet.Bytes().size();
    if (pProperty && (hasValue || !m_defaultValue.IsEmpty()))
        NoteWritten(ownScope, *pProperty);
    if (!hasValue)
        return storeDefault(value);

    position += expandValue(packet.Bytes().subspan(position), value);
    if (isGroup())
        expandRows(ownScope, pProperty, value, packet, position);
}

size_t CZRPCField::expandValue(ZRBytesView data, CZRVariant& value) const
{
    switch (m_type) {
    case ZRPCFieldType::IPV4Address: {
        CZRSocketAddress address;
        address.SetAddressBytes(BytesAt(data, 0, m_size));
        value.SetSocketAddress(address);
        return m_size;
    }
    case ZRPCFieldType::MACAddress:
        value.SetString(ZRHexText(BytesAt(data, 0, CZRMACAddress::kSize), true));
        return m_size;
    case ZRPCFieldType::Password:
    case ZRPCFieldType::WEPKeyInfo:
    case ZRPCFieldType::Unknown: return m_size;
    default: return ZRDecodeField(m_coding, m_size, data, &value);
    }
}

void CZRPCField::storeDefault(CZRVariant& value) const
{
    if (m_defaultValue.IsEmpty())
        return;
    switch (m_type) {
    case ZRPCFieldType::IPV4Address:
        return value.SetSocketAddress(CZRVariant(m_defaultValue).ToSocketAddress());
    case ZRPCFieldType::MACAddress:
    case ZRPCFieldType::Password:
    case ZRPCFieldType::WEPKeyInfo:
    case ZRPCFieldType::Unknown: return;
    default: return ZRStoreFieldDefault(m_coding.kind, m_defaultValue, value);
    }
}

// Rows past the end of the reply are no failure, so the count has to be bounded by what a datagram can hold.
uint32_t CZRPCField::getRowCount(const CZRVariant& value) const
{
    const bool isNumber = m_coding.kind != ZRFieldKind::Bytes && m_coding.kind != ZRFieldKind::Text;
    const uint32_t count = isNumber ? value.ToULong() : 0;
    if (count > CZRPCPacket::kMaxDataSize)
        ZRRaise<EZRInvalidParamException>(kZRPCModule);
    return count;
}

void CZRPCField::expandRows(ZRPCFieldScope scope, CZRProperty* pGroup, const CZRVariant& value,
                            const CZRPCPacket& packet, size_t& position) const
{
    const auto expandRow = [&] {
        scope.pParent = pGroup ? &pGroup->CreateChild() : nullptr;
        m_subFields.ExpandPacket(scope, packet, position);
    };
    const auto isAtTerminator = [&] {
        return std::ranges::all_of(BytesAt(packet.Bytes(), position, m_terminatorSize),
                                   [](uint8_t byte) { return byte == kTerminatorByte; });
    };

    if (pGroup)
        pGroup->RemoveAllChildren();
    if (m_terminatorSize == 0) {
        for (uint32_t rows = getRowCount(value); rows > 0; --rows)
            expandRow();
        return;
    }
    while (!isAtTerminator()) {
        const size_t start = position;
        expandRow();
        if (position <= start)
            ZRRaise<EZRInvalidParamException>(kZRPCModule);
    }
    position += m_terminatorSize;
}

} // namespace zrcm
