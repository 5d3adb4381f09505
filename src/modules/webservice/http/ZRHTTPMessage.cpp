#include "modules/webservice/http/ZRHTTPMessage.h"

#include "foundation/error/ZROperation.h"
#include "foundation/stream/ZRStream.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleParam.h"
#include "modules/webservice/mime/ZRMIMEMessage.h"

#include <algorithm>

namespace zrcm {
namespace {

constexpr std::string_view kProtocolPrefix = "HTTP/";
constexpr std::string_view kBlankLine = "\r\n\r\n";
constexpr size_t kChunkSizeDigits = 8;

// The peers expect a blank after the unit in "range" as well, where HTTP has "=".
std::string FormatSpan(ZR_SIZE_T first, ZR_SIZE_T last)
{
    return "bytes " + std::to_string(first) + "-" +
           (last == ZRHTTPRange::kUnknown ? "" : std::to_string(last));
}

ZR_SIZE_T ParsePosition(std::string_view word)
{
    return static_cast<ZR_SIZE_T>(CZRString(CZRMIMEText::Trim(word)).ToInt(-1));
}

std::optional<uint32_t> ParseChunkSize(std::string_view line)
{
    line.remove_suffix(kCrLf.size());
    if (line.size() > kChunkSizeDigits)
        return std::nullopt;
    return CZRString(std::string(kChunkSizeDigits - line.size(), '0').append(line)).HexToUInt32();
}

// Empty for a body that is no MIME message.
std::string GetMIMEContentType(std::string_view body)
{
    CZRMIMEMessage message;
    return message.IsMIME(body) ? message.GetContentType() : std::string();
}

} // namespace

void CZRHTTPMessage::SetContentRange(const ZRHTTPRange& range)
{
    const std::string total = range.total == ZRHTTPRange::kUnknown ? "*" : std::to_string(range.total);
    AddField(kContentRangeField, FormatSpan(range.first, range.last) + "/" + total, true);
}

std::optional<ZRHTTPRange> CZRHTTPMessage::GetContentRange() const
{
    CZRString value = CZRString(GetField(kContentRangeField).value_or("")).ToLower();
    if (value.IsEmpty())
        return ZRHTTPRange{};
    value.Replace("bytes", "");

    const ZRMIME_WORDS parts = CZRMIMEText::Split(CZRMIMEText::Trim(value), '/');
    if (parts.size() < 2)
        return std::nullopt;
    const ZRMIME_WORDS span = CZRMIMEText::Split(parts[0], '-');
    if (span.size() < 2)
        return std::nullopt;
    return ZRHTTPRange{ParsePosition(span[0]), ParsePosition(span[1]), ParsePosition(parts[1])};
}

void CZRHTTPMessage::SetRange(ZR_SIZE_T first, ZR_SIZE_T last)
{
    AddField("range", FormatSpan(first, last), true);
}

std::optional<size_t> CZRHTTPMessage::getHeaderLength(std::string_view text)
{
    const size_t blankLine = text.find(kBlankLine);
    if (blankLine == text.npos)
        return std::nullopt;
    return blankLine + kBlankLine.size();
}

std::string_view CZRHTTPMessage::GetHeader(std::string_view text)
{
    return text.substr(0, getHeaderLength(text).value_or(0));
}

std::string_view CZRHTTPMessage::GetBody(std::string_view text)
{
    return text.substr(getHeaderLength(text).value_or(text.size()));
}

void CZRHTTPMessage::Encode(std::string& out)
{
    ZROperation(kHTTPModule, [&] {
        if (m_method.empty() || m_requestURI.empty() || m_version.empty())
            ZRRaise<EZRNullObjectException>(kHTTPModule);

        std::string line = m_method + " " + m_requestURI;
        if (!m_query.empty())
            line.append("?").append(m_query);
        line.append(" ").append(kProtocolPrefix).append(m_version);
        if (CZRMIMEText::HasLineBreak(line))
            ZRRaise<EZRInvalidParamException>(kHTTPModule);

        out.append(line).append(kCrLf);
        encodeHeaderAndContent(out);
    });
}

void CZRHTTPMessage::Decode(std::string_view text)
{
    ZROperation(kHTTPModule, [&] {
        if (text.size() < GetOffset())
            Reset();
        if (m_kind == ZRHTTPMessageKind::Nothing && decodeResponseLine(text))
            m_kind = ZRHTTPMessageKind::StatusLine;
        if (m_kind == ZRHTTPMessageKind::Nothing || IsDecodeComplete() || GetHeader(text).empty())
            return;

        CZRMIMEEntity::Decode(text, GetOffset(), false);
        if (GetDecodeState() == ZRDecodeState::Nothing)
            return;
        const bool complete =
            GetDecodeState() == ZRDecodeState::Complete || (isChunked() && decodeChunk(text));
        m_kind = complete ? ZRHTTPMessageKind::Complete : ZRHTTPMessageKind::Header;
    });
}

bool CZRHTTPMessage::IsBodyPending() const
{
    return m_kind == ZRHTTPMessageKind::Header && (GetContentLength() != kNoLength || isChunked());
}

// Every transfer encoding is taken for "chunked".
bool CZRHTTPMessage::isChunked() const
{
    return !GetField("transfer-encoding").value_or("").empty();
}

// A line that is no status line is passed over, and the next Decode tries the one after it.
bool CZRHTTPMessage::decodeResponseLine(std::string_view text)
{
    const std::optional<ZRMIMELine> line = CZRMIMEText::GetLine(text, GetOffset());
    if (!line)
        return false;
    SetOffset(line->next);

    const ZRMIME_WORDS words = CZRMIMEText::Split(line->text, ' ');
    if (words.size() < 3)
        return false;
    m_version = CZRMIMEText::Trim(words[0].substr(std::min(kProtocolPrefix.size(), words[0].size())));
    m_statusCode = CZRString(CZRMIMEText::Trim(words[1])).ToInt(0);

    std::string reason;
    for (const std::string_view word : std::span(words).subspan(2))
        reason.append(word).append(" ");
    m_reason = CZRMIMEText::Trim(reason);
    return true;
}

// Chunks are accepted with and without a line end after their data. Trailers are not read.
bool CZRHTTPMessage::decodeChunk(std::string_view text)
{
    std::string content;
    size_t position = GetOffset();
    while (const std::optional<ZRMIMELine> line = CZRMIMEText::GetLine(text, position)) {
        const std::optional<uint32_t> size = ParseChunkSize(line->text);
        if (!size || *size > text.size() - line->next)
            return false;
        if (*size == 0) {
            SetOffset(line->next);
            SetContent(ZRAsBytes(content));
            return true;
        }
        content.append(text.substr(line->next, *size));
        position = line->next + *size;
        if (text.substr(position).starts_with(kCrLf))
            position += kCrLf.size();
    }
    return false;
}

void CZRHTTPMessage::Reset()
{
    m_method.clear();
    m_requestURI.clear();
    m_query.clear();
    m_version = kDefaultVersion;
    m_reason.clear();
    m_statusCode = 0;
    m_kind = ZRHTTPMessageKind::Nothing;
    CZRMIMEEntity::Reset();
}

void CZRHTTPMessage::StoreResponse(const CZRModuleParamCollection& params, IZRStream& out,
                                   std::string_view body) const
{
    ZROperation(kHTTPModule, [&] {
        // Set even when empty, or an earlier response's type would be applied to this one.
        const std::string mimeType = GetMIMEContentType(body);
        ZRWriteProperty(params.GetTarget(), kContentTypeProperty,
                        CZRVariant(CZRString(mimeType.empty() ? GetContentType() : mimeType)));
        if (body.empty())
            return;
        if (!out.IsOpen())
            out.Open(ZR_OPEN_WRITE);
        out.WriteText(body);
        out.Close();
    });
}

void CZRHTTPMessage::StoreStatusCode(const CZRModuleParamCollection& params, std::string_view path) const
{
    const CZRTargetLock target(params.GetTarget());
    if (CZRProperty* pRoot = target.GetProperty(path, true))
        pRoot->GetProperty(kStatusCodeProperty, true)->SetLong(m_statusCode);
}

void CZRHTTPMessage::StoreBody(const CZRModuleParamCollection& params, std::string_view path,
                               std::string_view body) const
{
    const CZRTargetLock target(params.GetTarget());
    CZRProperty* pRoot = target.GetProperty(path, true);
    if (!pRoot || body.empty())
        return;

    const int32_t length = GetContentLength();
    pRoot->GetProperty("body", true)->SetBinary(ZRAsBytes(length < 0 ? body : body.substr(0, length)));
    if (const std::string mimeType = GetMIMEContentType(body); !mimeType.empty())
        pRoot->GetProperty(kContentTypeProperty, true)->SetString(mimeType);
}

} // namespace zrcm
