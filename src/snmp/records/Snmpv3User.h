#pragma once

#include "snmp/records/SnmpUser.h"

#include <array>
#include <optional>

namespace zrcm::snmp {

constexpr uint32_t kSecurityModelUsm = 3;

constexpr uint32_t kLevelNoAuthNoPriv = 1;
constexpr uint32_t kLevelAuthNoPriv = 2;
constexpr uint32_t kLevelAuthPriv = 3;

// The last arcs of the protocol identifiers of RFC 3414 and RFC 3826.
constexpr uint32_t kAuthNone = 1;
constexpr uint32_t kAuthHmacMd5 = 2;
constexpr uint32_t kAuthHmacSha = 3;
constexpr uint32_t kPrivNone = 1;
constexpr uint32_t kPrivDes = 2;
constexpr uint32_t kPrivDesLike = 3; // the callbacks' choice of cipher, with the vector of DES
constexpr uint32_t kPrivAes128 = 4;

constexpr size_t kMaxUserNameSize = 32;

// What a version 3 user has under any security model. Only the context name reaches the wire: the flags of a
// message follow the protocols of CSnmpv3UsmUser, and every request is reportable.
class CSnmpv3User : public CTarnSnmpUser
{
public:
    // Without a context name the stored one stays.
    void SetParameters(uint32_t securityModel, uint32_t securityLevel, bool reportable,
                       std::optional<ZRBytesView> contextName);

    uint32_t GetSecurityModel() const { return m_securityModel; }
    void SetSecurityModel(uint32_t model) { m_securityModel = model; }
    uint32_t GetSecurityLevel() const { return m_securityLevel; }
    void SetSecurityLevel(uint32_t level) { m_securityLevel = level; }
    bool GetReportable() const { return m_reportable; }
    void SetReportable(bool reportable) { m_reportable = reportable; }
    const CTarnOctetString& GetContextName() const { return m_contextName; }
    void SetContextName(ZRBytesView name) { m_contextName = CTarnOctetString(name); }

protected:
    CSnmpv3User() : CTarnSnmpUser(kVersion3) {}

private:
    uint32_t m_securityModel = kSecurityModelUsm;
    uint32_t m_securityLevel = kLevelAuthPriv;
    bool m_reportable = true;
    CTarnOctetString m_contextName;
};

enum class KeyKind : uint32_t { Auth = 1, Priv = 2 };

// A user of the user-based security model. A key is derived from its password when a message first needs it,
// and again for another engine; a key that was set directly is used as it is.
class CSnmpv3UsmUser final : public CSnmpv3User
{
public:
    // Null unless the record is a consistent one of this kind.
    static const CSnmpv3UsmUser* From(const CTarnSnmpUser& user);
    static CSnmpv3UsmUser* From(CTarnSnmpUser& user);

    std::unique_ptr<CTarnSnmpUser> Clone() const override { return std::make_unique<CSnmpv3UsmUser>(*this); }

    // A password that is empty text leaves the stored one. A name that is too long gives kBadParameter and
    // changes nothing.
    Result SetParameters(ZRBytesView userName, uint32_t authProtocol, ZRBytesView authPassword,
                         uint32_t privProtocol, ZRBytesView privPassword, uint32_t securityModel,
                         uint32_t securityLevel, bool reportable, std::optional<ZRBytesView> contextName);
    Result SetUserName(ZRBytesView userName);

    // These take passwords, and drop the key that went with the old one.
    void SetAuthKey(uint32_t authProtocol, ZRBytesView password);
    void SetPrivKey(uint32_t privProtocol, ZRBytesView password);
    Result SetPassword(KeyKind kind, ZRBytesView password);

    void SetLocalizedAuthKey(uint32_t authProtocol, ZRBytesView key);
    void SetLocalizedPrivKey(uint32_t privProtocol, ZRBytesView key);
    Result SetLocalizedKey(KeyKind kind, ZRBytesView key);

    const CTarnOctetString& GetUserName() const { return m_userName; }
    uint32_t GetAuthProtocol() const { return m_authProtocol; }
    uint32_t GetPrivProtocol() const { return m_privProtocol; }
    bool UsesAuth() const { return m_authProtocol != kAuthNone; }
    bool UsesPriv() const { return m_privProtocol != kPrivNone; }
    const CTarnOctetString& GetAuthPassword() const { return m_auth.password; }
    const CTarnOctetString& GetPrivPassword() const { return m_priv.password; }
    const CTarnOctetString& GetAuthKey() const { return m_auth.key; }
    const CTarnOctetString& GetPrivKey() const { return m_priv.key; }

    // Two numbers for the owner's use, which travel with every copy.
    const std::array<uint32_t, 2>& GetUserValues() const { return m_userValues; }
    void SetUserValues(const std::array<uint32_t, 2>& values) { m_userValues = values; }

    // The cache of derived keys, for the message builder.
    bool NeedsDerivedKey(KeyKind kind, ZRBytesView engineId) const;
    void SetDerivedKey(KeyKind kind, CTarnOctetString key, ZRBytesView engineId);

private:
    struct Derivation
    {
        CTarnOctetString engineId;
        uint32_t authProtocol = kAuthNone;
    };

    struct Secret
    {
        CTarnOctetString password;
        CTarnOctetString key;
        std::optional<Derivation> derivation; // nothing for a key that was set directly
    };

    Secret* FindSecret(KeyKind kind);

    CTarnOctetString m_userName;
    uint32_t m_authProtocol = kAuthNone;
    uint32_t m_privProtocol = kPrivNone;
    Secret m_auth;
    Secret m_priv;
    std::array<uint32_t, 2> m_userValues{};
};

} // namespace zrcm::snmp
