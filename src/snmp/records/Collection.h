#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zrcm::snmp {

// Pointers in the order in which they were added; the pointer type says whether the collection owns what they
// point to. An index out of range gives null or does nothing.
template <class Pointer>
class TCCollection
{
public:
    using Element = typename std::pointer_traits<Pointer>::element_type;

    void Add(Pointer element) { m_elements.push_back(std::move(element)); }
    int32_t GetCount() const { return static_cast<int32_t>(m_elements.size()); }
    Element* GetAt(int32_t index) { return Holds(index) ? std::to_address(m_elements[index]) : nullptr; }
    const Element* GetAt(int32_t index) const
    {
        return Holds(index) ? std::to_address(m_elements[index]) : nullptr;
    }

    void RemoveAt(int32_t index)
    {
        if (Holds(index))
            m_elements.erase(m_elements.begin() + index);
    }

    void RemoveAll() { m_elements.clear(); }

    // For an index that is known to be in range.
    Element& operator[](int32_t index) { return *m_elements[index]; }
    const Element& operator[](int32_t index) const { return *m_elements[index]; }

    // The index of the first element that passes the test, or -1.
    template <class Test>
    int32_t FindIf(Test test) const
    {
        for (int32_t i = 0; i < GetCount(); ++i) {
            if (test((*this)[i]))
                return i;
        }
        return -1;
    }

private:
    bool Holds(int32_t index) const { return index >= 0 && index < GetCount(); }

    std::vector<Pointer> m_elements;
};

template <class Element>
using TOwningCollection = TCCollection<std::unique_ptr<Element>>;

} // namespace zrcm::snmp
