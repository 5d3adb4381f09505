#include "foundation/text/ZRBoostWrapper.h"

#include "foundation/error/ZROperation.h"
#include "foundation/thread/ZRLock.h"
#include "platform/Thread.h"

#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>

namespace zrcm {
namespace {

// std::regex recurses for each character, so a long text would overflow the stack. No address is this long.
constexpr size_t kLongestText = 64;

// On a thread of the library's own. The first expression sets up the run time's locales, and on Windows its
// thread library then keeps a record of the thread, which only the thread's end gives back: on a host's
// thread it would outlive the DLL.
std::regex Compile(std::string_view pattern)
{
    struct Work
    {
        std::string_view pattern;
        std::optional<std::regex> compiled;
        ZRFailure failure;
    } work{pattern};
    const auto compile = [](void* pWork) {
        auto& each = *static_cast<Work*>(pWork);
        each.failure = ZRTry(kStdModule, [&] {
            each.compiled.emplace(each.pattern.begin(), each.pattern.end(), std::regex::nosubs);
        });
    };
    if (const std::unique_ptr<platform::Thread> thread = platform::Thread::Start(compile, &work))
        thread->Join();
    else
        compile(&work);
    if (!work.compiled)
        ZRRethrow(std::move(work.failure));
    return std::move(*work.compiled);
}

bool MatchBuiltIn(std::string_view pattern, std::string_view text)
{
    // Compiling costs far more than matching, and there are only a few patterns.
    static CZRThreadSync sync;
    static std::map<std::string, std::regex, std::less<>> compiled;

    CZRThreadLock lock(sync);
    auto entry = compiled.find(pattern);
    if (entry == compiled.end())
        entry = compiled.emplace(pattern, Compile(pattern)).first;
    return std::regex_match(text.begin(), text.end(), entry->second);
}

} // namespace

CZRBoostWrapper::CZRBoostWrapper()
{
    const auto bind = [&] {
        Load("ZRBoost");
        m_match = GetFunction<MatchFunction>("RegexMatch");
    };
    if (ZRTry(kStdModule, bind))
        Free();
}

bool CZRBoostWrapper::RegexMatch(std::string_view pattern, std::string_view text)
{
    // Bound on first use, not under the loader lock.
    static const CZRBoostWrapper library;
    if (library.IsLoaded())
        return library.m_match(std::string(pattern).c_str(), std::string(text).c_str()) != 0;

    bool matches = false;
    if (text.size() <= kLongestText)
        ZRTry(kStdModule, [&] { matches = MatchBuiltIn(pattern, text); });
    return matches;
}

} // namespace zrcm
