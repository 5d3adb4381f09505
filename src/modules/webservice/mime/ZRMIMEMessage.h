#pragma once

#include "modules/webservice/mime/ZRMIMEEntity.h"

namespace zrcm {

// A whole MIME document: an entity that carries "mime-version".
class CZRMIMEMessage : public CZRMIMEEntity
{
public:
    // Adds the version unless there is one.
    void Encode(std::string& out) override;

    // True when the header is complete and names version 1.0; IsDecodeComplete tells about the body. A
    // document without a version is read all the same. Another version raises EZRUnsupportedException.
    bool Decode(std::string_view document);

    // Reads the header and tells whether it names version 1.0. Decode may follow, and goes on from there.
    bool IsMIME(std::string_view document);

private:
    void decodeOrResume(std::string_view document, bool decodeChild);
    std::string_view getVersion() const;
};

} // namespace zrcm
