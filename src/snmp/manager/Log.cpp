#include "snmp/manager/Log.h"

#include "snmp/manager/TarnSnmpManager.h"

#include <exception>

namespace zrcm::snmp {

void CLog::Write(LogLevel level, std::string_view text, Where where) const
{
    Emit(kCallbackMessage, level, text, where);
}

Result CLog::Fail(const Fault& fault, Where where) const
{
    m_manager.CountStatistics(fault.counter);
    if (!fault.text.empty())
        Write(fault.level, fault.text, where);
    return fault.result;
}

Result CLog::Check(Result result, std::string_view step, Where where) const
{
    if (result != kOk && m_manager.HasCallback(kCallbackMessage))
        Write(LogLevel::Failure, std::string(" Return function error.:").append(step), where);
    return result;
}

void CLog::Emit(int32_t callback, LogLevel level, std::string_view text, Where where) const
{
    m_manager.LogMessage(callback, level, m_file, where.line(), m_function, text);
}

CTracedLog::CTracedLog(CTarnSnmpManager& manager, std::string_view file, std::string_view function,
                       Trace trace, Where where)
    : CLog(manager, file, function),
      m_where(where),
      m_exceptionsOnEntry(std::uncaught_exceptions())
{
    if (trace == Trace::EnterAndLeave)
        Emit(kCallbackTraceEnter, LogLevel::Trace, "", where);
}

CTracedLog::~CTracedLog() noexcept(false)
{
    if (std::uncaught_exceptions() == m_exceptionsOnEntry)
        Emit(kCallbackTraceLeave, LogLevel::Trace, "", m_where);
}

} // namespace zrcm::snmp
