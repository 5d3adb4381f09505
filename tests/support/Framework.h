#pragma once

#include "framework/ZRCMApi.h"
#include "framework/callback/ZRListeners.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetList.h"
#include "framework/model/ZRTargetLock.h"
#include "support/FakeModule.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zrcm::test {

// A callback as the listeners heard it.
struct Report
{
    // A copy of the record, and so without its exception.
    CZRCallbackInfo info;
    // The exception's class name and full text; empty without one.
    std::string exceptionClass;
    std::string exceptionText;
};

// A framework with inline definitions, the modules that a test chooses, the module "Fake" and one target:
//
//     Framework framework;
//     framework.Add<CZRMDZRPC>("ZRMDZRPC").Load({kZrpcDocument, R"(
//         <ModuleMapping>
//           <Instance name="Get" module="ZRMDZRPC" method="Request">
//             <Instance name="Socket" module="Fake"/>
//           </Instance>
//         </ModuleMapping>)"});
//     framework.fake.QueueReply(reply);
//     framework.Run("Get", "Status");
//     EXPECT_EQ(framework.Text("Printer.Status"), "3");
//
// The test's own thread is the callback pump.
class Framework : private IZRFunctionListener, private IZRProgressListener
{
public:
    Framework();
    ~Framework() override;

    template <class Module>
    Framework& Add(std::string_view name)
    {
        return Add(name, std::make_unique<Module>());
    }
    Framework& Add(std::string_view name, std::unique_ptr<CZRModule> module);
    // Initialises the framework from XML documents and the source of their scripts.
    void Load(const std::vector<std::string_view>& documents, std::string_view scripts = {});

    CZRModuleController& Controller() { return api.GetController(); }
    // Both are made on first use.
    CZRTarget& Target();
    CZRTargetList& Targets();

    // A property of the target as text, or "<missing>".
    std::string Text(std::string_view path);
    void Set(std::string_view path, const CZRVariant& value) { ZRWriteProperty(&Target(), path, value); }

    // Options with `params` and `Targets()`; the second also has this object's listeners.
    ZRCallOptions Options();
    ZRCallOptions ListeningOptions();

    // Runs a function on the target to its end. Its result is then `params.GetResult()`.
    void Run(std::string_view function, std::optional<std::string_view> packetList = {});
    // Starts a function on the target with the listeners.
    ZRInstancePtr Start(std::string_view function, std::optional<std::string_view> packetList = {});

    // Pumps until a listener hears something, and raises `EZRTimeoutException` if that takes very long.
    Report NextReport();
    // Delivers what is queued now.
    std::vector<Report> PendingReports();

    FakeModule fake;
    CZRCMApi api;
    CZRModuleParamCollection params;

private:
    void OnProbe(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo& info) override { Hear(info); }
    void OnDone(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo& info) override { Hear(info); }
    void OnStop(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo& info) override { Hear(info); }
    void OnTimeout(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo& info) override { Hear(info); }
    void OnException(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo& info) override
    {
        Hear(info);
    }
    void OnProgress(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo& info) override { Hear(info); }
    void Hear(const CZRCallbackInfo& info);

    std::vector<std::pair<std::string, std::unique_ptr<CZRModule>>> m_modules;
    ZRTargetPtr m_target;
    ZRTargetListPtr m_targets;
    std::vector<Report> m_reports;
};

} // namespace zrcm::test
