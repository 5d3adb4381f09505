/*
 * Compiles small sources and checks the stored image byte by byte, the tokens, the error codes
 * with their positions, and what a collection holds afterwards. Token tests also run the compiled
 * code and compare its result. Stored images must stay readable, so a change in the expected bytes
 * means a change of format and not just of the compiler.
 */
#include "script/compiler/ZRScriptCompiler.h"

#include "foundation/bytes/ZRByteReader.h"
#include "foundation/stream/ZRStringStream.h"
#include "script/Scripts.h"
#include "script/ZRScriptCompileException.h"
#include "support/Failures.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using namespace std::string_literals;
using test::CompileInto;
using test::FromHex;
using test::RunBody;
using test::RunSource;

ZRFailure TryCompile(std::string_view source)
{
    // The collection dies with this call, so this serves tests that care about the failure alone.
    CZRScriptCollection scripts;
    return ZRTry("test", [&] { CompileInto(scripts, source); });
}

int ErrorCode(std::string_view source)
{
    const ZRFailure failure = TryCompile(source);
    // Zero means that the source compiled. The cast to a reference throws for a failure of another
    // class, so such a failure cannot pass as a code.
    return failure ? static_cast<int>(dynamic_cast<EZRScriptCompileException&>(*failure).GetErrorCode()) : 0;
}

// The code section of "void f() { body }". The first name in the body has pool offset 8.
ZRBytes CodeOf(const std::string& body)
{
    CZRScriptCollection scripts;
    CompileInto(scripts, "void f() { " + body + " }");
    const ZRBytesView image = scripts.Find("f")->GetData();
    // Offset 22 of the header holds the start of the code section and the next four bytes its end,
    // both counted from the start of the image.
    CZRByteReader header(image.subspan(22));
    const uint32_t code = header.ReadU32();
    // The bytes are copied here, since the view points into a script that the local collection
    // holds.
    return {image.begin() + code, image.begin() + header.ReadU32()};
}

TEST(ScriptCompiler, WritesTheStoredImageFormat)
{
    CZRStringStream source("bool IsRetryForOpenError(long errCode) { return errCode == 65; }");
    CZRScriptCollection scripts;
    CZRScriptCompiler().Compile("ZRCMScripts.zrs", source, scripts);

    const auto bytes = [](std::string_view hex) { return std::string(ZRAsText(FromHex(hex))); };
    // The s suffix is needed to keep the zero bytes inside the names, where a plain literal would
    // end at the first one.
    const std::string expected = "ZRSCRIPT" + bytes("01 00000083 01 0000003A 00000066 0000006B 00000077") +
                                 std::string(28, '\0') + "IsRetryForOpenError\0ZRCMScripts.zrs\0errCode\0"s +
                                 bytes("08 00000024") + bytes("67 00000024 60 00000041 34 0E") +
                                 bytes("00000014 00000000 00000001");
    EXPECT_EQ(ZRAsText(scripts.Find("IsRetryForOpenError")->GetData()), expected);
}

TEST(ScriptCompiler, EmitsTheCodeThatStoredImagesHave)
{
    // Names start at pool offset 8, after "f" and "t.zrs" with their zero bytes, and the next
    // one-letter name is at 0A. Jumps count from the start of the code: in the if case 0C is the
    // else body and 12 the final return. In a - b + c the plus, code 13, comes first, so this is a
    // - (b + c), while a = b = c assigns b to a first. A for loop stores its step before its body.
    const std::pair<const char*, const char*> kCases[] = {
        {"int a; a = a;", "01 00000008 06 67 00000008 67 00000008 20 0F"},
        {"a - b + c;", "67 00000008 67 0000000A 67 0000000C 13 14 0F"},
        {"a = b = c;", "67 00000008 67 0000000A 20 67 0000000C 20 0F"},
        {"a(b(true), NULL,);", "0A 0A 64 0B 68 0000000A 0B 66 0B 68 00000008 0F"},
        {"a++; --a; a()++;", "67 00000008 52 67 00000008 55 0A 68 00000008 54 0F"},
        {"1.5; 0xABC; \"x\"; \"x\";", "62 3FF8000000000000 61 00000ABC 63 00000008 63 00000008 0F"},
        {"true false +; return;", "64 65 13 0F 0F"},
        {"if (true) { NULL; } else { false; }", "64 03 0000000C 66 02 00000012 65 02 00000012 0F"},
        {"for (NULL; true; false) { break; }",
         "66 64 03 0000001C 02 00000012 65 02 00000001 02 0000001C 02 0000000C 0F"},
        {"for (;; false) { }", "02 00000006 65 02 00000005 0F"},
    };
    for (const auto& [body, code] : kCases)
        EXPECT_EQ(CodeOf(body), FromHex(code)) << body;
}

TEST(ScriptCompiler, StoresLiteralsInverted)
{
    CZRScriptCollection scripts;
    CompileInto(scripts, "void f() { \"AB\"; }");
    // AB is 41 42 and its inverse BE BD. The closing zero is not inverted, so the literal still
    // ends like the other names in the pool.
    EXPECT_NE(ZRAsText(scripts.Find("f")->GetData()).find("t.zrs\0\xBE\xBD\0"s), std::string_view::npos);
}

TEST(ScriptCompiler, ReadsTokens)
{
    // A decimal number that is too large stops at 2147483647, and a hex number keeps its first
    // eight digits, 12345678. A dot alone counts as 0. A backslash before a quote keeps the string
    // open and stays in its text.
    const std::pair<const char*, const char*> kCases[] = {
        {"int x;x=1+2;return x;", "int 3"},
        {"return 99999999999;", "long 2147483647"},
        {"return 0x123456789A;", "ulong 305419896"},
        {"return .5 + 1. + .;", "double 1.500000"},
        {R"(return "a\"b // (c);";)", R"(string a\"b // (c);)"},
        {"return\"12:30\";", "string 12:30"},
        {"return 1// + 1\n+ 2;", "long 3"},
        // None of these is a literal or a reserved word, so each names a variable.
        {"int 0X1; int 0x; int 1.2.3; int If; int :; int \xC3\xA9; return 0X1 + If;", "int 0"},
    };
    for (const auto& [body, outcome] : kCases)
        EXPECT_EQ(RunBody(body), outcome) << body;
}

TEST(ScriptCompiler, SkipsAByteOrderMarkAndReadsAcrossBlocks)
{
    // The paddings move the function across byte 1024 one step at a time. With 1000 line breaks
    // after the three mark bytes, the two characters of the <= operator are bytes 1023 and 1024,
    // so an operator split there must still be read as one. The reported line shows that the mark
    // adds no line.
    for (size_t padding = 1000; padding < 1030; ++padding)
        EXPECT_EQ(RunSource("\xEF\xBB\xBF" + std::string(padding, '\n') + "bool f() { return 1 <= x; }"),
                  "error 3004 at " + std::to_string(padding + 1));
}

TEST(ScriptCompiler, ReportsTheFirstError)
{
    // Code 0 stands for success, which a source without functions also gives. A function with a
    // result must end in a return statement: returns in both branches of an if are not enough.
    // Braces may nest 100 deep, counting the body's own. The cases with several mistakes pin which
    // one is reported, so reordering checks in the compiler can break them.
    const std::pair<std::string, int> kCases[] = {
        {" ", 0},
        {"// nothing", 0},
        {"f() {}", 1002},
        {"\0 void f() {}"s, 1002},
        {"void f(void) {}", 1002},
        {"void f(int a,) {}", 1002},
        {"void if() {}", 1003},
        {"void f {}", 1004},
        {"void f() { for ; }", 1004},
        {"void f(int a", 1005},
        {"void f(int a,", 1005},
        {"void f();", 1006},
        {"void f() { if (a) b; }", 1006},
        {"void f() { if (a) {} else", 1007},
        {"void f() {", 1007},
        {"void f(int) {}", 1008},
        {"void f(int a) { { int a; } }", 1009},
        {"void f(int a int b) {}", 1010},
        {"void f() { int 1; }", 1012},
        {"void f() { int a = 1; }", 1013},
        {"void f() { \"a\n\"; }", 1014},
        {"void f() { \"a\\\"", 1014},
        {"void f() { if (a) {} else {} else {} }", 1015},
        {"void f() { if (a) {} else {} else if (b) {} }", 1015},
        {"void f() { if (a) { break; } }", 1016},
        {"int f() {}", 1017},
        {"int f() { if (a) { return 1; } else { return 2; } }", 1017},
        {"int f() { return; }", 1018},
        {"void f() { a); }", 1100},
        {"void f() { a(b; }", 1100},
        {"void f() { a = (b); }", 1001},
        {"void f() { a(b)(c); }", 1001},
        {"void f() { 1(c); }", 1001},
        {"void f() { a(, b); }", 1001},
        {"void f() { a(++, b); }", 1001},
        {"void f() { a", 1001},
        {"void f() { return 1; }", 1001},
        {"void f() { if (a) {} else b; }", 1001},
        {"void f() { a = 1 int b; }", 1001},
        {"void f() { a = 1 } void g() { b; }", 1001},
        {"void f() { if (a; b) {} }", 1001},
        {"void f() { else; }", 1001},
        {"void f() " + std::string(100, '{') + std::string(100, '}'), 0},
        {"void f() " + std::string(101, '{') + std::string(101, '}'), 1001},
    };
    for (const auto& [source, code] : kCases)
        EXPECT_EQ(ErrorCode(source), code) << source;
}

TEST(ScriptCompiler, SaysWhereAnErrorIs)
{
    EXPECT_EQ(TryCompile("void f()\n{\n    a = \"b\n}")->ToString().View(),
              "EZRScriptCompileException: Script name=t.zrs: Line=4: Postion=9: "
              "Error=NOT_DOUBLE_QUOTATION_ERROR(1014)");

    // A carriage return ends a line by itself. The line feed after it then takes position 1 of the
    // new line, which puts the semicolon at 2.
    const std::tuple<const char*, int, int> kCases[] = {
        {"\n;", 2, 1}, {"\r;", 2, 1}, {"\r\n;", 2, 2}, {"\n\r;", 3, 1}, {" ;\n", 1, 2}, {" name\n", 2, 2},
    };
    for (const auto& [source, line, position] : kCases) {
        const ZRFailure failure = TryCompile(source);
        const auto* pError = ZRAs<EZRScriptCompileException>(failure);
        // Stops here because the next check dereferences the pointer.
        ASSERT_TRUE(pError) << source;
        EXPECT_EQ(std::pair(pError->GetScriptLine(), pError->GetPosition()), std::pair(line, position))
            << source;
    }
}

TEST(ScriptCompiler, ALaterFunctionReplacesAnEarlierOneInPlace)
{
    CZRScriptCollection scripts;
    CompileInto(scripts, "int f() { return 1; } void g() {} int f() { return 2; }");
    // The new f takes index 0, where the old one was, and g keeps its place, so positions stay
    // valid after a replacement.
    ASSERT_EQ(scripts.GetCount(), 2U);
    EXPECT_EQ(test::Outcome(*scripts.GetAt(0)), "long 2");
}

TEST(ScriptCompiler, AFunctionMayBeNamedLikeItsSource)
{
    CZRScriptCollection scripts;
    // CompileInto names the source t.zrs as well, so the image holds the same text as function
    // name and source name. The case also shows that a dot may be part of a name.
    CompileInto(scripts, "void t.zrs() {}");
    EXPECT_EQ(scripts.GetAt(0)->GetScriptName().View(), "t.zrs");
}

// A function name is zero-ended text: a zero byte cuts it short, and one at its start leaves no name.
TEST(ScriptCompiler, RefusesAFunctionNameThatAZeroByteEmpties)
{
    for (const std::string& source : {"void \0() {}"s, "void f() {} int \0g() { return 1; }"s}) {
        CZRScriptCollection scripts;
        EXPECT_TRUE(test::Raises<EZRInvalidParamException>([&] { CompileInto(scripts, source); })) << source;
        // The refused function must not turn up under a number in place of its name.
        EXPECT_EQ(scripts.Find("0"), nullptr) << source;
        EXPECT_EQ(scripts.Find("1"), nullptr) << source;
    }
    CZRScriptCollection scripts;
    CompileInto(scripts, "void f\0g() {}"s);
    EXPECT_NE(scripts.Find("f"), nullptr);
}

TEST(ScriptCompiler, AnErrorKeepsEarlierFunctionsAndLeavesTheStreamAsItWas)
{
    // A stream that was closed is closed again after the failure, and one that the caller had
    // opened stays open.
    for (const bool open : {false, true}) {
        CZRStringStream source("void good() {} void bad() {");
        if (open)
            source.Open(ZR_OPEN_READ);
        CZRScriptCollection scripts;
        EXPECT_TRUE(test::Raises<EZRScriptCompileException>(
            [&] { CZRScriptCompiler().Compile("s", source, scripts); }));
        EXPECT_EQ(source.IsOpen(), open);
        // Functions enter the collection one by one as they are completed, so an error does not
        // take back those before it.
        EXPECT_NE(scripts.Find("good"), nullptr);
        EXPECT_EQ(scripts.Find("bad"), nullptr);
    }
}

} // namespace
} // namespace zrcm
