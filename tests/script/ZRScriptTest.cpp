/*
 * Checks the binary image that a script is loaded from: what its header must satisfy, how damaged
 * code fails at run time, and who owns the bytes. Images are built around hand-written
 * instructions, then single header fields are patched to break one rule at a time. Loading refuses
 * a bad header, whereas bad code loads and fails when it runs. The last test covers the text of
 * the exception itself.
 */
#include "script/ZRScript.h"

#include "foundation/bytes/ZRByteWriter.h"
#include "script/Scripts.h"
#include "script/ZRScriptException.h"
#include "script/compiler/ZRScriptImageBuilder.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using test::FromHex;
using test::Outcome;

// Where the header keeps its fields.
constexpr size_t kVersion = 8;
constexpr size_t kSize = 9;
constexpr size_t kPool = 14;
constexpr size_t kParameters = 18;
constexpr size_t kCode = 22;
constexpr size_t kLines = 26;

// An image around hand-written code, all of it on line 7. Its pool holds "f" and "s".
ZRBytes ImageOf(std::string_view hex)
{
    const ZRBytes code = FromHex(hex);
    CZRScriptImageBuilder image("f", "s", ZRVariantType::Long);
    if (!code.empty())
        image.AppendInstruction({static_cast<ZRScriptOpcode>(code[0]), 7, {code.begin() + 1, code.end()}});
    return image.WriteBinary();
}

// Static lifetime matters here: a script loaded as external points into these bytes instead of
// copying them.
const ZRBytes kReturnsTrue = ImageOf("64 0E");

// The type of value goes on to Patch, so callers match it to the field: uint8_t for the version,
// 32 bits for sizes and offsets.
template <class Number>
ZRBytes Patched(ZRBytesView image, size_t position, Number value)
{
    CZRByteWriter patched;
    patched.WriteBytes(image);
    patched.Patch(position, value);
    return patched.TakeBytes();
}

// Loads over a good script, which a refused image must leave without code.
int LoadError(ZRBytesView image)
{
    CZRScript script;
    script.Load(kReturnsTrue, true);
    const ZRFailure failure = ZRTry("test", [&] { script.Load(image, false); });
    if (!failure)
        return 0;
    EXPECT_EQ(Outcome(script), "error 3000 at 0");
    // The cast to a reference throws std::bad_cast if the failure is of another type, which fails
    // the test instead of returning a misleading code.
    return static_cast<int>(dynamic_cast<EZRScriptException&>(*failure).GetErrorCode());
}

TEST(ScriptImage, LoadChecksTheHeader)
{
    const auto size = static_cast<uint32_t>(kReturnsTrue.size());
    // Version 0 is accepted as well as the current one. A line table starting exactly at size is
    // empty and allowed, while size + 1 lies outside; code starting at size is refused because the
    // lines would come before it.
    const std::tuple<const char*, ZRBytes, int> kCases[] = {
        {"magic", Patched(kReturnsTrue, 0, 'z'), 1000},
        {"version 0", Patched(kReturnsTrue, kVersion, uint8_t{0}), 0},
        {"version 2", Patched(kReturnsTrue, kVersion, uint8_t{2}), 1001},
        {"size", Patched(kReturnsTrue, kSize, size + 1), 1002},
        {"pool in the header", Patched(kReturnsTrue, kPool, 57U), 1003},
        {"pool after the parameters", Patched(kReturnsTrue, kPool, 63U), 1003},
        {"name cut by the end of the pool", Patched(kReturnsTrue, kParameters, 61U), 1003},
        {"code after the lines", Patched(kReturnsTrue, kCode, size), 1003},
        {"lines outside", Patched(kReturnsTrue, kLines, size + 1), 1003},
        {"no lines", Patched(kReturnsTrue, kLines, size), 0},
    };
    for (const auto& [name, image, code] : kCases)
        EXPECT_EQ(LoadError(image), code) << name;
    // Each shorter prefix, down to no bytes, must give 1002, so the length is checked before the
    // magic or an offset is read.
    for (size_t length = 0; length < size; ++length)
        EXPECT_EQ(LoadError(ZRBytesView(kReturnsTrue).first(length)), 1002) << length;
}

TEST(ScriptImage, BadCodeFailsTheRun)
{
    // The image loads in each case and the error comes from the run. The first jump goes to 6, one
    // past the last of its six code bytes; the second is refused although its condition is true
    // and the jump is not taken. A literal outside the pool gives a string rather than an error.
    const std::tuple<const char*, const char*, const char*> kCases[] = {
        {"no instruction", "", "error 9999 at 0"},
        {"no return", "64", "error 9999 at 7"},
        {"unknown opcode", "64 64 15 0F", "error 9999 at 7"},
        {"cut number", "60 0000", "error 9999 at 7"},
        {"cut name", "67 0000", "error 9999 at 7"},
        {"jump outside", "02 00000006 0F", "error 9999 at 7"},
        {"untaken jump outside", "64 03 FFFFFFFF 0F", "error 9999 at 7"},
        {"return without a value", "0E", "error 3003 at 7"},
        {"one operand of two", "64 13 0F", "error 3003 at 7"},
        {"argument without a value", "0A 0B 0F", "error 3003 at 7"},
        {"argument without a frame", "64 0B 0F", "error 3002 at 7"},
        {"call without a frame", "68 00000000 0F", "error 3002 at 7"},
        {"call without a collection", "0A 68 00000000 0F", "error 3005 at 7"},
        {"literal outside the pool", "63 00000004 0E", "string"},
        {"signed operand", "60 FFFFFFFF 0E", "long -1"},
    };
    for (const auto& [name, code, outcome] : kCases) {
        CZRScript script;
        script.Load(ImageOf(code), false);
        EXPECT_EQ(Outcome(script), outcome) << name;
    }
}

TEST(ScriptImage, OnlyWholeLineEntriesCount)
{
    const ZRBytesView cut = ZRBytesView(kReturnsTrue).first(kReturnsTrue.size() - 1);
    CZRScript script;
    script.Load(Patched(cut, kSize, static_cast<uint32_t>(cut.size())), false);
    EXPECT_EQ(script.GetLine(0), 0U);
}

TEST(ScriptImage, CopiesShareOnlyAnExternalImage)
{
    CZRScriptCollection copies;
    {
        // The originals die at the end of this block, so a copy that still leaned on an owned
        // image would fail below.
        CZRScriptCollection scripts;
        scripts.Create("external")->Load(kReturnsTrue, true);
        scripts.Create("owned")->Load(kReturnsTrue, false);
        scripts.Create("empty");
        copies = scripts;
    }
    EXPECT_EQ(Outcome(*copies.Find("owned")), "bool true");
    EXPECT_EQ(Outcome(*copies.Find("empty")), "error 3000 at 0");

    CZRScript& script = *copies.Find("external");
    EXPECT_EQ(script.GetData().data(), kReturnsTrue.data());
    script.SetExternal(false);
    // With the flag cleared, assigning the script to itself makes it take its own copy of the
    // bytes. Source and target are the same object here, so the old data must stay readable until
    // it is copied.
    script.Assign(script);
    EXPECT_NE(script.GetData().data(), kReturnsTrue.data());
    EXPECT_EQ(Outcome(script), "bool true");
}

TEST(ScriptException, NamesItsCode)
{
    const auto text = [](int code) {
        return EZRScriptException("test", static_cast<ZRScriptError>(code), "a.zrs", 12).ToString();
    };
    EXPECT_EQ(text(3005).View(),
              "EZRScriptException: Script name=a.zrs: Script line=12: Error=NO_FUNCTION_ERROR(3005)");
    // A code without a name is printed as the bare number.
    EXPECT_TRUE(text(4242).View().ends_with(": Error=(4242)"));
}

} // namespace
} // namespace zrcm
