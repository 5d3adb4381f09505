#include "api/ports/ZRShareAgentProbe.h"

#include "api/common/ZRAwaitedValue.h"
#include "framework/ZRCMApi.h"
#include "framework/callback/ZRCallbackInfo.h"
#include "framework/callback/ZRListeners.h"
#include "framework/model/ZRTargetLock.h"

namespace zrcm {
namespace {

constexpr uint32_t kSearchTimeOut = 30000;

using Printer = CZRShareAgentProbe::Printer;

CZRString ReadText(CZRTarget& target, std::string_view path)
{
    return ZRReadProperty(&target, path).ToString();
}

// Failures of the probe are ignored: its other protocol may still find the printer.
class CAgentProbeListener final : public IZRFunctionListener
{
public:
    explicit CAgentProbeListener(Printer wanted) : m_wanted(std::move(wanted)) {}

    void OnProbe(CZRCMApi*, CZRModuleInstance*, CZRTarget* pAnswer, CZRCallbackInfo& report) override
    {
        const ZRTargetPtr answer(pAnswer);
        if (!answer)
            return;
        if (report.GetModuleName() == "ZRMDZRPC")
            OnPrinter({ReadText(*answer, "toIPAddress"), ReadText(*answer, "MACAddress"), m_agentPort});
        else if (report.GetModuleName() == "ZRMDSLP" && IsShareAgent(*answer))
            OnAgent(ReadText(*answer, "ShareAgentPort"));
    }

    std::optional<Printer> Await(const CZRStopToken& stop)
    {
        return m_found.Await(stop, ZRDeadlineIn(kSearchTimeOut));
    }

private:
    void OnPrinter(const Printer& printer)
    {
        if (m_wanted.address.IsEmpty() ? printer.macAddress == m_wanted.macAddress
                                       : printer.address == m_wanted.address)
            m_found.Supply(printer);
    }

    void OnAgent(const CZRString& port)
    {
        if (!port.IsEmpty())
            m_agentPort = port;
    }

    const Printer m_wanted;
    CZRString m_agentPort; // Only the pump uses it.
    TZRAwaitedValue<Printer> m_found;
};

} // namespace

bool IsShareAgent(CZRTarget& answer)
{
    return ReadText(answer, "SLP.InsideProductName") == "VorlanTessik";
}

std::optional<Printer> CZRShareAgentProbe::Run(const Printer& wanted, const CZRStopToken& stop) const
{
    if (wanted.address.IsEmpty() && wanted.macAddress.IsEmpty())
        return std::nullopt;
    CAgentProbeListener listener(wanted);
    const ZRTargetListPtr answers = m_api.CreateTargetList();
    const ZRInstancePtr probe = m_api.Probe(&listener, answers.get(), "Probe", m_function);
    return listener.Await(stop);
}

} // namespace zrcm
