#include "snmp/ber/Binary.h"

#include <algorithm>
#include <cstring>

namespace zrcm::snmp {
namespace {

size_t ToSize(int32_t size)
{
    return static_cast<size_t>(std::max(size, 0));
}

int32_t ToIndex(size_t position)
{
    return position == std::string_view::npos ? -1 : static_cast<int32_t>(position);
}

size_t GetTextFieldSize(std::string_view text, int32_t count)
{
    return count < 0 ? text.size() + 1 : ToSize(count);
}

bool IsPrintable(uint8_t byte)
{
    return byte >= ' ' && byte <= '~';
}

std::string ToHex(uint8_t byte, std::string_view digits)
{
    return {digits[byte >> 4], digits[byte & 0x0F]};
}

template <class Format>
std::string Dump(ZRBytesView bytes, int32_t perLine, int32_t gap, std::string_view lineEnd, Format format)
{
    std::string text;
    int32_t column = 0;
    for (const uint8_t byte : bytes) {
        text += format(byte);
        if (perLine > 0 && ++column == perLine) {
            text += lineEnd;
            column = 0;
        } else {
            text.append(ToSize(gap), ' ');
        }
    }
    if (column > 0)
        text += lineEnd;
    return text;
}

} // namespace

Binary::Binary(int32_t size, uint8_t fill) : m_bytes(ToSize(size), fill) {}

Binary::Binary(std::string_view text, Terminator terminator) : Binary(ZRAsBytes(text))
{
    if (terminator == Terminator::Keep)
        AppendByte(0);
}

bool Binary::Holds(int32_t offset, size_t count) const
{
    return offset >= 0 && offset <= GetSize() && count <= m_bytes.size() - ToSize(offset);
}

void Binary::Erase(int32_t offset, size_t count)
{
    if (!Holds(offset, count))
        return;
    const auto first = m_bytes.begin() + offset;
    m_bytes.erase(first, first + static_cast<ptrdiff_t>(count));
}

template <class Number>
Number Binary::Read(int32_t offset, ZRByteOrder order) const
{
    return Holds(offset, sizeof(Number)) ? CZRByteOrder::Read<Number>(order, &m_bytes[offset]) : Number{};
}

template <class Number>
void Binary::Write(int32_t offset, Number value, ZRByteOrder order)
{
    if (Holds(offset, sizeof value))
        CZRByteOrder::Write(value, order, &m_bytes[offset]);
}

template <class Number>
void Binary::Append(Number value, ZRByteOrder order)
{
    const int32_t end = GetSize();
    m_bytes.resize(m_bytes.size() + sizeof value);
    Write(end, value, order);
}

template <class Number>
Number Binary::Remove(int32_t offset, ZRByteOrder order)
{
    const auto value = Read<Number>(offset, order);
    Erase(offset, sizeof value);
    return value;
}

void Binary::Resize(int32_t size)
{
    m_bytes.resize(ToSize(size));
}

Binary& Binary::operator+=(ZRBytesView bytes)
{
    // The bytes may be our own, so the old block has to outlive the copying.
    const size_t size = m_bytes.size() + bytes.size();
    ZRBytes old;
    if (size > m_bytes.capacity()) {
        old.swap(m_bytes);
        m_bytes.reserve(std::max(size, 2 * old.size()));
        m_bytes.assign(old.begin(), old.end());
    }
    m_bytes.resize(size);
    std::copy_backward(bytes.begin(), bytes.end(), m_bytes.end());
    return *this;
}

Binary& Binary::operator+=(uint8_t byte)
{
    AppendByte(byte);
    return *this;
}

Binary& Binary::operator*=(int32_t times)
{
    return *this = *this * times;
}

Binary Binary::operator+(ZRBytesView bytes) const
{
    Binary sum = *this;
    sum += bytes;
    return sum;
}

Binary Binary::operator+(uint8_t byte) const
{
    return *this + ZRBytesView(&byte, 1);
}

Binary Binary::operator*(int32_t times) const
{
    Binary product;
    for (int32_t i = 0; i < times; ++i)
        product += m_bytes;
    return product;
}

uint8_t Binary::GetAt(int32_t index) const
{
    return Read<uint8_t>(index, ZRByteOrder::Big);
}

uint16_t Binary::GetWord(int32_t offset, ZRByteOrder order) const
{
    return Read<uint16_t>(offset, order);
}

uint32_t Binary::GetDword(int32_t offset, ZRByteOrder order) const
{
    return Read<uint32_t>(offset, order);
}

void Binary::SetAt(int32_t index, uint8_t value)
{
    Write(index, value, ZRByteOrder::Big);
}

void Binary::SetWord(int32_t offset, uint16_t value, ZRByteOrder order)
{
    Write(offset, value, order);
}

void Binary::SetDword(int32_t offset, uint32_t value, ZRByteOrder order)
{
    Write(offset, value, order);
}

void Binary::SetBytes(int32_t offset, ZRBytesView bytes)
{
    if (!bytes.empty() && Holds(offset, bytes.size()))
        std::memmove(&m_bytes[offset], bytes.data(), bytes.size());
}

uint8_t* Binary::PointerAt(int32_t index)
{
    return index < 0 || m_bytes.empty() ? nullptr : &m_bytes[std::min(index, GetSize() - 1)];
}

void Binary::AppendWord(uint16_t value, ZRByteOrder order)
{
    Append(value, order);
}

void Binary::AppendDword(uint32_t value, ZRByteOrder order)
{
    Append(value, order);
}

uint8_t Binary::RemoveByte(int32_t index)
{
    return Remove<uint8_t>(index, ZRByteOrder::Big);
}

uint16_t Binary::RemoveWord(int32_t offset, ZRByteOrder order)
{
    return Remove<uint16_t>(offset, order);
}

uint32_t Binary::RemoveDword(int32_t offset, ZRByteOrder order)
{
    return Remove<uint32_t>(offset, order);
}

int32_t Binary::Find(uint8_t byte) const
{
    return Find(ZRBytesView(&byte, 1));
}

int32_t Binary::Find(ZRBytesView bytes) const
{
    return ToIndex(ZRAsText(m_bytes).find(ZRAsText(bytes)));
}

int32_t Binary::ReverseFind(uint8_t byte) const
{
    return ToIndex(ZRAsText(m_bytes).rfind(static_cast<char>(byte)));
}

Binary Binary::Left(int32_t count) const
{
    return Mid(0, std::max(count, 0));
}

Binary Binary::Right(int32_t count) const
{
    return Mid(GetSize() - std::clamp(count, 0, GetSize()));
}

Binary Binary::Mid(int32_t start, int32_t count) const
{
    const ZRBytesView rest = ZRBytesView(m_bytes).subspan(std::clamp(start, 0, GetSize()));
    return Binary(count < 0 ? rest : rest.first(std::min(ToSize(count), rest.size())));
}

void Binary::SetString(int32_t offset, std::string_view text, int32_t count)
{
    const size_t size = GetTextFieldSize(text, count);
    if (!Holds(offset, size))
        return;
    std::string field(text);
    field.resize(size);
    SetBytes(offset, ZRAsBytes(field));
}

void Binary::AppendString(std::string_view text, int32_t count)
{
    std::string field(text);
    field.resize(GetTextFieldSize(text, count));
    *this += ZRAsBytes(field);
}

size_t Binary::GetFieldSize(int32_t offset, int32_t count) const
{
    if (count >= 0 || !Holds(offset, 0))
        return ToSize(count);
    const std::string_view rest = ZRAsText(m_bytes).substr(offset);
    const size_t terminator = rest.find('\0');
    return terminator == std::string_view::npos ? rest.size() : terminator + 1;
}

std::string Binary::GetString(int32_t offset, int32_t count) const
{
    const size_t size = GetFieldSize(offset, count);
    if (!Holds(offset, size))
        return {};
    const std::string_view field = ZRAsText(m_bytes).substr(offset, size);
    return std::string(field.substr(0, field.find('\0')));
}

std::string Binary::TakeString(int32_t offset, int32_t count)
{
    std::string text = GetString(offset, count);
    Erase(offset, GetFieldSize(offset, count));
    return text;
}

std::string Binary::ToHexText(int32_t perLine, int32_t gap, std::string_view lineEnd) const
{
    return Dump(m_bytes, perLine, gap, lineEnd, [](uint8_t byte) { return ToHex(byte, "0123456789ABCDEF"); });
}

std::string Binary::ToPrintableText(int32_t perLine, std::string_view lineEnd) const
{
    return Dump(m_bytes, perLine, 0, lineEnd,
                [](uint8_t byte) { return IsPrintable(byte) ? static_cast<char>(byte) : '.'; });
}

std::string Binary::ToEscapedText(int32_t perLine, std::string_view lineEnd) const
{
    return Dump(m_bytes, perLine, 0, lineEnd, [](uint8_t byte) {
        if (IsPrintable(byte) && byte != '\\')
            return std::string(1, static_cast<char>(byte));
        return '\\' + ToHex(byte, "0123456789abcdef");
    });
}

} // namespace zrcm::snmp
