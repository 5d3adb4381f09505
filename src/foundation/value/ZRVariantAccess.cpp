// The strict getters and the setters of CZRVariant.
//
// A setter always stores its argument whole, even when it compares equal and so leaves the flag alone: the
// comparisons overlook a port, an encoding, the time-only flag and the sign of a zero.

#include "foundation/error/ZROperation.h"
#include "foundation/net/ZRSocketAddress.h"
#include "foundation/value/ZRVariant.h"
#include "xml/ZRXmlDocument.h"

#include <utility>

namespace zrcm {
namespace {

using Type = ZRVariantType;

// Reads and replaces the held value while keeping type tag, storage and modified flag in step. A
// getter first checks the tag through Require, because Bool and the integers share one uint64_t
// and the storage alone cannot tell an Int from a Byte. The setters typically compare with the
// held value, raise the flag on a difference and then store. What a getter hands out by reference
// or pointer still belongs to the value, and changes made through it do not raise the flag.
template <class Scalar>
using StoredAs = std::conditional_t<std::is_integral_v<Scalar>, uint64_t, Scalar>;

// Null is met when SetType has made a Pointer or Object that was not given a target yet.
template <class Target>
Target* NotNull(Target* pTarget)
{
    if (!pTarget)
        ZRRaise<EZRNullObjectException>(kStdModule);
    return pTarget;
}

} // namespace

// The match is exact: Int and Long are both int32_t, yet GetInt raises on a Long.
void CZRVariant::Require(Type type) const
{
    if (m_type != type)
        ZRRaise<EZRInvalidCallException>(kStdModule);
}

template <class Scalar>
Scalar CZRVariant::GetScalar(Type type) const
{
    Require(type);
    // The cast undoes the widening: a Char of -1 is held as 0xFFFFFFFFFFFFFFFF and comes back as
    // -1.
    return static_cast<Scalar>(std::get<StoredAs<Scalar>>(m_value));
}

template <class Scalar>
void CZRVariant::SetScalar(Type type, Scalar value)
{
    // GetScalar is reached only when the types match, so its check cannot raise here. Setting an
    // Int 5 to 5 leaves the flag alone, replacing it by a Long 5 raises it, and a NaN raises it
    // even over a NaN, as it differs from itself.
    m_modified |= m_type != type || GetScalar<Scalar>(type) != value;
    m_value.emplace<StoredAs<Scalar>>(static_cast<StoredAs<Scalar>>(value));
    m_type = type;
}

template <class Target>
void CZRVariant::SetTarget(Type type, Target* pTarget)
{
    if (!pTarget) {
        SetEmpty();
        return;
    }
    SetType(type);
    // Compares addresses and not what they point to, so a change inside the target does not show
    // in this flag.
    m_modified |= std::exchange(std::get<Target*>(m_value), pTarget) != pTarget;
}

CZRVariant::CZRVariant(bool value)
{
    SetScalar(Type::Bool, value);
}

CZRVariant::CZRVariant(int32_t value)
{
    // Gives an Int; a Long, which has the same C++ type, has to be made with SetLong.
    SetScalar(Type::Int, value);
}

CZRVariant::CZRVariant(uint32_t value)
{
    SetScalar(Type::UInt, value);
}

CZRVariant::CZRVariant(int64_t value)
{
    SetScalar(Type::Int64, value);
}

CZRVariant::CZRVariant(uint64_t value)
{
    SetScalar(Type::UInt64, value);
}

CZRVariant::CZRVariant(double value)
{
    SetScalar(Type::Double, value);
}

bool CZRVariant::GetBool() const
{
    return GetScalar<bool>(Type::Bool);
}

int8_t CZRVariant::GetChar() const
{
    return GetScalar<int8_t>(Type::Char);
}

uint8_t CZRVariant::GetByte() const
{
    return GetScalar<uint8_t>(Type::Byte);
}

int16_t CZRVariant::GetShort() const
{
    return GetScalar<int16_t>(Type::Short);
}

uint16_t CZRVariant::GetUShort() const
{
    return GetScalar<uint16_t>(Type::UShort);
}

int32_t CZRVariant::GetInt() const
{
    return GetScalar<int32_t>(Type::Int);
}

uint32_t CZRVariant::GetUInt() const
{
    return GetScalar<uint32_t>(Type::UInt);
}

int32_t CZRVariant::GetLong() const
{
    return GetScalar<int32_t>(Type::Long);
}

uint32_t CZRVariant::GetULong() const
{
    return GetScalar<uint32_t>(Type::ULong);
}

int64_t CZRVariant::GetInt64() const
{
    return GetScalar<int64_t>(Type::Int64);
}

uint64_t CZRVariant::GetUInt64() const
{
    return GetScalar<uint64_t>(Type::UInt64);
}

float CZRVariant::GetFloat() const
{
    return GetScalar<float>(Type::Float);
}

double CZRVariant::GetDouble() const
{
    return GetScalar<double>(Type::Double);
}

const CZRString& CZRVariant::GetString() const
{
    Require(Type::String);
    return std::get<CZRString>(m_value);
}

CZRString& CZRVariant::GetString()
{
    Require(Type::String);
    return std::get<CZRString>(m_value);
}

const CZRDateTime& CZRVariant::GetDateTime() const
{
    Require(Type::DateTime);
    return std::get<CZRDateTime>(m_value);
}

CZRDateTime& CZRVariant::GetDateTime()
{
    Require(Type::DateTime);
    return std::get<CZRDateTime>(m_value);
}

const CZRSocketAddress& CZRVariant::GetSocketAddress() const
{
    Require(Type::SocketAddress);
    // The pointer is not null here: InitialValue makes an address along with the type, and a move
    // leaves its source Empty.
    return *std::get<std::unique_ptr<CZRSocketAddress>>(m_value);
}

CZRSocketAddress& CZRVariant::GetSocketAddress()
{
    Require(Type::SocketAddress);
    return *std::get<std::unique_ptr<CZRSocketAddress>>(m_value);
}

ZRBytesView CZRVariant::GetBinary() const
{
    Require(Type::Binary);
    // The view points into the held array, so it must not be kept across a setter.
    return std::get<CZRByteArray>(m_value).Bytes();
}

CZRXmlDocument* CZRVariant::GetXmlDocument() const
{
    Require(Type::XmlDocument);
    return std::get<std::unique_ptr<CZRXmlDocument>>(m_value).get();
}

CZRVariant* CZRVariant::GetPointer() const
{
    Require(Type::Pointer);
    return NotNull(std::get<CZRVariant*>(m_value));
}

IZRVariantObjectIF* CZRVariant::GetObject() const
{
    Require(Type::Object);
    return NotNull(std::get<IZRVariantObjectIF*>(m_value));
}

void CZRVariant::SetBool(bool value)
{
    SetScalar(Type::Bool, value);
}

void CZRVariant::SetChar(int8_t value)
{
    SetScalar(Type::Char, value);
}

void CZRVariant::SetByte(uint8_t value)
{
    SetScalar(Type::Byte, value);
}

void CZRVariant::SetShort(int16_t value)
{
    SetScalar(Type::Short, value);
}

void CZRVariant::SetUShort(uint16_t value)
{
    SetScalar(Type::UShort, value);
}

void CZRVariant::SetInt(int32_t value)
{
    SetScalar(Type::Int, value);
}

void CZRVariant::SetUInt(uint32_t value)
{
    SetScalar(Type::UInt, value);
}

void CZRVariant::SetLong(int32_t value)
{
    SetScalar(Type::Long, value);
}

void CZRVariant::SetULong(uint32_t value)
{
    SetScalar(Type::ULong, value);
}

void CZRVariant::SetInt64(int64_t value)
{
    SetScalar(Type::Int64, value);
}

void CZRVariant::SetUInt64(uint64_t value)
{
    SetScalar(Type::UInt64, value);
}

void CZRVariant::SetFloat(float value)
{
    SetScalar(Type::Float, value);
}

void CZRVariant::SetDouble(double value)
{
    SetScalar(Type::Double, value);
}

void CZRVariant::SetString(const CZRString& text)
{
    if (m_type == Type::String) {
        // Compared before the assignment, after which the two texts would no longer differ.
        m_modified |= GetString() != text;
        GetString() = text;
        return;
    }
    // Copied first, because the text may belong to the address or document that is being replaced.
    m_value = CZRString(text);
    m_type = Type::String;
    m_modified = true;
}

void CZRVariant::SetString(std::string_view text, ZREncoding encoding)
{
    SetString(CZRString(text, encoding));
}

void CZRVariant::SetBinary(const CZRByteArray& bytes)
{
    SetType(Type::Binary);
    auto& held = std::get<CZRByteArray>(m_value);
    if (!held.Equals(bytes)) {
        held = bytes;
        m_modified = true;
    }
}

void CZRVariant::SetBinary(ZRBytesView bytes)
{
    // Null unless the held type is Binary; then there is nothing to compare and no capacity to
    // keep.
    const auto* pHeld = std::get_if<CZRByteArray>(&m_value);
    if (pHeld && pHeld->Equals(bytes))
        return;

    // Built apart, because the bytes may belong to the value that is being replaced.
    CZRByteArray array;
    // With a held capacity of 64, storing 10 bytes asks for 64 again; with one of 8, the growing
    // is left to Append. std::cmp_greater_equal compares by value even where one side is signed.
    if (pHeld && pHeld->GetData() && std::cmp_greater_equal(pHeld->GetCapacity(), bytes.size()))
        array.Allocate(pHeld->GetCapacity());
    array.Append(bytes);
    // The old value is untouched up to here, so an exception while building the array loses
    // nothing.
    m_value = std::move(array);
    m_type = Type::Binary;
    m_modified = true;
}

void CZRVariant::SetBinary(const uint8_t* pBytes, int32_t count)
{
    // The count is checked before the cast, which would turn -1 into a huge size.
    if (!pBytes || count < 0)
        ZRRaise<EZRInvalidParamException>(kStdModule);
    SetBinary(ZRBytesView(pBytes, static_cast<size_t>(count)));
}

void CZRVariant::SetDateTime(const CZRDateTime& dateTime)
{
    // Does nothing if the type is already DateTime, so an argument that is this value's own
    // date-time survives it.
    SetType(Type::DateTime);
    m_modified |= !GetDateTime().Equals(dateTime);
    GetDateTime() = dateTime;
}

void CZRVariant::SetSocketAddress(const CZRSocketAddress& address)
{
    // A change of type raises the flag and thereby skips the comparison below, which runs only
    // when one address replaces another while the flag is clear.
    SetType(Type::SocketAddress);
    // Comparing may have to resolve a name, so it is left out when it can change nothing.
    m_modified = m_modified || GetSocketAddress().Compare(address) != 0;
    GetSocketAddress() = address;
}

void CZRVariant::SetXmlDocument(const CZRXmlDocument& document)
{
    SetType(Type::XmlDocument);
    // CopyFrom fills the document already held, so a pointer from an earlier GetXmlDocument stays
    // valid as long as the type does.
    if (!GetXmlDocument()->IsEqualNode(&document)) {
        GetXmlDocument()->CopyFrom(document);
        m_modified = true;
    }
}

void CZRVariant::SetPointer(CZRVariant* pTarget)
{
    SetTarget(Type::Pointer, pTarget);
}

void CZRVariant::SetObject(IZRVariantObjectIF* pObject)
{
    SetTarget(Type::Object, pObject);
}

void CZRVariant::SetUtcOffset(int32_t minutes)
{
    if (m_type == Type::DateTime) {
        GetDateTime().SetUtcOffset(minutes);
        m_modified = true;
    }
}

void CZRVariant::SetTimeOnly(bool timeOnly)
{
    if (m_type == Type::DateTime) {
        GetDateTime().SetTimeOnly(timeOnly);
        // Raised without a comparison, because the equality of date-times overlooks the time-only
        // flag.
        m_modified = true;
    }
}

} // namespace zrcm
