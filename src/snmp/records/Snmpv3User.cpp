#include "snmp/records/Snmpv3User.h"

namespace zrcm::snmp {
namespace {

bool IsEmptyText(ZRBytesView bytes)
{
    return bytes.empty() || bytes.front() == 0;
}

} // namespace

void CSnmpv3User::SetParameters(uint32_t securityModel, uint32_t securityLevel, bool reportable,
                                std::optional<ZRBytesView> contextName)
{
    m_securityModel = securityModel;
    m_securityLevel = securityLevel;
    m_reportable = reportable;
    if (contextName)
        SetContextName(*contextName);
}

const CSnmpv3UsmUser* CSnmpv3UsmUser::From(const CTarnSnmpUser& user)
{
    return user.IsConsistent() ? dynamic_cast<const CSnmpv3UsmUser*>(&user) : nullptr;
}

CSnmpv3UsmUser* CSnmpv3UsmUser::From(CTarnSnmpUser& user)
{
    return user.IsConsistent() ? dynamic_cast<CSnmpv3UsmUser*>(&user) : nullptr;
}

Result CSnmpv3UsmUser::SetParameters(ZRBytesView userName, uint32_t authProtocol, ZRBytesView authPassword,
                                     uint32_t privProtocol, ZRBytesView privPassword, uint32_t securityModel,
                                     uint32_t securityLevel, bool reportable,
                                     std::optional<ZRBytesView> contextName)
{
    if (const Result result = SetUserName(userName); result != kOk)
        return result;
    m_authProtocol = authProtocol;
    m_privProtocol = privProtocol;
    if (!IsEmptyText(authPassword))
        SetPassword(KeyKind::Auth, authPassword);
    if (!IsEmptyText(privPassword))
        SetPassword(KeyKind::Priv, privPassword);
    CSnmpv3User::SetParameters(securityModel, securityLevel, reportable, contextName);
    return kOk;
}

Result CSnmpv3UsmUser::SetUserName(ZRBytesView userName)
{
    return userName.size() > kMaxUserNameSize ? kBadParameter : m_userName.Assign(userName);
}

void CSnmpv3UsmUser::SetAuthKey(uint32_t authProtocol, ZRBytesView password)
{
    m_authProtocol = authProtocol;
    SetPassword(KeyKind::Auth, password);
}

void CSnmpv3UsmUser::SetPrivKey(uint32_t privProtocol, ZRBytesView password)
{
    m_privProtocol = privProtocol;
    SetPassword(KeyKind::Priv, password);
}

Result CSnmpv3UsmUser::SetPassword(KeyKind kind, ZRBytesView password)
{
    Secret* pSecret = FindSecret(kind);
    if (!pSecret)
        return kBadParameter;
    pSecret->password = CTarnOctetString(password);
    pSecret->key.Clear();
    return kOk;
}

void CSnmpv3UsmUser::SetLocalizedAuthKey(uint32_t authProtocol, ZRBytesView key)
{
    m_authProtocol = authProtocol;
    SetLocalizedKey(KeyKind::Auth, key);
}

void CSnmpv3UsmUser::SetLocalizedPrivKey(uint32_t privProtocol, ZRBytesView key)
{
    m_privProtocol = privProtocol;
    SetLocalizedKey(KeyKind::Priv, key);
}

Result CSnmpv3UsmUser::SetLocalizedKey(KeyKind kind, ZRBytesView key)
{
    Secret* pSecret = FindSecret(kind);
    if (!pSecret)
        return kBadParameter;
    pSecret->key = CTarnOctetString(key);
    pSecret->derivation.reset();
    return kOk;
}

bool CSnmpv3UsmUser::NeedsDerivedKey(KeyKind kind, ZRBytesView engineId) const
{
    const Secret& secret = kind == KeyKind::Auth ? m_auth : m_priv;
    if (secret.password.IsEmpty())
        return false;
    if (secret.key.IsEmpty())
        return true;
    const std::optional<Derivation>& derivation = secret.derivation;
    return derivation &&
           (!derivation->engineId.Equals(engineId) || derivation->authProtocol != m_authProtocol);
}

void CSnmpv3UsmUser::SetDerivedKey(KeyKind kind, CTarnOctetString key, ZRBytesView engineId)
{
    Secret& secret = kind == KeyKind::Auth ? m_auth : m_priv;
    secret.derivation = Derivation{CTarnOctetString(engineId), m_authProtocol};
    secret.key = std::move(key);
}

CSnmpv3UsmUser::Secret* CSnmpv3UsmUser::FindSecret(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Auth: return &m_auth;
    case KeyKind::Priv: return &m_priv;
    }
    return nullptr;
}

} // namespace zrcm::snmp
