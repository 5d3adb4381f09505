#include "foundation/trace/ZRProcessCommunicator.h"

#include <cstdio>

namespace zrcm {
namespace {

constexpr uint32_t kReadTimeoutMs = 1000;

std::string MutexName(std::string_view name, bool global)
{
    return std::string(global && platform::HasGlobalNames() ? "Global\\" : "").append(name);
}

} // namespace

bool CZRProcessCommunicator::Open(std::string_view name, bool server)
{
    if (name.empty())
        return false;
    Close();
    m_server = server;
    return server ? m_mailslot.Create(name, kReadTimeoutMs) : m_mailslot.Open(name);
}

ZRChannelResult CZRProcessCommunicator::Write(ZRBytesView message)
{
    if (!IsOpen() || m_server)
        return ZRChannelResult::WrongEnd;
    return m_mailslot.Write(message) ? ZRChannelResult::Done : ZRChannelResult::Failed;
}

ZRChannelResult CZRProcessCommunicator::Read()
{
    if (!IsOpen() || !m_server)
        return ZRChannelResult::WrongEnd;
    for (;;) {
        const auto [count, error] = m_mailslot.Read(m_buffer);
        if (!error) {
            m_receivedLength = count;
            return ZRChannelResult::Done;
        }
        if (error != platform::kErrorBufferTooSmall)
            return error == platform::kErrorReadTimedOut ? ZRChannelResult::TimedOut
                                                         : ZRChannelResult::Failed;

        std::printf("Read INSUFFICIENT_BUFFER %d\n", static_cast<int>(count));
        const auto next = m_mailslot.GetNextSize();
        if (next.error || next.value <= m_buffer.size())
            return ZRChannelResult::Failed;
        m_buffer.resize(next.value);
    }
}

bool CZRProcessCommunicator::CreateNamedMutex(std::string_view name, bool requireNew, bool global)
{
    return platform::CreateMarkerMutex(MutexName(name, global), requireNew);
}

bool CZRProcessCommunicator::MutexExists(std::string_view name, bool global)
{
    return platform::MarkerMutexExists(MutexName(name, global));
}

bool CZRLogProcessCommunicator::OpenLog(ZRLogType type, std::string_view name, std::string_view id,
                                        bool server)
{
    return CZRProcessCommunicator::Open(MakeLogName(type, name, id), server);
}

std::string CZRLogProcessCommunicator::MakeLogName(ZRLogType type, std::string_view name, std::string_view id)
{
    std::string logName(name);
    if (type == ZRLogType::Process)
        logName.append("_").append(id);
    return logName;
}

} // namespace zrcm
