/*
 * Finds out which protocols a device answers in by running named functions on its target and then
 * looking at the properties they filled. Run waits for the device's turn, and the route then picks
 * the questions: SNMP and ZRPC over the network, the device id and channel list over a local
 * channel, and for a share whatever its kind calls for. Protocols are noted on the device as soon
 * as they are found, so they stay even if a later step fails.
 */
#include "api/device/ZRIdentification.h"

#include "api/common/ZRResult.h"
#include "api/device/ZRDeviceInfo.h"
#include "api/device/ZRPrinterName.h"
#include "api/device/ZRRecvListener.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"

#include <algorithm>

namespace zrcm {
namespace {

struct ChannelKind
{
    uint32_t id;
    ZRProtocols protocol;
};

// The last two show that a printer is there, but offer nothing that a request could use.
constexpr ChannelKind kChannels[] = {
    {0x10010002, kProtocolQRL},
    {0x10010003, kProtocolREMOTE},
    {0x10000005, kProtocolD4},
    {0x10010004, kProtocolWSCP},
    {0x10000006, 0},
    {0x10000007, 0},
};

// A function's own status tells nothing here: what counts is which properties it has filled.
class CZRIdentification
{
public:
    // Copies the settings once, so a change made meanwhile does not affect this run. Both
    // deadlines count from here and so include the wait for the turn: with a timeOut of 20000,
    // m_halfTime is 10 seconds away and m_deadline 20.
    CZRIdentification(CZRDeviceInfo& device, bool extendInfo, CZRStopToken stop)
        : m_device(device),
          m_handle(device.GetDeviceHandle()),
          m_settings(m_handle.GetSettings()),
          m_extendInfo(extendInfo),
          m_capabilityList(extendInfo ? "CapabilityForPrinterExtendInfo" : "CapabilityForPrinter"),
          m_stop(std::move(stop)),
          m_halfTime(ZRDeadlineIn(m_settings.timeOut / 2)),
          m_deadline(ZRDeadlineIn(m_settings.timeOut))
    {}

    bool Run()
    {
        // Held until Run returns, so that those with later tickets wait through all the calls made
        // below.
        const ZRTicket turn = m_handle.TakeTurn();
        if (!turn.AwaitFirst(m_stop, m_deadline))
            return false;
        switch (m_handle.GetRoute()) {
        case ZRRoute::IP: return AskNetworkDevice();
        case ZRRoute::Local: return AskLocalChannel("ExecLocalOperation");
        case ZRRoute::Share: return AskSharedDevice();
        }
        return false;
    }

private:
    bool AskNetworkDevice()
    {
        // Without IPv4 only SNMP is tried, and it may use the whole time.
        if (!(m_settings.ipVer & kIPv4))
            return AskOverSNMP("IODataSNMP", m_deadline);
        ExecTargetFunction({"IODataZRPCSNMP", "Capability"}, m_halfTime);
        const bool speaksSNMP = AskOverSNMP("IODataZRPCSNMP", m_deadline);
        // Evaluated before the two results are combined: inside the || it would be skipped
        // whenever SNMP had answered, and ZRPC would go unnoted.
        const bool speaksZRPC = NoteIfFilled("NICName", kProtocolZRPC);
        return speaksSNMP || speaksZRPC;
    }

    bool AskSharedDevice()
    {
        switch (m_handle.GetShareKind()) {
        case kShareKindSNMP: return AskOverSNMP("IODataShareSNMP", m_deadline);
        case kShareKindLocal: return AskLocalChannel("IODataShareLOCAL");
        case kShareKindUnknown: return FindShareKind();
        default: return false;
        }
    }

    bool FindShareKind()
    {
        const bool overSNMP = AskOverSNMP("IODataShareSNMP", m_halfTime);
        if (!overSNMP && !AskLocalChannel("IODataShareLOCAL"))
            return false;

        // Stores the kind that worked beside the unchanged port, so that the next identification
        // goes straight to it. When neither way answers, the kind stays unknown and both are tried
        // again next time.
        CZRTarget& target = m_handle.GetTarget();
        const CZRTargetLock lock(target);
        CZRString port;
        target.GetSharePort(&port);
        target.SetSharePort(port, overSNMP ? kShareKindSNMP : kShareKindLocal);
        return true;
    }

    // Runs the step under the target's lock and releases it on return, so the lock is not held
    // while a call waits for the device.
    template <class Step>
    auto OnProperties(Step step)
    {
        CZRTarget& target = m_handle.GetTarget();
        const CZRTargetLock lock(target);
        return step(target.GetProperties());
    }

    // A device speaks SNMP when it gives any of the printer's names; the other objects of the same request
    // decide nothing. The duplex paths follow in a call of their own, which only a device that answered the
    // first is asked, so that its failure loses nothing that the first call read.
    bool AskOverSNMP(const std::string& function, ZRDeadline deadline)
    {
        // Old names go first, so that one left from an earlier run cannot pass for an answer to
        // this one.
        OnProperties(ForgetPrinterNames);
        ExecTargetFunction({function, m_capabilityList}, deadline);
        const bool named = OnProperties(NamePrinter);
        // A device id also earns the second call, but not the SNMP protocol: without a name the
        // result is still false.
        if (m_extendInfo && (named || !m_device.GetDeviceIdProperty().IsEmpty()))
            ExecTargetFunction({function, "CapabilityForPrinterDuplex"}, deadline);
        if (!named)
            return false;
        m_device.AddSupportedProtocols(kProtocolSNMP);
        return true;
    }

    // The device id is fetched for its property alone; only the channel list decides the result.
    bool AskLocalChannel(const std::string& function)
    {
        ExecTargetFunction({function, "ExecGetDeviceID"}, m_deadline);
        ExecTargetFunction({function, "ExecGetAvailableChannel"}, m_deadline);
        return ReadAvailableChannels();
    }

    void ExecTargetFunction(const ZRFunctionCall& call, ZRDeadline deadline)
    {
        // The call is then skipped without a word, and the caller judges by the properties as they
        // stand.
        if (m_stop.IsStopRequested() || ZRDeadline::clock::now() >= deadline)
            return;
        ZRIgnoreFailure(
            [&] { CRecvListener(m_handle.GetTarget(), call, m_settings).AwaitEnd(m_stop, deadline); });
    }

    bool NoteIfFilled(std::string_view property, ZRProtocols protocol)
    {
        if (m_handle.ReadText(property).IsEmpty())
            return false;
        m_device.AddSupportedProtocols(protocol);
        return true;
    }

    bool ReadAvailableChannels()
    {
        // Held for the whole walk, since the channels are read in place among the target's
        // properties. AddSupportedProtocols takes the handle's settings mutex inside this lock, so
        // no code may take the two the other way round.
        const CZRTargetLock lock(m_handle.GetTarget());
        const CZRProperty* pChannels = lock.GetProperty("Local.qbGetAvailableChannel.Channel");
        if (!pChannels)
            return false;

        bool anyKnown = false;
        for (const CZRProperty* pChannel : *pChannels) {
            const ChannelKind* pKind = std::ranges::find(kChannels, pChannel->ToULong(), &ChannelKind::id);
            if (pKind != std::end(kChannels)) {
                m_device.AddSupportedProtocols(pKind->protocol);
                // Set even for a kind whose protocol is 0, so a printer that offers only
                // 0x10000006 counts as identified though no protocol is noted for it.
                anyKnown = true;
            }
        }
        return anyKnown;
    }

    CZRDeviceInfo& m_device;
    CZRDeviceHandle& m_handle;
    const CZRVirtualHandleSettingData m_settings;
    const bool m_extendInfo;
    const std::string m_capabilityList;
    const CZRStopToken m_stop;
    // Where two protocols are tried, a device that ignores the first must leave time for the second.
    const ZRDeadline m_halfTime;
    const ZRDeadline m_deadline;
};

} // namespace

bool IdentifyDevice(CZRDeviceInfo& device, bool extendInfo, const CZRStopToken& stop)
{
    // A stop during the run turns even a success into false, but protocols noted by then remain.
    return CZRIdentification(device, extendInfo, stop).Run() && !stop.IsStopRequested();
}

} // namespace zrcm
