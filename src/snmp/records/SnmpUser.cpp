#include "snmp/records/SnmpUser.h"

namespace zrcm::snmp {

Result CTarnSnmpUser::SetVersion(uint32_t version)
{
    if (version != kVersion1 && version != kVersion2c && version != kVersion3)
        return kBadParameter;
    m_version = version;
    return kOk;
}

const CCommunityUser* CCommunityUser::From(const CTarnSnmpUser& user)
{
    return user.IsConsistent() ? dynamic_cast<const CCommunityUser*>(&user) : nullptr;
}

} // namespace zrcm::snmp
