// Opening a device by its address, and what its id then knows and does.

#include "e2e/harness/Stream.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zrcm::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// For a device that leaves a protocol unanswered.
constexpr Timing kBrief = {.timeOut = 3000, .retryInterval = 1000};

// The XML blocks of one section of a document of the source tree, in their order.
std::vector<std::string> XmlBlocksOfSection(const std::string& name, const std::string& heading)
{
    // A file that cannot be read gives no lines and so no blocks, which the caller has to notice
    // by the count.
    std::ifstream file(ZRCM_SOURCE_DIR "/" + name);
    std::vector<std::string> blocks;
    bool inSection = false;
    // Holds the text of the block being read and is empty between blocks; a block that is not
    // closed is dropped.
    std::optional<std::string> open;
    for (std::string line; std::getline(file, line);) {
        // An open block is dealt with before headings are looked for, so a line in it that starts
        // with "#" is kept as text. Any heading other than the given one, a deeper one included,
        // ends the section.
        if (open && line == "```")
            blocks.push_back(*std::exchange(open, std::nullopt));
        else if (open)
            *open += line + "\n";
        else if (line.starts_with("#"))
            inSection = line == heading;
        else if (inSection && line == "```xml")
            open.emplace();
    }
    return blocks;
}

class Handles : public testing::Test
{
protected:
    // Returns the status instead of checking it, and leaves the timing at its defaults.
    int32_t Configure(const Handle& handle, const std::string& elements) const
    {
        return ZRSetDeviceHandleSetting(m_stream, handle.Id(), HandleSettings({}, elements).c_str());
    }

    // A copy of the built-in definitions in the lab's folder, as a user would start one. Returns its path.
    std::string CopyDefinitions(const std::string& name)
    {
        // Writing an empty file is a way to learn the path that the name has in the lab's folder.
        // The file must go again before the copy: cp -r gives the copy this name only if nothing
        // is there yet.
        const std::string folder = m_lab.WriteFile(name, "");
        EXPECT_EQ(m_lab.Run({"rm", folder}).status, 0);
        EXPECT_EQ(m_lab.Run({"cp", "-r", ZRCM_SOURCE_DIR "/definitions", folder}).status, 0);
        return folder;
    }

    // Packs the definitions of a folder into its "mine.bin", and returns that path.
    std::string Pack(const std::string& folder)
    {
        // After the script, sh takes the next words as $0 and $1, here the pack tool and the
        // folder. Changing into the folder first makes both relative names refer to it.
        const LabCommandResult pack = m_lab.Run(
            {"sh", "-c", R"(cd "$1" && "$0" ZRCMDefinitions.xml mine.bin)", ZRCM_HOST_PACK, folder});
        EXPECT_EQ(pack.status, 0) << pack.errors;
        return folder + "/mine.bin";
    }

    // Declared before m_stream, so the printers are still there while the stream is being
    // destroyed.
    Lab m_lab;
    Stream m_stream;
};

TEST_F(Handles, ADeviceIsUsedWithTheProtocolsThatItSpeaks)
{
    const struct
    {
        const char* pAddress;
        LabSettings settings;
        const char* pSupportProtocol;
        // The two lists differ in order as well as in meaning: a device with both protocols
        // supports "ZRPC;SNMP" but is used with "SNMP;ZRPC". The texts are compared whole, so the
        // order counts.
        const char* pUseProtocol;
    } kCases[] = {
        {"127.0.0.2", {}, "ZRPC;SNMP", "SNMP;ZRPC"},
        {"127.0.0.3", {{"protocols", "snmp"}}, "SNMP", "SNMP"},
        {"127.0.0.4", {{"protocols", "zrpc"}}, "ZRPC", "ZRPC"},
        {"127.0.0.5", {{"protocols", "zrpc"}, {"cipher", "scramble"}}, "ZRPC", "ZRPC"},
        {"127.0.0.6", {{"protocols", "zrpc"}, {"cipher", "arc4"}}, "ZRPC", "ZRPC"},
        {"::1", {}, "SNMP", "SNMP"},
    };
    for (const auto& [pAddress, settings, pSupportProtocol, pUseProtocol] : kCases) {
        SCOPED_TRACE(pAddress);
        m_lab.AddPrinter(pAddress, settings).Set({{"sysLocation", std::string("s At ") + pAddress}});
        const Handle handle = m_stream.Open(pAddress, kBrief);
        EXPECT_EQ(handle.Capability().Text("SupportProtocol"), pSupportProtocol);
        EXPECT_EQ(handle.Settings().Text("UseProtocol"), pUseProtocol);
        EXPECT_EQ(handle.Ask(ServiceRequest("GetDeviceInfo")).Field("sysLocation"),
                  std::string("At ") + pAddress);
    }
}

TEST_F(Handles, ADeviceOpenedWithoutSettingsHasTheDefaults)
{
    m_lab.AddPrinter("127.0.0.2");
    // Null stands for no settings at all. The name carries a port, which must not turn up in the
    // IPV4_Address below.
    const Handle handle = m_stream.At(ZRCreateDeviceHandle(m_stream, "127.0.0.2:9100", nullptr));
    // Flattens the children to "name=text" in document order, so that ElementsAre checks names,
    // values, order and completeness at once. An element without text still counts, as
    // "MAC_Address=" shows.
    const auto contents = [](const Element& document) {
        std::vector<std::string> lines;
        for (const Element& child : document.children)
            lines.push_back(child.name + "=" + child.text);
        return lines;
    };
    EXPECT_THAT(contents(handle.Settings()),
                ElementsAre("Route=IP", "UseProtocol=SNMP;ZRPC", "IPVer=IPv4", "TimeOut=20000", "Retry=1",
                            "RetryInterval=10000", "OverRouter=TRUE"));
    EXPECT_THAT(contents(handle.Capability()),
                ElementsAre("SupportProtocol=ZRPC;SNMP", "IPV4_Address=127.0.0.2",
                            "IPV6_AddressList=", "MAC_Address=",
                            "Device_ID=MFG:Example;MDL:ColorPage 400;CMD:PJL,PCL,POSTSCRIPT;CLS:PRINTER;",
                            "Device_Name=Example ColorPage 400"));
}

TEST_F(Handles, WhatIsNoPrinterIsNotOpened)
{
    m_lab.AddPrinter("127.0.0.2").Misbehave({.kind = LabFault::Kind::Drop});
    m_lab.AddPrinter("127.0.0.3").Misbehave({.kind = LabFault::Kind::Replace, .text = "nonsense"});
    m_lab.AddPrinter("127.0.0.4").Misbehave({.kind = LabFault::Kind::Impersonate, .text = "127.0.0.40"});
    m_lab.AddPrinter("127.0.0.5", {{"protocols", "snmp"}, {"model", "empty"}});
    // Kept short because some of these names are given up only when time runs out.
    const std::string settings = HandleSettings({.timeOut = 400, .retryInterval = 100});
    // The first four have a lab printer that is silent, talks nonsense, answers from another
    // address or has an empty model. The rest have none: an unused loopback address, one from the
    // range reserved for documentation, an unknown queue and an empty name.
    for (const char* pName :
         {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6", "192.0.2.1", "no such queue", ""})
        EXPECT_EQ(ZRCreateDeviceHandle(m_stream, pName, settings.c_str()), ZR_ERROR_NOT_FOUND) << pName;
    // A failed opening must not leave an id behind.
    EXPECT_THAT(m_stream.Ids(), IsEmpty());
}

TEST_F(Handles, AnIdAsksOnlyInTheProtocolsOfItsSettings)
{
    const LabDevice printer = m_lab.AddPrinter("127.0.0.2");
    const Handle handle = m_stream.Open(printer.Address());
    // Each pair is the protocol set for the id and the one that must then stay quiet, so with
    // "ZRPC" the printer's count of "snmp" requests may not grow.
    for (const auto& [pWord, pUnused] : {std::pair{"ZRPC", "snmp"}, {"SNMP", "zrpc"}}) {
        ASSERT_EQ(Configure(handle, std::string("<Route>IP</Route><UseProtocol>") + pWord + "</UseProtocol>"),
                  ZR_OK);
        // The value changes with the protocol, so the second round cannot pass with the answer of
        // the first.
        printer.Set({{"sysLocation", std::string("s ") + pWord}});
        // Taken after opening, which may use both protocols and would spoil the comparison.
        const size_t before = printer.Received(pUnused).size();
        EXPECT_EQ(handle.Ask(ServiceRequest("GetDeviceInfo")).Field("sysLocation"), pWord);
        EXPECT_EQ(handle.Ask(FieldsRequest({"sysLocation"})).Field("sysLocation"), pWord);
        EXPECT_EQ(printer.Received(pUnused).size(), before) << pWord;
    }

    ASSERT_EQ(Configure(handle, "<Route>IP</Route><UseProtocol>ZRPC</UseProtocol>"), ZR_OK);
    // The request names an SNMP object id, so without SNMP it is refused instead of being sent
    // over a protocol that the settings exclude.
    EXPECT_EQ(handle.Exchange(DirectRequest({"1.3.6.1.2.1.1.5.0"})).status, ZR_ERROR_BAD_DOCUMENT);
}

TEST_F(Handles, DefinitionsCanComeFromTheirSourceFiles)
{
    m_lab.AddPrinter("127.0.0.2");
    // Entry by entry, since MinGW's library fails to copy a folder into one that exists.
    for (const auto& entry : std::filesystem::directory_iterator(ZRCM_SOURCE_DIR "/definitions"))
        std::filesystem::copy(entry.path(), entry.path().filename(),
                              std::filesystem::copy_options::recursive);
    // A relative name, found in the current directory, where the loop above has just put the
    // files; the copying therefore has to come first.
    const Stream fromFiles("ZRCMDefinitions.xml");
    const std::string request = ServiceRequest("GetSupplies");
    const std::string response = fromFiles.Open("127.0.0.2").AskText(request);
    // Checked for real content first, since two equally empty responses would pass the comparison
    // with the built-in definitions.
    EXPECT_THAT(response, testing::HasSubstr("Black toner"));
    EXPECT_EQ(response, m_stream.Open("127.0.0.2").AskText(request));
}

// As docs/definitions.md says: copy the folder, edit one line, pack it and pass the container.
TEST_F(Handles, AnotherCommunityTakesOneLineAndAPack)
{
    const LabDevice agent = m_lab.AddSnmpd("127.0.0.2", {{"communities", "ink-and-paper"}});
    const std::string folder = CopyDefinitions("mine");
    const std::string line = R"(<Const name="community" value=)";
    // The w flag of sed writes each changed line to standard output, so the newlines there count
    // the edits. It has to end the script, because sed takes all that follows it as the file name.
    const LabCommandResult edit =
        m_lab.Run({"sed", "-i", "s/" + line + R"("vrelm"/)" + line + R"("ink-and-paper"/w /dev/stdout)",
                   folder + "/ModuleMapping.xml"});
    // Exactly one line may change: 0 would mean that the definitions no longer have this text, 2
    // that one edit is not enough to describe.
    ASSERT_EQ(std::count(edit.output.begin(), edit.output.end(), '\n'), 1) << edit.output;

    // A second stream beside m_stream, so the same agent is tried with both sets of definitions.
    const Stream mine(Pack(folder).c_str());
    const std::string request = ServiceRequest("GetDeviceInfo");
    EXPECT_EQ(mine.Open(agent.Address(), kBrief).Ask(request).Field("sysLocation"), "Second floor");
    // With the built-in community the agent does not answer, and so is no printer.
    EXPECT_ANY_THROW(m_stream.Open(agent.Address(), kBrief));
}

// The service that docs/definitions.md adds, in the two files that it shows, one for SNMP and one for the
// service itself.
TEST_F(Handles, AServiceIsAddedInFilesOfItsOwn)
{
    const LabDevice printer = m_lab.AddPrinter("127.0.0.2");
    const std::string folder = CopyDefinitions("contact");
    // The heading is compared as a whole line, number signs included, so renaming it in the
    // document leaves no blocks.
    const std::vector<std::string> files = XmlBlocksOfSection("docs/definitions.md", "## Adding a service");
    // Must hold before files[0] and files[1] are used. Their order matters too: the SNMP part
    // comes first in the document.
    ASSERT_EQ(files.size(), 2U);
    // These paths lead into the folder just copied, so they can be written only after
    // CopyDefinitions, which needs the name "contact" to be free.
    m_lab.WriteFile("contact/ContactSNMP.xml", files[0]);
    m_lab.WriteFile("contact/ContactService.xml", files[1]);
    const std::string listed = R"(<File name="ContactSNMP.xml"/><File name="ContactService.xml"/>)";
    // The new files are listed just before the closing tag. The expression is split by "|" because
    // the inserted text contains slashes.
    ASSERT_EQ(m_lab
                  .Run({"sed", "-i", "s|</Definitions>|" + listed + "</Definitions>|",
                        folder + "/ZRCMDefinitions.xml"})
                  .status,
              0);

    const Stream mine(Pack(folder).c_str());
    EXPECT_EQ(mine.Open(printer.Address()).Ask(ServiceRequest("GetContact")).Field("sysContact"),
              "Help desk");
    // The built-in definitions know no such service.
    EXPECT_EQ(m_stream.Open(printer.Address()).Exchange(ServiceRequest("GetContact")).status,
              ZR_ERROR_BAD_DOCUMENT);
}

} // namespace
} // namespace zrcm::test
