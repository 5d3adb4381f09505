#pragma once

#include <cstdint>

namespace zrcm::snmp {

// How long to wait for an answer, in milliseconds, and how often to send the request again. Waits that share
// a record share its resends: they come back only when they have run out.
class CTarnRetryInfo
{
public:
    CTarnRetryInfo() = default;
    CTarnRetryInfo(uint32_t timeout, uint32_t retry)
        : m_timeout(timeout),
          m_retry(retry),
          m_currentTimeout(timeout),
          m_retriesLeft(retry)
    {}
    CTarnRetryInfo(const CTarnRetryInfo&) = default;
    ~CTarnRetryInfo() = default;

    // Unlike a copy, an assigned record starts afresh.
    CTarnRetryInfo& operator=(const CTarnRetryInfo& other)
    {
        SetTimeout(other.m_timeout);
        SetRetry(other.m_retry);
        return *this;
    }

    void SetTimeout(uint32_t timeout) { m_timeout = m_currentTimeout = timeout; }
    void SetRetry(uint32_t retry) { m_retry = m_retriesLeft = retry; }
    uint32_t GetTimeout() const { return m_timeout; }
    uint32_t GetRetry() const { return m_retry; }
    uint32_t GetCurrentTimeout() const { return m_currentTimeout; }
    uint32_t GetRetriesLeft() const { return m_retriesLeft; }
    bool IsFirstAttempt() const { return m_retriesLeft == m_retry; }

    // True when nothing was left to count down; the count is then restored.
    bool CountDownRetry() { return CountDown(m_retriesLeft, m_retry); }
    bool CountDownTimeout() { return CountDown(m_currentTimeout, m_timeout); }

private:
    static bool CountDown(uint32_t& left, uint32_t full)
    {
        const bool exhausted = left == 0;
        left = exhausted ? full : left - 1;
        return exhausted;
    }

    uint32_t m_timeout = 0;
    uint32_t m_retry = 0;
    uint32_t m_currentTimeout = 0;
    uint32_t m_retriesLeft = 0;
};

} // namespace zrcm::snmp
