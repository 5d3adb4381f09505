#include "foundation/text/ZRBoostWrapper.h"

#include "foundation/error/ZROperation.h"

#include <map>
#include <mutex>
#include <regex>
#include <string>

namespace zrcm {
namespace {

// std::regex recurses for each character, so a long text would overflow the stack. No address is this long.
constexpr size_t kLongestText = 64;

bool MatchBuiltIn(std::string_view pattern, std::string_view text)
{
    // Compiling costs far more than matching, and there are only a few patterns.
    static std::mutex mutex;
    static std::map<std::string, std::regex, std::less<>> compiled;

    const std::lock_guard lock(mutex);
    auto entry = compiled.find(pattern);
    if (entry == compiled.end())
        entry =
            compiled.emplace(pattern, std::regex(pattern.begin(), pattern.end(), std::regex::nosubs)).first;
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
