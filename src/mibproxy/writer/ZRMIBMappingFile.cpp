#include "mibproxy/writer/ZRMIBMappingFile.h"

#include "foundation/error/ZROperation.h"
#include "foundation/stream/ZRFileStream.h"
#include "foundation/system/ZRFileUtility.h"
#include "xml/ZRXmlDocument.h"
#include "xml/ZRXmlElement.h"

namespace zrcm {
namespace {

constexpr std::string_view kFileName = "ZRCMMIBProxy.xml";
constexpr std::string_view kPaperSize = "PaperSize";
constexpr std::string_view kPaperType = "PaperType";

} // namespace

CZRMIBMappingFile CZRMIBMappingFile::Load()
{
    CZRMIBMappingFile file;
    ZRTry(kFrameworkModule, [&] {
        file = Parse(CZRFileUtility::CombinePath(CZRFileUtility::GetModuleDirectory(), kFileName));
    });
    return file;
}

CZRMIBMappingFile CZRMIBMappingFile::Parse(std::string_view path)
{
    CZRFileStream stream(path);
    CZRXmlDocument document;
    document.Load(stream);

    CZRMIBMappingFile file;
    for (const CZRXmlElement& data : document.GetDocumentElement()->ChildElements("Data")) {
        const CZRString& type = data.GetAttribute("type");
        const Entry entry{std::string(data.GetAttribute("propertyPath").View()),
                          data.GetAttributeBool("table"), type == "integer"};
        if (entry.path.empty() || (!entry.isInteger && type != "octetString"))
            continue;
        if (data.GetAttribute("name") == kPaperSize)
            file.m_paperSize = entry;
        else if (data.GetAttribute("name") == kPaperType)
            file.m_paperType = entry;
    }
    return file;
}

void CZRMIBMappingFile::Apply(CZRMIBTableWriter& writer, const std::vector<ZRMIBMediaCodes>& inputs) const
{
    const auto write = [&](const Entry& entry, std::string_view column, uint8_t ZRMIBMediaCodes::*pCode) {
        if (!entry.isTable)
            return;
        // A code is a number and has no octets.
        writer.WriteTable(entry.path, inputs, [&](const ZRMIBMediaCodes& codes) {
            return ZRMIBRow{{column, entry.isInteger ? ZRMIBInteger(codes.*pCode) : ZRMIBOctets("")}};
        });
    };
    write(m_paperSize, kPaperSize, &ZRMIBMediaCodes::size);
    write(m_paperType, kPaperType, &ZRMIBMediaCodes::type);
}

} // namespace zrcm
