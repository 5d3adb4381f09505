#include "modules/snmp/definitions/ZRSNMPDefinitions.h"

#include "modules/snmp/ZRSNMPErrors.h"
#include "xml/ZRXmlDocument.h"

namespace zrcm {
namespace {

template <class Map>
void Add(Map& definitions, const CZRXmlElement& element)
{
    const auto [position, added] =
        definitions.try_emplace(ZRRequireSNMPAttribute(kSnmpModule, element, "name"));
    if (!added)
        ZRRaiseSNMPDefinitionError(kSnmpModule, element, "name");
    position->second.Analyzes(element);
}

template <class Map>
const typename Map::mapped_type* Find(const Map& definitions, std::string_view name)
{
    const auto position = definitions.find(name);
    return position == definitions.end() ? nullptr : &position->second;
}

} // namespace

CZRSNMPDefinitions::CZRSNMPDefinitions(const CZRXmlDocument& document)
{
    const CZRXmlElement* pRoot = document.GetDocumentElement();
    if (!pRoot)
        return;
    for (const CZRXmlElement& element : pRoot->ChildElements()) {
        if (element.GetTagName() == "PacketList")
            Add(m_packetLists, element);
        else if (element.GetTagName() == "OID")
            Add(m_oids, element);
    }

    for (auto& [name, oid] : m_oids)
        oid.MakeFullOID(*this);
    for (auto& [name, oid] : m_oids)
        oid.MakeOIDStringPrefix(*this);
}

const CZRSNMPPacketList* CZRSNMPDefinitions::FindPacketList(std::string_view name) const
{
    return Find(m_packetLists, name);
}

const CZRSNMPOID* CZRSNMPDefinitions::FindOID(std::string_view name) const
{
    return Find(m_oids, name);
}

} // namespace zrcm
