#include "e2e/harness/Recorder.h"

#include <atomic>

namespace zrcm::test {
namespace {

std::atomic<ReceiveRecorder*> pReceiveRecorder;
std::atomic<PollingRecorder*> pPollingRecorder;

std::vector<int32_t> NewDevices(const std::vector<ProbeReport>& reports)
{
    std::vector<int32_t> ids;
    for (const ProbeReport& report : reports) {
        if (report.code == ZR_PROBE_NEW_DEVICE)
            ids.push_back(report.id);
    }
    return ids;
}

} // namespace

void ProbeRecorder::Callback(ZRDeviceCollection*, int32_t id, int32_t code, void* pContext)
{
    static_cast<ProbeRecorder*>(pContext)->Add({id, code});
}

std::vector<int32_t> ProbeRecorder::AwaitDevices(size_t count) const
{
    return NewDevices(AwaitUntil([&](const Events& reports) { return NewDevices(reports).size() >= count; }));
}

ReceiveRecorder::ReceiveRecorder()
{
    pReceiveRecorder = this;
}

int32_t ReceiveRecorder::Callback(uint32_t id, void* pBuffer, int32_t status)
{
    const char* pText = status == ZR_OK ? static_cast<const char*>(pBuffer) : "";
    pReceiveRecorder.load()->Add({static_cast<int32_t>(id), status, pText});
    return 0;
}

PollingRecorder::PollingRecorder()
{
    pPollingRecorder = this;
}

void PollingRecorder::Callback(uint32_t id, const char* pItem, void*)
{
    pPollingRecorder.load()->Add({static_cast<int32_t>(id), pItem});
}

std::ostream& operator<<(std::ostream& out, const ProbeReport& report)
{
    return out << "id " << report.id << " code " << report.code;
}

std::ostream& operator<<(std::ostream& out, const Receipt& receipt)
{
    return out << "id " << receipt.id << " status " << receipt.status << ' ' << receipt.text;
}

std::ostream& operator<<(std::ostream& out, const Change& change)
{
    return out << "id " << change.id << ' ' << change.item;
}

} // namespace zrcm::test
