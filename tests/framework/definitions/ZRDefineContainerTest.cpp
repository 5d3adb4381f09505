#include "foundation/bytes/ZRByteWriter.h"
#include "foundation/stream/ZRStringStream.h"
#include "framework/definitions/DefineTestSupport.h"
#include "script/ZRScriptCollection.h"
#include "script/ZRScriptException.h"
#include "script/compiler/ZRScriptCompiler.h"
#include "support/Failures.h"
#include "xml/XmlTestSupport.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using namespace std::string_literals;
using test::Raises;
using test::Repeat;
using test::RootOf;
using test::Saved;

const std::string kHeader = "ZRCM\1"s + std::string(59, '\0');
// The entries "a", "A" and "b", and tokens that use them.
const std::string kTable = "\1a\1A\1b\0"s;
const std::string kOpenA = "\x10\0\0"s;
const std::string kCloseA = "\x11\0\0"s;
const std::string kEnd = "\0"s;

std::string Record(uint8_t type, std::string_view payload, size_t extraSize = 0)
{
    CZRByteWriter record;
    record.WriteU8(type);
    record.WriteU32(static_cast<uint32_t>(payload.size() + extraSize));
    record.WriteZeros(11);
    record.WriteText(payload);
    return std::string(ZRAsText(record.GetBytes()));
}

std::string Document(const std::string& tokens)
{
    return Record(1, kTable + tokens);
}

std::string ScriptRecord()
{
    CZRStringStream source("bool Yes() { return true; }");
    CZRScriptCollection scripts;
    CZRScriptCompiler().Compile("test.zrs", source, scripts);
    return Record(2, ZRAsText(scripts.Find("Yes")->GetData()));
}

void Load(std::string_view container)
{
    CZRDefineLoader().LoadBinaryData(ZRAsBytes(container));
}

TEST(DefineContainer, IsWrittenByteForByte)
{
    CZRDefineLoader loader;
    loader.GetDocument("r", true)->LoadText("<r k='A' e=''><!--gone--><k k='A'>hi</k></r>");
    loader.GetDocument("empty", true)->SetEncoding("");

    const std::string table = "\1r\1k\1\xBE\1e\0"s;
    const std::string tokens = "\2\0\0031.0\3\0\5utf-8"
                               "\x10\0\0\x20\0\1\0\2\x22\0\3"
                               "\x10\0\1\x20\0\1\0\2\x30\0\2hi\x11\0\1"
                               "\x11\0\0\0"s;
    EXPECT_EQ(Saved(loader), kHeader + Record(1, "\0\2\0\0031.0\0"s) + Record(1, table + tokens));
}

TEST(DefineContainer, HoldsValuesAndTextsOfEverySize)
{
    for (const size_t size : {1, 255, 256, 65535}) {
        CZRDefineLoader original;
        CZRXmlElement& root = *original.GetDocument("r", true)->GetElementByPath("r", true);
        root.SetAttribute("k", std::string(size, 'A'));
        root.SetText(std::string(size, 't'));
        const std::string container = Saved(original);
        const bool isInline = container.find("\x21\0\1"s) != std::string::npos;
        EXPECT_EQ(isInline, size > 255) << size;

        CZRDefineLoader loader;
        loader.LoadBinaryData(ZRAsBytes(container));
        EXPECT_TRUE(loader.GetDocument("r")->IsEqualNode(original.GetDocument("r"))) << size;
    }
}

TEST(DefineContainer, RefusesToWriteWhatDoesNotFit)
{
    using Change = void (*)(CZRXmlElement&);
    for (const Change change : std::initializer_list<Change>{
             [](auto& root) { root.SetText(std::string(65536, 't')); },
             [](auto& root) { root.SetAttribute("k", std::string(65536, 'v')); },
             [](auto& root) { root.SetAttribute(std::string(256, 'k'), "v"); },
             [](auto& root) { root.AppendElement(""); },
         }) {
        CZRDefineLoader loader;
        change(*loader.GetDocument("r", true)->GetElementByPath("r", true));
        CZRMemoryStream output;
        EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { loader.SaveBinary(output); }));
        EXPECT_EQ(output.GetSize(), 0);
    }

    CZRDefineLoader loader;
    CZRXmlElement& root = *loader.GetDocument("r", true)->GetElementByPath("r", true);
    for (int name = 1; name < 65536; ++name)
        root.AppendElement(std::to_string(name));
    Saved(loader);
    root.AppendElement("oneTooMany");
    EXPECT_TRUE(Raises<EZRMemoryAllocException>([&] { Saved(loader); }));
}

TEST(DefineContainer, ReadsWhatOtherWritersMayProduce)
{
    struct Case
    {
        const char* what;
        std::string container;
        std::string_view key;
        std::string_view root;
    };
    const std::string withB = Document(kOpenA + "\x22\0\2"s + kCloseA + kEnd);
    const Case cases[] = {
        {"no records", kHeader, "a", "missing"},
        {"version 0", "ZRCM\0\0"s + std::string(58, 'x') + withB, "a", R"(<a b=""/>)"},
        {"no root", kHeader + Document("\2\0\1x\0"s), "a", "missing"},
        {"a name", kHeader + Document("\1\0\1n"s + kOpenA + "\1\0\1m"s + kCloseA + kEnd), "n", "<a/>"},
        {"end tag in other case", kHeader + Document(kOpenA + "\x11\0\1"s + kEnd), "a", "<a/>"},
        {"unknown opcode", kHeader + Document(kOpenA + "\x7F\x30\0\1t"s + kCloseA + kEnd), "a", "<a>t</a>"},
        {"left open", kHeader + Document(kOpenA + "\x10\0\2"s), "a", "<a><b/></a>"},
        {"replaced", kHeader + Document(kOpenA + kCloseA + kEnd) + withB, "a", R"(<a b=""/>)"},
        {"size too large", kHeader + Record(1, kTable + kOpenA + kEnd, 5) + withB, "a", R"(<a b=""/>)"},
    };
    for (const auto& [what, container, key, root] : cases) {
        CZRDefineLoader loader;
        EXPECT_EQ(test::FailureText([&] { loader.LoadBinaryData(ZRAsBytes(container)); }), "") << what;
        EXPECT_EQ(RootOf(loader, key), root) << what;
    }
    Load(kHeader + Document(Repeat(kOpenA, 256)));
}

TEST(DefineContainer, RefusesMalformedContainers)
{
    for (const std::string& start : {"ZRCm\1\0"s, "ZRCM\2\0"s, "ZRCM\1\1"s}) {
        EXPECT_EQ(test::FailureText([&] { Load(start + kHeader.substr(6)); }),
                  "EZRUnsupportedException: Method Name=analyzesHeader");
    }

    const std::pair<const char*, std::string> records[] = {
        {"unknown type", Record(3, "")},
        {"huge size", Record(1, "", UINT32_MAX)},
        {"entry past the record", Record(1, "\2a") + Document(kEnd)},
        {"index past the table", Document("\x10\0\3"s)},
        {"half an index", Document("\x10\0"s)},
        {"text past the record", Document(kOpenA + "\x30\0\2t"s) + Document(kEnd)},
        {"text before the root", Document("\x30\0\0"s)},
        {"wrong end tag", Document(kOpenA + "\x11\0\2"s)},
        {"second root", Document(kOpenA + kCloseA + kOpenA)},
        {"attribute after the root", Document(kOpenA + kCloseA + "\x22\0\2"s)},
        {"too deep", Document(Repeat(kOpenA, 257))},
    };
    for (const auto& [what, record] : records)
        EXPECT_TRUE(Raises<EZRIOException>([&] { Load(kHeader + record); })) << what;

    EXPECT_TRUE(Raises<EZRScriptException>([&] { Load(kHeader + Record(2, "no image")); }));
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { Load(kHeader + ScriptRecord() + ScriptRecord()); }));
}

TEST(DefineContainer, CanBeCutOnlyBetweenRecords)
{
    const std::string document = Document(kOpenA + "\x21\0\2\0\1\xBE"s + kCloseA + kEnd);
    const std::string whole = kHeader + document + ScriptRecord();
    for (size_t size = 0; size <= whole.size(); ++size) {
        const auto load = [&] { Load(whole.substr(0, size)); };
        if (size < kHeader.size())
            EXPECT_TRUE(Raises<EZRUnsupportedException>(load)) << size;
        else if (size == kHeader.size() || size == kHeader.size() + document.size() || size == whole.size())
            EXPECT_EQ(test::FailureText(load), "") << size;
        else
            EXPECT_TRUE(Raises<EZRIOException>(load)) << size;
    }
}

} // namespace
} // namespace zrcm
