// zrcm-pack: compiles a list of definition files into a container.

#include "foundation/error/ZROperation.h"
#include "foundation/stream/ZRFileStream.h"
#include "foundation/stream/ZRMemoryStream.h"
#include "foundation/system/ZRLocalizeUtility.h"
#include "framework/definitions/ZRDefineLoader.h"
#include "script/ZRScriptCompileException.h"

#include <cstdio>
#include <span>
#include <string>

namespace zrcm {
namespace {

constexpr ZR_CONST_STR kPackModule = "zrcm-pack";
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

constexpr ZR_CONST_STR kUsage = R"(usage: zrcm-pack LIST.xml OUT.bin [OUT.cpp]

Packs the XML files and scripts that LIST.xml names into the container OUT.bin, and writes the same bytes as
the array g_ZRCMDEF to OUT.cpp. As in the library, the names in the list are relative to the current folder.
)";

// Leaves no file behind that is only partly written.
void WriteFile(std::string_view path, ZRBytesView content)
{
    CZRFileStream file(path);
    file.Open(ZR_OPEN_WRITE);
    if (ZRFailure failure = ZRTry(kPackModule, [&] { file.Write(content); })) {
        file.Clear();
        ZRRethrow(std::move(failure));
    }
}

void Pack(ZR_CONST_STR listPath, ZR_CONST_STR containerPath, ZR_CONST_STR sourcePath)
{
    // The result must not depend on the locale of whoever builds it.
    CZRLocalizeUtility pathInfo;
    pathInfo.SetLocales("", false);
    CZRDefineLoader loader;
    loader.LoadFiles(pathInfo, listPath);

    CZRMemoryStream container;
    loader.SaveBinary(container);
    WriteFile(containerPath, container.GetBytes());
    if (sourcePath) {
        CZRMemoryStream source;
        CZRDefineLoader::WriteDefineSource(source, &container);
        WriteFile(sourcePath, source.GetBytes());
    }
}

// "file:line" where that is known, which editors can jump to.
CZRString PlaceOf(const ZRFailure& failure)
{
    if (const auto* pXml = ZRAs<EZRXmlException>(failure))
        return pXml->GetText() + ":" + std::to_string(pXml->GetDocumentLine());
    if (const auto* pScript = ZRAs<EZRScriptCompileException>(failure))
        return pScript->GetScriptName() + ":" + std::to_string(pScript->GetScriptLine());
    return kPackModule;
}

int Run(std::span<char*> arguments)
{
    if (arguments.size() != 3 && arguments.size() != 4) {
        std::fputs(kUsage, stderr);
        return kBadUsage;
    }
    const ZR_CONST_STR sourcePath = arguments.size() == 4 ? arguments[3] : nullptr;
    const ZRFailure failure = ZRTry(kPackModule, [&] { Pack(arguments[1], arguments[2], sourcePath); });
    if (!failure)
        return 0;
    std::fprintf(stderr, "%s: error: %s\n", PlaceOf(failure).GetBuffer(), failure->ToString().GetBuffer());
    return kFailed;
}

} // namespace
} // namespace zrcm

int main(int argc, char** argv)
{
    return zrcm::Run({argv, static_cast<size_t>(argc)});
}
