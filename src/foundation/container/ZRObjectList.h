#pragma once

#include "foundation/container/ZRObjectListIterator.h"
#include "foundation/error/ZROperation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

namespace zrcm {

// An ordered list that owns its elements and has no lock. A concrete list says how an element is made and
// destroyed, and calls `RemoveAll` in its destructor, since the hooks are gone by the time this one runs.
// An element has always left the list before it is destroyed. Range-for yields `T*`; access by index walks.
template <class T>
class TZRObjectList
{
public:
    using Iterator = TZRObjectListIterator<T>;
    using ConstIterator = TZRObjectListConstIterator<T>;
    using Position = typename TZRObjectSequence<T>::const_iterator;

    TZRObjectList() = default;
    TZRObjectList(const TZRObjectList&) = delete;
    virtual ~TZRObjectList() = default;

    TZRObjectList& operator=(const TZRObjectList& source)
    {
        if (this != &source)
            Copy(source);
        return *this;
    }

    // Takes the item over, also on failure, and puts it before `index`, which is clamped to the list.
    T* Insert(int32_t index, T* pItem)
    {
        const auto steps = std::clamp<std::ptrdiff_t>(index, 0, std::ssize(m_items));
        return Link(std::next(m_items.begin(), steps), Hold(pItem));
    }

    // Takes the item over, also on failure.
    T* Add(T* pItem) { return Link(m_items.end(), Hold(pItem)); }

    T* InsertNew(int32_t index) { return Insert(index, NewItem().release()); }
    T* AddNew() { return Link(m_items.end(), NewItem()); }

    uint32_t GetCount() const { return static_cast<uint32_t>(m_items.size()); }

    // Like everything else that names an existing element by index, raises `EZRInvalidParamException` outside
    // the list.
    T* GetAt(int32_t index) const { return *GetPosition(index); }
    T* operator[](int32_t index) const { return GetAt(index); }

    Position GetPosition(int32_t index) const
    {
        if (index < 0 || std::cmp_greater_equal(index, m_items.size()))
            ZRRaise<EZRInvalidParamException>(kStdModule);
        return std::next(m_items.begin(), index);
    }

    // -1 when the item is not in the list.
    int32_t IndexOf(const T* pItem) const
    {
        const auto found = std::find(begin(), end(), pItem);
        return found == end() ? -1 : static_cast<int32_t>(std::distance(begin(), found));
    }

    void Swap(int32_t first, int32_t second)
    {
        if (GetPosition(first) != GetPosition(second))
            std::iter_swap(std::next(m_items.begin(), first), std::next(m_items.begin(), second));
    }

    void RemoveAt(int32_t index)
    {
        T* pItem = GetAt(index);
        m_items.remove(pItem);
        DeleteItem(pItem);
    }

    // Destroys the iterator's element and moves the iterator on to the next. Does nothing at the end.
    void Erase(Iterator& iterator)
    {
        if (iterator.IsEnd())
            return;
        T* pItem = iterator.Get();
        iterator.SetPosition(m_items.erase(iterator.GetPosition()));
        DeleteItem(pItem);
    }

    // Destroys the elements from front to back.
    void RemoveAll()
    {
        for (Iterator iterator = GetIterator(); !iterator.IsEnd(); iterator = GetIterator())
            Erase(iterator);
    }

    // Replaces the elements by clones of the source's.
    void Copy(const TZRObjectList& source)
    {
        if (this == &source)
            return;
        RemoveAll();
        Append(source);
    }

    // Appends clones of the elements that the source holds now, so a list may be appended to itself.
    void Append(const TZRObjectList& source)
    {
        Position next = source.begin();
        for (size_t left = source.m_items.size(); left > 0; --left)
            Add(CloneItem(*next++));
    }

    Iterator GetIterator() { return Iterator(m_items); }
    ConstIterator GetConstIterator() const { return ConstIterator(m_items); }

    Position begin() const { return m_items.begin(); }
    Position end() const { return m_items.end(); }

protected:
    // A new empty element. Null is reported as `EZRMemoryAllocException`.
    virtual T* CreateItem() = 0;
    virtual void DeleteItem(T* pItem) = 0;

    // A new element assigned from the source. It is not yet in the list.
    T* CloneItem(const T* pSource)
    {
        Holder clone = NewItem();
        *clone = *pSource;
        return clone.release();
    }

private:
    struct Disposer
    {
        TZRObjectList* pList;
        void operator()(T* pItem) const { pList->DeleteItem(pItem); }
    };
    using Holder = std::unique_ptr<T, Disposer>;

    Holder Hold(T* pItem) { return Holder(pItem, Disposer{this}); }

    Holder NewItem()
    {
        Holder item = Hold(CreateItem());
        if (!item)
            ZRRaise<EZRMemoryAllocException>(kStdModule);
        return item;
    }

    T* Link(Position position, Holder item)
    {
        m_items.insert(position, item.get());
        return item.release();
    }

    TZRObjectSequence<T> m_items;
};

} // namespace zrcm
