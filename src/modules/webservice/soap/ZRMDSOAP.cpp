#include "modules/webservice/soap/ZRMDSOAP.h"

#include "foundation/error/ZROperation.h"
#include "framework/controller/ZRModuleController.h"
#include "framework/definitions/ZRDefineAttribute.h"
#include "framework/module/ZRModuleParam.h"
#include "modules/webservice/soap/ZRSOAP.h"

namespace zrcm {
namespace {

// Empty without the document. Writing it out and reading it again gives the templates the same layout,
// whether they came from a container or from a text file.
CZRString GetFormattedDefinitions(CZRModuleController& controller)
{
    const CZRXmlDocument* pStored = controller.GetDefineNode("SOAPRPC");
    const CZRThreadLock lock(controller.GetDocumentsLock());
    if (!pStored || !pStored->GetDocumentElement())
        return {};

    CZRXmlDocument copy;
    copy.CopyFrom(*pStored);
    copy.SetFormatOutput(true);
    copy.SetWriteLineBreaks(true);
    copy.SetLineBreak("\r\n");
    return copy.SaveText();
}

} // namespace

void ZRRaiseSOAPError(const ZRLocation& where, int32_t code)
{
    ZRRaise<EZRErrorResultException>(where, "SOAP", static_cast<uint32_t>(code));
}

int32_t CZRMDSOAP::getPacketCount(std::string_view packetListName) const
{
    int32_t count = 0;
    if (const CZRXmlElement* pList = FindPacketList(packetListName)) {
        for ([[maybe_unused]] const CZRXmlElement& reference : pList->ChildElements("RPC"))
            ++count;
    }
    return count;
}

void CZRMDSOAP::onInitialize(CZRModuleParamCollection& params)
{
    ZROperation(kSOAPModule, [&] {
        const CZRString text = GetFormattedDefinitions(*params.GetController());
        if (text.IsEmpty())
            return;
        m_definitions.LoadText(text);
        Table rpcs = makeTable("RPC");
        m_packetLists = makeTable("PacketList");
        m_rpcs = std::move(rpcs);
    });
}

void CZRMDSOAP::onTerminate(CZRModuleParamCollection& /*params*/)
{
    m_packetLists.clear();
    m_rpcs.clear();
    m_definitions.Clear();
}

std::unique_ptr<IZRModInstanceIF> CZRMDSOAP::onNew()
{
    return std::make_unique<CZRSOAP>(*this);
}

CZRMDSOAP::Table CZRMDSOAP::makeTable(std::string_view tagName) const
{
    Table table;
    for (const CZRXmlElement& element : m_definitions.GetDocumentElement()->ChildElements(tagName)) {
        if (!table.emplace(element.GetAttribute("name"), &element).second)
            ZRRejectAttribute(kSOAPModule, element, "name");
    }
    return table;
}

const CZRXmlElement* CZRMDSOAP::find(const Table& table, std::string_view name)
{
    const auto entry = table.find(name);
    return entry == table.end() ? nullptr : entry->second;
}

} // namespace zrcm
