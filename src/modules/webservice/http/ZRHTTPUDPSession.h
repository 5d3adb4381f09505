#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zrcm {

// What ties a datagram to its exchange. A request has it in its URI, and a reply in "content-location".
struct ZRSessionQuery
{
    std::string ver;
    std::string sid;
    std::string cid;
    bool aborts = false; // "info" is 1: the sender ends the exchange
};

// The identity of one exchange. For as long as it lives, no other session of the process has its client id.
class CZRHTTPUDPSession
{
public:
    // Raises EZRInvalidParamException when this computer has no hardware address to make a client id of.
    explicit CZRHTTPUDPSession(std::string_view sid);
    ~CZRHTTPUDPSession();
    CZRHTTPUDPSession(const CZRHTTPUDPSession&) = delete;
    CZRHTTPUDPSession& operator=(const CZRHTTPUDPSession&) = delete;

    std::string MakeQuery(bool aborts) const;

    // Nothing unless the location has one query of name=value pairs. A value may be empty.
    static std::optional<ZRSessionQuery> checkSessionQuery(std::string_view location);

    // Whether a reply belongs to this exchange. The first that does may extend the session id after a colon,
    // and the extended id holds from then on.
    bool Accept(const ZRSessionQuery& reply);

private:
    bool isSessionMatched(const ZRSessionQuery& reply) const;
    bool isFirstReplyMatched(const ZRSessionQuery& reply) const;

    std::string m_sid;
    std::string m_cid;
    uint32_t m_number = 0;
    bool m_established = false;
};

} // namespace zrcm
