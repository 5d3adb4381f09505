#pragma once

#include "modules/webservice/mime/ZRMIMEText.h"

#include <functional>
#include <map>
#include <memory>

namespace zrcm {

class CZRMIMEMultipart;

inline constexpr std::string_view kContentIDField = "content-id";
inline constexpr std::string_view kContentLengthField = "content-length";
inline constexpr std::string_view kContentTypeField = "content-type";
inline constexpr std::string_view kTransferEncodingField = "content-transfer-encoding";

using ZRMIME_HEADER_LIST = std::vector<std::string>;

enum class ZRTransferEncoding : uint32_t { Unknown, SevenBit, EightBit, Binary, QuotedPrintable, Base64 };

enum class ZRDecodeState : uint32_t { Nothing, BodyPending, Complete };

// Header fields, content and, for a multipart type, a multipart body. The transfer encoding is noted but
// never applied: content goes in and comes out as it stands. An entity belongs to one thread at a time.
class CZRMIMEEntity
{
public:
    // By lower-case name, which is also the order in which they are written.
    using Fields = std::map<std::string, std::string, std::less<>>;

    struct MediaType
    {
        std::string_view type;
        std::string_view subType;
    };

    CZRMIMEEntity();
    virtual ~CZRMIMEEntity();
    CZRMIMEEntity(const CZRMIMEEntity&) = delete;
    CZRMIMEEntity& operator=(const CZRMIMEEntity&) = delete;

    // The value loses one trailing ";". Without `overwrite` it is added to an earlier one after "; ".
    void AddField(std::string_view name, std::string_view value, bool overwrite);
    // These take the name in lower case.
    std::optional<std::string_view> GetField(std::string_view name) const;
    void RemoveField(std::string_view name);
    const Fields& GetFields() const { return m_fields; }

    void SetContentLength(size_t length);
    // kNoLength when the field is absent or not a number.
    int32_t GetContentLength() const;
    static constexpr int32_t kNoLength = -1;

    // Empty bytes leave the old content in place.
    void SetContent(ZRBytesView content);
    void SetContent(std::string&& content);
    ZRBytesView GetContent() const { return ZRAsBytes(m_contentInText.value_or(m_content)); }

    // Writes the content straight into the text at Encode, in place of content held here, so that large
    // content is not held twice. The text it writes is not searched when a boundary is made, and so must be
    // one that no boundary of MakeBoundary can occur in, such as Base64. Setting content or decoding drops
    // it.
    using ContentWriter = std::function<void(std::string& out)>;
    void SetContentWriter(ContentWriter write);

    // With `inPlace`, Decode leaves the content in the text, here and in the parts, instead of copying it:
    // the text must then outlive every use of the content. Worth it for a text of large parts that is read
    // once.
    void SetDecodeInPlace(bool inPlace) { m_decodesInPlace = inPlace; }

    // Both add an element to the content type.
    void SetContentType(std::string_view value);
    void AddContentType(std::string_view name, std::string_view value, bool quoted);
    // One element, with its leading white space, or all of them joined by "; ".
    std::string GetContentType(int32_t index = kAllElements) const;
    static constexpr int32_t kAllElements = -1;
    // The value of a parameter of the content type without its quotes; empty when there is none.
    std::string GetContentTypeParameter(std::string_view name) const;
    // Raises EZRInvalidParamException unless the first element is two words around one "/".
    static std::optional<MediaType> GetMediaType(std::string_view contentType);

    // As the header named it at the last Encode or Decode.
    ZRTransferEncoding GetEncodingType() const { return m_encodingType; }

    // A random boundary that occurs in none of the parts added so far.
    std::string MakeBoundary() const;
    void SetBoundary(std::string_view boundary);
    std::string GetBoundary() const { return GetContentTypeParameter("boundary"); }

    bool IsMultipart() const { return m_isMultipart; }
    void SetMultipart(bool isMultipart) { m_isMultipart = isMultipart; }
    // Made on first use; it lives until Reset.
    CZRMIMEMultipart& GetMultipart();

    // Appends the header and the body. A multipart entity without a boundary is given one. A line break in
    // a field raises EZRInvalidParamException.
    virtual void Encode(std::string& out);

    // Reads as much as the text holds: the header from `offset`, then the body, which is "content-length"
    // bytes or, with `decodeChild`, a multipart body. To go on once the text has grown, call again with
    // GetOffset. A complete entity is decoded anew. A negative length, or a malformed media type, raises
    // EZRInvalidParamException.
    void Decode(std::string_view text, size_t offset, bool decodeChild);
    // Where the entity starts or, once its header is read, where its body does.
    size_t GetOffset() const { return m_offset; }
    ZRDecodeState GetDecodeState() const { return m_decodeState; }
    void SetDecodeState(ZRDecodeState state) { m_decodeState = state; }
    virtual bool IsDecodeComplete() const { return m_decodeState == ZRDecodeState::Complete; }

    virtual void Reset();

protected:
    void SetOffset(size_t offset) { m_offset = offset; }

    // Appends the fields, the blank line and the content, whatever the content type says.
    void encodeHeaderAndContent(std::string& out) const;

    // Each moves the decode state on when its piece of the text, at the offset, is complete.
    void decodeHeader(std::string_view text);
    void decodeContent(std::string_view text);
    void decodeMultipart(std::string_view text, uint32_t depth);

    // False at a line that is no field; the fields before it are kept.
    bool decodeHeaderFields(const ZRMIME_HEADER_LIST& header);
    void decodeContentType();
    void decodeEncodingType();

private:
    ZRMIME_WORDS getContentTypeElements() const;
    bool contains(std::string_view text) const;
    bool partsContain(std::string_view text) const;
    // Forgets the content, in whichever of the three forms below it is held.
    void DropContent();

    Fields m_fields;
    std::string m_content;
    std::optional<std::string_view> m_contentInText; // in place of m_content after an in-place Decode
    ContentWriter m_writeContent;
    std::unique_ptr<CZRMIMEMultipart> m_multipart;
    size_t m_offset = 0;
    ZRTransferEncoding m_encodingType = ZRTransferEncoding::Unknown;
    ZRDecodeState m_decodeState = ZRDecodeState::Nothing;
    bool m_isMultipart = false;
    bool m_decodesInPlace = false;
};

} // namespace zrcm
