#pragma once

#include "modules/webservice/mime/ZRMIMEEntity.h"

#include <list>

namespace zrcm {

// One entity between two delimiters of a multipart body.
class CZRMIMEPart : public CZRMIMEEntity
{
public:
    // Empty when the part has none.
    std::string_view GetContentID() const { return GetField(kContentIDField).value_or(""); }

private:
    friend class CZRMIMEMultipart;

    bool decodePart(std::string_view text, uint32_t depth);
};

// The body of a multipart entity: its parts, in the order of the document.
class CZRMIMEMultipart
{
public:
    static constexpr uint32_t kMaxDepth = 16;

    // Without the leading "--". The owning entity sets it from its content type.
    void SetBoundary(std::string_view boundary) { m_boundary = boundary; }
    const std::string& GetBoundary() const { return m_boundary; }
    // Passed on to the parts that Decode reads (see CZRMIMEEntity::SetDecodeInPlace).
    void SetDecodeInPlace(bool inPlace) { m_decodesInPlace = inPlace; }

    CZRMIMEPart& AddPart() { return m_parts.emplace_back(); }
    const std::list<CZRMIMEPart>& GetParts() const { return m_parts; }
    // The first part with exactly this id, angle brackets included, or null.
    const CZRMIMEPart* FindPartByContentID(std::string_view contentID) const;

    // Nothing follows the close delimiter, not even a line end. Raises EZRNullObjectException without a
    // boundary.
    void Encode(std::string& out);

    // Appends the parts found from `offset` on; true when there are some, all sound, and the close
    // delimiter follows. The parts of a failed attempt stay until the next one replaces them. `depth`
    // counts this body and those around it.
    bool Decode(std::string_view text, size_t offset, uint32_t depth = 1);
    // Whether the last Decode got to the close delimiter, as it also does in a body without parts.
    bool IsClosed() const { return m_closed; }

private:
    std::string m_boundary;
    std::list<CZRMIMEPart> m_parts;
    std::optional<size_t> m_countBeforeFailure;
    bool m_closed = false;
    bool m_decodesInPlace = false;
};

} // namespace zrcm
