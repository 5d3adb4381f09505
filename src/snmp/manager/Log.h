#pragma once

#include "snmp/manager/Callbacks.h"
#include "snmp/manager/Statistics.h"

#include <source_location>

namespace zrcm::snmp {

class CTarnSnmpManager;

// A reason to give up: the result, the line for the log and the counter, if any, that records it. The wording
// of the lines, misspellings included, is what people search their logs for.
struct Fault
{
    Result result = kOk;
    LogLevel level = LogLevel::Failure;
    std::string_view text;
    Counter counter{};
};

constexpr Fault kNullPointer{kBadParameter, LogLevel::CallerError, "NULL-Pointer detect!"};
constexpr Fault kBadValue{kBadParameter, LogLevel::CallerError, "Bad Value Parameter!"};
constexpr Fault kNoCallback{kNotReady, LogLevel::CallerError, "Callbackfunction not regist!"};
constexpr Fault kProgrammingError{kInternalError, LogLevel::CallerError, "API programing error!"};
constexpr Fault kSessionClosed{kNotReady, LogLevel::Refusal, "Session is not open!"};
// The operations that only receive take a closed session for a bad argument.
constexpr Fault kNoSessionToWaitOn{kBadParameter, LogLevel::Refusal, kSessionClosed.text};

constexpr Fault IllegalMessage(std::string_view text, Counter counter = {})
{
    return {kIllegalMessage, LogLevel::Failure, text, counter};
}

constexpr Fault kWrongVersion = IllegalMessage("Illegal message. :version");
constexpr Fault kWrongPduType = IllegalMessage("Illegal message. :PDUtype", kInUnknownPduHandlers);
constexpr Fault kWrongRequestId = IllegalMessage("Illegal message. :request-id", kInInvalidMsgs);
constexpr Fault kWrongCommunity = IllegalMessage("Illegal message. :Unknown community", kInBadCommunityNames);

constexpr std::string_view kManagerFile = "CTarnSnmpManager";
constexpr std::string_view kFacadeFile = "CTarnSnmpSyncManager";
constexpr std::string_view kUsmFile = "CSnmpV3UsmOperation";
constexpr std::string_view kLibFile = "CTarnLib";

// Writes the log lines of one operation. Nothing is built while no callback listens.
class CLog
{
public:
    using Where = std::source_location;

    CLog(CTarnSnmpManager& manager, std::string_view file, std::string_view function)
        : m_manager(manager),
          m_file(file),
          m_function(function)
    {}

    void Write(LogLevel level, std::string_view text, Where where = Where::current()) const;

    // Counts and logs the fault, and returns its result.
    Result Fail(const Fault& fault, Where where = Where::current()) const;

    // Passes on the result of a step, naming the step in the log if it failed.
    Result Check(Result result, std::string_view step, Where where = Where::current()) const;

protected:
    void Emit(int32_t callback, LogLevel level, std::string_view text, Where where) const;

private:
    CTarnSnmpManager& m_manager;
    std::string_view m_file;
    std::string_view m_function;
};

// A log that also traces the start and the end of its operation.
class CTracedLog : public CLog
{
public:
    enum class Trace { EnterAndLeave, LeaveOnly };

    CTracedLog(CTarnSnmpManager& manager, std::string_view file, std::string_view function,
               Trace trace = Trace::EnterAndLeave, Where where = Where::current());
    CTracedLog(const CTracedLog&) = delete;
    CTracedLog& operator=(const CTracedLog&) = delete;
    // The callback may throw, so it is not called while an exception passes.
    ~CTracedLog() noexcept(false);

private:
    Where m_where;
    int m_exceptionsOnEntry;
};

} // namespace zrcm::snmp
