#pragma once

#include "foundation/text/ZRString.h"

#include <span>
#include <vector>

namespace zrcm {

class CZRModuleInstance;
class CZRSLP;
class CZRSLPPacket;
class CZRSubnetInfo;
class CZRTarget;
class CZRXmlElement;
class IZRStream;

// An "AttrRqst" element: an attribute request, and the tags that it asks for. Before those go tags in braces,
// which say who is to answer: the device with one hardware address, or the devices of some subnets.
class CZRSLPAttrRqst
{
public:
    void Load(const CZRXmlElement& element);

    const CZRString& GetName() const { return m_name; }
    const CZRString& GetLanguage() const { return m_language; }
    const CZRString& GetServiceURL() const { return m_serviceURL; }
    // It is not sent.
    double GetServiceVersion() const { return m_serviceVersion; }
    bool IsEmpty() const { return m_tags.empty(); }

    // Sends one datagram, or with "useSubnet" as many as it takes to name every subnet, all with one XID.
    void Request(CZRModuleInstance& instance, CZRSLP& slp) const;

private:
    CZRString makeTagList(CZRTarget* pTarget) const;
    // The request up to its tags.
    CZRSLPPacket makeBasePacket(CZRSLP& slp) const;
    static void sendWithSubnets(CZRSLP& slp, const CZRSLPPacket& base, std::string_view tagList,
                                std::span<const CZRSubnetInfo> subnets, IZRStream& stream);

    CZRString m_name;
    CZRString m_language;
    CZRString m_serviceURL;
    CZRString m_macPath;
    double m_serviceVersion = 1.0;
    std::vector<CZRString> m_tags;
};

// A "PacketList" element: the names of the requests that one call sends.
class CZRSLPPacketList
{
public:
    void Load(const CZRXmlElement& element);
    // Skips a name that has no definition.
    void Request(CZRModuleInstance& instance, CZRSLP& slp) const;

    const CZRString& GetName() const { return m_name; }
    void SetName(std::string_view name) { m_name = name; }
    uint32_t GetCount() const { return static_cast<uint32_t>(m_entries.size()); }

private:
    CZRString m_name;
    std::vector<CZRString> m_entries;
};

} // namespace zrcm
