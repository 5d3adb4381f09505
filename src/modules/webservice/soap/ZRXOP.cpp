#include "modules/webservice/soap/ZRXOP.h"

#include "foundation/bytes/ZRByteArray.h"
#include "foundation/crypto/ZRBase64.h"
#include "foundation/stream/ZRStreamOpener.h"
#include "modules/webservice/mime/ZRMIMEMessage.h"
#include "modules/webservice/mime/ZRMIMEMultipart.h"
#include "modules/webservice/soap/ZRMDSOAP.h"

#include <algorithm>

namespace zrcm {
namespace {

constexpr std::string_view kRootType = "application/xop+xml";
constexpr std::string_view kEnvelopeType = "application/soap+xml";
// The peers know it without angle brackets.
constexpr std::string_view kStartID = "zrsoapMessageStartID";
constexpr size_t kContentIDDigits = 8;

} // namespace

std::string MakeContentID(uint32_t& counter)
{
    const std::string digits = std::to_string(counter++);
    return std::string(kContentIDDigits - std::min(kContentIDDigits, digits.size()), '0') + digits;
}

void CExtractedContent::ReadStream(IZRStream& stream)
{
    CZRByteArray bytes;
    bytes.ReadStream(stream);
    m_data.clear();
    SetData(bytes.Bytes());
}

void CExtractedContent::WriteTo(IZRStream& stream) const
{
    if (m_data.empty())
        return;
    CZRStreamOpener opener(stream, ZR_OPEN_WRITE);
    stream.Write(m_data);
    opener.Close();
}

void CZRXOP::SetXOPInfoset(CZRXmlDocument& xopInfoset)
{
    xopInfoset.SetFormatOutput(false);
    m_infoset = xopInfoset.SaveText();
}

void CZRXOP::GetXOPInfoset(CZRXmlDocument& xopInfoset) const
{
    xopInfoset.LoadText(m_infoset);
}

CExtractedContent& CZRXOP::AddExtractedContent(std::string_view contentID)
{
    return m_contents.insert_or_assign(std::string(contentID), CExtractedContent()).first->second;
}

const CExtractedContent* CZRXOP::FindExtractedContent(std::string_view contentID) const
{
    const auto entry = m_contents.find(contentID);
    return entry == m_contents.end() ? nullptr : &entry->second;
}

std::string CZRXOP::Serialize() const
{
    return ZROperation(kSOAPModule, [&] {
        CZRMIMEMessage message;
        message.SetContentType(kXOPMediaType);
        message.AddContentType("type", kRootType, true);
        message.AddContentType("start", kStartID, true);
        message.AddContentType("startinfo", kEnvelopeType, true);
        CZRMIMEMultipart& body = message.GetMultipart();

        CZRMIMEPart& root = body.AddPart();
        root.SetContentType(kRootType);
        root.AddContentType("charset", "utf-8", false);
        root.AddContentType("type", kEnvelopeType, true);
        root.AddField(kContentIDField, kStartID, true);
        root.SetContent(ZRAsBytes(m_infoset));

        for (const auto& [contentID, content] : m_contents) {
            CZRMIMEPart& part = body.AddPart();
            if (!content.GetContentType().empty())
                part.SetContentType(content.GetContentType());
            if (!content.GetTransferEncoding().empty())
                part.AddField(kTransferEncodingField, content.GetTransferEncoding(), true);
            part.AddField(kContentIDField, contentID, true);
            part.SetContent(content.GetData());
        }

        std::string text;
        message.Encode(text);
        return text;
    });
}

bool CZRXOP::Deserialize(std::string_view text)
{
    return ZROperation(kSOAPModule, [&] {
        // The parts are read once, while the package is at hand.
        CZRMIMEMessage message;
        message.SetDecodeInPlace(true);
        if (!message.IsMIME(text))
            return false;
        message.Decode(text);
        if (!message.IsDecodeComplete())
            ZRRaiseSOAPError(kSOAPModule);

        const std::string start = GetStartID(message);
        const CZRMIMEMultipart& body = message.GetMultipart();
        if (const CZRMIMEPart* pRoot = body.FindPartByContentID(start))
            m_infoset.append(ZRAsText(pRoot->GetContent()));

        for (const CZRMIMEPart& part : body.GetParts()) {
            if (part.GetContentID() == start)
                continue;
            const std::optional<ZRBytes> data = CZRBase64::Decode(ZRAsText(part.GetContent()));
            if (!data)
                ZRRaiseSOAPError(kSOAPModule);
            CExtractedContent& content = AddExtractedContent(part.GetContentID());
            content.SetContentType(kPlainContentType);
            content.SetTransferEncoding("binary");
            content.SetData(*data);
        }
        return true;
    });
}

std::string CZRXOP::GetStartID(const CZRMIMEMessage& message)
{
    return message.GetContentTypeParameter("start");
}

} // namespace zrcm
