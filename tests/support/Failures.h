#pragma once

#include "foundation/error/ZROperation.h"

#include <gtest/gtest.h>

#include <string>

namespace zrcm::test {

// The text of the exception that the body raises; empty when it raises none.
template <class Body>
std::string FailureText(Body&& body)
{
    const ZRFailure failure = ZRTry("test", std::forward<Body>(body));
    return failure ? std::string(std::string_view(failure->ToString())) : std::string();
}

// EXPECT_TRUE(Raises<EZRTimeoutException>([&] { ... })). EXPECT_THROW would leak the exception.
template <class Exception, class Body>
testing::AssertionResult Raises(Body&& body)
{
    const ZRFailure failure = ZRTry("test", std::forward<Body>(body));
    if (ZRAs<Exception>(failure))
        return testing::AssertionSuccess();
    if (!failure)
        return testing::AssertionFailure() << "nothing was raised";
    return testing::AssertionFailure() << "raised " << std::string_view(failure->ToString());
}

} // namespace zrcm::test
