#include "modules/webservice/mime/ZRMIMEUtility.h"

#include "foundation/crypto/ZRBase64.h"
#include "modules/webservice/mime/ZRMIMEMessage.h"
#include "modules/webservice/mime/ZRMIMEMultipart.h"

#include <algorithm>

namespace zrcm {
namespace {

constexpr size_t kHeaderRoom = 256;

} // namespace

bool CZRMIMEUtility::Add(std::string_view id, ZRBytesView data)
{
    if (CZRMIMEText::HasLineBreak(id) || std::ranges::count(id, '"') % 2 != 0)
        return false;
    CZRThreadLock lock(*this);
    m_items.push_back({std::string(id), std::make_shared<const ZRBytes>(data.begin(), data.end())});
    return true;
}

std::shared_ptr<const ZRBytes> CZRMIMEUtility::GetData(std::string_view id) const
{
    CZRThreadLock lock(*this);
    const auto item = std::ranges::find(m_items, id, &Item::id);
    if (item == m_items.end())
        return nullptr;
    return item->data;
}

const char* CZRMIMEUtility::GetIDName(int32_t index) const
{
    CZRThreadLock lock(*this);
    const int32_t position = index == 0 ? 1 : index;
    if (position < 0 || position > GetCount())
        return nullptr;
    return std::next(m_items.begin(), position - 1)->id.c_str();
}

int32_t CZRMIMEUtility::GetCount() const
{
    CZRThreadLock lock(*this);
    return static_cast<int32_t>(m_items.size());
}

bool CZRMIMEUtility::Delete(std::string_view id)
{
    CZRThreadLock lock(*this);
    const auto item = std::ranges::find(m_items, id, &Item::id);
    if (item == m_items.end())
        return false;
    m_items.erase(item);
    return true;
}

void CZRMIMEUtility::Clear()
{
    CZRThreadLock lock(*this);
    m_items.clear();
}

std::string CZRMIMEUtility::Encode() const
{
    CZRThreadLock lock(*this);
    CZRMIMEMessage message;
    message.SetContentType("multipart/related");
    CZRMIMEMultipart& body = message.GetMultipart();
    size_t contentSize = 0;
    for (const Item& item : m_items) {
        CZRMIMEPart& part = body.AddPart();
        part.SetContentType("text/plane"); // spelled as callers know it
        part.AddContentType("charset", "US-ASCII", false);
        part.AddField(kTransferEncodingField, "base64", true);
        part.AddField(kContentIDField, item.id, true);
        // The Base64 text goes straight into the document: a large item is then written once, not twice.
        part.SetContentWriter([&data = *item.data](std::string& out) { CZRBase64::Encode(data, out); });
        contentSize += CZRBase64::GetEncodedSize(item.data->size());
    }
    // Room for the contents and the headers, which are short, so that the document never grows by copying.
    std::string document;
    document.reserve(contentSize + (m_items.size() + 1) * kHeaderRoom);
    message.Encode(document);
    return document;
}

bool CZRMIMEUtility::Decode(std::string_view document)
{
    CZRThreadLock lock(*this);
    m_items.clear();
    // The parts are read once, while the document is at hand.
    CZRMIMEMessage message;
    message.SetDecodeInPlace(true);
    message.Decode(document);

    const CZRMIMEMultipart& body = message.GetMultipart();
    bool sound = !message.IsMultipart() || body.IsClosed();
    for (const CZRMIMEPart& part : body.GetParts()) {
        std::optional<ZRBytes> data = CZRBase64::Decode(ZRAsText(part.GetContent()));
        sound = sound && data;
        m_items.push_back({std::string(part.GetContentID()),
                           std::make_shared<const ZRBytes>(std::move(data).value_or(ZRBytes()))});
    }
    return sound;
}

std::string CZRMIMEUtility::JoinData(std::string_view xml, std::string_view document)
{
    return std::string(xml).append("\n").append(document);
}

CZRMIMEUtility::Halves CZRMIMEUtility::SplitData(std::string_view text)
{
    const size_t start = text.find(kContentTypeField);
    if (start == text.npos || start == 0)
        return {text, {}};
    return {text.substr(0, start - 1), text.substr(start)};
}

} // namespace zrcm
