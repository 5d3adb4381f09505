#pragma once

#include "modules/webservice/mime/ZRMIMEEntity.h"

namespace zrcm {

class CZRModuleParamCollection;
class IZRStream;

inline constexpr ZR_CONST_STR kHTTPModule = "ZRMDHTTP";

inline constexpr std::string_view kContentRangeField = "content-range";

// The target's properties that describe a response.
inline constexpr std::string_view kContentTypeProperty = "contentType";
inline constexpr std::string_view kStatusCodeProperty = "statusCode";

// How much of a response has been decoded.
enum class ZRHTTPMessageKind : uint32_t { Nothing, StatusLine, Header, Complete };

// Bytes `first` to `last`, both included, of a body of `total` bytes.
struct ZRHTTPRange
{
    static constexpr ZR_SIZE_T kUnknown = 0xFFFFFFFF;

    ZR_SIZE_T first = 0;
    ZR_SIZE_T last = 0;
    ZR_SIZE_T total = 0;

    bool operator==(const ZRHTTPRange&) const = default;
};

// A request to encode or a response to decode. The body is opaque bytes, whatever its content type.
class CZRHTTPMessage final : public CZRMIMEEntity
{
public:
    void SetMethod(std::string_view method) { m_method = method; }
    const std::string& GetMethod() const { return m_method; }
    void SetRequestURI(std::string_view uri) { m_requestURI = uri; }
    const std::string& GetRequestURI() const { return m_requestURI; }
    // Without the "?". It is sent as it stands.
    void SetQuery(std::string_view query) { m_query = query; }
    const std::string& GetQuery() const { return m_query; }
    void SetVersion(std::string_view version) { m_version = version; }
    const std::string& GetVersion() const { return m_version; }

    // 0 when it is not a number.
    int32_t GetStatusCode() const { return m_statusCode; }
    const std::string& GetReason() const { return m_reason; }

    void SetContentRange(const ZRHTTPRange& range);
    // All zero without the field, and nothing when it is malformed. What is not a number reads as unknown.
    std::optional<ZRHTTPRange> GetContentRange() const;
    void SetRange(ZR_SIZE_T first, ZR_SIZE_T last);

    // The two sides of the first blank line, which belongs to the header. Both are empty without one.
    static std::string_view GetHeader(std::string_view text);
    static std::string_view GetBody(std::string_view text);

    // Appends the request. An empty method, URI or version raises EZRNullObjectException, and a line break
    // in the request line or a field EZRInvalidParamException.
    void Encode(std::string& out) override;

    // Reads as much of a response as the text holds; call again when it has grown. A text that has shrunk is
    // taken for a new response. A negative length or a malformed media type raises EZRInvalidParamException.
    void Decode(std::string_view text);
    ZRHTTPMessageKind GetMessageKind() const { return m_kind; }
    bool IsDecodeComplete() const override { return m_kind == ZRHTTPMessageKind::Complete; }
    // True when the header announces a body, and not all of it has come.
    bool IsBodyPending() const;

    void Reset() override;

    // Writes a body, if it is not empty, and closes the stream. The call's target gets its content type: that
    // of a MIME body, else this message's.
    void StoreResponse(const CZRModuleParamCollection& params, IZRStream& out, std::string_view body) const;
    // These set "statusCode", or "body" and a MIME body's "contentType", below a property of the target.
    void StoreStatusCode(const CZRModuleParamCollection& params, std::string_view path) const;
    void StoreBody(const CZRModuleParamCollection& params, std::string_view path,
                   std::string_view body) const;

private:
    static constexpr std::string_view kDefaultVersion = "1.1";

    static std::optional<size_t> getHeaderLength(std::string_view text);
    bool isChunked() const;
    bool decodeResponseLine(std::string_view text);
    bool decodeChunk(std::string_view text);

    std::string m_method;
    std::string m_requestURI;
    std::string m_query;
    std::string m_version{kDefaultVersion};
    std::string m_reason;
    int32_t m_statusCode = 0;
    ZRHTTPMessageKind m_kind = ZRHTTPMessageKind::Nothing;
};

} // namespace zrcm
