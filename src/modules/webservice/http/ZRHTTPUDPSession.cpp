#include "modules/webservice/http/ZRHTTPUDPSession.h"

#include "foundation/error/ZROperation.h"
#include "foundation/net/ZRSocketAddress.h"
#include "foundation/system/ZRRandom.h"
#include "modules/webservice/http/ZRMDHTTPUDP.h"
#include "modules/webservice/mime/ZRMIMEText.h"

#include <bitset>
#include <mutex>

namespace zrcm {
namespace {

constexpr std::string_view kVersion = "1.00";
constexpr uint32_t kSessionNumberCount = 32768;

std::mutex syncSessionNumbers;
std::bitset<kSessionNumberCount> listSessionNumbers;

} // namespace

CZRHTTPUDPSession::CZRHTTPUDPSession(std::string_view sid) : m_sid(sid)
{
    const CZRString localAddress = CZRSocketAddress::GetLocalMACAddress(false);
    if (localAddress.IsEmpty())
        ZRRaise<EZRInvalidParamException>(kHTTPUDPModule);

    // Each running exchange holds a thread, so the numbers cannot run out.
    const std::lock_guard lock(syncSessionNumbers);
    m_number = static_cast<uint32_t>(CZRRandom::GetRandom());
    while (listSessionNumbers.test(m_number))
        m_number = (m_number + 1) % kSessionNumberCount;
    m_cid = std::string(localAddress) + ":" + std::to_string(m_number);
    listSessionNumbers.set(m_number);
}

CZRHTTPUDPSession::~CZRHTTPUDPSession()
{
    const std::lock_guard lock(syncSessionNumbers);
    listSessionNumbers[m_number] = false;
}

std::string CZRHTTPUDPSession::MakeQuery(bool aborts) const
{
    return "ver=" + std::string(kVersion) + "&sid=" + m_sid + "&cid=" + m_cid +
           "&info=" + (aborts ? "1" : "0");
}

std::optional<ZRSessionQuery> CZRHTTPUDPSession::checkSessionQuery(std::string_view location)
{
    const ZRMIME_WORDS parts = CZRMIMEText::Split(location, '?');
    if (parts.size() != 2)
        return std::nullopt;

    ZRSessionQuery query;
    for (const std::string_view pair : CZRMIMEText::Split(parts[1], '&')) {
        ZRMIME_WORDS words = CZRMIMEText::Split(pair, '=');
        if (words.size() == 1 && pair.ends_with('='))
            words.emplace_back();
        if (words.size() != 2)
            return std::nullopt;

        const std::string_view name = CZRMIMEText::Trim(words[0]);
        const std::string_view value = CZRMIMEText::Trim(words[1]);
        if (ZREqualsNoCase(name, "ver"))
            query.ver = value;
        else if (ZREqualsNoCase(name, "sid"))
            query.sid = value;
        else if (ZREqualsNoCase(name, "cid"))
            query.cid = value;
        else if (ZREqualsNoCase(name, "info"))
            query.aborts = CZRString(value).ToInt(0) == 1;
    }
    return query;
}

bool CZRHTTPUDPSession::Accept(const ZRSessionQuery& reply)
{
    if (m_established)
        return isSessionMatched(reply);
    if (!isFirstReplyMatched(reply))
        return false;
    m_sid = reply.sid;
    m_cid = reply.cid;
    m_established = true;
    return true;
}

bool CZRHTTPUDPSession::isSessionMatched(const ZRSessionQuery& reply) const
{
    return reply.ver == kVersion && ZREqualsNoCase(reply.sid, m_sid) && ZREqualsNoCase(reply.cid, m_cid);
}

// Our own id may hold colons, so the reply's cannot be cut at its first.
bool CZRHTTPUDPSession::isFirstReplyMatched(const ZRSessionQuery& reply) const
{
    const std::string_view sid = reply.sid;
    return ZREqualsNoCase(reply.cid, m_cid) &&
           (ZREqualsNoCase(sid, m_sid) || ZREqualsNoCase(sid.substr(0, m_sid.size() + 1), m_sid + ":"));
}

} // namespace zrcm
