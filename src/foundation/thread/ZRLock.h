#pragma once

#include "platform/CriticalSection.h"

#include <cstdint>

namespace zrcm {

// A lock that its holder may take again. Each Lock needs one Unlock, on the same thread.
class CZRThreadSync
{
public:
    bool Lock()
    {
        m_section.Enter();
        return true;
    }

    bool Unlock()
    {
        m_section.Leave();
        return true;
    }

private:
    platform::CriticalSection m_section;
};

// The base of objects that several threads reach. A copy has a lock of its own.
class CZRLockableObject
{
public:
    CZRLockableObject() = default;
    CZRLockableObject(const CZRLockableObject&) {}
    CZRLockableObject& operator=(const CZRLockableObject&) { return *this; }
    virtual ~CZRLockableObject() = default;

    virtual bool Lock() const;
    virtual bool Unlock() const;

private:
    friend class CZRThreadLock;

    mutable CZRThreadSync m_sync;
};

// Holds a lock for the length of a scope, and at its end releases exactly what it still holds.
class CZRThreadLock
{
public:
    [[nodiscard]] explicit CZRThreadLock(CZRThreadSync& sync) : m_pSync(&sync) { Lock(); }
    [[nodiscard]] explicit CZRThreadLock(const CZRLockableObject& object) : CZRThreadLock(object.m_sync) {}
    ~CZRThreadLock();
    CZRThreadLock(const CZRThreadLock&) = delete;
    CZRThreadLock& operator=(const CZRThreadLock&) = delete;

    // A guard that holds nothing until Lock is called. With a null lock it never does.
    [[nodiscard]] static CZRThreadLock Deferred(CZRThreadSync* pSync) { return CZRThreadLock(pSync); }

    // Both are false when they did nothing.
    bool Lock();
    bool Unlock();

private:
    explicit CZRThreadLock(CZRThreadSync* pSync) : m_pSync(pSync) {}

    CZRThreadSync* m_pSync;
    uint32_t m_depth = 0;
};

} // namespace zrcm
