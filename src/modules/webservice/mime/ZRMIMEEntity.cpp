#include "modules/webservice/mime/ZRMIMEEntity.h"

#include "foundation/error/ZROperation.h"
#include "foundation/system/ZRRandom.h"
#include "modules/webservice/mime/ZRMIMEMultipart.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace zrcm {
namespace {

constexpr std::string_view kElementSeparator = "; ";

constexpr std::pair<std::string_view, ZRTransferEncoding> kTransferEncodings[] = {
    {"8bit", ZRTransferEncoding::EightBit},
    {"binary", ZRTransferEncoding::Binary},
    {"quoted-printable", ZRTransferEncoding::QuotedPrintable},
    {"base64", ZRTransferEncoding::Base64},
};

// CZRRandom follows the clock, and so cannot draw again.
int32_t DrawNumber()
{
    static std::mutex s_mutex;
    static std::mt19937 s_generator{std::random_device{}()};
    const std::lock_guard lock(s_mutex);
    return static_cast<int32_t>(s_generator());
}

} // namespace

CZRMIMEEntity::CZRMIMEEntity() = default;
CZRMIMEEntity::~CZRMIMEEntity() = default;

void CZRMIMEEntity::AddField(std::string_view name, std::string_view value, bool overwrite)
{
    if (value.ends_with(';'))
        value.remove_suffix(1);
    std::string key(name);
    std::ranges::transform(key, key.begin(), ZRToLower);

    std::string& stored = m_fields[std::move(key)];
    if (overwrite || stored.empty())
        stored = value;
    else
        stored += std::string(kElementSeparator).append(value);
}

std::optional<std::string_view> CZRMIMEEntity::GetField(std::string_view name) const
{
    const auto field = m_fields.find(name);
    if (field == m_fields.end())
        return std::nullopt;
    return field->second;
}

void CZRMIMEEntity::RemoveField(std::string_view name)
{
    m_fields.erase(std::string(name));
}

void CZRMIMEEntity::SetContentLength(size_t length)
{
    AddField(kContentLengthField, std::to_string(length), true);
}

int32_t CZRMIMEEntity::GetContentLength() const
{
    return CZRString(GetField(kContentLengthField).value_or("")).ToInt(kNoLength);
}

void CZRMIMEEntity::SetContent(ZRBytesView content)
{
    if (!content.empty())
        SetContent(std::string(ZRAsText(content)));
}

void CZRMIMEEntity::SetContent(std::string&& content)
{
    if (content.empty())
        return;
    DropContent();
    m_content = std::move(content);
}

void CZRMIMEEntity::SetContentWriter(ContentWriter write)
{
    DropContent();
    m_writeContent = std::move(write);
}

void CZRMIMEEntity::DropContent()
{
    m_content.clear();
    m_contentInText.reset();
    m_writeContent = nullptr;
}

void CZRMIMEEntity::SetContentType(std::string_view value)
{
    AddField(kContentTypeField, value, false);
}

void CZRMIMEEntity::AddContentType(std::string_view name, std::string_view value, bool quoted)
{
    const std::string_view quote = quoted ? "\"" : "";
    SetContentType(std::string(name).append("=").append(quote).append(value).append(quote));
}

ZRMIME_WORDS CZRMIMEEntity::getContentTypeElements() const
{
    return CZRMIMEText::Split(GetField(kContentTypeField).value_or(""), ';');
}

std::string CZRMIMEEntity::GetContentType(int32_t index) const
{
    const ZRMIME_WORDS elements = getContentTypeElements();
    if (index != kAllElements)
        return std::string(static_cast<size_t>(index) < elements.size() ? elements[index] : "");

    std::string joined;
    for (const std::string_view element : elements)
        joined.append(joined.empty() ? "" : kElementSeparator).append(element);
    return joined;
}

std::string CZRMIMEEntity::GetContentTypeParameter(std::string_view name) const
{
    for (const std::string_view element : getContentTypeElements()) {
        const ZRMIME_WORDS words = CZRMIMEText::Split(element, '=');
        if (words.empty() || !ZREqualsNoCase(CZRMIMEText::Trim(words[0]), name))
            continue;
        std::string value(words.size() > 1 ? CZRMIMEText::Trim(words[1]) : "");
        std::erase(value, '"');
        return value;
    }
    return {};
}

std::optional<CZRMIMEEntity::MediaType> CZRMIMEEntity::GetMediaType(std::string_view contentType)
{
    const ZRMIME_WORDS elements = CZRMIMEText::Split(contentType, ';');
    if (elements.empty())
        return std::nullopt;
    const ZRMIME_WORDS words = CZRMIMEText::Split(elements[0], '/');
    if (words.size() != 2)
        ZRRaise<EZRInvalidParamException>(kMIMEModule);
    return MediaType{CZRMIMEText::Trim(words[0]), CZRMIMEText::Trim(words[1])};
}

std::string CZRMIMEEntity::MakeBoundary() const
{
    for (;;) {
        std::string boundary = "_ZRMIME_NEXTPART_BOUNDARY_" + std::to_string(DrawNumber()) + "." +
                               std::to_string(CZRRandom::GetRandom());
        if (!partsContain(boundary))
            return boundary;
    }
}

bool CZRMIMEEntity::contains(std::string_view text) const
{
    const auto holdsText = [&](std::string_view value) { return value.find(text) != value.npos; };
    return holdsText(ZRAsText(GetContent())) || partsContain(text) ||
           std::ranges::any_of(m_fields, holdsText, &Fields::value_type::second);
}

bool CZRMIMEEntity::partsContain(std::string_view text) const
{
    const auto holdsText = [&](const CZRMIMEEntity& part) { return part.contains(text); };
    return m_multipart && std::ranges::any_of(m_multipart->GetParts(), holdsText);
}

void CZRMIMEEntity::SetBoundary(std::string_view boundary)
{
    const std::string current = GetBoundary();
    if (current.empty()) {
        AddContentType("boundary", boundary, false);
        return;
    }
    CZRString contentType(*GetField(kContentTypeField));
    contentType.Replace(current, boundary);
    AddField(kContentTypeField, contentType, true);
}

CZRMIMEMultipart& CZRMIMEEntity::GetMultipart()
{
    if (!m_multipart)
        m_multipart = std::make_unique<CZRMIMEMultipart>();
    m_multipart->SetBoundary(GetBoundary());
    m_multipart->SetDecodeInPlace(m_decodesInPlace);
    return *m_multipart;
}

void CZRMIMEEntity::Encode(std::string& out)
{
    ZROperation(kMIMEModule, [&] {
        decodeEncodingType();
        decodeContentType();
        if (m_isMultipart && GetBoundary().empty())
            SetBoundary(MakeBoundary());
        encodeHeaderAndContent(out);
        if (m_isMultipart)
            GetMultipart().Encode(out);
    });
}

void CZRMIMEEntity::encodeHeaderAndContent(std::string& out) const
{
    for (const auto& [name, value] : m_fields) {
        if (CZRMIMEText::HasLineBreak(name) || CZRMIMEText::HasLineBreak(value))
            ZRRaise<EZRInvalidParamException>(kMIMEModule);
        out.append(name).append(value.empty() ? ":" : ": ").append(value).append(kCrLf);
    }
    out.append(kCrLf);
    if (m_writeContent)
        m_writeContent(out);
    else
        out.append(ZRAsText(GetContent()));
}

void CZRMIMEEntity::Decode(std::string_view text, size_t offset, bool decodeChild)
{
    ZROperation(kMIMEModule, [&] {
        if (offset > text.size())
            return;
        m_offset = offset;
        if (m_decodeState != ZRDecodeState::BodyPending)
            decodeHeader(text);
        if (m_decodeState != ZRDecodeState::BodyPending)
            return;
        if (m_isMultipart && decodeChild)
            decodeMultipart(text, 1);
        else
            decodeContent(text);
    });
}

void CZRMIMEEntity::decodeHeader(std::string_view text)
{
    m_decodeState = ZRDecodeState::Nothing;
    ZRMIME_HEADER_LIST header;
    size_t next = m_offset;
    while (header.empty() || header.back() != kCrLf) {
        std::optional<ZRMIMELine> line = CZRMIMEText::GetLine(text, next);
        if (!line)
            return;
        header.push_back(std::move(line->text));
        next = line->next;
    }
    decodeHeaderFields(header);
    m_offset = next;
    m_decodeState = ZRDecodeState::BodyPending;
}

void CZRMIMEEntity::decodeContent(std::string_view text)
{
    const int32_t length = GetContentLength();
    if (length == kNoLength)
        return;
    if (length < 0)
        ZRRaise<EZRInvalidParamException>(kMIMEModule);

    const std::string_view content = text.substr(m_offset, length);
    if (content.size() < static_cast<size_t>(length))
        return;
    DropContent();
    if (m_decodesInPlace)
        m_contentInText = content;
    else
        m_content = content;
    m_decodeState = ZRDecodeState::Complete;
}

void CZRMIMEEntity::decodeMultipart(std::string_view text, uint32_t depth)
{
    if (GetMultipart().Decode(text, m_offset, depth))
        m_decodeState = ZRDecodeState::Complete;
}

bool CZRMIMEEntity::decodeHeaderFields(const ZRMIME_HEADER_LIST& header)
{
    std::string_view name;
    for (const std::string_view line : header) {
        const std::string_view trimmed = CZRMIMEText::Trim(line);
        if (trimmed.empty())
            break;
        if (line.front() == ' ' || line.front() == '\t') {
            AddField(name, trimmed, false);
            continue;
        }
        const size_t colon = CZRMIMEText::FindUnquoted(line, ':');
        if (colon == line.npos)
            return false;
        name = CZRMIMEText::Trim(line.substr(0, colon));
        AddField(name, CZRMIMEText::Trim(line.substr(colon + 1)), true);
    }
    decodeContentType();
    decodeEncodingType();
    return true;
}

void CZRMIMEEntity::decodeContentType()
{
    for (const std::string_view element : getContentTypeElements()) {
        if (element.find('/') == element.npos)
            continue;
        if (const auto mediaType = GetMediaType(element);
            mediaType && ZREqualsNoCase(mediaType->type, "multipart"))
            m_isMultipart = true;
        return;
    }
}

void CZRMIMEEntity::decodeEncodingType()
{
    const std::string_view named = GetField(kTransferEncodingField).value_or("");
    m_encodingType = ZRTransferEncoding::SevenBit;
    for (const auto& [name, encoding] : kTransferEncodings) {
        if (ZREqualsNoCase(named, name))
            m_encodingType = encoding;
    }
}

void CZRMIMEEntity::Reset()
{
    m_fields.clear();
    DropContent();
    m_multipart.reset();
    m_offset = 0;
    m_encodingType = ZRTransferEncoding::Unknown;
    m_decodeState = ZRDecodeState::Nothing;
    m_isMultipart = false;
}

} // namespace zrcm
