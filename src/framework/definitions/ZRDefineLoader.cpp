#include "framework/definitions/ZRDefineLoader.h"

#include "foundation/bytes/ZRByteArray.h"
#include "foundation/error/ZROperation.h"
#include "foundation/stream/ZRFileStream.h"
#include "foundation/stream/ZRStreamOpener.h"
#include "foundation/system/ZRLocalizeUtility.h"
#include "framework/definitions/ZRDefineContainerReader.h"
#include "framework/definitions/ZRDefineContainerWriter.h"
#include "script/ZRScriptCollection.h"
#include "script/compiler/ZRScriptCompiler.h"
#include "xml/ZRXmlDocument.h"

#include <algorithm>
#include <string>

namespace zrcm {
namespace {

constexpr std::string_view kDefaultContainerFile = "zrres200.dat";
constexpr std::string_view kLibraryListPlaceholder = "$(ZRCMAPI_LIBLIST)";
constexpr size_t kBytesPerSourceLine = 16;

ZRBytes ReadWhole(IZRStream& stream)
{
    CZRByteArray content;
    content.ReadStream(stream);
    return {content.Bytes().begin(), content.Bytes().end()};
}

void WriteWhole(IZRStream& stream, ZRBytesView bytes)
{
    CZRStreamOpener opener(stream, ZR_OPEN_WRITE);
    stream.Write(bytes);
    opener.Close();
}

// The root element; a document that has loaded always has one.
const CZRXmlElement& LoadRoot(CZRXmlDocument& document, std::string_view filePath)
{
    CZRFileStream file(filePath);
    document.Load(file);
    return *document.GetDocumentElement();
}

void writeLine(IZRStream& stream, std::string_view text)
{
    stream.WriteText(std::string(text) + "\r\n");
}

void writeByteLines(IZRStream& stream, ZRBytesView bytes)
{
    while (!bytes.empty()) {
        const ZRBytesView line = bytes.first(std::min(bytes.size(), kBytesPerSourceLine));
        bytes = bytes.subspan(line.size());
        writeLine(stream, CZRString("\t0x") + ZRHexText(line, false, ", 0x") + (bytes.empty() ? "" : ","));
    }
}

CZRString LibraryLine(std::string_view name)
{
    return CZRString("\t\"$(ZRCMAPI_INLIBDIR)\\") + name + "Lib.lib\" \\\r\n";
}

} // namespace

CZRDefineLoader::CZRDefineLoader() : m_scripts(std::make_unique<CZRScriptCollection>()) {}

CZRDefineLoader::~CZRDefineLoader() = default;

void CZRDefineLoader::Load(std::string_view filePath)
{
    ZROperation(kFrameworkModule, [&] {
        RequireNoContainer();
        m_containerPath = filePath.empty() ? kDefaultContainerFile : filePath;
        CZRFileStream file(m_containerPath);
        LoadBinaryData(ReadWhole(file));
    });
}

void CZRDefineLoader::LoadBinaryData(ZRBytesView container)
{
    ZROperation(kFrameworkModule, [&] {
        RequireNoContainer();
        m_container.emplace(container.begin(), container.end());
        ZRReadDefineContainer(*m_container, m_containerPath, m_documents, *m_scripts);
    });
}

void CZRDefineLoader::RequireNoContainer() const
{
    if (m_container)
        ZRRaise<EZRInvalidCallException>(kFrameworkModule);
}

void CZRDefineLoader::LoadFiles(const CZRLocalizeUtility& pathInfo, std::string_view fileName)
{
    ZROperation(kFrameworkModule, [&] {
        CZRXmlDocument list;
        for (const CZRXmlElement& entry : LoadRoot(list, pathInfo.FindFile(fileName)).ChildElements("File")) {
            const CZRString path = pathInfo.FindFile(entry.GetAttribute("name"));
            const CZRString& type = entry.GetAttribute("type");
            if (type.IsEmpty() || ZREqualsNoCase(type, "xml"))
                LoadXmlFile(path);
            else if (ZREqualsNoCase(type, "script"))
                CompileScriptFile(path);
        }
    });
}

void CZRDefineLoader::LoadXmlFile(std::string_view filePath)
{
    ZROperation(kFrameworkModule, [&] {
        CZRXmlDocument file;
        const CZRXmlElement& fileRoot = LoadRoot(file, filePath);
        CZRXmlDocument& document = *GetDocument(fileRoot.GetTagName(), true);
        if (CZRXmlElement* pRoot = document.GetDocumentElement())
            pRoot->CopyChildren(fileRoot, false);
        else
            document.AppendChild(document.ImportNode(&fileRoot));
    });
}

void CZRDefineLoader::CompileScriptFile(std::string_view filePath)
{
    ZROperation(kFrameworkModule, [&] {
        // The name goes into the images, which should not depend on where the source was.
        const size_t separator = filePath.find_last_of("\\/");
        const std::string_view name =
            separator == std::string_view::npos ? filePath : filePath.substr(separator + 1);
        CZRFileStream file(filePath);
        CZRScriptCompiler().Compile(name, file, *m_scripts);
    });
}

CZRXmlDocument* CZRDefineLoader::GetDocument(std::string_view name) const
{
    const auto filed = m_documents.find(name);
    return filed == m_documents.end() ? nullptr : filed->second.get();
}

CZRXmlDocument* CZRDefineLoader::GetDocument(std::string_view name, bool create)
{
    if (CZRXmlDocument* pFiled = GetDocument(name); pFiled || !create)
        return pFiled;
    return ZROperation(kFrameworkModule, [&] {
        return m_documents.emplace(name, std::make_unique<CZRXmlDocument>()).first->second.get();
    });
}

void CZRDefineLoader::Clear()
{
    m_documents.clear();
    m_scripts->RemoveAll();
    m_container.reset();
}

void CZRDefineLoader::SaveBinary(IZRStream& stream) const
{
    ZROperation(kFrameworkModule,
                [&] { WriteWhole(stream, ZRWriteDefineContainer(m_documents, *m_scripts)); });
}

std::vector<CZRString> CZRDefineLoader::GetModuleNameList() const
{
    return ZROperation(kFrameworkModule, [&] {
        std::vector<CZRString> names;
        const CZRXmlDocument* pMapping = GetDocument("ModuleMapping");
        if (!pMapping || !pMapping->GetDocumentElement())
            return names;
        for (const CZRXmlElement* pModule : pMapping->GetDocumentElement()->GetElementsByTagName("Module")) {
            if (const CZRString& name = pModule->GetAttribute("name"); !name.IsEmpty())
                names.push_back(name);
        }
        return names;
    });
}

void CZRDefineLoader::WriteDefineSource(IZRStream& output, IZRStream* pContainer)
{
    ZROperation(kFrameworkModule, [&] {
        if (!output.IsOpen())
            output.Open(ZR_OPEN_WRITE);
        writeLine(output, "#include <ZRStd.h>");
        writeLine(output, "");
        if (!pContainer)
            return;

        const ZRBytes container = ReadWhole(*pContainer);
        writeLine(output, "ZR_SIZE_T g_ZRCMDEFLen =" + std::to_string(container.size()) + ";");
        writeLine(output, "ZR_BYTE g_ZRCMDEF[] = {");
        writeByteLines(output, container);
        writeLine(output, "};");
    });
}

void CZRDefineLoader::WriteLibraryList(IZRStream& output, IZRStream& makeTemplate) const
{
    ZROperation(kFrameworkModule, [&] {
        const ZRBytes templateBytes = ReadWhole(makeTemplate);
        if (templateBytes.empty())
            return;

        CZRString libraries = LibraryLine("ZRCMApi");
        for (const CZRString& module : GetModuleNameList())
            libraries += LibraryLine(module);
        CZRString text(ZRAsText(templateBytes));
        text.Replace(kLibraryListPlaceholder, libraries);
        WriteWhole(output, text.Bytes());
    });
}

} // namespace zrcm
