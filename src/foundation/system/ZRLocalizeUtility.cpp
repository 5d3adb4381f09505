#include "foundation/system/ZRLocalizeUtility.h"

#include "foundation/system/ZRFileUtility.h"
#include "platform/SystemInfo.h"

#include <algorithm>

namespace zrcm {

CZRLocalizeUtility::CZRLocalizeUtility()
{
    AddLocale(GetSystemLocaleName());
}

void CZRLocalizeUtility::AddLocale(std::string_view name)
{
    m_localeNames.emplace_back(name);
}

void CZRLocalizeUtility::SetLocales(std::string_view names, bool append)
{
    if (!append)
        m_localeNames.clear();
    while (!names.empty()) {
        const std::string_view name = names.substr(0, names.find(','));
        if (!name.empty())
            AddLocale(name);
        names.remove_prefix(std::min(name.size() + 1, names.size()));
    }
}

CZRString CZRLocalizeUtility::GetLocales() const
{
    CZRString names;
    std::string_view separator;
    for (const CZRString& name : m_localeNames) {
        names += separator;
        names += name;
        separator = ",";
    }
    return names;
}

CZRString CZRLocalizeUtility::FindFile(std::string_view fileName) const
{
    const auto pathIn = [&](std::string_view folder) {
        return CZRFileUtility::CombinePath(CZRFileUtility::CombinePath(m_baseFolder, folder), fileName);
    };

    for (const std::string_view locale : m_localeNames) {
        const std::string_view language = locale.substr(0, locale.find('-'));
        for (const std::string_view folder : {locale, language.empty() ? locale : language}) {
            if (CZRString path = pathIn(folder); CZRFileUtility::Exists(path))
                return path;
        }
    }
    return pathIn(m_fallbackFolder);
}

CZRString CZRLocalizeUtility::GetLocaleName(uint32_t localeId)
{
    const auto [language, country] = platform::GetLocaleCodes(localeId);
    return language.empty() || country.empty() ? language : language + "-" + country;
}

CZRString CZRLocalizeUtility::GetSystemLocaleName()
{
    return GetLocaleName(platform::kSystemDefaultLocale);
}

} // namespace zrcm
