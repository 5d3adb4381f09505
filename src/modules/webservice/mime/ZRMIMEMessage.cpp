#include "modules/webservice/mime/ZRMIMEMessage.h"

#include "foundation/error/ZROperation.h"

namespace zrcm {
namespace {

constexpr std::string_view kVersionField = "mime-version";
constexpr std::string_view kVersion = "1.0";

} // namespace

void CZRMIMEMessage::Encode(std::string& out)
{
    if (getVersion().empty())
        AddField(kVersionField, kVersion, true);
    CZRMIMEEntity::Encode(out);
}

bool CZRMIMEMessage::Decode(std::string_view document)
{
    decodeOrResume(document, true);
    if (GetDecodeState() == ZRDecodeState::Nothing || getVersion().empty())
        return false;
    if (getVersion() != kVersion)
        ZRRaise<EZRUnsupportedException>(kMIMEModule, "bool CZRMIMEMessage::Decode(IZRStream* pInputStream)");
    return true;
}

bool CZRMIMEMessage::IsMIME(std::string_view document)
{
    decodeOrResume(document, false);
    return getVersion() == kVersion;
}

void CZRMIMEMessage::decodeOrResume(std::string_view document, bool decodeChild)
{
    CZRMIMEEntity::Decode(document, GetDecodeState() == ZRDecodeState::BodyPending ? GetOffset() : 0,
                          decodeChild);
}

std::string_view CZRMIMEMessage::getVersion() const
{
    return GetField(kVersionField).value_or("");
}

} // namespace zrcm
