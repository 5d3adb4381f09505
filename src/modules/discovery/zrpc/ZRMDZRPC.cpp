#include "modules/discovery/zrpc/ZRMDZRPC.h"

#include "framework/controller/ZRModuleController.h"
#include "framework/definitions/ZRDefineAttribute.h"
#include "framework/module/ZRModuleParam.h"
#include "modules/discovery/zrpc/ZRPC.h"
#include "xml/ZRXmlDocument.h"

#include <iterator>
#include <utility>

namespace zrcm {
namespace {

// "M" is the same version as "L".
constexpr std::pair<uint8_t, int32_t> kBuiltInVersions[] = {
    {0, 0},   {'A', 0}, {'B', 0}, {'C', 0}, {'D', 0}, {'E', 0}, {'1', 1}, {'2', 2},
    {'3', 3}, {'4', 4}, {'5', 5}, {'6', 6}, {'7', 7}, {'8', 8}, {'F', 1}, {'G', 2},
    {'H', 3}, {'I', 4}, {'J', 5}, {'K', 6}, {'L', 7}, {'M', 7}, {'N', 8},
};

} // namespace

int32_t CZRMDZRPC::CompareVersion(int32_t first, int32_t second)
{
    if (first == second)
        return 0;
    if (first == kUnknownVersion || second == kUnknownVersion)
        return first == kUnknownVersion ? 1 : -1;
    return first > second ? 1 : -1;
}

int32_t CZRMDZRPC::GetVersionNumber(const CZRString& text) const
{
    if (text.GetByteLength() <= 1)
        return LookupVersionNumber(static_cast<uint8_t>(text.GetAt(0)));
    const std::optional<uint8_t> versionByte = text.HexToByte();
    return versionByte ? LookupVersionNumber(*versionByte) : kUnknownVersion;
}

int32_t CZRMDZRPC::LookupVersionNumber(uint8_t versionByte) const
{
    const auto found = m_versions.find(versionByte);
    return found == m_versions.end() ? kUnknownVersion : found->second;
}

const CZRPCPacketList* CZRMDZRPC::FindPacketList(std::string_view name) const
{
    const auto found = m_packetLists.find(name);
    return found == m_packetLists.end() ? nullptr : &found->second;
}

const CZRPCPacketFormat* CZRMDZRPC::FindPacketFormat(std::string_view key) const
{
    const auto found = m_packetFormats.find(key);
    return found == m_packetFormats.end() ? nullptr : &found->second;
}

std::string_view CZRMDZRPC::GetKeyPropertyPath(std::string_view name) const
{
    const auto found = m_keyProperties.find(name);
    return found == m_keyProperties.end() ? std::string_view() : found->second.View();
}

int32_t CZRMDZRPC::getPacketCount(std::string_view packetListName) const
{
    const CZRPCPacketList* pList = FindPacketList(packetListName);
    return pList ? static_cast<int32_t>(pList->GetCount()) : 0;
}

void CZRMDZRPC::onInitialize(CZRModuleParamCollection& params)
{
    ZROperation(kZRPCModule, [&] {
        clearDefinitions();
        const CZRXmlDocument* pDocument = params.GetController()->GetDefineNode("ZRPC");
        const CZRThreadLock lock(params.GetController()->GetDocumentsLock());
        if (!pDocument || !pDocument->GetDocumentElement())
            return;

        for (const CZRXmlElement& element : pDocument->GetDocumentElement()->ChildElements()) {
            if (element.GetTagName() == "PacketList")
                addPacketList(element);
            else if (element.GetTagName() == "PacketFormat")
                addPacketFormat(element);
            else if (element.GetTagName() == "VersionMap")
                addVersionMap(element);
            else if (element.GetTagName() == "KeyProperty")
                addKeyProperty(element);
        }
    });
}

void CZRMDZRPC::onTerminate(CZRModuleParamCollection& /*params*/)
{
    m_packetLists.clear();
    m_packetFormats.clear();
}

std::unique_ptr<IZRModInstanceIF> CZRMDZRPC::onNew()
{
    return std::make_unique<CZRPC>(*this);
}

void CZRMDZRPC::clearDefinitions()
{
    m_versions = {std::begin(kBuiltInVersions), std::end(kBuiltInVersions)};
}

void CZRMDZRPC::addPacketList(const CZRXmlElement& element)
{
    const CZRString& name = ZRRequireAttribute(kZRPCModule, element, "name");
    if (m_packetLists.contains(name))
        ZRRejectAttribute(kZRPCModule, element, "name");
    CZRPCPacketList& list = m_packetLists[name];
    list.SetName(name);
    list.Load(element);
}

void CZRMDZRPC::addPacketFormat(const CZRXmlElement& element)
{
    CZRPCPacketFormat format;
    format.Load(*this, element);
    const CZRString key = format.GetKey();
    if (!m_packetFormats.try_emplace(key, std::move(format)).second)
        ZRRejectAttribute(kZRPCModule, element, "function");
}

void CZRMDZRPC::addVersionMap(const CZRXmlElement& element)
{
    // Definition files spell it so.
    constexpr std::string_view kNumberAttribute = "varsionNumber";

    const CZRString& character = element.GetAttribute("char");
    const std::optional<uint8_t> versionByte =
        character.IsEmpty() ? element.GetAttribute("hex").HexToByte() : character.Bytes().front();
    if (versionByte && element.GetAttributeNode(kNumberAttribute))
        m_versions[*versionByte] = element.GetAttributeInt(kNumberAttribute);
}

void CZRMDZRPC::addKeyProperty(const CZRXmlElement& element)
{
    const CZRString& name = element.GetAttribute("name");
    const CZRString& path = element.GetAttribute("propertyPath");
    if (!name.IsEmpty() && !path.IsEmpty())
        m_keyProperties[name] = path;
}

} // namespace zrcm
