/*
 * Checks how a define loader gathers XML documents and scripts from a list file, saves them as a
 * binary container, reads them back and exports them as C source or a library list. LoadList wraps
 * entries into a list file and loads it. The DefineLoader fixture writes its shared inputs once
 * per suite and fills a new m_loader for each test. Many comparisons go through Saved, whose bytes
 * show whether two loaders hold the same.
 */
#include "foundation/stream/ZRFileStream.h"
#include "foundation/stream/ZRStringStream.h"
#include "foundation/system/ZRFileUtility.h"
#include "foundation/system/ZRLocalizeUtility.h"
#include "framework/definitions/DefineTestSupport.h"
#include "framework/definitions/ZRBuiltInDefinitions.h"
#include "framework/definitions/ZRDefineFormatException.h"
#include "script/ZRScriptCollection.h"
#include "script/ZRScriptCompileException.h"
#include "script/ZRScriptParams.h"
#include "support/Failures.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using test::FailureText;
using test::Raises;
using test::RootOf;
using test::Saved;

void WriteFile(std::string_view path, std::string_view content)
{
    CZRFileStream file(path);
    file.Open(ZR_OPEN_WRITE);
    file.WriteText(content);
}

void LoadList(CZRDefineLoader& loader, const std::string& entries)
{
    WriteFile("list.xml", "<AnyName>" + entries + "</AnyName>");
    CZRLocalizeUtility pathInfo;
    // With this locale a file in folder xx is found under its plain name and wins over one of the
    // same name outside it.
    pathInfo.SetLocales("xx-YY", false);
    loader.LoadFiles(pathInfo, "list.xml");
}

int32_t Answer(const CZRDefineLoader& loader)
{
    const CZRScriptCollection& scripts = loader.GetScriptCollection();
    CZRScriptParams frame;
    scripts.Find("Answer")->Execute(frame, &scripts, nullptr, nullptr);
    return frame.GetReturnValue().ToInt();
}

class DefineLoader : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        CZRFileUtility::CreateDirectory("xx");
        // C9 BD is the EUC-JP code of U+8868, so the expected text proves that the declared
        // encoding was decoded.
        WriteFile("first.xml", "<?xml version='1.0' encoding='EUC-JP'?><R k='1'><a>\xC9\xBD</a></R>");
        WriteFile("second.xml", "<R><notLocalized/></R>");
        WriteFile("xx/second.xml", "<R k='2' j='3'><b/></R>");
        WriteFile("xx/code.zrs", "long Half() { return 21; } long Answer() { return Half() * 2; }");
    }

    void SetUp() override
    {
        // The type defaults to XML and its case doesn't matter. The last three entries must be
        // passed over: opening the file missing would raise and fail the SetUp.
        LoadList(m_loader, "<File name='first.xml'/><File name='second.xml' type='XML'/>"
                           "<File name='code.zrs' type='Script'/><File name='missing' type='other'/>"
                           "<file name='missing'/><Group><File name='missing'/></Group>");
    }

    CZRDefineLoader m_loader;
};

TEST_F(DefineLoader, AddsUpTheListedFiles)
{
    // first.xml supplies k and a, and xx/second.xml adds its child b. Its attributes are dropped,
    // both the repeated k='2' and the new j='3'.
    EXPECT_EQ(RootOf(m_loader, "R"), "<R k=\"1\"><a>\u8868</a><b/></R>");
    EXPECT_EQ(m_loader.GetDocument("R")->GetEncoding().View(), "utf-8");
    EXPECT_FALSE(m_loader.GetDocument("r", false));
    EXPECT_EQ(Answer(m_loader), 42);
    EXPECT_EQ(m_loader.GetScriptCollection().Find("Answer")->GetScriptName().View(), "code.zrs");
}

TEST_F(DefineLoader, GivesTheSameDefinitionsFromAContainer)
{
    CZRFileStream file("zrres200.dat");
    m_loader.SaveBinary(file);
    CZRDefineLoader fromFile;
    fromFile.Load("");
    CZRDefineLoader fromBytes;
    fromBytes.LoadBinaryData(ZRAsBytes(Saved(m_loader)));

    // Equal bytes on saving again show that loading loses nothing and that the order of the
    // records is stable.
    for (const CZRDefineLoader* pLoaded : {&fromFile, &fromBytes}) {
        EXPECT_TRUE(pLoaded->GetDocument("R")->IsEqualNode(m_loader.GetDocument("R")));
        EXPECT_EQ(Answer(*pLoaded), 42);
        EXPECT_EQ(Saved(*pLoaded), Saved(m_loader));
    }
}

TEST_F(DefineLoader, TakesASecondContainerOnlyAfterClear)
{
    const std::string small = Saved(m_loader);
    m_loader.GetDocument("S", true)->LoadText("<S/>");
    const std::string large = Saved(m_loader);
    WriteFile("large.bin", large);

    CZRDefineLoader loader;
    loader.LoadBinaryData(ZRAsBytes(small));
    // A refused load must leave the loader as it was, so it still saves the small container.
    EXPECT_TRUE(Raises<EZRInvalidCallException>([&] { loader.LoadBinaryData(ZRAsBytes(large)); }));
    EXPECT_TRUE(Raises<EZRInvalidCallException>([&] { loader.Load("large.bin"); }));
    EXPECT_EQ(Saved(loader), small);

    loader.Clear();
    EXPECT_EQ(Saved(loader), Saved(CZRDefineLoader()));
    loader.Load("large.bin");
    EXPECT_EQ(Saved(loader), large);
}

TEST_F(DefineLoader, StopsAtTheFirstBadFileAndKeepsTheRest)
{
    // An unclosed tag is bad as XML and as a script, so one file serves both failures.
    WriteFile("bad.txt", "<R>");
    CZRDefineLoader loader;
    EXPECT_TRUE(Raises<EZRXmlException>([&] {
        LoadList(loader, "<File name='first.xml'/><File name='bad.txt'/><File name='second.xml'/>");
    }));
    EXPECT_TRUE(
        Raises<EZRScriptCompileException>([&] { LoadList(loader, "<File name='bad.txt' type='script'/>"); }));
    EXPECT_TRUE(Raises<EZROpenException>([&] { LoadList(loader, "<File name='missing'/>"); }));
    EXPECT_TRUE(Raises<EZROpenException>([&] { LoadList(loader, "<File/>"); }));
    EXPECT_TRUE(Raises<EZROpenException>([&] { loader.Load("missing.bin"); }));
    // first.xml was added before bad.txt raised, and second.xml behind it was not reached, or b
    // would stand here too.
    EXPECT_EQ(RootOf(loader, "R"), "<R k=\"1\"><a>\u8868</a></R>");

    // A whole container with one stray byte behind it: the loader reads the good records and then
    // fails on the start of another.
    WriteFile("cut.bin", Saved(m_loader) + "\1");
    EXPECT_EQ(FailureText([&] { loader.Load("cut.bin"); }),
              "EZRIOException: File Path=cut.bin: System ErrorCode=0");
    // The loader had no script before, so this one came from the records ahead of the stray byte.
    EXPECT_EQ(Answer(loader), 42);
}

TEST(BuiltInDefinitions, AreWhatTheSourceFilesSay)
{
    CZRLocalizeUtility pathInfo;
    pathInfo.SetBaseFolder(ZRCM_SOURCE_DIR "/definitions");
    CZRDefineLoader fromSource;
    fromSource.LoadFiles(pathInfo, "ZRCMDefinitions.xml");
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both containers in full. The
    // check fails when the XML sources change and the built-in bytes don't follow.
    EXPECT_TRUE(Saved(fromSource) == ZRAsText(ZRGetBuiltInDefinitions()));

    CZRDefineLoader builtIn;
    builtIn.LoadBinaryData(ZRGetBuiltInDefinitions());
    EXPECT_TRUE(Saved(builtIn) == ZRAsText(ZRGetBuiltInDefinitions()));
    for (const auto* name :
         {"DIRECTSRC", "Local", "ModuleMapping", "SLP", "SNMP", "SOAPRPC", "SRV2FUNC", "ZRPC"})
        EXPECT_TRUE(builtIn.GetDocument(name)) << name;
}

TEST(DefineExport, WritesAContainerAsSource)
{
    const std::string head = "#include <ZRStd.h>\r\n\r\n";
    // 17 bytes make one full row of 16 and a second row of one; the last value takes no comma.
    CZRStringStream container("0123456789abcdeJ\xFF");
    CZRStringStream source;
    // Without a container just the head is written, hence the two heads in the expected text.
    CZRDefineLoader::WriteDefineSource(source, nullptr);
    CZRDefineLoader::WriteDefineSource(source, &container);
    EXPECT_EQ(
        source.GetString().View(),
        head + head +
            "ZR_SIZE_T g_ZRCMDEFLen =17;\r\nZR_BYTE g_ZRCMDEF[] = {\r\n"
            "\t0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x61, 0x62, 0x63, 0x64, 0x65, 0x4a,\r\n"
            "\t0xff\r\n};\r\n");
}

TEST(DefineExport, ListsTheLibrariesOfTheMappedModules)
{
    CZRDefineLoader loader;
    EXPECT_TRUE(loader.GetModuleNameList().empty());
    // Modules count whether nested or not, in document order; the one without a name and the
    // lower-case tag yield no library.
    loader.GetDocument("ModuleMapping", true)
        ->LoadText(
            "<M><Instance><Module name='B'/></Instance><Module/><module name='x'/><Module name='A'/></M>");

    CZRStringStream output("untouched");
    CZRStringStream makeTemplate;
    loader.WriteLibraryList(output, makeTemplate);
    EXPECT_EQ(output.GetString().View(), "untouched");

    makeTemplate.SetString("LIBS = $(ZRCMAPI_LIBLIST)#");
    // Now the old output is replaced, with the placeholder expanded and the text around it kept.
    // The ZRCMApi library comes first.
    loader.WriteLibraryList(output, makeTemplate);
    EXPECT_EQ(output.GetString().View(), "LIBS = \t\"$(ZRCMAPI_INLIBDIR)\\ZRCMApiLib.lib\" \\\r\n"
                                         "\t\"$(ZRCMAPI_INLIBDIR)\\BLib.lib\" \\\r\n"
                                         "\t\"$(ZRCMAPI_INLIBDIR)\\ALib.lib\" \\\r\n#");
}

TEST(DefineFormatException, NamesTagAndAttribute)
{
    EXPECT_EQ(FailureText([] { ZRRaise<EZRDefineFormatException>("test", "Instance", "module"); }),
              "EZRDefineFormatException: Tag name=Instance: Attribute name=module");
}

} // namespace
} // namespace zrcm
