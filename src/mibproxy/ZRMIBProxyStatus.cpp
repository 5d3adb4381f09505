#include "mibproxy/ZRMIBProxyStatus.h"

#include "mibproxy/inkjet/ZRMIBProxyInkjet.h"
#include "mibproxy/page/ZRMIBProxyPagePrinter.h"

namespace zrcm {
namespace {

constexpr std::string_view kProductsOid = "1.3.6.1.4.1.32473.1.2.1";

// A product is identified by its name: the length, then each character.
std::string MakeProductId(std::string_view model)
{
    const std::string name = std::string("Emulate").append(model);
    std::string oid = std::string(kProductsOid) + "." + std::to_string(name.size());
    for (const char character : name)
        oid += "." + std::to_string(static_cast<uint8_t>(character));
    return oid;
}

} // namespace

CZRMIBProxyStatus::CZRMIBProxyStatus(CZRMIBProxyDeviceId deviceId, const ZRMIBProxyModels& models)
    : m_deviceId(std::move(deviceId)),
      m_models(models)
{}

ZRReplyClass CZRMIBProxyStatus::ParseStatusReply(std::string_view reply)
{
    if (reply.starts_with("@QRL"))
        return ZRReplyClass::PagePrinter;
    const std::optional<bool> hasInk = ReportsInk(reply);
    if (!hasInk)
        return ZRReplyClass::Unknown;
    return *hasInk ? ZRReplyClass::Inkjet : ZRReplyClass::DotMatrix;
}

int32_t CZRMIBProxyStatus::Update(std::string_view reply)
{
    if (!m_emulator) {
        m_replyClass = ParseStatusReply(reply);
        if (m_replyClass == ZRReplyClass::Unknown)
            return CZRMIBProxyEmulator::kNotParsed;
        if (m_replyClass == ZRReplyClass::PagePrinter)
            m_emulator = std::make_unique<CZRMIBProxyPagePrinter>(m_deviceId.GetModel(), m_models);
        else
            m_emulator = std::make_unique<CZRMIBProxyInkjet>(m_deviceId.GetModel(), m_models);
    }
    return m_emulator->Update(reply);
}

const CZRMIBProxyEmulator* CZRMIBProxyStatus::GetEmulator() const
{
    return m_emulator && m_emulator->HasParsed() ? m_emulator.get() : nullptr;
}

ZRMIBDevice CZRMIBProxyStatus::GetHrDevice() const
{
    const std::string_view model = GetEmulator() ? std::string_view(m_deviceId.GetModel()) : "Printer";
    return {m_deviceId.GetDescription(), MakeProductId(model), GetHrPrinter().deviceStatus};
}

ZRMIBCondition CZRMIBProxyStatus::GetHrPrinter() const
{
    return GetEmulator() ? m_emulator->GetHrPrinter() : ZRMIBCondition();
}

} // namespace zrcm
