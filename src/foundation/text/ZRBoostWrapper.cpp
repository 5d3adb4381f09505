#include "foundation/text/ZRBoostWrapper.h"

#include "foundation/error/ZROperation.h"
#include "foundation/text/ZRPattern.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace zrcm {
namespace {

// The memory of a match grows with the text. No address is this long.
constexpr size_t kLongestText = 64;

bool MatchBuiltIn(std::string_view pattern, std::string_view text)
{
    // There are only a few patterns, and each is compiled once.
    static std::mutex mutex;
    static std::map<std::string, std::optional<CZRPattern>, std::less<>> compiled;

    const std::lock_guard lock(mutex);
    auto entry = compiled.find(pattern);
    if (entry == compiled.end())
        entry = compiled.emplace(pattern, CZRPattern::Compile(pattern)).first;
    return entry->second && entry->second->Matches(text);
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
