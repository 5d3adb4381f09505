// Raising, catching and passing on failures. This is the only place that throws or catches.

#pragma once

#include "foundation/error/ZRException.h"

#include <memory>
#include <utility>

namespace zrcm {

struct ZRExceptionDeleter
{
    void operator()(EZRException* pException) const { pException->Delete(); }
};

// Owns an exception that is not in flight. Null means success.
using ZRFailure = std::unique_ptr<EZRException, ZRExceptionDeleter>;

// Builds and traces an exception without throwing it.
template <class Exception, class... Arguments>
ZRFailure ZRMakeFailure(const ZRLocation& where, Arguments&&... arguments)
{
    ZRFailure failure(new Exception(where, std::forward<Arguments>(arguments)...));
    if (failure->IsTraced())
        CZRTrace::TraceException(*failure);
    return failure;
}

// Throws a failure, which must not be null, with the location it already has.
[[noreturn]] void ZRRethrow(ZRFailure failure);

template <class Exception, class... Arguments>
[[noreturn]] void ZRRaise(const ZRLocation& where, Arguments&&... arguments)
{
    ZRRethrow(ZRMakeFailure<Exception>(where, std::forward<Arguments>(arguments)...));
}

// The failure as the given kind; null for another kind and for success.
template <class Exception>
const Exception* ZRAs(const ZRFailure& failure)
{
    return dynamic_cast<const Exception*>(failure.get());
}

// Inside a catch block, takes over what was caught. Anything foreign becomes a member of the family.
ZRFailure ZRTakeCurrentFailure(const ZRLocation& where) noexcept;

// Runs the body and returns how it failed. Nothing escapes.
template <class Body>
ZRFailure ZRTry(const ZRLocation& where, Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
        return nullptr;
    } catch (...) {
        return ZRTakeCurrentFailure(where);
    }
}

// Traces the entry into an operation and, unless it failed, its end.
class CZRTraceScope
{
public:
    explicit CZRTraceScope(const ZRLocation& where) : m_where(where) { CZRTrace::TraceIn(where); }
    ~CZRTraceScope()
    {
        if (!m_failed)
            CZRTrace::TraceOut(m_where);
    }
    CZRTraceScope(const CZRTraceScope&) = delete;
    CZRTraceScope& operator=(const CZRTraceScope&) = delete;

    void SetFailed() { m_failed = true; }

private:
    ZRLocation m_where;
    bool m_failed = false;
};

// Runs the body of a public operation and returns its result: traced, and with only EZRException* leaving.
template <class Body>
decltype(auto) ZROperation(const ZRLocation& where, Body&& body)
{
    CZRTraceScope scope(where);
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        scope.SetFailed();
        ZRRethrow(ZRTakeCurrentFailure(where));
    }
}

// Runs steps that must all happen, as in a tear-down, and keeps the first failure among them.
class CZRFirstFailure
{
public:
    explicit CZRFirstFailure(const ZRLocation& where) : m_where(where) {}

    template <class Step>
    void Run(Step&& step) noexcept
    {
        ZRFailure failure = ZRTry(m_where, std::forward<Step>(step));
        if (!m_first)
            m_first = std::move(failure);
    }

    void RethrowIfFailed()
    {
        if (m_first)
            ZRRethrow(std::move(m_first));
    }

private:
    ZRLocation m_where;
    ZRFailure m_first;
};

} // namespace zrcm
