#include "foundation/trace/ZRLogSender.h"

#include "foundation/thread/ZRThread.h"
#include "foundation/trace/ZRLogPacket.h"
#include "platform/FileSystem.h"
#include "platform/SystemInfo.h"

#include <array>

namespace zrcm {
namespace {

constexpr std::string_view kReceiverProgram = "ZRLogRecv.exe";
constexpr uint32_t kStartTimeoutMs = 60000;
constexpr uint32_t kStartPollMs = 50;

// Indexed by ZRLogType.
constexpr std::array<std::string_view, 3> kTypeNames = {"App", "Proc", "Debug"};

// Backslashes before the closing mark are doubled, or the last would escape it.
std::string Quoted(std::string_view text)
{
    const size_t trailingBackslashes = text.size() - (text.find_last_not_of('\\') + 1);
    return std::string("\"").append(text).append(trailingBackslashes, '\\').append("\"");
}

std::string QuotedIfNeeded(std::string_view text)
{
    return text.empty() || text.find_first_of(" \t") != std::string_view::npos ? Quoted(text)
                                                                               : std::string(text);
}

uint32_t WithText(uint32_t id, CZRString* pText)
{
    if (pText)
        pText->FromUInt(id);
    return id;
}

} // namespace

bool CZRLogSender::Connect(ZRLogType type, std::string_view name, std::string_view outputPath,
                           std::string_view id)
{
    {
        const std::lock_guard lock(m_mutex);
        m_type = type;
        m_name = name;
        m_id = id;
    }
    if (IsReceiverRunning(type, name, id))
        return true;

    const auto commandLine = MakeCommandLine(type, name, outputPath, id);
    if (!commandLine || !platform::StartHiddenProgram(kReceiverProgram, *commandLine))
        return false;
    for (uint32_t waited = 0; waited < kStartTimeoutMs; waited += kStartPollMs) {
        CZRThread::Sleep(kStartPollMs);
        if (IsReceiverRunning(type, name, id))
            return true;
    }
    return false;
}

bool CZRLogSender::Send(const CZRLogPacket& packet)
{
    if (packet.GetBuffer().empty())
        return false;
    const std::lock_guard lock(m_mutex);
    return (m_communicator.IsOpen() || m_communicator.OpenLog(m_type, m_name, m_id, false)) &&
           m_communicator.Write(packet.GetBuffer()) == ZRChannelResult::Done;
}

std::optional<std::string> CZRLogSender::MakeCommandLine(ZRLogType type, std::string_view name,
                                                         std::string_view outputPath, std::string_view id)
{
    for (const std::string_view text : {name, outputPath, id}) {
        if (text.find('"') != std::string_view::npos)
            return std::nullopt;
    }
    std::string commandLine = QuotedIfNeeded(name) + " " + QuotedIfNeeded(id);
    if (!outputPath.empty())
        commandLine += " /o:" + Quoted(outputPath);
    if (const auto index = static_cast<size_t>(type); index < kTypeNames.size())
        commandLine.append(" /u:").append(kTypeNames[index]);
    return commandLine;
}

std::string CZRLogSender::MakeReceiverName(ZRLogType type, std::string_view name, std::string_view id)
{
    // The receiver spells it this way.
    return "LogReciver_" + CZRLogProcessCommunicator::MakeLogName(type, name, id);
}

bool CZRLogSender::CreateReceiverMutex(ZRLogType type, std::string_view name, std::string_view id)
{
    return CZRProcessCommunicator::CreateNamedMutex(MakeReceiverName(type, name, id), true, true);
}

bool CZRLogSender::IsReceiverRunning(ZRLogType type, std::string_view name, std::string_view id)
{
    return CZRProcessCommunicator::MutexExists(MakeReceiverName(type, name, id), true);
}

std::string CZRLogSender::MakeTargetName(std::string_view id)
{
    return std::string("LogTarget_").append(id);
}

bool CZRLogSender::CreateTargetMutex(std::string_view id)
{
    return CZRProcessCommunicator::CreateNamedMutex(MakeTargetName(id), true, true);
}

bool CZRLogSender::TargetMutexExists(std::string_view id)
{
    return CZRProcessCommunicator::MutexExists(MakeTargetName(id), true);
}

uint32_t CZRLogSender::GetProcessIdText(CZRString* pText)
{
    return WithText(platform::GetOwnProcessId(), pText);
}

uint32_t CZRLogSender::GetThreadIdText(CZRString* pText)
{
    return WithText(platform::GetOwnThreadId(), pText);
}

CZRString CZRLogSender::GetExecutablePath()
{
    return platform::GetExecutablePath();
}

CZRDateTime CZRLogSender::GetNow()
{
    CZRDateTime now;
    now.SetNow();
    return now;
}

} // namespace zrcm
