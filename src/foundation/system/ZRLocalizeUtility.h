#pragma once

#include "foundation/text/ZRString.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace zrcm {

// Finds the localized variant of a file among the sub-folders of a base folder.
class CZRLocalizeUtility
{
public:
    // Starts with the system's locale as the only one.
    CZRLocalizeUtility();

    void Assign(const CZRLocalizeUtility& other) { *this = other; }

    void SetBaseFolder(std::string_view folder) { m_baseFolder = CZRString(folder); }
    const CZRString& GetBaseFolder() const { return m_baseFolder; }
    void SetFallbackFolder(std::string_view folder) { m_fallbackFolder = CZRString(folder); }
    const CZRString& GetFallbackFolder() const { return m_fallbackFolder; }

    void AddLocale(std::string_view name);
    // Takes and gives names separated by commas, in search order. Empty items are not taken.
    void SetLocales(std::string_view names, bool append);
    CZRString GetLocales() const;

    // For each locale, such as ja-JP, tries base\ja-JP\name and then base\ja\name. When none exists
    // the answer is base\fallback\name, which need not exist either.
    CZRString FindFile(std::string_view fileName) const;

    // "ja-JP" for a Windows locale id; only "ja" without a country, and empty for an unknown id.
    static CZRString GetLocaleName(uint32_t localeId);
    static CZRString GetSystemLocaleName();

private:
    std::vector<CZRString> m_localeNames;
    CZRString m_baseFolder;
    CZRString m_fallbackFolder;
};

} // namespace zrcm
