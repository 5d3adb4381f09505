#pragma once

#include "foundation/container/ZRObjectList.h"
#include "foundation/text/ZRString.h"
#include "foundation/thread/ZRLock.h"

#include <string_view>
#include <vector>

namespace zrcm {

// A network that discovery addresses, as the texts that the caller gave.
class CZRSubnetInfo
{
public:
    CZRSubnetInfo() = default;
    CZRSubnetInfo(std::string_view address, std::string_view mask) : m_address(address), m_mask(mask) {}

    const CZRString& GetAddress() const { return m_address; }
    void SetAddress(std::string_view address) { m_address = address; }
    const CZRString& GetMask() const { return m_mask; }
    void SetMask(std::string_view mask) { m_mask = mask; }

    // The network's directed broadcast address as numeric text.
    CZRString GetBroadcastAddress() const;

private:
    CZRString m_address;
    CZRString m_mask;
};

using CZRSubnetInfoIterator = TZRObjectListIterator<CZRSubnetInfo>;
using CZRSubnetInfoConstIterator = TZRObjectListConstIterator<CZRSubnetInfo>;

// The networks of discovery, which the caller may rewrite while probe threads read them. `Replace` and
// `GetSnapshot` take the list's lock, a leaf; a user of the other operations has to hold it.
class CZRSubnetInfoList final : public TZRObjectList<CZRSubnetInfo>, public CZRLockableObject
{
public:
    CZRSubnetInfoList() = default;
    CZRSubnetInfoList(const CZRSubnetInfoList&) = delete;
    CZRSubnetInfoList& operator=(const CZRSubnetInfoList& source);
    ~CZRSubnetInfoList() override { RemoveAll(); }

    void Replace(const std::vector<CZRSubnetInfo>& subnets);
    std::vector<CZRSubnetInfo> GetSnapshot() const;

private:
    CZRSubnetInfo* CreateItem() override { return new CZRSubnetInfo; }
    void DeleteItem(CZRSubnetInfo* pItem) override { delete pItem; }
};

} // namespace zrcm
