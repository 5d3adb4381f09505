/*
 * Picks one name for a printer from up to three that it may give, which are kept under
 * MIB.nameSource, and writes it to MIB.prtPrinterName. An identification clears the sources, asks,
 * and then has the name chosen; after an exchange the name is chosen again only if a source was
 * answered. No function here locks the target, so that is up to the caller.
 */
#include "api/device/ZRPrinterName.h"

#include "foundation/ZRTypes.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace zrcm {
namespace {

constexpr std::string_view kSources = "MIB.nameSource";
constexpr std::string_view kPrinterName = "MIB.prtPrinterName";
// In the order of preference.
constexpr std::string_view kNames[] = {"hrDeviceDescr", "prtGeneralPrinterName", "sysDescr"};

// A text in C's sense: what follows a zero byte is no part of the name. An agent may send a name as some
// other type, whose text then stands for it.
std::string ReadName(const CZRProperty& name)
{
    const std::string text = name.GetType() == ZRVariantType::Binary ? std::string(ZRAsText(name.GetBinary()))
                                                                     : std::string(name.ToString());
    // Without a zero byte, find returns npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

std::string SourcePath(std::string_view name)
{
    return std::string(kSources) + "." + std::string(name);
}

} // namespace

void ForgetPrinterNames(CZRProperty& root)
{
    if (CZRProperty* pSources = root.GetProperty(kSources))
        pSources->RemoveAllChildren();
}

bool NamePrinter(CZRProperty& root)
{
    const CZRProperty* pSources = root.GetProperty(kSources);
    std::optional<std::string> name;
    for (const std::string_view each : kNames) {
        const CZRProperty* pName = pSources ? pSources->FindChild(each) : nullptr;
        if (!pName || pName->GetType() == ZRVariantType::Empty)
            continue;
        // The first name that is not empty wins. If hrDeviceDescr is empty and sysDescr is "X",
        // the result is "X"; if all those given are empty, the result is an empty name, which
        // still counts as an answer.
        if (!name || name->empty())
            name = ReadName(*pName);
    }
    if (!name)
        return false;
    root.GetProperty(kPrinterName, true)->SetBinary(ZRAsBytes(*name));
    return true;
}

void ShowNameSources(ZRShownFields& shown)
{
    if (!shown.properties.contains(kPrinterName))
        return;
    for (const std::string_view name : kNames)
        shown.properties.insert(SourcePath(name));
}

void NamePrinterAfterExchange(CZRTarget& target)
{
    const CZRExchangeRecord& exchange = target.GetExchangeRecord();
    const bool askedForNames = std::ranges::any_of(
        kNames, [&](std::string_view name) { return exchange.IsAnswered(SourcePath(name)); });
    // The order matters: NamePrinter runs only when a source was answered, and a name that the
    // exchange itself wrote is kept. Otherwise the old name is emptied below, as the printer was
    // asked and gave none.
    if (!askedForNames || NamePrinter(target.GetProperties()) || exchange.IsWritten(kPrinterName))
        return;
    if (CZRProperty* pName = target.GetProperties().GetProperty(kPrinterName))
        pName->SetEmpty();
}

} // namespace zrcm
