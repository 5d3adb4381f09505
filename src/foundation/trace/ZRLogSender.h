#pragma once

#include "foundation/trace/ZRProcessCommunicator.h"
#include "foundation/value/ZRDateTime.h"

#include <mutex>
#include <optional>
#include <string>

namespace zrcm {

class CZRLogPacket;

// Delivers records to the log receiver, a separate program. Any thread may send.
class CZRLogSender
{
public:
    // Names the log, and starts its receiver unless that runs already. Waits up to a minute for it, and tells
    // whether it runs. A mailslot that is open stays the one in use.
    bool Connect(ZRLogType type, std::string_view name, std::string_view outputPath, std::string_view id);

    // The first record opens the mailslot.
    bool Send(const CZRLogPacket& packet);

    // The receiver's arguments; nothing when a text has a quotation mark, which could smuggle in others.
    static std::optional<std::string> MakeCommandLine(ZRLogType type, std::string_view name,
                                                      std::string_view outputPath, std::string_view id);

    // A running receiver and a traced process each show by a mutex, which must be new when it is created.
    static std::string MakeReceiverName(ZRLogType type, std::string_view name, std::string_view id);
    static bool CreateReceiverMutex(ZRLogType type, std::string_view name, std::string_view id);
    static bool IsReceiverRunning(ZRLogType type, std::string_view name, std::string_view id);
    static std::string MakeTargetName(std::string_view id);
    static bool CreateTargetMutex(std::string_view id);
    static bool TargetMutexExists(std::string_view id);
    // The mutexes stay until their process ends, so there is nothing to release.
    static void ReleaseReceiverMutex() {}
    static void ReleaseTargetMutex() {}

    // These return the id, and write it in decimal when given a string.
    static uint32_t GetProcessIdText(CZRString* pText = nullptr);
    static uint32_t GetThreadIdText(CZRString* pText = nullptr);
    static CZRString GetExecutablePath();
    static CZRDateTime GetNow();

private:
    std::mutex m_mutex;
    CZRLogProcessCommunicator m_communicator;
    ZRLogType m_type = ZRLogType::Application;
    std::string m_name;
    std::string m_id;
};

} // namespace zrcm
