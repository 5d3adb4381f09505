#include "modules/discovery/zrpc/ZRMDZRPC.h"
#include "modules/discovery/ScriptedDevice.h"
#include "support/Failures.h"

#include <gmock/gmock.h>

namespace zrcm {
namespace {

using test::ScriptedDevice;

const CZRMDZRPC& ModuleOf(ScriptedDevice& device)
{
    return dynamic_cast<CZRMDZRPC&>(*device.Controller().GetModuleStaticLibrary("ZRMDZRPC"));
}

TEST(ZRPCDefinitions, NameTheAttributeThatIsWrong)
{
    const auto function = [](const std::string& attributes) {
        return "<PacketList name='L'><Function " + attributes + "/></PacketList>";
    };
    const auto field = [](const std::string& attributes) {
        return "<PacketFormat deviceType='01' function='0002'><RecvDataFormat><Field " + attributes +
               "/></RecvDataFormat></PacketFormat>";
    };
    const std::pair<std::string, std::string> cases[] = {
        {"<PacketList/>", "name"},
        {"<PacketList name='L'/><PacketList name='L'/>", "name"},
        {function("deviceType='1' function='0002' packetType='Q'"), "deviceType"},
        {function("deviceType='01' function='002' packetType='Q'"), "function"},
        {function("deviceType='01' function='0002'"), "packetType"},
        {"<PacketFormat function='0002'/>", "deviceType"},
        {field("name='A'") + field("name='A'"), "function"},
        {field("type='Byte'"), "name"},
        {field("name='A' type='String'"), "size"},
        {field("name='A' type='Byte' size='-1'"), "size"},
    };
    for (const auto& [elements, attribute] : cases) {
        const std::string failure = test::FailureText([&] {
            ScriptedDevice device("<ZRPC>" + elements + "</ZRPC>");
            ModuleOf(device);
        });
        EXPECT_THAT(failure, testing::StartsWith("EZRDefineFormatException")) << elements;
        EXPECT_THAT(failure, testing::EndsWith(attribute)) << elements;
    }
}

TEST(ZRPCDefinitions, MapVersionTextsToNumbers)
{
    ScriptedDevice device(R"(
        <ZRPC>
          <VersionMap char="X" varsionNumber="9"/>
          <VersionMap hex="41" varsionNumber="10"/>
          <VersionMap char="Y" versionNumber="9"/>
        </ZRPC>)");
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0},   {"B", 0},   {"5", 5}, {"M", 7},  {"4E", 8},
        {"Z", -1}, {"ZZ", -1}, {"X", 9}, {"A", 10}, {"Y", -1},
    };
    for (const auto& [pText, number] : cases)
        EXPECT_EQ(ModuleOf(device).GetVersionNumber(pText), number) << pText;
}

TEST(ZRPCDefinitions, ChooseTheLastFormatOfTheHighestVersionThatFits)
{
    // Each format stores the same byte under a name of its own.
    const auto format = [](const std::string& name, const std::string& attributes) {
        return "<RecvDataFormat " + attributes + "><Field name='F' type='Byte' propertyPath='" + name +
               "'/></RecvDataFormat>";
    };
    const std::string document =
        "<ZRPC><KeyProperty name='ZRPCVersion' propertyPath='Version'/>"
        "<PacketList name='List'><Function deviceType='01' function='0002' packetType='Query'/></PacketList>"
        "<PacketFormat deviceType='01' function='0002'>" +
        format("first2", "version='2'") + format("second2", "version='2'") + format("plain", "") +
        format("result", "result='0102'") + format("setting", "version='3' packetType='si'") +
        "</PacketFormat></ZRPC>";

    const std::tuple<char, std::string, std::string> cases[] = {
        {'1', "0000", "plain"},   {'1', "0102", "result"},  {'2', "0102", "second2"},
        {'3', "0000", "second2"}, {'?', "0000", "second2"},
    };
    for (const auto& [version, result, chosen] : cases) {
        ScriptedDevice device(document);
        device.Set("Version", CZRVariant(int32_t{version}));
        device.fake.QueueReply(test::ZRPCDatagram("71 01 00 0002" + result + "0001 07"));
        EXPECT_EQ(device.Call(), "");
        EXPECT_EQ(device.Text(chosen), "7") << version << ' ' << result;
    }
}

} // namespace
} // namespace zrcm
