#pragma once

#include "foundation/ZRTypes.h"

#include <map>
#include <string>

namespace zrcm {

class CZRMIMEMessage;
class CZRXmlDocument;
class IZRStream;

inline constexpr std::string_view kXOPMediaType = "multipart/related";
inline constexpr std::string_view kContentIDScheme = "cid:";
// Spelt as the peers spell it.
inline constexpr std::string_view kPlainContentType = "text/plane";

// The counter as eight digits. It is then incremented.
std::string MakeContentID(uint32_t& counter);

// Bytes that travel beside an envelope.
class CExtractedContent
{
public:
    // Appends to the data.
    void SetData(ZRBytesView bytes) { m_data.insert(m_data.end(), bytes.begin(), bytes.end()); }
    ZRBytesView GetData() const { return m_data; }

    // Both open a closed stream and close it again. Without data, WriteTo leaves the stream alone.
    void ReadStream(IZRStream& stream);
    void WriteTo(IZRStream& stream) const;

    // These only label the data; nothing is encoded on their account.
    const std::string& GetContentType() const { return m_contentType; }
    void SetContentType(std::string_view type) { m_contentType = type; }
    const std::string& GetTransferEncoding() const { return m_transferEncoding; }
    void SetTransferEncoding(std::string_view encoding) { m_transferEncoding = encoding; }

private:
    std::string m_contentType;
    std::string m_transferEncoding;
    ZRBytes m_data;
};

// An XOP package: an envelope as XML text, the infoset, with the contents that it refers to.
class CZRXOP
{
public:
    // By content id, exactly as it stands in the part's header. They are written in this order.
    using Contents = std::map<std::string, CExtractedContent, std::less<>>;

    // Also turns the document's formatted output off.
    void SetXOPInfoset(CZRXmlDocument& xopInfoset);
    // Raises EZRXmlException when the infoset is missing or malformed.
    void GetXOPInfoset(CZRXmlDocument& xopInfoset) const;

    // A new, empty content, which replaces any other of that id.
    CExtractedContent& AddExtractedContent(std::string_view contentID);
    const Contents& GetExtractedContents() const { return m_contents; }
    // Null when there is none.
    const CExtractedContent* FindExtractedContent(std::string_view contentID) const;

    std::string Serialize() const;
    // False, with nothing changed, for a text that is no MIME message. Every part but the root is taken for
    // Base64, whatever its header says. A damaged part or a cut text raises EZRErrorResultException.
    bool Deserialize(std::string_view text);

    // The content id of the root part.
    static std::string GetStartID(const CZRMIMEMessage& message);

private:
    std::string m_infoset;
    Contents m_contents;
};

} // namespace zrcm
