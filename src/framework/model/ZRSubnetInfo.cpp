#include "framework/model/ZRSubnetInfo.h"

#include "foundation/net/ZRSocketAddress.h"

namespace zrcm {

CZRString CZRSubnetInfo::GetBroadcastAddress() const
{
    CZRSocketAddress address(ZRSocketProtocol::Udp, m_address, 0);
    address.MakeBroadcastAddress(m_mask.View());
    return address.GetHost();
}

CZRSubnetInfoList& CZRSubnetInfoList::operator=(const CZRSubnetInfoList& source)
{
    if (this != &source)
        Replace(source.GetSnapshot());
    return *this;
}

void CZRSubnetInfoList::Replace(const std::vector<CZRSubnetInfo>& subnets)
{
    CZRThreadLock lock(*this);
    RemoveAll();
    for (const CZRSubnetInfo& subnet : subnets)
        *AddNew() = subnet;
}

std::vector<CZRSubnetInfo> CZRSubnetInfoList::GetSnapshot() const
{
    CZRThreadLock lock(*this);
    std::vector<CZRSubnetInfo> subnets;
    for (const CZRSubnetInfo* pSubnet : *this)
        subnets.push_back(*pSubnet);
    return subnets;
}

} // namespace zrcm
