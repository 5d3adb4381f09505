#pragma once

#include "foundation/bytes/ZRByteArray.h"
#include "foundation/text/ZRString.h"
#include "foundation/value/ZRDateTime.h"
#include "foundation/value/ZRVariantObjectIF.h"
#include "foundation/value/ZRVariantType.h"

#include <memory>
#include <variant>

namespace zrcm {

class CZRSocketAddress;
class CZRXmlDocument;

// The tagged value behind script variables, properties and module parameters. Its modified flag says that
// the type or value changed since someone last cleared the flag; storing an equal value leaves it alone,
// which status polling and SNMP sets rely on. A value takes no lock.
//
// Unless stated otherwise, conversions and operators look through pointers and objects, and raise
// EZRNullObjectException at one that has no target.
class CZRVariant
{
public:
    CZRVariant();
    // As a new value after the matching setter, and so flagged as modified.
    explicit CZRVariant(bool value);
    explicit CZRVariant(int32_t value);
    explicit CZRVariant(uint32_t value);
    explicit CZRVariant(int64_t value);
    explicit CZRVariant(uint64_t value);
    explicit CZRVariant(double value);
    explicit CZRVariant(CZRString text);
    explicit CZRVariant(const char* pText);
    // Keeps other pointers from being taken for truth values.
    explicit CZRVariant(const void*) = delete;

    // Copying is Assign. Moving leaves the source empty.
    CZRVariant(const CZRVariant& other);
    CZRVariant& operator=(const CZRVariant& other);
    CZRVariant(CZRVariant&& other) noexcept;
    CZRVariant& operator=(CZRVariant&& other) noexcept;
    virtual ~CZRVariant();

    // Takes the other's type, value and flag. Pointers and objects are copied as such.
    virtual CZRVariant& Assign(const CZRVariant& other);
    // As Assign; without `copyFlag` the flag follows the setters.
    virtual void Copy(const CZRVariant& other, bool copyFlag);
    // Assigns through pointers and objects on both sides; the flag follows the setters.
    // This and GetType are not virtual, so that a subclass can implement IZRVariantObjectIF, which has
    // operations of the same names, without overriding them.
    void SetValue(const CZRVariant& other);

    // The value's own type, and its type seen through pointers and objects.
    ZRVariantType GetType() const { return m_type; }
    virtual ZRVariantType GetValueType() const;
    bool IsEmpty() const { return m_type == ZRVariantType::Empty; }
    // The width of a number, the bytes of a string, array or address, or of the text of a date or document.
    virtual int32_t GetDataSize() const;

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    void ResetModified() { m_modified = false; }

    // Changing the type starts from that type's zero or empty value.
    virtual void SetType(ZRVariantType type);
    // Three ways to empty the value: as a setter, leaving the flag alone, and clearing the flag.
    virtual void SetEmpty();
    void FreeValue();
    void SetNull();

    // Strict getters: EZRInvalidCallException for any other type, even a pointer to the right one.
    virtual bool GetBool() const;
    virtual int8_t GetChar() const;
    virtual uint8_t GetByte() const;
    virtual int16_t GetShort() const;
    virtual uint16_t GetUShort() const;
    virtual int32_t GetInt() const;
    virtual uint32_t GetUInt() const;
    virtual int32_t GetLong() const;
    virtual uint32_t GetULong() const;
    virtual int64_t GetInt64() const;
    virtual uint64_t GetUInt64() const;
    virtual float GetFloat() const;
    virtual double GetDouble() const;
    virtual const CZRString& GetString() const;
    virtual CZRString& GetString();
    virtual ZRBytesView GetBinary() const;
    virtual const CZRDateTime& GetDateTime() const;
    virtual CZRDateTime& GetDateTime();
    virtual const CZRSocketAddress& GetSocketAddress() const;
    virtual CZRSocketAddress& GetSocketAddress();
    // These three never return null: they raise EZRNullObjectException instead.
    virtual CZRXmlDocument* GetXmlDocument() const;
    virtual CZRVariant* GetPointer() const;
    virtual IZRVariantObjectIF* GetObject() const;

    virtual void SetBool(bool value);
    virtual void SetChar(int8_t value);
    virtual void SetByte(uint8_t value);
    virtual void SetShort(int16_t value);
    virtual void SetUShort(uint16_t value);
    virtual void SetInt(int32_t value);
    virtual void SetUInt(uint32_t value);
    virtual void SetLong(int32_t value);
    virtual void SetULong(uint32_t value);
    virtual void SetInt64(int64_t value);
    virtual void SetUInt64(uint64_t value);
    virtual void SetFloat(float value);
    virtual void SetDouble(double value);
    virtual void SetString(const CZRString& text);
    virtual void SetString(std::string_view text, ZREncoding encoding);
    virtual void SetBinary(const CZRByteArray& bytes);
    // Keeps a larger capacity that the held array has. The pointer form refuses null even for a count of 0.
    virtual void SetBinary(ZRBytesView bytes);
    virtual void SetBinary(const uint8_t* pBytes, int32_t count);
    virtual void SetDateTime(const CZRDateTime& dateTime);
    virtual void SetSocketAddress(const CZRSocketAddress& address);
    virtual void SetXmlDocument(const CZRXmlDocument& document);
    // The target is not owned and must outlive this value. Null empties the value.
    virtual void SetPointer(CZRVariant* pTarget);
    virtual void SetObject(IZRVariantObjectIF* pObject);
    // These change a held date-time, and do nothing to any other type.
    virtual void SetUtcOffset(int32_t minutes);
    virtual void SetTimeOnly(bool timeOnly);

    // True for the empty value, truth values, numbers and numeric text.
    virtual bool IsNumeric() const;

    // Converting getters: `fallback` for what cannot be converted. Integers are cut to the width asked for,
    // and a binary value no longer than that width is read in the host's byte order.
    virtual bool ToBool(bool fallback = false) const;
    virtual int8_t ToChar(int8_t fallback = 0) const;
    virtual uint8_t ToByte(uint8_t fallback = 0) const;
    virtual int16_t ToShort(int16_t fallback = 0) const;
    virtual uint16_t ToUShort(uint16_t fallback = 0) const;
    virtual int32_t ToInt(int32_t fallback = 0) const;
    virtual uint32_t ToUInt(uint32_t fallback = 0) const;
    virtual int32_t ToLong(int32_t fallback = 0) const;
    virtual uint32_t ToULong(uint32_t fallback = 0) const;
    virtual int64_t ToInt64(int64_t fallback = 0) const;
    virtual uint64_t ToUInt64(uint64_t fallback = 0) const;
    virtual float ToFloat(float fallback = 0.0F) const;
    virtual double ToDouble(double fallback = 0.0) const;
    // Bytes that are a valid binary date-time become its text (0D 0A gives "13:10"), and ToBinary does the
    // reverse. Use GetBinary and GetString for the raw bytes.
    virtual CZRString ToString(std::string_view fallback = {}) const;
    virtual CZRByteArray ToBinary(ZRBytesView fallback = {}) const;
    virtual CZRDateTime ToDateTime() const;
    virtual CZRSocketAddress ToSocketAddress(std::string_view fallbackHost = {}) const;

    // Becomes `source`, which may be this value, converted to `type`. Text that is no XML document, and a
    // pointer or object asked of another type, give the empty value.
    virtual void ConvertTo(ZRVariantType type, const CZRVariant& source);

    // Converts `other` to this value's type first, so it is not symmetric: 0 equals the empty value, but
    // the empty value equals only itself.
    virtual bool Equals(const CZRVariant& other) const;

    // The form used in traces: "[5]", "[ab][binary:6162](is modify)".
    virtual CZRString ToDebugString() const;

    // Calls `use` with the value that a pointer or object stands for, one step on.
    template <class Use>
    auto WithTarget(Use use) const
    {
        if (m_type == ZRVariantType::Pointer)
            return use(static_cast<const CZRVariant&>(*GetPointer()));
        CZRVariant value;
        GetObject()->GetValue(value);
        return use(static_cast<const CZRVariant&>(value));
    }

    // True for a pointer or an object.
    bool IsIndirect() const { return m_type == ZRVariantType::Pointer || m_type == ZRVariantType::Object; }

private:
    // Truth values and all integers share the uint64_t, extended by their sign.
    using Storage = std::variant<std::monostate, uint64_t, float, double, CZRString, CZRByteArray,
                                 CZRDateTime, std::unique_ptr<CZRSocketAddress>,
                                 std::unique_ptr<CZRXmlDocument>, CZRVariant*, IZRVariantObjectIF*>;

    static Storage InitialValue(ZRVariantType type);
    void Require(ZRVariantType type) const;
    void CopyValue(const CZRVariant& other);
    template <class Scalar>
    Scalar GetScalar(ZRVariantType type) const;
    template <class Scalar>
    void SetScalar(ZRVariantType type, Scalar value);
    template <class Target>
    void SetTarget(ZRVariantType type, Target* pTarget);
    template <class Number>
    Number ToNumber(Number fallback) const;
    void ConvertToXmlDocument(const CZRVariant& source);

    Storage m_value;
    ZRVariantType m_type = ZRVariantType::Empty;
    bool m_modified = false;
};

// The arithmetic of scripts. The left operand decides the type of the result, the right one is converted to
// it, and integers wrap. Numeric text on the left counts as a long, except that + appends to any text; an
// empty left operand gives the empty value. Operands that an operator does not take, a zero integer divisor
// and a quotient that does not fit raise EZRInvalidParamException.
CZRVariant operator+(const CZRVariant& left, const CZRVariant& right);
CZRVariant operator-(const CZRVariant& left, const CZRVariant& right);
CZRVariant operator*(const CZRVariant& left, const CZRVariant& right);
CZRVariant operator/(const CZRVariant& left, const CZRVariant& right);
CZRVariant operator%(const CZRVariant& left, const CZRVariant& right);
CZRVariant operator&(const CZRVariant& left, const CZRVariant& right);
CZRVariant operator|(const CZRVariant& left, const CZRVariant& right);
CZRVariant operator^(const CZRVariant& left, const CZRVariant& right);
CZRVariant operator<<(const CZRVariant& left, const CZRVariant& right);
CZRVariant operator>>(const CZRVariant& left, const CZRVariant& right);
// Gives the empty value for anything but an integer or text.
CZRVariant operator~(const CZRVariant& operand);

// Numbers, texts and addresses have an order. All four are false for an empty left operand or a NaN.
bool operator<(const CZRVariant& left, const CZRVariant& right);
bool operator<=(const CZRVariant& left, const CZRVariant& right);
bool operator>(const CZRVariant& left, const CZRVariant& right);
bool operator>=(const CZRVariant& left, const CZRVariant& right);

bool operator==(const CZRVariant& left, const CZRVariant& right);
bool operator&&(const CZRVariant& left, const CZRVariant& right);
bool operator||(const CZRVariant& left, const CZRVariant& right);

} // namespace zrcm
