// From properties to a request's data. Some of it is secret, so none of it is traced.

#include "modules/discovery/zrpc/ZRPCField.h"

#include "foundation/bytes/ZRByteWriter.h"
#include "foundation/crypto/ZRBase64.h"
#include "foundation/crypto/ZRMD5.h"
#include "foundation/error/ZROperation.h"
#include "foundation/net/ZRSocketAddress.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "modules/discovery/zrpc/ZRPC.h"

#include <algorithm>
#include <utility>

namespace zrcm {
namespace {

// The values of the key property "CipherType". Any other sends the password as it is.
enum class PasswordCipher : uint16_t { Base64 = 1, MD5 = 2, Omitted = 0xFFFF };

// A key's bit number wraps here, although the bitmap has only 16 bits.
constexpr uint32_t kKeyNumberModulus = 32;

template <class Number>
Number Narrow(size_t value)
{
    if (!std::in_range<Number>(value))
        ZRRaise<EZRInvalidParamException>(kZRPCModule);
    return static_cast<Number>(value);
}

ZRBytes ToBytes(ZRBytesView bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Returns the number of bytes.
size_t Put(CZRPCPacket& packet, size_t position, ZRBytesView bytes)
{
    packet.Write(Narrow<int32_t>(position), bytes);
    return bytes.size();
}

ZRBytesView CutTo(ZRBytesView bytes, size_t size)
{
    return bytes.first(std::min(bytes.size(), size));
}

ZRBytes Frame(ZRFieldFraming framing, ZRBytesView content)
{
    CZRByteWriter writer;
    if (framing == ZRFieldFraming::BytePrefix)
        writer.WriteU8(Narrow<uint8_t>(content.size()));
    else if (framing == ZRFieldFraming::WordPrefix)
        writer.WriteU16(Narrow<uint16_t>(content.size()));
    else if (framing == ZRFieldFraming::InclusivePrefix)
        writer.WriteU16(Narrow<uint16_t>(content.size() + sizeof(uint16_t)));
    writer.WriteBytes(content);
    if (framing == ZRFieldFraming::NullTerminated)
        writer.WriteU8(0);
    return writer.TakeBytes();
}

ZRBytes EncodeIPv4Address(const CZRVariant& value)
{
    const CZRSocketAddress address = value.ToSocketAddress("0.0.0.0");
    ZRAddrInfo hints;
    hints.endpoint.family = platform::AddressFamily::IPv4;
    address.GetAddrInfo(&hints);
    if (address.GetAddressBytes().size() != platform::kIPv4AddressSize)
        ZRRaise<EZRInvalidParamException>(kZRPCModule);
    return ToBytes(address.GetAddressBytes());
}

// A bitmap of the key numbers, the count, the length of the first key, and then each key in that length.
class WEPKeyBlock
{
public:
    // A child is a key, numbered by its place among the keys, or has keys as children, numbered by name.
    explicit WEPKeyBlock(const CZRProperty* pKeys)
    {
        if (!pKeys)
            return;
        for (const CZRProperty* pChild : *pKeys) {
            const ZRVariantType type = pChild->GetType();
            if (pChild->GetChildCount() == 0 &&
                (type == ZRVariantType::String || type == ZRVariantType::Binary))
                Add(m_count, *pChild);
            for (const CZRProperty* pKey : *pChild)
                Add(static_cast<uint32_t>(pKey->GetName().ToInt()), *pKey);
        }
    }

    ZRBytes Encode() const
    {
        CZRByteWriter block;
        block.WriteU16(static_cast<uint16_t>(m_bitmap));
        block.WriteU8(Narrow<uint8_t>(m_count));
        block.WriteU8(Narrow<uint8_t>(m_keySize));
        block.WriteBytes(m_keys.GetBytes());
        return block.TakeBytes();
    }

private:
    void Add(uint32_t number, const CZRVariant& value)
    {
        ZRBytes key = ZRGetFieldBytes(ZRFieldKind::Bytes, value);
        if (key.empty())
            return;
        if (m_count++ == 0)
            m_keySize = key.size();
        key.resize(m_keySize);
        m_keys.WriteBytes(key);
        m_bitmap |= 1U << (number % kKeyNumberModulus);
    }

    uint32_t m_bitmap = 0;
    uint32_t m_count = 0;
    size_t m_keySize = 0;
    CZRByteWriter m_keys;
};

} // namespace

bool CZRPCField::MakePacket(const ZRPCFieldScope& scope, CZRPCPacket& packet, size_t& position) const
{
    Place(position);
    const CZRProperty* pProperty = bind(scope, false);
    position += makeValue(scope, pProperty, packet, position);
    // The packet was zeroed with its header, which pads whatever is left unwritten.
    packet.SetLength(std::max(packet.GetLength(), Narrow<int32_t>(position)));

    bool modified = pProperty && pProperty->IsModify();
    if (isGroup()) {
        if (pProperty)
            modified |= makeRows(scope, *pProperty, packet, position);
        position += Put(packet, position, ZRBytes(m_terminatorSize, kTerminatorByte));
    }
    return modified;
}

size_t CZRPCField::makeValue(const ZRPCFieldScope& scope, const CZRProperty* pProperty, CZRPCPacket& packet,
                             size_t position) const
{
    const CZRVariant absent;
    const CZRVariant& value = pProperty ? *pProperty : absent;
    const auto put = [&](ZRBytesView bytes) { return Put(packet, position, bytes); };

    switch (m_type) {
    case ZRPCFieldType::Byte:
    case ZRPCFieldType::UShort:
    case ZRPCFieldType::LEUShort:
    case ZRPCFieldType::ULong: put(ZRGetFieldBytes(m_coding.kind, value)); return m_size;
    case ZRPCFieldType::ByteArray:
    case ZRPCFieldType::String: put(CutTo(ZRGetFieldBytes(m_coding.kind, value), m_size)); return m_size;
    case ZRPCFieldType::MACAddress: put(CZRMACAddress(value.ToString().View()).GetBytes()); return m_size;
    case ZRPCFieldType::Unknown: return m_size;
    case ZRPCFieldType::IPV4Address: return put(CutTo(EncodeIPv4Address(value), m_size));
    case ZRPCFieldType::Password: return put(Frame(m_coding.framing, encodePassword(scope)));
    case ZRPCFieldType::WEPKeyInfo: return put(WEPKeyBlock(pProperty).Encode());
    default: return put(Frame(m_coding.framing, ZRGetFieldBytes(m_coding.kind, value)));
    }
}

ZRBytes CZRPCField::encodePassword(const ZRPCFieldScope& scope)
{
    const ZRBytesView password = CZRTarget::GetPassword().Bytes();
    const CZRProperty* pCipher = scope.zrpc.getKeyProperty(scope.pTarget, "CipherType", false);
    switch (static_cast<PasswordCipher>(pCipher ? pCipher->ToUShort() : 0)) {
    case PasswordCipher::Base64: return ToBytes(ZRAsBytes(CZRBase64::Encode(password)));
    case PasswordCipher::MD5: {
        CZRMD5 md5;
        md5.Compute(password);
        return ToBytes(ZRHexText(md5.GetDigest(), false).Bytes());
    }
    case PasswordCipher::Omitted: return {};
    }
    return ToBytes(password);
}

// The group's own value limits its rows, also when a terminator follows them.
bool CZRPCField::makeRows(ZRPCFieldScope scope, const CZRProperty& group, CZRPCPacket& packet,
                          size_t& position) const
{
    bool modified = false;
    uint32_t rowsLeft = group.ToULong();
    for (auto row = group.begin(); row != group.end() && rowsLeft > 0; ++row, --rowsLeft) {
        scope.pParent = *row;
        modified |= m_subFields.MakePacket(scope, packet, position);
    }
    return modified;
}

} // namespace zrcm
