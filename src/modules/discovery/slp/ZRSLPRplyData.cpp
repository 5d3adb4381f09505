#include "modules/discovery/slp/ZRSLPRplyData.h"

#include "foundation/bytes/ZRByteReader.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleInstance.h"
#include "modules/discovery/slp/ZRSLP.h"
#include "modules/discovery/slp/ZRSLPAttr.h"

#include <algorithm>
#include <optional>

namespace zrcm {
namespace {

constexpr std::string_view kReservedCharacters = "(),\\!<=>~\x7F";
constexpr std::string_view kBadTagCharacters = "*\r\n\t_";

// The one language that is understood, whichever was asked for.
constexpr std::string_view kLanguage = "en";

bool IsWholeReply(const CZRSLPPacket& reply)
{
    return reply.HasHeader() && reply.GetVersion() == CZRSLPPacket::kVersion &&
           reply.GetFunctionID() == CZRSLPPacket::kAttrRply && reply.GetLength() == reply.GetSize() &&
           reply.GetBodyLength() >= 0 && !reply.IsOverflow() && reply.IsValidHeader() &&
           reply.GetNextExtOffset() <= static_cast<uint32_t>(reply.GetLength());
}

bool IsAnswerTo(const CZRSLPPacket& request, const CZRSLPPacket& reply)
{
    return request.GetSize() >= CZRSLPPacket::kFixedHeaderSize && reply.GetXID() == request.GetXID() &&
           reply.GetLanguageTagLength() == kLanguage.size() &&
           ZREqualsNoCase(reply.GetLanguageTag(), kLanguage);
}

// Nothing for an error, for authenticated attributes, and for lengths that do not add up.
std::optional<std::string_view> ReadAttrList(ZRBytesView body)
{
    CZRByteReader reader(body);
    const uint16_t errorCode = reader.ReadU16();
    const std::string_view list = reader.TakeText(reader.ReadU16());
    // Some agents leave the count out.
    const uint8_t authenticationBlocks = reader.AtEnd() ? 0 : reader.ReadU8();
    if (!reader.IsOk() || !reader.AtEnd() || errorCode != 0 || authenticationBlocks != 0)
        return std::nullopt;
    return list.substr(0, list.find('\0'));
}

std::vector<CZRString> SplitValues(std::string_view text)
{
    std::vector<CZRString> values;
    for (size_t comma = 0; comma != std::string_view::npos; text.remove_prefix(comma + 1)) {
        comma = text.find(',');
        values.emplace_back(text.substr(0, comma));
    }
    return values;
}

} // namespace

bool CZRSLPRplyData::Recv(CZRModuleInstance& instance, CZRSLP& slp)
{
    if (!instance.GetFirstChild())
        return false;
    ZRRetryOnTimeout(kSLPModule, slp.GetRetry(), [&] { recvLoop(instance, slp); });
    return true;
}

bool CZRSLPRplyData::checkTag(std::string_view text)
{
    return checkReserved(text) && text.find_first_of(kBadTagCharacters) == std::string_view::npos;
}

bool CZRSLPRplyData::checkReserved(std::string_view text)
{
    const auto isControl = [](uint8_t byte) { return byte != 0 && byte < ' '; };
    return text.find_first_of(kReservedCharacters) == std::string_view::npos &&
           std::ranges::none_of(ZRAsBytes(text), isControl);
}

void CZRSLPRplyData::recvLoop(CZRModuleInstance& instance, CZRSLP& slp)
{
    ZRAwaitReply(kSLPModule, *instance.PrepareFirstChild(), slp.GetRecvPacket(), slp.GetTimeout(), [&] {
        const bool accepted = checkReply(slp, instance.GetParams().GetTarget());
        return ZRReplyVerdict{accepted ? ZRCM_PACKET_STATUS::Accepted : ZRCM_PACKET_STATUS::Unrelated,
                              accepted};
    });
}

bool CZRSLPRplyData::checkReply(CZRSLP& slp, CZRTarget* pTarget)
{
    const CZRSLPPacket& reply = slp.GetRecvPacket();
    if (!IsWholeReply(reply) || !IsAnswerTo(slp.GetSendPacket(), reply))
        return false;
    const std::optional<std::string_view> list = ReadAttrList(reply.GetBody());
    if (!list || !parseAttrList(*list))
        return false;
    storeAttrs(slp, pTarget);
    return true;
}

// "(tag=value,value),(tag=value)". A keyword before an attribute is skipped; one at the end fails the list.
bool CZRSLPRplyData::parseAttrList(std::string_view text)
{
    m_attrs.clear();
    CZRByteReader reader(ZRAsBytes(text));
    do {
        reader.TakeUntil('(');
        const std::string_view tag = ZRAsText(reader.TakeUntil('='));
        const std::vector<CZRString> values = SplitValues(ZRAsText(reader.TakeUntil(')')));
        if (!reader.IsOk() || !checkTag(tag) || values.back().IsEmpty())
            return false;
        std::vector<CZRString>& known = m_attrs[tag];
        known.insert(known.end(), values.begin(), values.end());
        reader.TakeUntil(',');
    } while (reader.IsOk());
    return true;
}

void CZRSLPRplyData::storeAttrs(const CZRSLP& slp, CZRTarget* pTarget) const
{
    const CZRTargetLock target(pTarget);
    for (const auto& [tag, values] : m_attrs) {
        const CZRSLPAttr* pAttr = slp.FindAttr(tag);
        if (CZRProperty* pProperty = pAttr ? target.GetProperty(pAttr->GetPropertyPath(), true) : nullptr)
            pAttr->Store(values.front(), *pProperty);
    }
}

} // namespace zrcm
