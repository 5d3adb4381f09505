#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/bytes/ZRByteOrder.h"

#include <string>

namespace zrcm::snmp {

// An owned byte buffer. An access outside it reads as 0 or changes nothing, and a size below 1 means empty.
class Binary
{
public:
    enum class Terminator { Keep, Drop };

    Binary() = default;
    explicit Binary(int32_t size, uint8_t fill = 0);
    explicit Binary(ZRBytesView bytes) : m_bytes(bytes.begin(), bytes.end()) {}
    Binary(std::string_view text, Terminator terminator);

    operator ZRBytesView() const { return m_bytes; }
    int32_t GetSize() const { return static_cast<int32_t>(m_bytes.size()); }
    void Resize(int32_t size);

    bool operator==(const Binary&) const = default;
    Binary& operator+=(ZRBytesView bytes);
    Binary& operator+=(uint8_t byte);
    Binary& operator*=(int32_t times);
    Binary operator+(ZRBytesView bytes) const;
    Binary operator+(uint8_t byte) const;
    Binary operator*(int32_t times) const;

    uint8_t GetAt(int32_t index) const;
    uint16_t GetWord(int32_t offset, ZRByteOrder order) const;
    uint32_t GetDword(int32_t offset, ZRByteOrder order) const;
    void SetAt(int32_t index, uint8_t value);
    void SetWord(int32_t offset, uint16_t value, ZRByteOrder order);
    void SetDword(int32_t offset, uint32_t value, ZRByteOrder order);
    void SetBytes(int32_t offset, ZRBytesView bytes);

    // The last byte for an index past the end; null for a negative index or an empty buffer.
    uint8_t* PointerAt(int32_t index);

    void AppendByte(uint8_t value) { m_bytes.push_back(value); }
    void AppendWord(uint16_t value, ZRByteOrder order);
    void AppendDword(uint32_t value, ZRByteOrder order);

    // Each returns the number that it cuts out.
    uint8_t RemoveByte(int32_t index);
    uint16_t RemoveWord(int32_t offset, ZRByteOrder order);
    uint32_t RemoveDword(int32_t offset, ZRByteOrder order);

    // An index, or -1.
    int32_t Find(uint8_t byte) const;
    int32_t Find(ZRBytesView bytes) const;
    int32_t ReverseFind(uint8_t byte) const;

    Binary Left(int32_t count) const;
    Binary Right(int32_t count) const;
    // A negative count takes the rest.
    Binary Mid(int32_t start, int32_t count = -1) const;

    // Text in a field of count bytes, filled up with zeros. A negative count makes the field end with the
    // text's terminator.
    void SetString(int32_t offset, std::string_view text, int32_t count = -1);
    void AppendString(std::string_view text, int32_t count = -1);
    std::string GetString(int32_t offset, int32_t count = -1) const;
    std::string TakeString(int32_t offset, int32_t count = -1);

    // Dumps for people to read. A perLine below 1 gives no line breaks.
    std::string ToHexText(int32_t perLine, int32_t gap, std::string_view lineEnd) const;
    std::string ToPrintableText(int32_t perLine, std::string_view lineEnd) const;
    std::string ToEscapedText(int32_t perLine, std::string_view lineEnd) const;

private:
    bool Holds(int32_t offset, size_t count) const;
    size_t GetFieldSize(int32_t offset, int32_t count) const;
    void Erase(int32_t offset, size_t count);

    template <class Number>
    Number Read(int32_t offset, ZRByteOrder order) const;
    template <class Number>
    void Write(int32_t offset, Number value, ZRByteOrder order);
    template <class Number>
    void Append(Number value, ZRByteOrder order);
    template <class Number>
    Number Remove(int32_t offset, ZRByteOrder order);

    ZRBytes m_bytes;
};

} // namespace zrcm::snmp
