#pragma once

#include <functional>

namespace zrcm {

class CZRTicketQueue;

// Runs a callback of the caller's and drops whatever it throws. No lock may be held.
void ZRCallOut(const std::function<void()>& callback);

// Whether this thread is inside ZRCallOut. Such a thread must not wait for any callback: it could be its
// own, or one that is waiting for it in turn.
bool ZRIsInCallback();

// Waits for the callbacks that hold tickets of the queue, unless this thread is in a callback.
void ZRAwaitCallbacks(const CZRTicketQueue& callbacks);

} // namespace zrcm
