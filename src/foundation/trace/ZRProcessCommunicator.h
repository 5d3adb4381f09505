#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/trace/ZRTrace.h"
#include "platform/LogChannel.h"

#include <string>

namespace zrcm {

enum class ZRChannelResult : uint32_t { Done = 0, WrongEnd = 1, Failed = 2, TimedOut = 3 };

// One end of a mailslot between two processes: the server reads, clients write. Windows only.
class CZRProcessCommunicator
{
public:
    virtual ~CZRProcessCommunicator() = default;

    // Closes the present end first. A client needs the server to be there.
    virtual bool Open(std::string_view name, bool server);
    void Close() { m_mailslot.Close(); }
    bool IsOpen() const { return m_mailslot.IsOpen(); }

    // Each moves one message; Read waits a second for it. A closed end counts as the wrong one.
    ZRChannelResult Write(ZRBytesView message);
    ZRChannelResult Read();
    ZRBytesView GetReceivedData() const { return ZRBytesView(m_buffer).first(m_receivedLength); }
    size_t GetReceivedLength() const { return m_receivedLength; }

    // A named mutex serves as a sign that lasts until its process ends. A global one shows in all sessions.
    static bool CreateNamedMutex(std::string_view name, bool requireNew, bool global);
    static bool MutexExists(std::string_view name, bool global);

private:
    static constexpr size_t kInitialBufferSize = 1500;

    platform::Mailslot m_mailslot;
    bool m_server = false;
    ZRBytes m_buffer = ZRBytes(kInitialBufferSize);
    size_t m_receivedLength = 0;
};

// The mailslot of a log, which opens only by the log's type, name and id.
class CZRLogProcessCommunicator : public CZRProcessCommunicator
{
public:
    bool Open(std::string_view /*name*/, bool /*server*/) override { return false; }
    bool OpenLog(ZRLogType type, std::string_view name, std::string_view id, bool server);

    // A log that has a receiver for each process goes by its name and id, any other by its name alone.
    static std::string MakeLogName(ZRLogType type, std::string_view name, std::string_view id);
};

} // namespace zrcm
