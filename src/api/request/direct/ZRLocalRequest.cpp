#include "api/request/direct/ZRLocalRequest.h"

#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTargetLock.h"

namespace zrcm {
namespace {

struct Command
{
    std::string_view packetList;
    std::string_view resultPath;
    std::string_view dataPath;
};

constexpr Command kGetStatus{"LocalGetStatus", "Local.qbGetStatus.Result", "Local.qbGetStatus.StatusData"};
constexpr Command kSendRecv{"ExecSendRecv", "Local.qbSendRecv.RecvResult", "Local.qbSendRecv.RecvData"};

constexpr std::string_view kSendData = "Local.qbSendRecv.SendData";

// The device ID is not among them: only identification fetches it, and the emulation and the capability
// document need it for as long as the device is open.
constexpr std::string_view kStaleProperties[] = {
    "Local.qbGetDeviceID.Result",
    kGetStatus.resultPath,
    kGetStatus.dataPath,
    "Local.qbGetAvailableChannel.Result",
    "Local.qbGetAvailableChannel.Channel",
    "Local.qbGetAvailableChannel.Mode",
    "Local.qbGetAvailableChannel.CardInfo",
    kSendData,
    "Local.qbSendRecv.Result",
    "Local.qbSendRecv.SendResult",
    kSendRecv.resultPath,
    kSendRecv.dataPath,
};

// The last record's command decides what runs, and so where its answer lies.
const Command& CommandOf(const ZRDirectRecords& records)
{
    return records.back().command == kStatusCommand ? kGetStatus : kSendRecv;
}

void ClearLocalResults(const CZRTargetLock& lock)
{
    for (const std::string_view path : kStaleProperties) {
        if (CZRProperty* pStale = lock.GetProperty(path))
            pStale->Clear();
    }
}

} // namespace

ZRFunctionCall CZRLocalRequest::Prepare()
{
    const CZRTargetLock lock(GetContext().route.GetTarget());
    ClearLocalResults(lock);
    for (const ZRDirectRecord& record : GetRecords()) {
        if (record.commandData)
            lock.GetProperty(kSendData, true)->SetBinary(*record.commandData);
    }
    return GetContext().route.Prepare(std::string(CommandOf(GetRecords()).packetList));
}

auto CZRLocalRequest::ReadResults(CZRProperty& root) const -> ZRDirectResults
{
    const ZRDirectRecord& first = GetRecords().front();
    const Command& command = CommandOf(GetRecords());
    ZRDirectResults results{CZRInputStream::ValueToText(root.GetProperty(command.resultPath)).ToString()};
    results.answers.assign(GetRecords().size(),
                           {first.command, CZRInputStream::ValueToText(root.GetProperty(command.dataPath))});
    return results;
}

} // namespace zrcm
