#include "modules/discovery/slp/ZRSLPAttrRqst.h"

#include "foundation/stream/ZRStream.h"
#include "framework/controller/ZRModuleController.h"
#include "framework/definitions/ZRDefineAttribute.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleInstance.h"
#include "modules/discovery/slp/ZRSLP.h"

namespace zrcm {
namespace {

constexpr std::string_view kScope = "DEFAULT";
constexpr std::string_view kMACFilter = "x-32473-p-nd:mac|";
// Each subnet is named both ways.
constexpr std::string_view kSubnetFilters[] = {"x-32473-p-nd:ipmask|", "x-32473-p-nd:ip:v4:mask|"};

// The lengths of the tags and of the security parameter index.
constexpr int32_t kTrailingLengthsSize = 2 * sizeof(uint16_t);

// Not even one subnet fits into a request.
constexpr uint32_t kPacketTooSmall = 1001;

CZRString Filter(std::string_view kind, std::string_view value)
{
    return CZRString("{") + kind + value + "}";
}

CZRString Join(std::string_view first, std::string_view second)
{
    return CZRString(first) + (first.empty() || second.empty() ? "" : ",") + second;
}

// Adds the subnet's tags as far as they fit, and returns whether all did.
bool AddSubnet(CZRString& tags, const CZRSubnetInfo& subnet, int32_t room)
{
    for (const std::string_view kind : kSubnetFilters) {
        const CZRString longer = Join(tags, Filter(kind, subnet.GetAddress() + "," + subnet.GetMask()));
        if (longer.GetByteLength() > room)
            return false;
        tags = longer;
    }
    return true;
}

// The instance keeps the request, for its XID.
void Send(CZRSLP& slp, const CZRSLPPacket& base, std::string_view tags, IZRStream& stream)
{
    CZRSLPPacket& packet = slp.GetSendPacket();
    packet = base;
    packet.AppendString(tags);
    packet.AppendString(""); // No security parameter index.
    packet.UpdateLength();
    stream.Write(packet.Bytes());
    stream.Flush();
}

} // namespace

void CZRSLPAttrRqst::Load(const CZRXmlElement& element)
{
    m_name = ZRRequireAttribute(kSLPModule, element, "name");
    m_serviceURL = ZRRequireAttribute(kSLPModule, element, "serviceURL");
    const CZRString& language = element.GetAttribute("language");
    m_language = language.IsEmpty() ? "en" : language;
    m_macPath = element.GetAttribute("macPath");
    m_serviceVersion = element.GetAttribute("serviceVersion").ToDouble(m_serviceVersion);
    for (const CZRXmlElement& tag : element.ChildElements())
        m_tags.push_back(tag.GetAttribute("name"));
}

void CZRSLPAttrRqst::Request(CZRModuleInstance& instance, CZRSLP& slp) const
{
    CZRModuleInstance* pSocket = instance.PrepareFirstChild();
    if (!pSocket)
        return;
    IZRStream& stream = ZROpenSendStream(*pSocket);
    const CZRModuleParamCollection& params = instance.GetParams();
    const CZRString tagList = makeTagList(params.GetTarget());
    const CZRSLPPacket base = makeBasePacket(slp);

    if (slp.IsUseSubnet())
        sendWithSubnets(slp, base, tagList, params.GetController()->GetSubnetInfoList().GetSnapshot(),
                        stream);
    else
        Send(slp, base, tagList, stream);
}

CZRString CZRSLPAttrRqst::makeTagList(CZRTarget* pTarget) const
{
    const CZRString macAddress = ZRReadProperty(pTarget, m_macPath).ToString();
    CZRString list = macAddress.IsEmpty() ? CZRString() : Filter(kMACFilter, macAddress);
    for (const CZRString& tag : m_tags)
        list = Join(list, tag);
    return list;
}

CZRSLPPacket CZRSLPAttrRqst::makeBasePacket(CZRSLP& slp) const
{
    CZRSLPPacket packet;
    packet.Allocate(slp.GetPacketSize());
    packet.InitHeader();
    packet.SetFunctionID(CZRSLPPacket::kAttrRqst);
    packet.SetFlags(CZRSLPPacket::kRequestMulticastFlag);
    packet.SetXID(slp.NextXID());
    packet.SetLanguageTag(GetLanguage());
    packet.AppendString(""); // No previous responders.
    packet.AppendString(GetServiceURL());
    packet.AppendString(kScope);
    return packet;
}

// A subnet of which only the first tag fits is named again, whole, in the next datagram.
void CZRSLPAttrRqst::sendWithSubnets(CZRSLP& slp, const CZRSLPPacket& base, std::string_view tagList,
                                     std::span<const CZRSubnetInfo> subnets, IZRStream& stream)
{
    const auto listSize = static_cast<int32_t>(tagList.empty() ? 0 : tagList.size() + 1);
    const int32_t room = slp.GetPacketSize() - base.GetSize() - kTrailingLengthsSize - listSize;
    while (!subnets.empty()) {
        CZRString subnetTags;
        size_t named = 0;
        while (named < subnets.size() && AddSubnet(subnetTags, subnets[named], room))
            ++named;
        if (named == 0)
            ZRRaise<EZRErrorResultException>(kSLPModule, "SLP", kPacketTooSmall);
        Send(slp, base, Join(subnetTags, tagList), stream);
        subnets = subnets.subspan(named);
    }
}

void CZRSLPPacketList::Load(const CZRXmlElement& element)
{
    for (const CZRXmlElement& entry : element.ChildElements("AttrRqst"))
        m_entries.push_back(ZRRequireAttribute(kSLPModule, entry, "name"));
}

void CZRSLPPacketList::Request(CZRModuleInstance& instance, CZRSLP& slp) const
{
    for (const CZRString& name : m_entries) {
        if (const CZRSLPAttrRqst* pRequest = slp.FindAttrRqst(name))
            pRequest->Request(instance, slp);
    }
}

} // namespace zrcm
