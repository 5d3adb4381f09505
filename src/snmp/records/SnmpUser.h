#pragma once

#include "snmp/records/TarnOctetString.h"

#include <memory>

namespace zrcm::snmp {

// The version field of a message.
constexpr uint32_t kVersion1 = 0;
constexpr uint32_t kVersion2c = 1;
constexpr uint32_t kVersion3 = 3;

// On whose behalf a request is sent. The version chooses the form of its messages.
class CTarnSnmpUser
{
public:
    virtual ~CTarnSnmpUser() = default;
    virtual std::unique_ptr<CTarnSnmpUser> Clone() const = 0;

    uint32_t GetVersion() const { return m_version; }
    // kBadParameter for a number that is no SNMP version.
    Result SetVersion(uint32_t version);

    // False once SetVersion has named a version that is not that of the record's class. No operation accepts
    // such a record.
    bool IsConsistent() const { return m_version == m_classVersion; }

protected:
    explicit CTarnSnmpUser(uint32_t version) : m_version(version), m_classVersion(version) {}
    CTarnSnmpUser(const CTarnSnmpUser&) = default;
    // Assignment copies the credentials and leaves the version alone.
    CTarnSnmpUser& operator=(const CTarnSnmpUser&) { return *this; }

private:
    uint32_t m_version;
    uint32_t m_classVersion;
};

// A user of version 1 or 2c, whose only credential is a community.
class CCommunityUser : public CTarnSnmpUser
{
public:
    // Null unless the record is a consistent one of this kind.
    static const CCommunityUser* From(const CTarnSnmpUser& user);

    const CTarnOctetString& GetCommunity() const { return m_community; }
    void SetCommunity(ZRBytesView community) { m_community = CTarnOctetString(community); }
    void SetCommunity(std::string_view community) { m_community = community; }

protected:
    using CTarnSnmpUser::CTarnSnmpUser;

private:
    CTarnOctetString m_community;
};

class CSnmpv1User final : public CCommunityUser
{
public:
    CSnmpv1User() : CCommunityUser(kVersion1) {}
    std::unique_ptr<CTarnSnmpUser> Clone() const override { return std::make_unique<CSnmpv1User>(*this); }
};

class CSnmpv2User final : public CCommunityUser
{
public:
    CSnmpv2User() : CCommunityUser(kVersion2c) {}
    std::unique_ptr<CTarnSnmpUser> Clone() const override { return std::make_unique<CSnmpv2User>(*this); }
};

} // namespace zrcm::snmp
