#include "api/FakeStream.h"

#include "api/common/ZRCallerDocument.h"
#include "api/common/ZRResult.h"
#include "framework/callback/ZRCallbackInfo.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetList.h"
#include "framework/model/ZRTargetLock.h"

#include <fstream>

namespace zrcm::test {
namespace {

constexpr std::chrono::seconds kVeryLong{60};

constexpr const char* kFunctions[] = {"Exchange",           "IODataZRPCSNMP",   "IODataSNMP",
                                      "ExecLocalOperation", "IODataShareSNMP",  "IODataShareLOCAL",
                                      "ProbeZRPCSLP",       "ProbeKalvoNetPort"};

class FakeRequest final : public IZRRequest
{
public:
    explicit FakeRequest(std::string_view text) : m_text(text) {}

    ZRFunctionCall Prepare() override { return {m_text == "unmapped" ? "Unmapped" : "Exchange", m_text}; }

    ZRResponse BuildResponse() override
    {
        if (m_text == "unbuildable")
            ZRRaise<EZRNullObjectException>("test");
        return {ZR_OK, "re:" + m_text};
    }

private:
    std::string m_text;
};

class FakeTranslator final : public IZRRequestTranslator
{
public:
    std::unique_ptr<IZRRequest> ParseRequest(std::string_view text, const ZRRequestOrigin&) override
    {
        return text == "bad" ? nullptr : std::make_unique<FakeRequest>(text);
    }

    std::string BuildCapabilityXml(const CZRDeviceInfo& device, bool extendInfo) override
    {
        std::string text(device.GetIPv4Address().View());
        for (const CZRString& address : device.GetIPv6AddressList())
            text.append(" ").append(address.View());
        return extendInfo ? text + " extended" : text;
    }
};

void WriteDefinitions()
{
    std::ofstream("list.xml") << R"(<Files><File name="mapping.xml"/></Files>)";
    std::ofstream mapping("mapping.xml");
    mapping << "<ModuleMapping>";
    for (const char* pFunction : kFunctions)
        mapping << R"(<Instance module="Fake" name=")" << pFunction << R"("/>)";
    mapping << "</ModuleMapping>";
}

void Write(CZRTarget* pTarget, std::string_view path, std::string_view text)
{
    ZRWriteProperty(pTarget, path, CZRVariant(CZRString(text)));
}

void PostDone(CZRModuleInstance& instance)
{
    const CZRModuleParamCollection& params = instance.GetParams();
    params.GetController()->PostCallbackDone(instance, params, params.GetTarget());
}

void PostFailure(CZRModuleInstance& instance, ZRFailure failure)
{
    const CZRModuleParamCollection& params = instance.GetParams();
    params.GetController()->PostCallbackException(instance, params, params.GetTarget(), std::move(failure));
}

} // namespace

void EventLog::Add(std::string line)
{
    const std::lock_guard lock(m_mutex);
    m_lines.push_back(std::move(line));
    m_added.notify_all();
}

std::string EventLog::Next()
{
    std::unique_lock lock(m_mutex);
    if (!m_added.wait_for(lock, kVeryLong, [&] { return !m_lines.empty(); }))
        return "<nothing>";
    std::string line = std::move(m_lines.front());
    m_lines.pop_front();
    return line;
}

std::vector<std::string> EventLog::Drain()
{
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> lines(m_lines.begin(), m_lines.end());
    m_lines.clear();
    return lines;
}

FakeStream* FakeStream::s_current = nullptr;

FakeStream::FakeStream()
{
    s_current = this;
    module.onCall = [this](CZRModuleInstance& instance) { Call(instance); };
    module.onDestroy = [this](CZRModuleInstance& instance) {
        const std::lock_guard lock(m_mutex);
        m_running.erase(&instance);
        if (m_probe == &instance)
            m_probe = nullptr;
    };
    stream = new CZRStreamAPI({
        .registerModules = [this](CZRCMApi& api) { api.AddModuleStaticLibrary("Fake", module.MakeModule()); },
        .createTranslator = [](CZRCMApi&) { return std::make_unique<FakeTranslator>(); },
    });
    WriteDefinitions();
    EXPECT_EQ(ZRInitialize(stream, "list.xml"), ZR_OK);
}

FakeStream::~FakeStream()
{
    EXPECT_EQ(ZRDeleteStream(stream), ZR_OK);
    EXPECT_EQ(RunningCount(), 0U);
}

void FakeStream::PutPrinter(const std::string& where, const FakePrinter& printer)
{
    const std::lock_guard lock(m_mutex);
    m_printers[where] = printer;
}

int32_t FakeStream::Open(const char* pWhere, uint32_t timeOut)
{
    const std::string settings = "<S><TimeOut>" + std::to_string(timeOut) + "</TimeOut></S>";
    return ZRCreateDeviceHandle(stream, pWhere, settings.c_str());
}

std::vector<int32_t> FakeStream::Ids()
{
    ZRDeviceCollection* pCollection = ZRGetDeviceInfoCollection(stream);
    std::vector<int32_t> ids;
    for (int32_t id = ZRFindFirst(pCollection); id > 0; id = ZRFindNext(pCollection))
        ids.push_back(id);
    return ids;
}

std::string FakeStream::Setting(int32_t id, std::string_view element)
{
    char* pText = nullptr;
    CZRCallerDocument document;
    if (ZRGetDeviceHandleSetting(stream, id, &pText) != ZR_OK || !document.Load(pText))
        return "<no settings>";
    return std::string(document.GetElementText(element).value_or("<missing>").View());
}

void FakeStream::Finish()
{
    const std::lock_guard lock(m_mutex);
    // The woken threads may start further functions, which have to wait for the lock.
    for (CZRModuleInstance* pInstance : m_running) {
        if (pInstance != m_probe) {
            Respond(*pInstance);
            PostDone(*pInstance);
        }
    }
}

size_t FakeStream::RunningCount()
{
    const std::lock_guard lock(m_mutex);
    return m_running.size();
}

void FakeStream::Answer(const char* pModule, const char* pAddress, const char* pMacAddress,
                        const std::map<std::string, std::string>& properties)
{
    const std::lock_guard lock(m_mutex);
    if (!m_probe)
        return;
    const CZRModuleParamCollection& params = m_probe->GetParams();
    CZRTarget* pAnswer = params.GetTargetList()->Add(params.GetController()->CreateTarget());
    Write(pAnswer, "toIPAddress", pAddress);
    Write(pAnswer, "MACAddress", pMacAddress);
    for (const auto& [path, text] : properties)
        Write(pAnswer, path, text);
    auto report = std::make_unique<CZRCallbackInfo>(ZRCallbackKind::Probe, m_probe, &params, pAnswer);
    report->SetModuleName(pModule);
    params.GetController()->PostCallbackUser(std::move(report));
}

void FakeStream::FailProbe()
{
    const std::lock_guard lock(m_mutex);
    PostFailure(*m_probe, ZRMakeFailure<EZRNullObjectException>("test"));
}

int32_t FakeStream::OnReceive(uint32_t id, void* pBuffer, int32_t status)
{
    s_current->inCallback(static_cast<int32_t>(id));
    const std::string text = pBuffer ? static_cast<const char*>(pBuffer) : "null";
    s_current->heard.Add(std::to_string(id) + " " + std::to_string(status) + " " + text);
    return 0;
}

void FakeStream::OnProbe(ZRDeviceCollection*, int32_t id, int32_t code, void* pContext)
{
    s_current->inCallback(id);
    const std::string context = pContext ? std::string(" ") + static_cast<const char*>(pContext) : "";
    s_current->heard.Add(std::to_string(id) + " " + std::to_string(code) + context);
}

void FakeStream::OnPoll(uint32_t id, const char* pItem, void*)
{
    s_current->inCallback(static_cast<int32_t>(id));
    s_current->heard.Add(std::to_string(id) + " " + pItem);
}

void FakeStream::Call(CZRModuleInstance& instance)
{
    const std::lock_guard lock(m_mutex);
    m_running.insert(&instance);
    const std::string function(instance.GetParams().GetFunctionName().View());
    if (function.starts_with("Probe"))
        m_probe = &instance;
    if (m_probe != &instance && Respond(instance))
        PostDone(instance);
    else if (function != "ProbeZRPCSLP")
        held.Add(function + " " + instance.GetParams().GetPacketListName().GetBuffer());
}

// False when the function is left unanswered. A failure is followed by "done", as a module's may be.
bool FakeStream::Respond(CZRModuleInstance& instance)
{
    CZRTarget* pTarget = instance.GetParams().GetTarget();
    const std::string_view list = instance.GetParams().GetPacketListName();
    const CZRTargetLock lock(pTarget);
    const CZRString address = ZRReadProperty(pTarget, "toIPAddress").ToString();
    const FakePrinter& printer =
        m_printers[(address.IsEmpty() ? pTarget->GetPrinterName() : address).GetBuffer()];

    if (list == "Capability") {
        Write(pTarget, "NICName", printer.zrpc ? "NIC" : "");
        return printer.zrpc;
    }
    if (list.starts_with("CapabilityForPrinter")) {
        if (printer.snmp) {
            Write(pTarget, "MIB.nameSource.hrDeviceDescr", printer.name);
            Write(pTarget, "MIB.prtDeviceID", "MDL:" + printer.name);
        }
        return printer.snmp;
    }
    if (list == "ExecGetAvailableChannel") {
        for (size_t row = 0; row < printer.channels.size(); ++row)
            ZRWriteProperty(pTarget, "Local.qbGetAvailableChannel.Channel." + std::to_string(row + 1),
                            CZRVariant(printer.channels[row]));
    }
    if (list.find(R"(<Group id="GetStatus"/>)") != std::string_view::npos) {
        Write(pTarget, address.IsEmpty() ? "Local.qbGetStatus.StatusData" : "MIB.prtStatus", printer.status);
        polls.Add(printer.status);
        if (printer.status == "error")
            PostFailure(instance, ZRMakeFailure<EZRNullObjectException>("test"));
    }
    if (list == "error")
        PostFailure(instance, ZRMakeFailure<EZRNullObjectException>("test"));
    if (list == "timeout")
        PostFailure(instance, ZRMakeFailure<EZRTimeoutException>("test"));
    return !list.starts_with("hold");
}

} // namespace zrcm::test
