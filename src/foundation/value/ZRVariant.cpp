// The life of a CZRVariant: construction, changes of type, copying and assignment.

#include "foundation/value/ZRVariant.h"

#include "foundation/net/ZRSocketAddress.h"
#include "foundation/value/ZRVariantNumbers.h"
#include "xml/ZRXmlDocument.h"

#include <utility>

namespace zrcm {

using Type = ZRVariantType;

// Builds, copies, moves and retypes a value that is kept as a type tag, a storage variant and a
// modified flag. Assignment runs from Assign through Copy to CopyValue, which picks the setter for
// the source's type and so leaves comparing and flagging to the setters. SetValue differs by first
// following pointers and objects on both sides. Tag and storage have to change together, since the
// getters check the one and then read the other.
CZRVariant::CZRVariant() = default;

CZRVariant::CZRVariant(CZRString text) : m_value(std::move(text)), m_type(Type::String), m_modified(true) {}

CZRVariant::CZRVariant(const char* pText) : CZRVariant(CZRString(pText)) {}

CZRVariant::CZRVariant(const CZRVariant& other)
{
    CZRVariant::Assign(other);
}

CZRVariant& CZRVariant::operator=(const CZRVariant& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

CZRVariant::CZRVariant(CZRVariant&& other) noexcept
{
    *this = std::move(other);
}

CZRVariant& CZRVariant::operator=(CZRVariant&& other) noexcept
{
    // std::exchange takes the value out before it is stored, so moving a value onto itself keeps
    // it. The source's tag is reset with its storage, but its flag stays as it was.
    m_value = std::exchange(other.m_value, {});
    m_type = std::exchange(other.m_type, Type::Empty);
    m_modified = other.m_modified;
    return *this;
}

CZRVariant::~CZRVariant() = default;

CZRVariant& CZRVariant::Assign(const CZRVariant& other)
{
    Copy(other, true);
    return *this;
}

void CZRVariant::Copy(const CZRVariant& other, bool copyFlag)
{
    if (this == &other)
        return;
    // The setters may raise the flag here, so the other's flag is taken over only afterwards, and
    // can then clear it again.
    CopyValue(other);
    if (copyFlag)
        m_modified = other.m_modified;
}

void CZRVariant::CopyValue(const CZRVariant& other)
{
    if (ZRIsNumberType(other.m_type)) {
        ZRWithNumberType(other.m_type, [&](auto access) { access.Set(*this, access.Get(other)); });
        return;
    }
    switch (other.m_type) {
    case Type::Empty: SetEmpty(); break;
    case Type::Bool: SetBool(other.GetBool()); break;
    case Type::String: SetString(other.GetString()); break;
    case Type::Binary: SetBinary(std::get<CZRByteArray>(other.m_value)); break;
    case Type::DateTime: SetDateTime(other.GetDateTime()); break;
    case Type::SocketAddress: SetSocketAddress(other.GetSocketAddress()); break;
    case Type::XmlDocument: SetXmlDocument(*other.GetXmlDocument()); break;
    case Type::Pointer: SetPointer(other.GetPointer()); break;
    case Type::Object: SetObject(other.GetObject()); break;
    default: break;
    }
}

void CZRVariant::SetValue(const CZRVariant& other)
{
    // This side is followed first, so the value lands in the target: given the text "7", a pointer
    // to an Int 5 stays as it is while its target becomes a String.
    if (m_type == Type::Object)
        GetObject()->SetValue(other);
    else if (m_type == Type::Pointer)
        GetPointer()->SetValue(other);
    else if (other.IsIndirect())
        other.WithTarget([&](const CZRVariant& target) { SetValue(target); });
    else
        Copy(other, false);
}

Type CZRVariant::GetValueType() const
{
    return IsIndirect() ? WithTarget([](const CZRVariant& target) { return target.GetValueType(); }) : m_type;
}

int32_t CZRVariant::GetDataSize() const
{
    if (IsIndirect())
        return WithTarget([](const CZRVariant& target) { return target.GetDataSize(); });
    if (ZRIsNumberType(m_type))
        return ZRWithNumber(*this, [](auto number) { return static_cast<int32_t>(sizeof number); });
    switch (m_type) {
    case Type::Bool: return 1;
    case Type::String: return GetString().GetByteLength();
    case Type::Binary: return static_cast<int32_t>(GetBinary().size());
    case Type::DateTime: return static_cast<int32_t>(GetDateTime().GetTextLength());
    case Type::SocketAddress: return GetSocketAddress().GetAddressLength();
    case Type::XmlDocument: return GetXmlDocument()->GetXml().GetByteLength();
    default: return 0;
    }
}

CZRVariant::Storage CZRVariant::InitialValue(Type type)
{
    // Relies on the enumeration having only Bool and the integer types from Bool to UInt64,
    // because they all start as the shared uint64_t.
    if (type >= Type::Bool && type <= Type::UInt64)
        return uint64_t{0};
    switch (type) {
    case Type::Float: return 0.0F;
    case Type::Double: return 0.0;
    case Type::String: return CZRString();
    case Type::Binary: return CZRByteArray();
    case Type::DateTime: return CZRDateTime();
    case Type::SocketAddress: return std::make_unique<CZRSocketAddress>();
    case Type::XmlDocument: return std::make_unique<CZRXmlDocument>();
    // The alternative is named because a bare nullptr would suit both raw pointer types. It starts
    // as null.
    case Type::Pointer: return Storage(std::in_place_type<CZRVariant*>);
    case Type::Object: return Storage(std::in_place_type<IZRVariantObjectIF*>);
    default: return {};
    }
}

void CZRVariant::SetType(Type type)
{
    if (type == m_type)
        return;
    // Should the new value not be had, this one is left empty.
    FreeValue();
    // Raised before InitialValue, which may throw while allocating, because the old value is
    // already gone by now.
    m_modified = true;
    m_value = InitialValue(type);
    // Set last, so that the tag does not name a type whose storage could not be made.
    m_type = type;
}

void CZRVariant::SetEmpty()
{
    SetType(Type::Empty);
}

void CZRVariant::FreeValue()
{
    m_value = std::monostate();
    m_type = Type::Empty;
}

void CZRVariant::SetNull()
{
    FreeValue();
    m_modified = false;
}

} // namespace zrcm
