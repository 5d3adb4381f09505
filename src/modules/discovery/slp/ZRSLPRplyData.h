#pragma once

#include "foundation/text/ZRString.h"

#include <map>
#include <vector>

namespace zrcm {

class CZRModuleInstance;
class CZRSLP;
class CZRTarget;

// Receives the attribute reply to an instance's last request, and stores the attributes that are defined.
class CZRSLPRplyData
{
public:
    // Raises `EZRTimeoutException` when no reply is accepted. Without a socket child it returns false at
    // once.
    bool Recv(CZRModuleInstance& instance, CZRSLP& slp);

    // Whether the text is free of what RFC 2608, section 5, bars from a tag, from a value, and from both.
    static bool checkTag(std::string_view text);
    static bool checkValue(std::string_view text) { return checkReserved(text); }
    static bool checkReserved(std::string_view text);

private:
    void recvLoop(CZRModuleInstance& instance, CZRSLP& slp);
    // Never raises for what a datagram holds: anything malformed is just not the reply.
    bool checkReply(CZRSLP& slp, CZRTarget* pTarget);
    bool parseAttrList(std::string_view text);
    void storeAttrs(const CZRSLP& slp, CZRTarget* pTarget) const;

    // The values of each tag, at least one, and still escaped.
    std::map<CZRString, std::vector<CZRString>> m_attrs;
};

} // namespace zrcm
