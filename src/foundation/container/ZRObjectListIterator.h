#pragma once

#include <list>

namespace zrcm {

// The sequence behind every ordered container. Its positions stay valid while other elements come and go.
template <class T>
using TZRObjectSequence = std::list<T*>;

// A cursor that knows where its sequence ends: `for (auto it = list.GetIterator(); !it.IsEnd(); it.Next())`.
// It takes no lock, and it is unusable once its element has been removed by anything but `Erase` on it.
template <class T, class Sequence, class Position>
class TZRObjectListIteratorBase
{
public:
    // An unbound iterator, which is always at its end.
    TZRObjectListIteratorBase() = default;
    explicit TZRObjectListIteratorBase(Sequence& sequence)
        : m_sequence(&sequence),
          m_position(sequence.begin())
    {}

    bool IsEnd() const { return !m_sequence || m_position == m_sequence->end(); }

    // Does nothing at the end.
    void Next()
    {
        if (!IsEnd())
            ++m_position;
    }

    // The current element, or null at the end.
    T* Get() const { return IsEnd() ? nullptr : *m_position; }
    T* operator->() const { return Get(); }

    Position GetPosition() const { return m_position; }
    void SetPosition(Position position) { m_position = position; }

private:
    Sequence* m_sequence = nullptr;
    Position m_position{};
};

template <class T>
using TZRObjectListIterator =
    TZRObjectListIteratorBase<T, TZRObjectSequence<T>, typename TZRObjectSequence<T>::iterator>;

template <class T>
using TZRObjectListConstIterator = TZRObjectListIteratorBase<const T, const TZRObjectSequence<T>,
                                                             typename TZRObjectSequence<T>::const_iterator>;

} // namespace zrcm
