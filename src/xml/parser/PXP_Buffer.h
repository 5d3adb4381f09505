#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <string_view>

namespace zrcm {

// A stack whose room is allocated once, without throwing. The user tests for room before pushing.
template <class Item>
class PXP_Buffer
{
public:
    // Empties the buffer, keeping its memory if the capacity is the same. False when memory is short.
    bool Allocate(size_t capacity)
    {
        m_size = 0;
        if (!m_items || capacity != m_capacity) {
            m_items.reset(new (std::nothrow) Item[capacity]);
            m_capacity = m_items ? capacity : 0;
        }
        return m_items != nullptr;
    }

    size_t Size() const { return m_size; }
    bool IsFull() const { return m_size == m_capacity; }
    std::span<Item> Items() const { return {m_items.get(), m_size}; }
    std::span<Item> Storage() const { return {m_items.get(), m_capacity}; }
    Item& Top() const { return m_items[m_size - 1]; }

    void Push(const Item& item) { m_items[m_size++] = item; }
    void Append(std::span<const Item> items)
    {
        std::copy(items.begin(), items.end(), m_items.get() + m_size);
        m_size += items.size();
    }
    void Pop(size_t count = 1) { m_size -= count; }
    void Clear() { m_size = 0; }

private:
    std::unique_ptr<Item[]> m_items;
    size_t m_capacity = 0;
    size_t m_size = 0;
};

// The content of a character buffer from `start` on.
inline std::string_view PXP_View(const PXP_Buffer<char>& buffer, size_t start = 0)
{
    const auto text = buffer.Items().subspan(start);
    return {text.data(), text.size()};
}

// A text of at most `Capacity` bytes, held in place. An operation that would exceed that returns false.
template <size_t Capacity>
class PXP_ShortText
{
public:
    std::string_view View() const { return {m_bytes.data(), m_size}; }
    void Clear() { m_size = 0; }

    bool Append(char byte)
    {
        if (m_size == Capacity)
            return false;
        m_bytes[m_size++] = byte;
        return true;
    }

    bool Assign(std::string_view text)
    {
        if (text.size() > Capacity)
            return false;
        m_size = text.copy(m_bytes.data(), Capacity);
        return true;
    }

private:
    std::array<char, Capacity> m_bytes{};
    size_t m_size = 0;
};

} // namespace zrcm
