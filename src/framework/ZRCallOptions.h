#pragma once

#include <optional>
#include <string_view>

namespace zrcm {

class CZRModuleParamCollection;
class CZRStreamCollection;
class CZRTargetList;
class IZRFunctionListener;
class IZRProgressListener;

// What a caller may add to a function's name: `target.ExecFunction("Get", {.pListener = &listener})`.
// The texts and `pInitParams` are copied. The rest is borrowed until the call's instance has been released.
struct ZRCallOptions
{
    // The function's name when absent.
    std::optional<std::string_view> packetListName{};
    // With a listener the function runs on, and reports through the callback queue; without one it has ended
    // when the call returns.
    IZRFunctionListener* pListener = nullptr;
    IZRProgressListener* pProgressListener = nullptr;
    // Where discovery collects its answers.
    CZRTargetList* pTargetList = nullptr;
    // The call's parameters. Their result receives that of a call without a listener.
    CZRModuleParamCollection* pInitParams = nullptr;
    CZRStreamCollection* pStreamCollection = nullptr;
    std::optional<std::string_view> templateName{};
};

} // namespace zrcm
