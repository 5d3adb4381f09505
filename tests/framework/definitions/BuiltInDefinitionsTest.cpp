// The built-in definitions hold together. A misspelt name is skipped without a word when the library runs,
// so nothing else would notice one.

#include "api/probe/ZRProbeSettings.h"
#include "framework/ZRCMApi.h"
#include "framework/controller/ZRCMScriptExtend.h"
#include "framework/definitions/ZRBuiltInDefinitions.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "script/ZRScript.h"
#include "script/ZRScriptCollection.h"
#include "script/ZRScriptParams.h"
#include "xml/ZRXmlDocument.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace zrcm {
namespace {

// The functions that the library calls by these names, besides those of the probe settings.
constexpr const char* kDataFunctions[] = {
    "IODataZRPC",      "IODataSNMP",       "IODataZRPCSNMP",    "ExecLocalOperation",
    "IODataShareSNMP", "IODataShareLOCAL", "ProbeKalvoNetPort", "ProbeShareAgent",
};

// The methods that each module answers to; the socket and the device-access library are called by none.
const std::map<std::string, std::set<std::string>> kMethods = {
    {"ZRMDExecFunc", {"ExecFunction"}},
    {"ZRMDProbe", {"Probe"}},
    {"ZRMDZRPC", {"Request", "Send"}},
    {"ZRMDSLP", {"Request", "AttrRqst"}},
    {"ZRMDSNMP", {"Request", "Operation"}},
    {"ZRMDLocal", {"Operation"}},
    {"ZRMDSOAP", {"Request"}},
    {"ZRMDHTTPUDP", {"Post"}},
    {"ZRMDSock", {""}},
    {"ZRMDQBAPI", {""}},
};

constexpr const char* kScripts[] = {
    "IsSupportTCPIP",
    "IsSupportIPX",
    "IsSupportAppleTalk",
    "IsSupportNetBEUI",
    "IsSupportPrintServer",
    "IsSupportPrinter",
    "IsSupportPOSPrinter",
    "IsSupportScannerAndScanServer",
    "IsSupportBonjour",
    "IsConnectWLAN",
    "IsSupportStorage",
    "IsIPResolutionOK",
    "IsSupportVista_Basic",
    "IsRetryForOpenError",
    "IsRetryForWriteError",
    "IsNotFY08",
    "IsFY08",
};

std::string Attribute(const CZRXmlElement& element, std::string_view name)
{
    return std::string(element.GetAttribute(name).View());
}

class BuiltInDefinitions : public testing::Test
{
protected:
    BuiltInDefinitions()
    {
        CZRCMApiConfig config;
        config.SetBinaryData(ZRGetBuiltInDefinitions());
        m_api.Initialize(&config);
    }
    ~BuiltInDefinitions() override { m_api.Terminate(); }

    CZRModuleController& Controller() { return m_api.GetController(); }
    CZRXmlElement& Root(std::string_view document)
    {
        CZRXmlDocument* pDocument = Controller().GetDefineNode(document);
        if (!pDocument || !pDocument->GetDocumentElement())
            throw std::runtime_error("no document " + std::string(document));
        return *pDocument->GetDocumentElement();
    }
    // The "name" attributes of the root's children of that tag.
    std::set<std::string> Names(std::string_view document, std::string_view tag)
    {
        std::set<std::string> names;
        for (const CZRXmlElement& element : Root(document).ChildElements(tag))
            names.insert(Attribute(element, "name"));
        return names;
    }

    // Runs a script on a target, and fails the test if the script raises.
    bool Run(std::string_view name, CZRTarget* pTarget, std::optional<int32_t> argument = {})
    {
        const CZRScript* pScript = Controller().GetScriptCollection().Find(name);
        if (!pScript) {
            ADD_FAILURE() << "no script " << name;
            return false;
        }
        CZRCMScriptExtend extension(Controller(), nullptr, pTarget);
        CZRScriptParams frame;
        if (argument)
            frame.AddNew()->SetLong(*argument);
        const ZRFailure failure = ZRTry("test", [&] {
            pScript->Execute(frame, &Controller().GetScriptCollection(), &extension, nullptr);
        });
        EXPECT_FALSE(failure) << name;
        return frame.GetReturnValue().ToBool();
    }

    CZRCMApi m_api;
};

// A ZRPC function's device type and function code.
std::string Key(const CZRXmlElement& element)
{
    return Attribute(element, "deviceType") + Attribute(element, "function");
}

// Every instance below a function names a known module and a method of it, and became part of the function.
void ExpectSound(const CZRModuleController& controller, const CZRXmlElement& instance, const std::string& key)
{
    const std::string module = Attribute(instance, "module");
    SCOPED_TRACE(key);
    ASSERT_TRUE(kMethods.contains(module)) << module;
    EXPECT_TRUE(kMethods.at(module).contains(Attribute(instance, "method"))) << Attribute(instance, "method");
    const CZRModInstanceInfo* pInfo = controller.FindInstanceInfo(key);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_NE(pInfo->GetModule(), nullptr);
    for (const CZRXmlElement& child : instance.ChildElements("Instance"))
        ExpectSound(controller, child, key + "." + Attribute(child, "name"));
}

TEST_F(BuiltInDefinitions, HaveEveryFunctionThatTheLibraryCallsAndNoOther)
{
    std::set<std::string> called(std::begin(kDataFunctions), std::end(kDataFunctions));
    std::set<std::string> undefined;
    for (const ZRProtocols protocols :
         {kProtocolZRPC, kProtocolSLP, ZRProtocols(kProtocolZRPC | kProtocolSLP)}) {
        for (const ZRIPVersions versions : {kIPv4, kIPv6, ZRIPVersions(kIPv4 | kIPv6)}) {
            for (const bool subnets : {false, true}) {
                const ZRProbeSettings settings{.protocols = protocols, .ipVersions = versions};
                const std::string name = settings.MakeProbeFunctionName(subnets);
                // Without a protocol left, the probe must not start.
                const bool asks =
                    name.find("ZRPC") != std::string::npos || name.find("SLP") != std::string::npos;
                (asks ? called : undefined).insert(name);
            }
        }
    }
    EXPECT_EQ(called.size(), 14U + std::size(kDataFunctions));
    EXPECT_THAT(undefined, testing::ElementsAre("ProbeIPv6", "ProbeSubnetIPv6"));

    std::set<std::string> defined;
    for (const CZRXmlElement& function : Root("ModuleMapping").ChildElements("Instance")) {
        const std::string name = Attribute(function, "name");
        defined.insert(name);
        ExpectSound(Controller(), function, name);
        EXPECT_TRUE(Controller().CreateModuleInstance(nullptr, name)) << name;
    }
    EXPECT_EQ(defined, called);
    for (const CZRXmlElement* pModule : Root("ModuleMapping").GetElementsByTagName("Module"))
        EXPECT_TRUE(Controller().GetModuleStaticLibrary(pModule->GetAttribute("name").View()));
}

TEST_F(BuiltInDefinitions, HaveEveryPacketListThatTheLibraryAndTheServicesName)
{
    const std::set<std::string> snmp = Names("SNMP", "PacketList");
    const std::set<std::string> local = Names("Local", "CommandList");
    EXPECT_THAT(Names("ZRPC", "PacketList"), testing::IsSupersetOf({"Probe", "Capability", "GetStatus"}));
    EXPECT_THAT(Names("SLP", "PacketList"), testing::ElementsAre("Probe"));
    EXPECT_THAT(Names("SOAPRPC", "PacketList"),
                testing::ElementsAre("TransferWithDataForLocal", "TransferWithDataForSNMP"));
    EXPECT_THAT(snmp, testing::IsSupersetOf({"CapabilityForPrinter", "CapabilityForPrinterExtendInfo"}));
    // A device that speaks only ZRPC would wait for SNMP's answer to it.
    EXPECT_FALSE(snmp.contains("Capability"));
    EXPECT_THAT(local, testing::IsSupersetOf(
                           {"ExecGetDeviceID", "ExecGetAvailableChannel", "ExecGetStatus", "ExecSendRecv"}));

    // Each service is served on every route; over a cable, GetStatus becomes ExecGetStatus.
    std::set<std::string> services;
    for (const CZRXmlElement& service : Root("SRV2FUNC").ChildElements("SRV")) {
        const std::string list = Attribute(*service.GetFirstChildElement("FUNC"), "FuncName");
        services.insert(Attribute(service, "IFName"));
        EXPECT_TRUE(snmp.contains(list)) << list;
        EXPECT_TRUE(list == "GetStatus" || local.contains(list)) << list;
    }
    EXPECT_EQ(services,
              (std::set<std::string>{"GetStatus", "GetErrorState", "GetDeviceInfo", "GetSupplies",
                                     "GetColorants", "GetMarkers", "GetInputs", "GetOutputs", "GetMediaPaths",
                                     "GetInterpreters", "GetAlerts", "GetStorage", "GetLegacyStatus"}));
}

TEST_F(BuiltInDefinitions, NameOnlyDefinedObjectsRequestsAndLayouts)
{
    const std::set<std::string> oids = Names("SNMP", "OID");
    for (const CZRXmlElement& definition : Root("SNMP").ChildElements("OID")) {
        const std::string parent = Attribute(definition, "parentName");
        EXPECT_TRUE(parent.empty() || oids.contains(parent)) << parent;
    }
    for (const CZRXmlElement* pPDU : Root("SNMP").GetElementsByTagName("PDU")) {
        for (const CZRXmlElement& oid : pPDU->ChildElements("OID"))
            EXPECT_TRUE(oids.contains(Attribute(oid, "name"))) << Attribute(oid, "name");
    }

    const std::set<std::string> requests = Names("SLP", "AttrRqst");
    for (const CZRXmlElement* pRequest : Root("SLP").GetElementsByTagName("AttrRqst")) {
        if (pRequest->GetParentNode() != &Root("SLP")) {
            EXPECT_TRUE(requests.contains(Attribute(*pRequest, "name")));
        }
    }

    // A ZRPC function reads its fields from the layout of the same device type and function.
    std::map<std::string, std::set<std::string>> fields;
    for (const CZRXmlElement& format : Root("ZRPC").ChildElements("PacketFormat")) {
        auto& names = fields[Key(format)];
        for (const CZRXmlElement* pField : format.GetElementsByTagName("Field"))
            names.insert(Attribute(*pField, "name"));
    }
    for (const CZRXmlElement* pFunction : Root("ZRPC").GetElementsByTagName("Function")) {
        const std::string key = Key(*pFunction);
        ASSERT_TRUE(fields.contains(key)) << key;
        for (const CZRXmlElement& field : pFunction->ChildElements("FieldName"))
            EXPECT_TRUE(fields[key].contains(Attribute(field, "name"))) << key;
    }

    const std::set<std::string> formats = Names("Local", "CommandFormat");
    for (const CZRXmlElement* pOperation : Root("Local").GetElementsByTagName("Operation"))
        EXPECT_TRUE(formats.contains(Attribute(*pOperation, "execOperation")));
    const std::set<std::string> calls = Names("SOAPRPC", "RPC");
    for (const CZRXmlElement& list : Root("SOAPRPC").ChildElements("PacketList")) {
        for (const CZRXmlElement& call : list.ChildElements("RPC"))
            EXPECT_TRUE(calls.contains(Attribute(call, "name")));
    }
}

TEST_F(BuiltInDefinitions, HaveScriptsThatRunOnWhatTheRepliesFill)
{
    // Whatever the definitions name as a script.
    std::set<std::string> named;
    for (const char* pDocument : {"ModuleMapping", "ZRPC", "SNMP"}) {
        for (const char* pTag : {"Instance", "Function", "PDU"}) {
            for (const CZRXmlElement* pElement : Root(pDocument).GetElementsByTagName(pTag)) {
                for (const char* pAttribute : {"condition", "onStartMethod", "onEndMethod"}) {
                    if (const std::string name = Attribute(*pElement, pAttribute); !name.empty())
                        named.insert(name);
                }
            }
        }
        for (const CZRXmlElement* pConst : Root(pDocument).GetElementsByTagName("Const")) {
            if (pConst->GetAttribute("name") == "condition")
                named.insert(Attribute(*pConst, "value"));
        }
    }
    for (const std::string& name : named)
        EXPECT_TRUE(Controller().GetScriptCollection().Find(name)) << name;

    for (const uint32_t capabilities : {0U, 0xFFFFFFFFU}) {
        const ZRTargetPtr target = Controller().CreateTarget();
        ZRWriteProperty(target.get(), "ZRPC.Capabilities", CZRVariant(capabilities));
        ZRWriteProperty(target.get(), "SLP.IPresolution", CZRVariant(capabilities != 0));
        for (const std::string_view name : kScripts) {
            if (name.starts_with("IsRetry"))
                continue;
            EXPECT_EQ(Run(name, target.get()), (capabilities != 0) != (name == "IsNotFY08")) << name;
        }
    }
    for (const char* pName : {"IsRetryForOpenError", "IsRetryForWriteError"}) {
        EXPECT_TRUE(Run(pName, nullptr, 65)) << pName;
        for (const int32_t other : {0, 64, 66, 10065})
            EXPECT_FALSE(Run(pName, nullptr, other)) << pName << " " << other;
    }
}

} // namespace
} // namespace zrcm
