#include "foundation/error/ZROperation.h"

#include "support/Failures.h"

#include <functional>
#include <stdexcept>

namespace zrcm {
namespace {

using test::FailureText;

TEST(Exception, DescribesItselfInOneLine)
{
    const std::pair<ZRFailure, std::string_view> cases[] = {
        {ZRMakeFailure<EZRTimeoutException>(kStdModule), "EZRTimeoutException"},
        {ZRMakeFailure<EZRNotExistException>(kStdModule, "Probe"), "EZRNotExistException: Name=Probe"},
        {ZRMakeFailure<EZRUnsupportedException>(kStdModule, "Seek"),
         "EZRUnsupportedException: Method Name=Seek"},
        {ZRMakeFailure<EZRIOException>(kStdModule, "a", 0xFFFFFFFF),
         "EZRIOException: File Path=a: System ErrorCode=-1"},
        {ZRMakeFailure<EZROpenException>(kStdModule, "a", 2),
         "EZROpenException: File path=a: System ErrorCode=2"},
        {ZRMakeFailure<EZRErrorResultException>(kStdModule, "SLP", 9),
         "EZRErrorResultException: ProtocolName=SLP: Result code=9"},
        {ZRMakeFailure<EZRCommunicationException>(kStdModule, 10054, "::1"),
         "EZRCommunicationException: Exception Address=::1: System ErrorCode=10054"},
        {ZRMakeFailure<EZRXmlException>(kStdModule, 1, 3), "EZRXmlException: Xml error code=1"},
        {ZRMakeFailure<EZRXmlException>(kStdModule, 5, 1, "here"),
         "EZRXmlException: Xml error code=5 : Parser error code=1(PXP_SYNTAX_ERROR) : here"},
        {ZRMakeFailure<EZRXmlException>(kStdModule, 5, 9),
         "EZRXmlException: Xml error code=5 : Parser error code=9(Unknown)"},
    };
    for (const auto& [failure, text] : cases)
        EXPECT_EQ(std::string_view(failure->ToString()), text);
}

TEST(Operation, TranslatesForeignExceptions)
{
    const std::pair<std::function<void()>, std::string_view> cases[] = {
        {[] { throw -5; }, "EZRUnexpectedException: Error code=-5"},
        {[] { throw 4294967295u; }, "EZRUnexpectedException: Error code=4294967295"},
        {[] { throw uint8_t{200}; }, "EZRUnexpectedException: Error code=200"},
        {[] { throw 0; }, "EZRUnexpectedException"},
        {[] { throw "text"; }, "EZRUnexpectedException : text"},
        {[] { throw std::runtime_error("what"); }, "EZRUnexpectedException : what"},
        {[] { throw std::bad_alloc(); }, "EZRMemoryAllocException"},
        {[] { throw 1.5; }, "EZRUnexpectedException"},
    };
    for (const auto& [body, text] : cases) {
        try {
            ZROperation(kStdModule, body);
            ADD_FAILURE() << text;
        } catch (EZRException* pException) {
            EXPECT_EQ(std::string_view(ZRFailure(pException)->ToString()), text);
        }
    }
}

TEST(Operation, KeepsTheLocationOfTheRaise)
{
    const uint32_t line = std::source_location::current().line() + 1;
    const auto raise = [] { ZRRaise<EZRNullObjectException>("inner"); };
    const ZRFailure failure = ZRTry("outer", [&] { ZROperation("middle", raise); });

    ASSERT_TRUE(ZRAs<EZRNullObjectException>(failure));
    EXPECT_EQ(std::string_view(failure->GetModuleName()), "inner");
    EXPECT_EQ(std::string_view(failure->GetFileName()), "ZROperationTest");
    EXPECT_EQ(failure->GetLine(), line);
}

TEST(FirstFailure, RunsEveryStepAndPassesOnTheFirstFailure)
{
    CZRFirstFailure steps(kStdModule);
    bool ranLast = false;
    steps.Run([] { ZRRaise<EZRTimeoutException>(kStdModule); });
    steps.Run([] { ZRRaise<EZRNullObjectException>(kStdModule); });
    steps.Run([&] { ranLast = true; });

    EXPECT_TRUE(ranLast);
    EXPECT_EQ(FailureText([&] { steps.RethrowIfFailed(); }), "EZRTimeoutException");
}

} // namespace
} // namespace zrcm
