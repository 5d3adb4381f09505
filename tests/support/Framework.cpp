/*
 * Gathers modules, hands them to the api together with the definitions and scripts, and then runs
 * functions on one target. Add only stores a module, so it has to come before the Load that
 * registers it. Callbacks reach the listener methods while the api dispatches them, and Hear turns
 * each into a report that waits in m_reports until NextReport or PendingReports takes it.
 */
#include "support/Framework.h"

#include "foundation/stream/ZRMemoryStream.h"
#include "script/compiler/ZRScriptCompiler.h"
#include "xml/ZRXmlDocument.h"

#include <utility>

namespace zrcm::test {
namespace {

// Limits each single wait for a callback, so the time starts afresh after every one that is
// dispatched.
constexpr int32_t kPatienceMs = 30'000;

void AddDocument(CZRCMApi& api, std::string_view text)
{
    CZRXmlDocument document;
    document.LoadText(text);
    // The tag name of the root element picks the node to fill: a text whose root is ModuleMapping
    // goes to the node of that name.
    api.GetDefineNode(document.GetDocumentElement()->GetTagName(), true)->CopyFrom(document);
}

void AddScripts(CZRCMApi& api, std::string_view text)
{
    CZRMemoryStream source(ZRAsBytes(text));
    CZRScriptCompiler().Compile("test.zrs", source, api.GetController().GetScriptCollection());
}

} // namespace

Framework::Framework()
{
    // Goes through the same list as a test's own modules, so it too is registered by Load.
    Add("Fake", fake.MakeModule());
}

Framework::~Framework() = default;

Framework& Framework::Add(std::string_view name, std::unique_ptr<CZRModule> module)
{
    m_modules.emplace_back(name, std::move(module));
    return *this;
}

// Registration comes before the mapping is read, so it is also the moment to fill the store by hand.
void Framework::Load(const std::vector<std::string_view>& documents, std::string_view scripts)
{
    api.Initialize(nullptr, nullptr, [&](CZRCMApi&) {
        // The exchange leaves the list empty, so a module is handed over once and its moved-from
        // pointer is not met again.
        for (auto& [name, module] : std::exchange(m_modules, {}))
            api.AddModuleStaticLibrary(name, std::move(module));
        for (const std::string_view document : documents)
            AddDocument(api, document);
        if (!scripts.empty())
            AddScripts(api, scripts);
    });
}

CZRTarget& Framework::Target()
{
    if (!m_target)
        m_target = api.CreateTarget();
    return *m_target;
}

CZRTargetList& Framework::Targets()
{
    if (!m_targets)
        m_targets = api.CreateTargetList();
    return *m_targets;
}

std::string Framework::Text(std::string_view path)
{
    // Held until the text has been copied into the returned string, as the property belongs to the
    // target.
    const CZRTargetLock lock(Target());
    const CZRProperty* pProperty = lock.GetProperty(path);
    return pProperty ? std::string(pProperty->ToString()) : "<missing>";
}

ZRCallOptions Framework::Options()
{
    // Points to members of this object, so the options must not outlive it, and a function's
    // result ends up in `params`.
    return {.pTargetList = &Targets(), .pInitParams = &params};
}

ZRCallOptions Framework::ListeningOptions()
{
    ZRCallOptions options = Options();
    options.pListener = this;
    options.pProgressListener = this;
    return options;
}

void Framework::Run(std::string_view function, std::optional<std::string_view> packetList)
{
    ZRCallOptions options = Options();
    options.packetListName = packetList;
    Target().ExecFunction(function, options);
}

ZRInstancePtr Framework::Start(std::string_view function, std::optional<std::string_view> packetList)
{
    ZRCallOptions options = ListeningOptions();
    options.packetListName = packetList;
    return Target().ExecFunction(function, options);
}

Report Framework::NextReport()
{
    // A report heard earlier is returned at once, oldest first. The loop goes on after a dispatch
    // because a callback need not have led to a report.
    while (m_reports.empty()) {
        if (!api.DispatchCallback(kPatienceMs))
            ZRRaise<EZRTimeoutException>("test");
    }
    Report report = m_reports.front();
    m_reports.erase(m_reports.begin());
    return report;
}

std::vector<Report> Framework::PendingReports()
{
    // A wait of zero ends the loop as soon as nothing is queued. Reports left over from earlier
    // dispatches are returned too, ahead of the new ones.
    while (api.DispatchCallback(0)) {
    }
    return std::exchange(m_reports, {});
}

void Framework::Hear(const CZRCallbackInfo& info)
{
    Report& report = m_reports.emplace_back(Report{.info = info});
    // Taken from the original record, since the copy in the report has lost the exception.
    if (const EZRException* pException = info.GetException()) {
        report.exceptionClass = pException->GetClassName().View();
        report.exceptionText = pException->ToString().View();
    }
}

} // namespace zrcm::test
