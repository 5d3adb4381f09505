#include "modules/webservice/mime/ZRMIMEMultipart.h"

#include "foundation/error/ZROperation.h"

#include <algorithm>

namespace zrcm {
namespace {

constexpr std::string_view kDashes = "--";

// Knuth-Morris-Pratt. The sender chooses both the boundary and the text, and could make the library's
// searches take quadratic time.
class CZRBoundarySearch
{
public:
    explicit CZRBoundarySearch(std::string pattern)
        : m_pattern(std::move(pattern)),
          m_fallback(m_pattern.size())
    {
        for (size_t position = 1; position < m_pattern.size(); ++position)
            m_fallback[position] = Extend(m_fallback[position - 1], m_pattern[position]);
    }

    size_t GetLength() const { return m_pattern.size(); }

    size_t Find(std::string_view text, size_t position) const
    {
        for (size_t matched = 0; position < text.size(); ++position) {
            if (matched == 0)
                position = text.find(m_pattern.front(), position);
            if (position == text.npos)
                break;
            matched = Extend(matched, text[position]);
            if (matched == m_pattern.size())
                return position + 1 - matched;
        }
        return text.npos;
    }

private:
    // How much of the pattern is matched after one more character.
    size_t Extend(size_t matched, char character) const
    {
        while (matched > 0 && m_pattern[matched] != character)
            matched = m_fallback[matched - 1];
        return m_pattern[matched] == character ? matched + 1 : 0;
    }

    std::string m_pattern;
    std::vector<size_t> m_fallback;
};

} // namespace

// The text runs up to the next delimiter, so nothing in a part can reach beyond it.
bool CZRMIMEPart::decodePart(std::string_view text, uint32_t depth)
{
    decodeHeader(text);
    if (GetDecodeState() != ZRDecodeState::BodyPending)
        return false;

    // The line end before the delimiter is not content, but may be the header's own blank line.
    text.remove_suffix(std::min(kCrLf.size(), text.size() - GetOffset()));
    if (!GetField(kContentLengthField))
        SetContentLength(text.size() - GetOffset());
    if (IsMultipart())
        decodeMultipart(text, depth + 1);
    else
        decodeContent(text);
    return IsDecodeComplete();
}

const CZRMIMEPart* CZRMIMEMultipart::FindPartByContentID(std::string_view contentID) const
{
    const auto part = std::ranges::find(m_parts, contentID, &CZRMIMEPart::GetContentID);
    return part == m_parts.end() ? nullptr : &*part;
}

void CZRMIMEMultipart::Encode(std::string& out)
{
    if (m_boundary.empty())
        ZRRaise<EZRNullObjectException>(kMIMEModule);
    for (CZRMIMEPart& part : m_parts) {
        if (&part != &m_parts.front())
            out.append(kCrLf);
        out.append(kDashes).append(m_boundary).append(kCrLf);
        part.RemoveField(kContentLengthField);
        part.Encode(out);
    }
    out.append(kCrLf).append(kDashes).append(m_boundary).append(kDashes);
}

bool CZRMIMEMultipart::Decode(std::string_view text, size_t offset, uint32_t depth)
{
    const size_t countBefore = m_countBeforeFailure.value_or(m_parts.size());
    m_parts.resize(countBefore);
    m_countBeforeFailure = countBefore;
    m_closed = false;
    if (depth > kMaxDepth)
        return false;

    // A delimiter counts wherever it stands in a line, and the two bytes after it are taken for its line end.
    const CZRBoundarySearch search(std::string(kDashes) + m_boundary);
    size_t delimiter = search.Find(text, offset);
    while (delimiter != text.npos && !text.substr(delimiter + search.GetLength()).starts_with(kDashes)) {
        const size_t start = delimiter + search.GetLength() + kCrLf.size();
        delimiter = search.Find(text, start);
        if (delimiter == text.npos)
            return false;
        CZRMIMEPart& part = AddPart();
        part.SetDecodeInPlace(m_decodesInPlace);
        if (!part.decodePart(text.substr(start, delimiter - start), depth))
            return false;
    }

    m_closed = delimiter != text.npos;
    if (m_parts.size() == countBefore)
        return false;
    m_countBeforeFailure.reset();
    return true;
}

} // namespace zrcm
