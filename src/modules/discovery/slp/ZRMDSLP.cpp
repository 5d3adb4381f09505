#include "modules/discovery/slp/ZRMDSLP.h"

#include "foundation/system/ZRRandom.h"
#include "framework/controller/ZRModuleController.h"
#include "framework/definitions/ZRDefineAttribute.h"
#include "framework/module/ZRModuleParam.h"
#include "modules/discovery/slp/ZRSLP.h"
#include "xml/ZRXmlDocument.h"

#include <algorithm>

namespace zrcm {
namespace {

// No datagram is longer, and so every text in one has a length of 16 bits.
constexpr int32_t kMaxPacketSize = 0xFFFF;
constexpr int32_t kFirstXIDModulus = 0xFFFF;

// Makes room for the element's definition under its name, which has to be a new one.
template <class Map>
auto& AddUnique(Map& definitions, const CZRXmlElement& element)
{
    const auto [entry, isNew] = definitions.try_emplace(ZRRequireAttribute(kSLPModule, element, "name"));
    if (!isNew)
        ZRRejectAttribute(kSLPModule, element, "name");
    return *entry;
}

} // namespace

const CZRSLPPacketList* CZRMDSLP::FindPacketList(std::string_view name) const
{
    const auto found = m_packetLists.find(name);
    return found == m_packetLists.end() ? nullptr : &found->second;
}

const CZRSLPAttrRqst* CZRMDSLP::FindAttrRqst(std::string_view name) const
{
    const auto found = m_requests.find(name);
    return found == m_requests.end() ? nullptr : &found->second;
}

int32_t CZRMDSLP::getPacketCount(std::string_view packetListName) const
{
    const CZRSLPPacketList* pList = FindPacketList(packetListName);
    return pList ? static_cast<int32_t>(pList->GetCount()) : 0;
}

void CZRMDSLP::onInitialize(CZRModuleParamCollection& params)
{
    ZROperation(kSLPModule, [&] {
        m_xid = static_cast<uint16_t>(CZRRandom::GetRandom() % kFirstXIDModulus);
        const CZRXmlDocument* pDocument = params.GetController()->GetDefineNode("SLP");
        const CZRThreadLock lock(params.GetController()->GetDocumentsLock());
        if (pDocument && pDocument->GetDocumentElement())
            load(*pDocument->GetDocumentElement());
    });
}

void CZRMDSLP::onTerminate(CZRModuleParamCollection& /*params*/)
{
    m_packetLists.clear();
    m_requests.clear();
}

std::unique_ptr<IZRModInstanceIF> CZRMDSLP::onNew()
{
    return std::make_unique<CZRSLP>(*this);
}

void CZRMDSLP::load(const CZRXmlElement& root)
{
    const int32_t packetSize = root.GetAttributeInt("PacketSize", kDefaultPacketSize);
    m_packetSize = packetSize < 1 ? kDefaultPacketSize : std::min(packetSize, kMaxPacketSize);

    for (const CZRXmlElement& element : root.ChildElements()) {
        if (element.GetTagName() == "PacketList")
            addPacketList(element);
        else if (element.GetTagName() == "AttrRqst")
            addAttrRqst(element);
        else if (element.GetTagName() == "AttrRply")
            m_reply.Load(element);
    }
}

void CZRMDSLP::addPacketList(const CZRXmlElement& element)
{
    auto& [name, list] = AddUnique(m_packetLists, element);
    list.SetName(name);
    list.Load(element);
}

void CZRMDSLP::addAttrRqst(const CZRXmlElement& element)
{
    AddUnique(m_requests, element).second.Load(element);
}

} // namespace zrcm
