#pragma once

#include <cstdint>

namespace zrcm {

// Counts a time-out down in milliseconds, at each Update after Start. It belongs to one waiting thread.
// A time-out of 2^31 ms or more reads as negative and has run out at once.
class CZRStopWatch
{
public:
    explicit CZRStopWatch(uint32_t timeout) { SetTimeout(timeout); }
    virtual ~CZRStopWatch() = default;

    void SetTimeout(uint32_t timeout) { m_remaining = static_cast<int32_t>(timeout); }
    int32_t GetRemaining() const { return m_remaining; }
    bool IsTimeout() const { return m_remaining <= 0; }

    // Returns the current tick.
    uint32_t Start();
    void Update();

    // What the last Update counted.
    int32_t GetElapsed() const { return m_elapsed; }

    virtual uint32_t GetTick() const;

private:
    int32_t m_elapsed = 0;
    int32_t m_remaining = 0;
    uint32_t m_lastTick = 0;
};

} // namespace zrcm
