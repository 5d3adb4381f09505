#pragma once

#include "foundation/container/ZRObjectListIterator.h"
#include "foundation/error/ZROperation.h"
#include "foundation/thread/ZRLock.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace zrcm {

// A collection that owns its elements, keeps them in the order of addition and finds them by an exact key.
// A concrete collection says how an element is made and disposed of. It, or its owner, calls `RemoveAll`
// before destruction, since the hooks are gone by the time this destructor runs. An element has always left
// the collection before it is disposed of. Range-for yields `T*`; access by index walks.
//
// Changes and access by index take the collection's lock. `Find`, `GetCount` and iteration do not: whoever
// uses them while another thread changes the collection holds a lock around both.
template <class T>
class TZRStringKeyCollection : public CZRLockableObject
{
public:
    using Iterator = TZRObjectListIterator<T>;
    using ConstIterator = TZRObjectListConstIterator<T>;
    using Position = typename TZRObjectSequence<T>::const_iterator;

    TZRStringKeyCollection() = default;
    TZRStringKeyCollection(const TZRStringKeyCollection&) = delete;

    TZRStringKeyCollection& operator=(const TZRStringKeyCollection& source)
    {
        if (this != &source)
            Copy(source);
        return *this;
    }

    // The element filed under the key, or null. An override may search further scopes; `Create` honours it.
    virtual T* Find(std::string_view key) const { return FindExact(key); }

    uint32_t GetCount() const { return static_cast<uint32_t>(m_elements.size()); }

    // Both raise `EZRInvalidParamException` outside the collection.
    T* GetAt(uint32_t index) const
    {
        CZRThreadLock lock(*this);
        return *GetPositionAt(static_cast<int32_t>(index));
    }

    Position GetPositionAt(int32_t index) const
    {
        CZRThreadLock lock(*this);
        if (index < 0 || std::cmp_greater_equal(index, m_elements.size()))
            ZRRaise<EZRInvalidParamException>(kStdModule);
        return std::next(m_elements.begin(), index);
    }

    // Takes the element over, also on failure. An earlier element of that key stays in the collection, but is
    // no longer found by it.
    T* Add(std::string_view key, T* pElement) { return File(key, Hold(pElement)); }

    // Makes and files a new element. An empty key stands for the decimal count; a key that is already found
    // raises `EZRInvalidParamException`.
    T* Create(std::string_view key)
    {
        const std::string name = key.empty() ? std::to_string(GetCount()) : std::string(key);
        if (Find(name))
            ZRRaise<EZRInvalidParamException>(kStdModule);
        return File(name, MakeElement(name));
    }

    // Here and in the next two, an element is taken out under the lock and disposed of after it, so that
    // emptying a deep tree of collections never holds more than one of their locks. Does nothing for an
    // absent key.
    void Remove(std::string_view key)
    {
        if (T* pElement = TakeOut(key))
            DeleteElement(pElement);
    }

    // Disposes of the iterator's element and moves the iterator on to the next. Does nothing at the end.
    void Erase(Iterator& iterator)
    {
        if (T* pElement = TakeOut(iterator))
            DeleteElement(pElement);
    }

    // Disposes of the elements in the order of addition: of those that it held when called, taken out at once
    // with their keys, so that one filed meanwhile keeps its key. An element filed more than once is disposed
    // of once, where it was first filed. Should a deletion fail, the rest go back.
    void RemoveAll()
    {
        TZRObjectSequence<T> taken;
        {
            CZRThreadLock lock(*this);
            m_index.clear();
            taken.swap(m_elements);
        }
        std::unordered_set<const T*> seen;
        std::erase_if(taken, [&](const T* pElement) { return !seen.insert(pElement).second; });
        const PutBack putBack{*this, taken};
        while (!taken.empty()) {
            T* pElement = taken.front();
            taken.pop_front();
            DeleteElement(pElement);
        }
    }

    // Replaces the elements by copies of the source's.
    void Copy(const TZRStringKeyCollection& source)
    {
        if (this == &source)
            return;
        CZRThreadLock lock(*this);
        RemoveAll();
        Append(source);
    }

    // Brings in copies of the source's elements: one whose key exists here is assigned in place, the others
    // follow in the source's order. An element that no key names is skipped. The source is not locked.
    void Append(const TZRStringKeyCollection& source)
    {
        if (this == &source)
            return;
        CZRThreadLock lock(*this);
        std::map<const T*, std::string_view> keys;
        for (const auto& [key, position] : source.m_index)
            keys.emplace(*position, key);

        for (const T* pSource : source) {
            const auto named = keys.find(pSource);
            if (named == keys.end())
                continue;
            const std::string_view key = named->second;
            T* pElement = AssignElement(key, pSource);
            if (pElement != FindExact(key))
                Add(key, pElement);
        }
    }

    Iterator GetIterator() { return Iterator(m_elements); }
    ConstIterator GetConstIterator() const { return ConstIterator(m_elements); }

    Position begin() const { return m_elements.begin(); }
    Position end() const { return m_elements.end(); }

protected:
    // A new element for the key. Null is reported as `EZRMemoryAllocException`.
    virtual T* NewElement(std::string_view key) = 0;
    virtual void DeleteElement(T* pElement) = 0;

    // Assigns the source to the element of that key, or else to a new element, which the caller must file.
    T* AssignElement(std::string_view key, const T* pSource)
    {
        if (T* pExisting = FindExact(key)) {
            *pExisting = *pSource;
            return pExisting;
        }
        Holder element = MakeElement(key);
        *element = *pSource;
        return element.release();
    }

private:
    struct Disposer
    {
        TZRStringKeyCollection* pCollection;
        void operator()(T* pElement) const { pCollection->DeleteElement(pElement); }
    };
    using Holder = std::unique_ptr<T, Disposer>;

    Holder Hold(T* pElement) { return Holder(pElement, Disposer{this}); }

    Holder MakeElement(std::string_view key)
    {
        Holder element = Hold(NewElement(key));
        if (!element)
            ZRRaise<EZRMemoryAllocException>(kStdModule);
        return element;
    }

    T* FindExact(std::string_view key) const
    {
        const auto entry = m_index.find(key);
        return entry == m_index.end() ? nullptr : *entry->second;
    }

    T* File(std::string_view key, Holder element)
    {
        // The node is spliced in last, so that a failed allocation leaves the collection as it was.
        TZRObjectSequence<T> node{element.get()};
        CZRThreadLock lock(*this);
        m_index.insert_or_assign(std::string(key), node.cbegin());
        m_elements.splice(m_elements.end(), node);
        return element.release();
    }

    // These two give null when there is nothing to take out. An element filed more than once leaves with all
    // its nodes and keys, so that it is disposed of once and nothing left behind reaches it.
    T* TakeOut(std::string_view key)
    {
        CZRThreadLock lock(*this);
        const auto entry = m_index.find(key);
        return entry == m_index.end() ? nullptr : Withdraw(*entry->second);
    }

    T* TakeOut(Iterator& iterator)
    {
        CZRThreadLock lock(*this);
        T* pElement = iterator.Get();
        if (!pElement)
            return nullptr;
        do
            iterator.Next();
        while (iterator.Get() == pElement);
        return Withdraw(pElement);
    }

    T* Withdraw(T* pElement)
    {
        std::erase_if(m_index, [&](const auto& entry) { return *entry.second == pElement; });
        m_elements.remove(pElement);
        return pElement;
    }

    // Returns the elements that a failed RemoveAll did not get to, unkeyed, to the front.
    struct PutBack
    {
        TZRStringKeyCollection& owner;
        TZRObjectSequence<T>& rest;

        ~PutBack()
        {
            if (rest.empty())
                return;
            CZRThreadLock lock(owner);
            owner.m_elements.splice(owner.m_elements.begin(), rest);
        }
    };

    TZRObjectSequence<T> m_elements;
    std::map<std::string, Position, std::less<>> m_index;
};

} // namespace zrcm
