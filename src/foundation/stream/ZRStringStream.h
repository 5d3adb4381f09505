#pragma once

#include "foundation/stream/ZRStream.h"

namespace zrcm {

// A stream over a UTF-8 text that it owns. Every operation works whether or not it is open, and
// writing always appends.
class CZRStringStream : public IZRStream
{
public:
    CZRStringStream() = default;
    explicit CZRStringStream(std::string_view text) { SetString(text); }

    CZRString GetClassName() const override;
    ZR_CONST_STR GetStreamType() const override;

    // Accepts any mode and rewinds; the two discarding modes also empty the text.
    void Open(ZR_OPEN_MODE mode) override;
    bool IsOpen() const override { return m_open; }
    void Close() override { m_open = false; }

    ZR_SIZE_T Read(std::span<uint8_t> buffer) override;
    // The stream carries text: what follows a zero byte in one call is dropped.
    void Write(ZRBytesView bytes) override;
    void Flush() override {}
    void Seek(ZR_SIZE_T position) override { m_position = position; }
    ZR_SIZE_T GetSize() override;

    // Clear and SetString leave the read position where it is.
    void Clear() override;
    void SetString(std::string_view text);
    const CZRString& GetString() const { return m_content; }

private:
    CZRString m_content;
    ZR_SIZE_T m_position = 0;
    bool m_open = false;
};

} // namespace zrcm
