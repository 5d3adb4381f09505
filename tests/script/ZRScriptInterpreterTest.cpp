/*
 * Compiles short scripts, runs them and compares the outcome as text: type and value on success,
 * error code and line on failure. RunBody takes bare statements, RunSource whole functions. The
 * later tests add a host whose variables and functions the scripts reach by name, and check how
 * references, host failures and nesting depth pass through the interpreter.
 */
#include "script/ZRScript.h"

#include "script/Scripts.h"
#include "script/ZRScriptException.h"
#include "support/Failures.h"

#include <gtest/gtest.h>

#include <thread>

namespace zrcm {
namespace {

using test::CompileInto;
using test::Outcome;
using test::RunBody;
using test::RunSource;

using Case = std::pair<const char*, const char*>;

TEST(ScriptRun, EvaluatesOperators)
{
    // Precedence differs from C: + binds tighter than -, and * tighter than /. So 10 - 2 + 3 is 10
    // - (2 + 3) = 5 and 12 / 2 * 3 is 12 / (2 * 3) = 2, while 7 - 2 - 1 still runs left to right
    // to 4. A hexadecimal literal is unsigned, which is why the shift of 0x80 gives a ulong.
    const Case kCases[] = {
        {"7 * 2", "long 14"},
        {"7 / 2", "long 3"},
        {"7 % 4", "long 3"},
        {"7 - 2 - 1", "long 4"},
        {"\"a\" + 7", "string a7"},
        {"1.0 / 4", "double 0.250000"},
        {"6 & 3", "long 2"},
        {"6 ^ 3", "long 5"},
        {"6 | 3", "long 7"},
        {"1 << 4", "long 16"},
        {"0x80 >> 3", "ulong 16"},
        {"~5", "long -6"},
        {"1 < 2", "bool true"},
        {"2 < 2", "bool false"},
        {"2 <= 2", "bool true"},
        {"2 > 1", "bool true"},
        {"2 > 2", "bool false"},
        {"2 >= 2", "bool true"},
        {"1 == 2", "bool false"},
        {"1 != 2", "bool true"},
        {"NULL", "empty"},
        {"1 && 0", "bool false"},
        {"0 || 1", "bool true"},
        {"!true", "bool false"},
        {"!!5", "bool true"},
        {"- -5", "long 5"},
        {"-~5", "long 6"},
        {"2 * -3 + +1", "long -5"},
        {"10 - 2 + 3", "long 5"},
        {"12 / 2 * 3", "long 2"},
        {"1 / 0", "error 9999 at 1"},
        {"true + 1", "error 9999 at 1"},
    };
    for (const auto& [expression, outcome] : kCases)
        EXPECT_EQ(RunBody(std::string("return ") + expression + ";"), outcome) << expression;
}

TEST(ScriptRun, RunsStatements)
{
    // Some results are easy to misread. A byte keeps 300 - 256 = 44. In a = b = 2 the value goes
    // to a and b stays 1, hence 2 * 10 + 1 = 21. A variable declared inside a loop body is not
    // reset on the next pass and is still visible after the loop, so sum reaches 1 + 2 + 3 + 4 =
    // 10. A break leaves just the inner loop: three outer passes add 2 to n each time.
    const Case kCases[] = {
        {"byte b; b = 300; return b;", "byte 44"},
        {"string s; s = 5; return s + 1;", "string 51"},
        {"int a; int b; b = 1; a = b = 2; return a * 10 + b;", "int 21"},
        {"int i; return i++;", "int 0"},
        {"int i; i--; i--; i++; return --i;", "int -2"},
        {"int i; ++i = 7; return ~i;", "int -8"},
        {"int r; if (0) { r = 1; } else if (1) { r = 2; } else { r = 3; } return r;", "int 2"},
        {"int r; if (0) { r = 1; } else if (0) { r = 2; } else { r = 3; } return r;", "int 3"},
        {"int i; for (i = 1; i <= 4; i++) { int sum; sum = sum + i; } return sum;", "int 10"},
        {"int i; int n; for (; i < 3; i++) { for (;;) { if (++n % 2 == 0) { break; } } } return n;", "int 6"},
        {"return x;", "error 3004 at 1"},
        {"\nint a;\n\na = g();\nreturn a;", "error 3005 at 4"},
        {"object o; return o;", "error 9999 at 1"},
        {"object o; o = 1; return 0;", "error 9999 at 1"},
        {"object o; if (o) {} return 0;", "error 9999 at 1"},
        {"object o; return Len(o);", "error 9999 at 1"},
    };
    for (const auto& [body, outcome] : kCases)
        EXPECT_EQ(RunBody(body), outcome) << body;
}

// An empty condition takes whatever is on the stack, which shows whether the loop left anything there.
TEST(ScriptRun, LoopsLeaveNothingOnTheStack)
{
    EXPECT_EQ(RunBody("int i; for (i = 0; i < 3; i++) { true; } if () {} return 0;"), "error 3003 at 1");
}

TEST(ScriptRun, CallsOtherScripts)
{
    const Case kCases[] = {
        {"int g(byte a, string b) { return b + a; } int f() { return g(257, g(2, 3)); }", "string 321"},
        {"void g(int a) { a = 9; } int f() { int a; g(a); return a; }", "int 0"},
        {"void g() { return; } int f() { return g(); }", "empty"},
        {"int g(int a) { return a; } int f() { return g(); }", "error 3001 at 0"},
        {"int g(int a) { return a; } int f() { return g(1, 2); }", "error 3001 at 0"},
        {"int f() { return g(); }\nint g() { return x; }", "error 3004 at 2"},
        {"void g(object p) {} int f() { object o; g(o); return 0; }", "error 9999 at 1"},
        {"int Len(int a) { return 0; } int f() { return Len(123); }", "int 3"},
        {"int f() { return g(99); } int g(int n) { if (n > 1) { g(n - 1); } return n; }", "int 99"},
        {"int f() { return g(100); } int g(int n) { if (n > 1) { g(n - 1); } return n; }", "error 9999 at 1"},
    };
    for (const auto& [source, outcome] : kCases)
        EXPECT_EQ(RunSource(source), outcome) << source;
}

TEST(ScriptRun, SeveralThreadsRunOneScript)
{
    CZRScriptCollection scripts;
    // The sum 90 + 89 + ... + 1 is 4095. One run nests f and 91 calls of g, 92 levels, so a depth
    // counter shared by the four threads could pass the limit of 100; it has to be kept per
    // thread.
    CompileInto(scripts,
                "int f() { return g(90); } int g(int n) { if (n == 0) { return 0; } return n + g(n - 1); }");
    // Declared after scripts, so the threads are joined before the collection they use is
    // destroyed.
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&] {
            for (int run = 0; run < 20; ++run)
                EXPECT_EQ(Outcome(*scripts.Find("f"), &scripts), "int 4095");
        });
    }
}

class ScriptHost : public testing::Test
{
protected:
    ScriptHost()
    {
        // Variable names split at the first dot, so the handler sees "Tray.Count" as one member.
        // Null tells the interpreter that the variable does not exist, which scripts see as error
        // 3004.
        host.RegisterVariable("Device", [this](std::string_view, std::string_view member) {
            return member == "Tray.Count" ? &trayCountObject : nullptr;
        });
        host.RegisterFunction("Bump", [](std::string_view, CZRScriptParams& frame, void*) {
            frame[0]->SetValue(*frame[0] + CZRVariant(1));
        });
    }

    CZRVariant trayCount{2U};
    // Holds the address of trayCount, so it has to be declared after it.
    CZRVariantAdapter trayCountObject{&trayCount};
    test::Host host;
};

TEST_F(ScriptHost, ScriptsReadAndWriteHostVariables)
{
    // The string "7" is converted to the uint the variable already holds. The postfix increment
    // returns 7 and leaves 8, and g then doubles that through its object parameter, which gives
    // the 16 checked below.
    EXPECT_EQ(RunBody("Device.Tray.Count = \"7\"; return Device.Tray.Count++;", &host), "uint 7");
    EXPECT_EQ(RunSource("void g(object o) { o = o * 2; } void f() { g(Device.Tray.Count); }", &host),
              "empty");
    EXPECT_EQ(trayCount.GetUInt(), 16U);

    // Once declared in the script, the dotted name yields a new bool instead of the host's 16.
    EXPECT_EQ(RunBody("bool Device.Tray.Count; return Device.Tray.Count;", &host), "bool false");
    EXPECT_EQ(RunBody("return Device.Missing;", &host), "error 3004 at 1");
}

TEST_F(ScriptHost, HostFunctionsGetReferencesAndBothOperandsAlwaysRun)
{
    // Short-circuit evaluation would skip both calls and return 0. The 2 also shows that Bump's
    // write to its argument reached n.
    EXPECT_EQ(RunBody("int n; false && Bump(n); true || Bump(n); return n;", &host), "int 2");
    EXPECT_EQ(RunBody("return Missing();", &host), "error 3005 at 1");
}

TEST_F(ScriptHost, FailuresGetThePlaceOfTheCall)
{
    host.RegisterFunction(
        "Refuse", [](auto&&...) { ZRRaise<EZRScriptException>("test", ZRScriptError::NullObjectError); });
    host.RegisterFunction("TimeOut", [](auto&&...) { ZRRaise<EZRTimeoutException>("test"); });
    host.RegisterFunction("Throw", [](auto&&...) { throw 5; });
    // Neither exception is a script error, and the thrown 5 is not even a class object; both still
    // come back as 9999 with the line of the call. Refuse below raises a script error, which keeps
    // its own code 3006 and gains the script name and line.
    EXPECT_EQ(RunBody("\nreturn TimeOut();", &host), "error 9999 at 2");
    EXPECT_EQ(RunBody("\nreturn Throw();", &host), "error 9999 at 2");

    CZRScriptCollection scripts;
    CompileInto(scripts, "void f() {\n\nRefuse(); }");
    CZRScriptParams frame;
    EXPECT_EQ(test::FailureText([&] { scripts.Find("f")->Execute(frame, nullptr, &host, nullptr); }),
              "EZRScriptException: Script name=t.zrs: Script line=3: Error=NULL_OBJECT_ERROR(3006)");
}

TEST_F(ScriptHost, RecursionThroughTheHostIsBoundedAndCarriesTheContext)
{
    CZRScriptCollection scripts;
    CompileInto(scripts, "void f() { Again(); }");
    host.RegisterFunction("Again", [&](std::string_view, CZRScriptParams& frame, void* pRuns) {
        // The last argument of Execute arrives here unchanged as pRuns, so the count survives the
        // nested runs without a global.
        ++*static_cast<int*>(pRuns);
        scripts.Find("f")->Execute(frame, nullptr, &host, pRuns);
    });

    int runs = 0;
    CZRScriptParams frame;
    EXPECT_TRUE(
        test::Raises<EZRScriptException>([&] { scripts.Find("f")->Execute(frame, nullptr, &host, &runs); }));
    // Execute goes through the host and back into Execute, so the limit must count nested runs and
    // not just direct script calls. The handler runs 100 times before the next Execute is refused.
    EXPECT_EQ(runs, 100);
    // A new run on the same thread works, so the failed recursion has given back its levels while
    // unwinding.
    EXPECT_EQ(RunBody("return 1;"), "long 1");
}

} // namespace
} // namespace zrcm
