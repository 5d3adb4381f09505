// Switching tracing on and off. The library never does so itself.

#include "foundation/bytes/ZRByteReader.h"
#include "foundation/trace/ZRLogSender.h"
#include "foundation/trace/ZRTraceRecorder.h"

#include <algorithm>
#include <array>

namespace zrcm {
namespace {

// Start shares the log's type and zero-terminated name, so that Attach can find the same receiver.
constexpr size_t kLongestSharedName = 255;
constexpr size_t kSharedLogSize = sizeof(uint32_t) + kLongestSharedName + 1;

struct ProcessLog
{
    ProcessLog() : recorder([this](const CZRLogPacket& packet) { sender.Send(packet); }) {}
    ~ProcessLog() { CZRTrace::SetSink(nullptr); }

    CZRLogSender sender;
    CZRTraceRecorder recorder;
};

ProcessLog& TheLog()
{
    static ProcessLog log;
    return log;
}

std::string LogId()
{
    return std::to_string(CZRLogSender::GetProcessIdText());
}

std::string SharedLogName()
{
    return "ZRTracerMappedFile_" + LogId();
}

void ShareLog(ZRLogType type, std::string_view name)
{
    std::array<uint8_t, kSharedLogSize> shared{};
    CZRByteOrder::WriteU32(static_cast<uint32_t>(type), ZRByteOrder::Little, shared.data());
    std::ranges::copy(ZRAsBytes(name.substr(0, kLongestSharedName)), shared.begin() + sizeof(uint32_t));
    platform::PublishSharedBytes(SharedLogName(), shared);
}

bool ConnectToSharedLog()
{
    if (!CZRLogSender::TargetMutexExists(LogId()))
        return false;
    const ZRBytes shared = platform::ReadSharedBytes(SharedLogName(), kSharedLogSize);
    CZRByteReader reader(shared);
    const auto type = static_cast<ZRLogType>(reader.ReadU32(ZRByteOrder::Little));
    const std::string_view name = ZRAsText(reader.TakeUntil(0));
    return reader.IsOk() && TheLog().sender.Connect(type, name, {}, LogId());
}

bool SendControlRecord(ZRLogKind kind, const ZRLocation& where)
{
    return TheLog().sender.Send(CZRLogPacket(kind, CZRTraceRecorder::MakeOrigin(where)));
}

} // namespace

bool CZRTrace::Start(const ZRLocation& where, std::string_view firstText, std::string_view secondText,
                     ZRLogType logType, std::string_view logName, std::string_view outputPath,
                     std::string_view thirdText)
{
    if (!CZRLogSender::CreateTargetMutex(LogId()))
        return false;
    ShareLog(logType, logName);
    // It is the sending that tells whether anybody listens.
    TheLog().sender.Connect(logType, logName, outputPath, LogId());

    CZRLogPacket packet;
    const CZRString executablePath = CZRLogSender::GetExecutablePath();
    if (!packet.BuildStartRecord(CZRTraceRecorder::MakeOrigin(where),
                                 {firstText, executablePath, secondText, thirdText}) ||
        !TheLog().sender.Send(packet))
        return false;
    SetSink(&TheLog().recorder);
    return true;
}

bool CZRTrace::Attach(const ZRLocation& where)
{
    if (!IsEnabled()) {
        if (!ConnectToSharedLog())
            return false;
        SetSink(&TheLog().recorder);
    }
    return SendControlRecord(ZRLogKind::Attach, where);
}

void CZRTrace::Stop(const ZRLocation& where)
{
    if (!IsEnabled() || !SendControlRecord(ZRLogKind::Stop, where))
        return;
    CZRLogSender::ReleaseTargetMutex();
    SetSink(nullptr);
}

void CZRTrace::Notify(const ZRLocation& where)
{
    if (IsEnabled())
        SendControlRecord(ZRLogKind::Notify, where);
}

} // namespace zrcm
