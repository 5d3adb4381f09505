// Every service of the built-in definitions, read from a real SNMP agent and checked against snmpwalk.

#include "e2e/harness/Stream.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

namespace zrcm::test {
namespace {

// A run of columns, numbered from `first` on.
struct Columns
{
    int first;
    std::vector<std::string> names;
};

// A list service: its fields are `prefix` + a column's name, its rows those of device 1 (`index` in front
// of the row number).
struct TableService
{
    const char* pService;
    const char* pPrefix;
    const char* pEntry;
    const char* pIndex;
    size_t rows;
    std::vector<Columns> columns;
};

const TableService kTables[] = {
    {"GetSupplies",
     "prtMarkerSupplies",
     "1.3.6.1.2.1.43.11.1.1",
     "1.",
     16,
     {{2,
       {"MarkerIndex", "ColorantIndex", "Class", "Type", "Description", "SupplyUnit", "MaxCapacity",
        "Level"}}}},
    {"GetColorants",
     "prtMarkerColorant",
     "1.3.6.1.2.1.43.12.1.1",
     "1.",
     16,
     {{2, {"MarkerIndex", "Role", "Value", "Tonality"}}}},
    {"GetMarkers",
     "prtMarker",
     "1.3.6.1.2.1.43.10.2.1",
     "1.",
     2,
     {{2,
       {"MarkTech", "CounterUnit", "LifeCount", "PowerOnCount", "ProcessColorants", "SpotColorants",
        "AddressabilityUnit", "AddressabilityFeedDir", "AddressabilityXFeedDir", "NorthMargin", "SouthMargin",
        "WestMargin", "EastMargin", "Status"}}}},
    {"GetInputs",
     "prtInput",
     "1.3.6.1.2.1.43.8.2.1",
     "1.",
     8,
     {{2,
       {"Type", "DimUnit", "MediaDimFeedDirDeclared", "MediaDimXFeedDirDeclared", "MediaDimFeedDirChosen",
        "MediaDimXFeedDirChosen", "CapacityUnit", "MaxCapacity", "CurrentLevel", "Status", "MediaName",
        "Name", "VendorName", "Model", "Version", "SerialNumber", "Description", "Security"}}}},
    {"GetOutputs",
     "prtOutput",
     "1.3.6.1.2.1.43.9.2.1",
     "1.",
     8,
     {{2,
       {"Type", "CapacityUnit", "MaxCapacity", "RemainingCapacity", "Status", "Name", "VendorName", "Model",
        "Version", "SerialNumber", "Description", "Security"}},
      {19,
       {"StackingOrder", "PageDeliveryOrientation", "Bursting", "Decollating", "PageCollated",
        "OffsetStacking"}}}},
    {"GetMediaPaths",
     "prtMediaPath",
     "1.3.6.1.2.1.43.13.4.1",
     "1.",
     8,
     {{2,
       {"MaxSpeedPrintUnit", "MediaSizeUnit", "MaxSpeed", "MaxMediaFeedDir", "MaxMediaXFeedDir",
        "MinMediaFeedDir", "MinMediaXFeedDir", "Type", "Description", "Status"}}}},
    {"GetInterpreters",
     "prtInterpreter",
     "1.3.6.1.2.1.43.15.1.1",
     "1.",
     16,
     {{2,
       {"LangFamily", "LangLevel", "LangVersion", "Description", "Version", "DefaultOrientation",
        "FeedAddressability", "XFeedAddressability", "DefaultCharSetIn", "DefaultCharSetOut", "TwoWay"}}}},
    {"GetAlerts",
     "prtAlert",
     "1.3.6.1.2.1.43.18.1.1",
     "1.",
     8,
     {{2, {"SeverityLevel", "TrainingLevel", "Group", "GroupIndex", "Location", "Code", "Description"}}}},
    {"GetStorage",
     "hrStorage",
     "1.3.6.1.2.1.25.2.3.1",
     "",
     8,
     {{3, {"Descr", "AllocationUnits", "Size", "Used", "AllocationFailures"}}}},
};

// The services of single values: each field and the objects that it shows, the first that the agent has.
const std::map<std::string, std::map<std::string, std::vector<std::string>>> kScalars = {
    {"GetStatus",
     {{"hrDeviceStatus", {"1.3.6.1.2.1.25.3.2.1.5.1"}}, {"hrPrinterStatus", {"1.3.6.1.2.1.25.3.5.1.1.1"}}}},
    {"GetErrorState", {{"hrPrinterDetectedErrorState", {"1.3.6.1.2.1.25.3.5.1.2.1"}}}},
    {"GetDeviceInfo",
     {{"prtPrinterName", {"1.3.6.1.2.1.25.3.2.1.3.1", "1.3.6.1.2.1.43.5.1.1.16.1", "1.3.6.1.2.1.1.1.0"}},
      {"prtPersonalName", {"1.3.6.1.2.1.43.5.1.1.16.1"}},
      {"prtDeviceID", {"1.3.6.1.4.1.2699.1.2.1.2.1.1.3.1"}},
      {"hrDeviceDescr", {"1.3.6.1.2.1.25.3.2.1.3.1"}},
      {"sysLocation", {"1.3.6.1.2.1.1.6.0"}}}},
};

// A column of a faulty agent that never ends.
const std::string kEndlessLevels = "1.3.6.1.2.1.43.11.1.1.9.1";

std::string Unhex(std::string_view hex)
{
    std::string bytes;
    std::istringstream pairs{std::string(hex)};
    for (unsigned int byte = 0; pairs >> std::hex >> byte;)
        bytes += static_cast<char>(byte);
    return bytes;
}

// What snmpwalk -On -Ox shows: for each object, numbers as they are and texts up to a zero byte. A value
// that it shows without a type, such as NULL, is left out.
std::map<std::string, std::string> ParseWalk(const std::string& output)
{
    std::map<std::string, std::string> shown;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find(" = ");
        const size_t colon = line.find(": ", equals);
        if (!line.starts_with('.') || colon == std::string::npos)
            continue;
        const std::string type = line.substr(equals + 3, colon - equals - 3);
        std::string value = line.substr(colon + 2);
        if (type == "Hex-STRING")
            value = Unhex(value);
        shown[line.substr(1, equals - 1)] = value.substr(0, value.find('\0'));
    }
    return shown;
}

// The cells of the quirk model whose values cannot be read as their types. snmpwalk guesses at some of them.
const std::string kUnreadableQuirks[] = {
    "1.3.6.1.2.1.43.8.2.1.9.1.2",  "1.3.6.1.2.1.43.11.1.1.2.1.1", "1.3.6.1.2.1.43.12.1.1.2.1.1",
    "1.3.6.1.2.1.43.13.4.1.2.1.1", "1.3.6.1.2.1.43.15.1.1.2.1.1",
};

std::set<std::string> Keys(const std::map<std::string, std::string>& values)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : values)
        keys.insert(key);
    return keys;
}

// A lab agent: net-snmp's, or the lab's own printer speaking SNMP alone, the model that it serves, and the
// printer's further settings.
struct Agent
{
    const char* pKind;
    const char* pModel;
    LabSettings settings = {};
};

std::ostream& operator<<(std::ostream& stream, const Agent& agent)
{
    return stream << agent.pKind << '_' << agent.pModel;
}

LabDevice AddAgent(Lab& lab, const Agent& agent)
{
    if (std::string_view(agent.pKind) == "snmpd")
        return lab.AddSnmpd("127.0.0.2", {{"model", agent.pModel}});
    LabSettings settings = {{"model", agent.pModel}, {"protocols", "snmp"}};
    settings.insert(settings.end(), agent.settings.begin(), agent.settings.end());
    return lab.AddPrinter("127.0.0.2", settings);
}

std::set<std::string> FieldIds(const Element& response)
{
    std::set<std::string> ids;
    for (const Element& field : response.All("d"))
        ids.insert(field.Attribute("id"));
    return ids;
}

// Compares each service that the agent answers with what snmpwalk shows of the agent.
class ServiceCheck
{
public:
    ServiceCheck(const Agent& agent) : m_agent(AddAgent(m_lab, agent)) {}

    // What a field shows for each object that snmpwalk finds.
    std::map<std::string, std::string> Walk()
    {
        const LabCommandResult walk = m_lab.Run(
            {"snmpwalk", "-v1", "-c", "vrelm", "-On", "-Ox", "--hexOutputLength=0", m_agent.Address(), ".1"});
        EXPECT_EQ(walk.status, 0) << walk.errors;
        std::map<std::string, std::string> shown = ParseWalk(walk.output);
        EXPECT_GT(shown.size(), 150U);
        return shown;
    }

    // The same for an agent whose walk turns back, brings a value that snmpwalk refuses and waits out, or
    // fails on one object: each column of the services walked on its own, as far as snmpwalk gets with it,
    // and each single value got on its own, so that a value that cannot be read costs no neighbour. Only such
    // a value waits out the second; an answer over loopback comes far sooner, even on a loaded machine.
    std::map<std::string, std::string> WalkEachColumn()
    {
        std::string columns;
        for (const TableService& table : kTables) {
            for (const auto& [first, names] : table.columns) {
                for (size_t each = 0; each < names.size(); ++each)
                    columns += ' ' + std::string(table.pEntry) + '.' + std::to_string(first + each);
            }
        }
        std::string singles;
        for (const auto& [service, fields] : kScalars) {
            for (const auto& [id, oids] : fields) {
                for (const std::string& oid : oids)
                    singles += ' ' + oid;
            }
        }
        const std::string options =
            " -v1 -c vrelm -On -Ox --hexOutputLength=0 -t 1 -r 0 " + m_agent.Address();
        const LabCommandResult walks = m_lab.Run({"sh", "-c",
                                                  "for object in" + columns + "; do snmpwalk" + options +
                                                      " $object; done; for object in" + singles +
                                                      "; do snmpget" + options + " $object; done"});
        std::map<std::string, std::string> shown = ParseWalk(walks.output);
        EXPECT_GT(shown.size(), 150U);
        return shown;
    }

    // The services named in `refused`, and their free fields, fail as calls that the agent refused whole.
    void ExpectTables(const std::map<std::string, std::string>& shown,
                      const std::set<std::string>& refused = {}) const
    {
        for (const TableService& table : kTables) {
            SCOPED_TRACE(table.pService);
            // A free field of the same id has the value of the last row.
            std::map<std::string, std::vector<std::string>> expected;
            std::map<std::string, std::string> lastRows;
            for (const auto& [first, names] : table.columns) {
                for (size_t each = 0; each < names.size(); ++each) {
                    const std::string id = table.pPrefix + names[each];
                    const std::string column =
                        std::string(table.pEntry) + "." + std::to_string(first + each) + ".";
                    lastRows[id] = "-1";
                    for (size_t row = 1; row <= table.rows; ++row) {
                        const auto found = shown.find(column + table.pIndex + std::to_string(row));
                        expected[id].push_back(found == shown.end() ? "-1" : found->second);
                        if (found != shown.end())
                            lastRows[id] = found->second;
                    }
                }
            }
            const bool whole = refused.contains(table.pService);
            if (const std::optional<Element> response = Answer(ServiceRequest(table.pService), whole)) {
                for (const auto& [id, column] : expected)
                    EXPECT_EQ(response->Column(id), column) << id;
                EXPECT_EQ(FieldIds(*response), Keys(lastRows));
            }
            ExpectFreeFields(lastRows, whole);
        }
    }

    void ExpectScalars(const std::map<std::string, std::string>& shown,
                       const std::set<std::string>& refused = {}) const
    {
        const auto valueOf = [&](const std::string& oid) {
            const auto found = shown.find(oid);
            return found == shown.end() ? "-1" : found->second;
        };
        for (const auto& [service, fields] : kScalars) {
            SCOPED_TRACE(service);
            // A free field reads the first object alone.
            std::map<std::string, std::string> values;
            std::map<std::string, std::string> freeValues;
            for (const auto& [id, objects] : fields) {
                const auto found =
                    std::ranges::find_if(objects, [&](const auto& oid) { return shown.contains(oid); });
                values[id] = found == objects.end() ? "-1" : shown.at(*found);
                freeValues[id] = valueOf(objects.front());
            }
            const bool whole = refused.contains(service);
            if (const std::optional<Element> response = Answer(ServiceRequest(service), whole)) {
                for (const auto& [id, value] : values)
                    EXPECT_EQ(response->Field(id), value) << id;
                EXPECT_EQ(FieldIds(*response), Keys(values));
            }
            ExpectFreeFields(freeValues, whole);
        }
    }

    // The open names the printer by the first of its names that is not empty, and takes its device ID.
    void ExpectCapability(const std::map<std::string, std::string>& shown) const
    {
        const auto& deviceInfo = kScalars.at("GetDeviceInfo");
        const std::vector<std::string>& names = deviceInfo.at("prtPrinterName");
        const auto name = std::ranges::find_if(names, [&](const std::string& oid) {
            const auto found = shown.find(oid);
            return found != shown.end() && !found->second.empty();
        });
        const std::string& deviceId = deviceInfo.at("prtDeviceID").front();
        const Element capability = m_handle.Capability();
        EXPECT_EQ(capability.Text("Device_Name"), name == names.end() ? "" : shown.at(*name));
        EXPECT_EQ(capability.Text("Device_ID"), shown.contains(deviceId) ? shown.at(deviceId) : "");
    }

    // Each service gives what it gives on a handle that has read nothing but the open, and the services named
    // in `refused` fail as calls that the agent refused whole.
    void ExpectAsOn(const Handle& fresh, const std::set<std::string>& refused) const
    {
        for (const std::string& service : BuiltInServices()) {
            const Response response = m_handle.Exchange(ServiceRequest(service));
            EXPECT_EQ(response.status, refused.contains(service) ? ZR_ERROR_DEVICE : ZR_OK) << service;
            const Response first = fresh.Exchange(ServiceRequest(service));
            EXPECT_EQ(response.status, first.status) << service;
            EXPECT_EQ(response.text, first.text) << service;
        }
    }

protected:
    // Asks for the ids as free fields, all in one request.
    void ExpectFreeFields(const std::map<std::string, std::string>& values, bool refused = false) const
    {
        const std::set<std::string> ids = Keys(values);
        const std::optional<Element> response = Answer(FieldsRequest({ids.begin(), ids.end()}), refused);
        if (!response)
            return;
        for (const auto& [id, value] : values)
            EXPECT_EQ(response->Field(id), value) << "free field " << id;
    }

    // The response to a request that has to succeed, or none for one that has to fail as a call that the
    // agent refused whole. Anything else counts against the test, and leaves the other services to be
    // compared.
    std::optional<Element> Answer(const std::string& request, bool refused = false) const
    {
        const Response response = m_handle.Exchange(request);
        if (refused) {
            EXPECT_EQ(response.status, ZR_ERROR_DEVICE) << "refused whole";
            return std::nullopt;
        }
        if (response.status >= 0)
            return Element::Parse(response.text);
        ADD_FAILURE() << "failed with " << response.status;
        return std::nullopt;
    }

    // The agent has no ZRPC, and opening it waits for that until half of the time-out has passed.
    Handle OpenAgent(const Stream& stream) const
    {
        const Handle handle = stream.Open(m_agent.Address(), {.timeOut = 4000, .retryInterval = 1000});
        handle.SetTiming({});
        return handle;
    }

    Lab m_lab;
    const LabDevice m_agent;
    Stream m_stream;
    const Handle m_handle = OpenAgent(m_stream);
};

class Services : public ServiceCheck, public testing::TestWithParam<Agent>
{
protected:
    Services() : ServiceCheck(GetParam()) {}
};

// The gaps are those of real printers: columns left out, gaps in the indexes, no device table, and a MIB
// that ends right behind the Printer MIB.
INSTANTIATE_TEST_SUITE_P(Of, Services,
                         testing::Values(Agent{"snmpd", "full"}, Agent{"snmpd", "sparse"},
                                         Agent{"snmpd", "gaps"}, Agent{"printer", "gaps"}),
                         testing::PrintToStringParamName());

TEST_P(Services, ListsHoldWhatSnmpwalkShowsAndMinusOneForTheRest)
{
    ExpectTables(Walk());
}

TEST_P(Services, SingleValuesAreWhatSnmpwalkShowsAndMinusOneIfAbsent)
{
    ExpectScalars(Walk());
}

class FaultyAgent : public ServiceCheck, public testing::Test
{
protected:
    FaultyAgent() : ServiceCheck({"printer", "full"}) {}
};

// As a faulty agent has it, or one whose alert index only grows.
TEST_F(FaultyAgent, CostsAServiceNoMoreRequestsThanItsRowsAndLeavesTheIdAsGoodAsNew)
{
    const std::map<std::string, std::string> shown = Walk();
    m_agent.Set({{"endless", kEndlessLevels}});
    const size_t before = m_agent.Received("snmp").size();
    const Element response = m_handle.Ask(ServiceRequest("GetSupplies"));
    EXPECT_LE(m_agent.Received("snmp").size() - before, 17U);
    std::vector<std::string> levels;
    for (int row = 1; row <= 16; ++row)
        levels.push_back(std::to_string(row));
    EXPECT_EQ(response.Column("prtMarkerSuppliesLevel"), levels);

    m_agent.Set({{"endless", ""}});
    ExpectTables(shown);
    ExpectScalars(shown);
}

class QuirkyAgent : public ServiceCheck, public testing::Test
{
protected:
    QuirkyAgent() : ServiceCheck({"printer", "quirks"}) {}
};

// As agents in the field write their answers: counters without the zero in front of their high bit, values
// that cannot be read as their types inside columns and behind tables, and two columns whose walk turns back,
// where snmpwalk stops as the services do. A value that cannot be read reads -1, where snmpwalk guesses.
TEST_F(QuirkyAgent, ServicesShowWhatSnmpwalkReadsAndMinusOneForWhatCannotBeRead)
{
    std::map<std::string, std::string> shown = WalkEachColumn();
    EXPECT_EQ(shown.at("1.3.6.1.2.1.43.10.2.1.4.1.1"), "4294967280");
    EXPECT_EQ(shown.at("1.3.6.1.2.1.43.11.1.1.6.1.3"), "Magenta toner");
    EXPECT_FALSE(shown.contains("1.3.6.1.2.1.43.11.1.1.6.1.4"));
    for (const std::string& oid : kUnreadableQuirks)
        shown.erase(oid);
    ExpectTables(shown);
    ExpectScalars(shown);
}

// The ways in which version 1 agents in the field refuse, or miscount, a request of several objects, though
// they answer each object asked on its own, as settings of the lab's printer; and the object, if any, that
// the agent never gives. Without the engine's objects its MIB ends before the private objects of the open's
// list.
struct Refusal
{
    const char* pName;
    LabSettings settings;
    const char* pLost = nullptr;
};

std::ostream& operator<<(std::ostream& stream, const Refusal& refusal)
{
    return stream << refusal.pName;
}

const std::string kEngineObjects = "1.3.6.1.6.3";
const char* const kSysLocation = "1.3.6.1.2.1.1.6.0";

const Refusal kRefusals[] = {
    {"NoSuchNameAtZero", {{kEngineObjects, ""}, {"errorIndex", "zero"}}},
    {"NoSuchNameBeyondTheList", {{kEngineObjects, ""}, {"errorIndex", "beyond"}}},
    {"NoSuchNameWithoutVarbinds", {{kEngineObjects, ""}, {"errorBindings", "none"}}},
    {"GenErrAtOneObject", {{"genErrAt", "sysLocation"}}, kSysLocation},
    {"GenErrAtOneObjectWithoutVarbinds",
     {{"genErrAt", "sysLocation"}, {"errorBindings", "none"}},
     kSysLocation},
    {"GenErrAtZeroAboveOne", {{"genErrAbove", "1"}, {"errorIndex", "zero"}}},
    {"GenErrAtZeroAboveThree", {{"genErrAbove", "3"}, {"errorIndex", "zero"}}},
    {"GenErrBeyondTheListAboveEight", {{"genErrAbove", "8"}, {"errorIndex", "beyond"}}},
    {"GenErrWithoutVarbindsAboveOne", {{"genErrAbove", "1"}, {"errorBindings", "none"}}},
    {"TooBigForOneObject", {{"tooBigWith", "sysLocation"}}, kSysLocation},
    {"OneVarbindFewerAboveOne", {{"oneFewerAbove", "1"}}},
    {"OneVarbindMoreAboveOne", {{"oneMoreAbove", "1"}}},
    {"TooBigAboveThree", {{"tooBigAbove", "3"}}},
};

class RefusingAgent : public ServiceCheck, public testing::TestWithParam<Refusal>
{
protected:
    RefusingAgent() : ServiceCheck({"printer", "full", GetParam().settings}) {}
};

INSTANTIATE_TEST_SUITE_P(Of, RefusingAgent, testing::ValuesIn(kRefusals), testing::PrintToStringParamName());

// The open succeeds, and each service shows what snmpwalk reads asking for one object a request: an object
// that fails alone, or whose value never fits, reads -1 and costs no other.
TEST_P(RefusingAgent, ServicesShowWhatSnmpwalkReadsOneObjectARequest)
{
    const std::map<std::string, std::string> shown = WalkEachColumn();
    if (GetParam().pLost) {
        EXPECT_FALSE(shown.contains(GetParam().pLost));
    }
    ExpectCapability(shown);
    ExpectTables(shown);
    ExpectScalars(shown);
}

// A change of the printer after a handle has read it whole, and the services that the agent then refuses
// whole: it refuses or lacks each of their objects, and at least one by an error.
struct Change
{
    const char* pName;
    LabSettings settings;
    std::set<std::string> refused = {};
    bool renamed = false; // Whether the names or the device ID change.
};

std::ostream& operator<<(std::ostream& stream, const Change& change)
{
    return stream << change.pName;
}

const std::set<std::string> kEveryService(BuiltInServices().begin(), BuiltInServices().end());

// New values, and the second supply gone, as when a toner is taken out.
LabSettings NewValuesAndASupplyGone()
{
    LabSettings settings = {{"hrDeviceStatus", "i 3"},
                            {"hrPrinterStatus", "i 4"},
                            {"hrPrinterDetectedErrorState", "x 40"},
                            {"hrDeviceDescr", "s Example ColorPage 500"},
                            {"sysLocation", "s Lobby"},
                            {"ppmPrinterIEEE1284DeviceId", "s MFG:Example;MDL:ColorPage 500;"},
                            {"prtMarkerSuppliesLevel.1", "i 20"}};
    for (int column = 2; column <= 9; ++column)
        settings.emplace_back("1.3.6.1.2.1.43.11.1.1." + std::to_string(column) + ".1.2", "");
    return settings;
}

// snmpget shows genError for the status objects and the error state, which its service asks for alone, and
// nothing for a location that fails alone or never fits. Without its names the printer is named by sysDescr,
// which the open's document did not take. A nine-octet INTEGER fits no field. An error state that is gone is
// named by the noSuchName of the request that asks for it alone, so it is absent. The last rows refuse every
// request, of one object too; the last by a noSuchName that points one past the last object of each message.
const Change kChanges[] = {
    {"GenErrAtTheStatus", {{"genErrAt", "hrDeviceStatus hrPrinterStatus"}}, {"GetStatus"}},
    {"GenErrAtTheErrorState", {{"genErrAt", "hrPrinterDetectedErrorState"}}, {"GetErrorState"}},
    {"GenErrAtTheLocation", {{"genErrAt", "sysLocation"}}},
    {"TooBigWithTheLocation", {{"tooBigWith", "sysLocation"}}},
    {"NamesLocationAndDeviceIdGone",
     {{"hrDeviceDescr", ""},
      {"prtGeneralPrinterName", ""},
      {"sysLocation", ""},
      {"ppmPrinterIEEE1284DeviceId", ""}},
     {},
     true},
    {"PrinterStatusGone", {{"hrPrinterStatus", ""}}},
    {"ErrorStateGone", {{"hrPrinterDetectedErrorState", ""}}},
    {"PrinterStatusUnreadable", {{"hrPrinterStatus", "b 0209010000000000000000"}}},
    {"NewValuesAndASupplyGone", NewValuesAndASupplyGone(), {}, true},
    {"GenErrAtZeroForEveryRequest", {{"genErrAbove", "0"}, {"errorIndex", "zero"}}, kEveryService},
    {"TooBigWithoutVarbindsForEveryRequest",
     {{"tooBigAbove", "0"}, {"errorBindings", "none"}},
     kEveryService},
    {"NoSuchNameBeyondEveryRequest", {{"noSuchNameAbove", "0"}, {"errorIndex", "beyond"}}, kEveryService},
};

class ChangingAgent : public ServiceCheck, public testing::TestWithParam<Change>
{
protected:
    ChangingAgent() : ServiceCheck({"printer", "full"}) {}
};

INSTANTIATE_TEST_SUITE_P(Of, ChangingAgent, testing::ValuesIn(kChanges), testing::PrintToStringParamName());

// As a status monitor reads one printer again and again through one handle: after the change, each field is
// what this call read, or -1 where it read nothing, as snmpget and snmpwalk show the printer now, and each
// response is that of a handle that has read nothing before; a call that the agent refused whole fails. The
// open's document changes with the printer's names alone. The other handle has a stream of its own, and is
// opened before the change, since an agent that refuses every request cannot be opened.
TEST_P(ChangingAgent, ServicesShowWhatTheCallReadAsOnAFreshHandle)
{
    const std::map<std::string, std::string> before = Walk();
    ExpectCapability(before);
    ExpectTables(before);
    ExpectScalars(before);
    EXPECT_EQ(m_handle.Exchange(ServiceRequest("GetLegacyStatus")).status, ZR_OK);
    const std::string capability = m_handle.CapabilityText();
    const Stream stream;
    const Handle fresh = OpenAgent(stream);

    m_agent.Set(GetParam().settings);
    const std::set<std::string>& refused = GetParam().refused;
    const std::map<std::string, std::string> shown =
        refused == kEveryService ? std::map<std::string, std::string>{} : WalkEachColumn();
    ExpectTables(shown, refused);
    ExpectScalars(shown, refused);
    ExpectAsOn(fresh, refused);
    EXPECT_EQ(m_handle.CapabilityText(), fresh.CapabilityText());
    if (!GetParam().renamed) {
        EXPECT_EQ(m_handle.CapabilityText(), capability);
    }
}

// The first of hrDeviceDescr, prtGeneralPrinterName and sysDescr that is not empty up to its first zero byte
// names the printer. Any of them, empty or not, shows that the agent speaks SNMP.
TEST(PrinterName, IsTheFirstOfItsThreeObjectsThatIsNotEmpty)
{
    Lab lab;
    const Stream stream;
    const struct
    {
        LabSettings settings;
        const char* pName;
    } cases[] = {
        {{{"model", "full"}}, "Example ColorPage 400"},
        {{{"model", "gaps"}}, "Office printer"},
        {{{"model", "gaps"}, {"prtGeneralPrinterName", ""}}, "Example network printer"},
        {{{"hrDeviceDescr", "x "}}, "Office printer"},
        {{{"hrDeviceDescr", "x 00 41"}}, "Office printer"},
        {{{"hrDeviceDescr", "x 41 42 00 43"}}, "AB"},
        {{{"hrDeviceDescr", "x 00"}, {"prtGeneralPrinterName", "x "}}, "Example network printer"},
        {{{"hrDeviceDescr", "x "}, {"prtGeneralPrinterName", "x 00"}, {"sysDescr", "x "}}, ""},
        {{{"hrDeviceDescr", "x 20"}}, " "},
        {{{"hrDeviceDescr", "x 20 4c 61 73 65 72 0d"}}, " Laser\r"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const LabDevice agent = lab.AddSnmpd("127.0.0." + std::to_string(i + 2), cases[i].settings);
        const Handle handle = stream.Open(agent.Address(), {.timeOut = 4000, .retryInterval = 1000});
        handle.SetTiming({});
        EXPECT_EQ(handle.Capability().Text("Device_Name"), cases[i].pName);
        EXPECT_EQ(handle.Ask(ServiceRequest("GetDeviceInfo")).Field("prtPrinterName"), cases[i].pName);
    }
}

// Each of these asks for all its objects in one request. A version 1 agent refuses a request for an object
// that has nothing behind it in its MIB, and the others before it are asked again. Real agents, as the lab's
// printer, keep the SNMP engine's objects behind our private ones; without them the MIB ends before those.
TEST(SingleValues, CostOneRequestAndOneMoreWhereTheMibEndsBeforeSomeOfThem)
{
    Lab lab;
    const Stream stream;
    const struct
    {
        LabDevice agent;
        size_t open, status, deviceInfo;
    } cases[] = {
        {lab.AddPrinter("127.0.0.2", {{"protocols", "snmp"}}), 1, 1, 1},
        {lab.AddPrinter("127.0.0.3", {{"protocols", "snmp"}, {"1.3.6.1.6.3", ""}}), 2, 2, 2},
    };
    for (const auto& [agent, open, status, deviceInfo] : cases) {
        SCOPED_TRACE(agent.Address());
        size_t before = 0;
        const auto asked = [&] {
            const size_t now = agent.Received("snmp").size();
            return now - std::exchange(before, now);
        };
        const Handle handle = stream.Open(agent.Address(), {.timeOut = 4000, .retryInterval = 1000});
        handle.SetTiming({});
        EXPECT_EQ(asked(), open);
        EXPECT_EQ(handle.Ask(ServiceRequest("GetStatus")).Field("hrPrinterStatus"), "3");
        EXPECT_EQ(asked(), status);
        EXPECT_EQ(handle.Ask(ServiceRequest("GetDeviceInfo")).Field("sysLocation"), "Second floor");
        EXPECT_EQ(asked(), deviceInfo);
    }
}

// A printer without the Printer MIB, known by its legacy status reply, next to one with it.
TEST(LegacyStatus, IsEmulatedForAPrinterThatHasItAndChangesNothingForOneThatHasNot)
{
    Lab lab;
    const LabDevice legacy = lab.AddSnmpd("127.0.0.2", {{"model", "legacy"}});
    const LabDevice full = lab.AddSnmpd("127.0.0.3");
    const Stream stream;
    const auto open = [&](const LabDevice& agent) {
        const Handle handle = stream.Open(agent.Address(), {.timeOut = 4000, .retryInterval = 1000});
        handle.SetTiming({});
        return handle;
    };
    const Handle oldPrinter = open(legacy);
    const Handle newPrinter = open(full);
    const std::string supplies = ServiceRequest("GetSupplies");
    const std::string level = "prtMarkerSuppliesLevel";

    EXPECT_EQ(oldPrinter.Ask(supplies).Column(level), std::vector<std::string>(16, "-1"));
    const Element emulated = oldPrinter.Ask(ServiceRequest("GetLegacyStatus"));
    EXPECT_EQ(emulated.Field("hrDeviceStatus"), "2");
    EXPECT_THAT(emulated.Column(level), testing::IsSupersetOf({"40", "50", "60", "70"}));
    EXPECT_EQ(oldPrinter.Ask(supplies).Column(level), emulated.Column(level));

    // Its error state is no status reply, though it lands in the same place.
    std::map<std::string, std::string> before;
    for (const std::string& service : BuiltInServices())
        before[service] = newPrinter.AskText(ServiceRequest(service));
    for (const std::string& service : BuiltInServices())
        EXPECT_EQ(newPrinter.AskText(ServiceRequest(service)), before[service]) << service;
}

// A printer that speaks both protocols gives the same values in either, bytes of the error state included.
TEST(ZrpcServices, GiveWhatSnmpGives)
{
    Lab lab;
    const LabDevice printer = lab.AddPrinter("127.0.0.2", {{"hrPrinterDetectedErrorState", "x 8101"}});
    const Stream stream;
    const Handle handle = stream.Open(printer.Address());
    const auto over = [&](const char* pProtocol, const std::string& service) {
        const std::string elements =
            std::string("<Route>IP</Route><UseProtocol>") + pProtocol + "</UseProtocol>";
        Require(ZRSetDeviceHandleSetting(stream, handle.Id(), HandleSettings({}, elements).c_str()),
                elements);
        return handle.AskText(ServiceRequest(service));
    };
    for (const char* pService : {"GetStatus", "GetErrorState", "GetDeviceInfo"})
        EXPECT_EQ(over("ZRPC", pService), over("SNMP", pService)) << pService;
    EXPECT_EQ(Element::Parse(over("ZRPC", "GetErrorState")).Field("hrPrinterDetectedErrorState"), "\x81\x01");
    EXPECT_EQ(Element::Parse(over("ZRPC", "GetDeviceInfo")).Field("prtPersonalName"), "Office printer");
    EXPECT_THAT(printer.Received("zrpc"), testing::Not(testing::IsEmpty()));
}

// On a printer that speaks both protocols, a value that ZRPC read is a value that the call read: where the
// agent refuses the rest of the call, it succeeds with that value and -1 for the rest. A call of which ZRPC
// reads nothing fails as refused whole. Free fields that ZRPC defines go over ZRPC alone. Each call is made
// once before the agent refuses, so that a value read then cannot pass for one read now.
TEST(ZrpcServices, ShowWhatZrpcReadWhereTheAgentRefusesTheRest)
{
    const LabSettings everyRequest = {{"genErrAbove", "0"}, {"errorIndex", "zero"}};
    const LabSettings levels = {{"genErrAt", "1.3.6.1.2.1.43.11.1.1.9"}};
    const std::string statusAndLevel = FieldsRequest({"hrPrinterStatus", "prtMarkerSuppliesLevel"});
    const std::map<std::string, std::string> shownStatusAndLevel = {{"hrPrinterStatus", "3"},
                                                                    {"prtMarkerSuppliesLevel", "-1"}};
    const struct
    {
        const char* pName;
        LabSettings settings;
        std::string request;
        std::map<std::string, std::string> shown; // None for a call that fails as refused whole.
    } cases[] = {
        {"free fields, the levels refused", levels, statusAndLevel, shownStatusAndLevel},
        {"free fields, every request refused", everyRequest, statusAndLevel, shownStatusAndLevel},
        {"a free field of SNMP alone, refused", levels, FieldsRequest({"prtMarkerSuppliesLevel"}), {}},
        {"GetStatus, the status refused",
         {{"genErrAt", "hrDeviceStatus hrPrinterStatus"}},
         ServiceRequest("GetStatus"),
         {{"hrDeviceStatus", "2"}, {"hrPrinterStatus", "3"}}},
        {"GetDeviceInfo, every request refused",
         everyRequest,
         ServiceRequest("GetDeviceInfo"),
         {{"prtPrinterName", "Example ColorPage 400"},
          {"prtPersonalName", "Office printer"},
          {"prtDeviceID", "MFG:Example;MDL:ColorPage 400;CMD:PJL,PCL,POSTSCRIPT;CLS:PRINTER;"},
          {"hrDeviceDescr", "Example ColorPage 400"},
          {"sysLocation", "Second floor"}}},
        {"GetSupplies, every request refused", everyRequest, ServiceRequest("GetSupplies"), {}},
    };
    Lab lab;
    const Stream stream;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].pName);
        const LabDevice printer = lab.AddPrinter("127.0.0." + std::to_string(i + 2));
        const Handle handle = stream.Open(printer.Address());
        EXPECT_EQ(handle.Exchange(cases[i].request).status, ZR_OK);
        printer.Set(cases[i].settings);
        const Response response = handle.Exchange(cases[i].request);
        EXPECT_EQ(response.status, cases[i].shown.empty() ? ZR_ERROR_DEVICE : ZR_OK) << response.text;
        if (cases[i].shown.empty() || response.status != ZR_OK)
            continue;
        const Element fields = Element::Parse(response.text);
        for (const auto& [id, value] : cases[i].shown)
            EXPECT_EQ(fields.Field(id), value) << id;
        EXPECT_EQ(FieldIds(fields), Keys(cases[i].shown));
    }
}

} // namespace
} // namespace zrcm::test
