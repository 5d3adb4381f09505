#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zrcm::platform {

// Windows numbers its UTF forms as code pages. It has no numbers for UCS-2, so those two are our own.
inline constexpr uint32_t kNoCodePage = 0;
inline constexpr uint32_t kCodePageUtf16LE = 1200;
inline constexpr uint32_t kCodePageUtf16BE = 1201;
inline constexpr uint32_t kCodePageUcs2LE = 0x10000 + kCodePageUtf16LE;
inline constexpr uint32_t kCodePageUcs2BE = 0x10000 + kCodePageUtf16BE;
inline constexpr uint32_t kCodePageUtf32LE = 12000;
inline constexpr uint32_t kCodePageUtf32BE = 12001;
inline constexpr uint32_t kCodePageAscii = 20127;
inline constexpr uint32_t kCodePageUtf8 = 65001;

// A character set, as each kind of converter knows it.
struct Charset
{
    const char* name = "";
    uint32_t codePage = kNoCodePage;
    uint32_t unitSize = 1;
};

// What to do with a sequence that is malformed, or that the target cannot express.
enum class BadSequence {
    Fail,
    Discard,
    // Put the system's stand-in character there; discard where the system has none.
    Substitute,
};

// The code page of the system's narrow-text calls: UTF-8 on POSIX.
uint32_t GetAnsiCodePage();

// Converts with the system's own means: code pages on Windows, the C library's iconv on POSIX. Byte-order
// marks are ordinary characters here. Nothing when the system lacks one of the sets, or on a bad sequence
// that is to fail. Safe on any thread.
std::optional<std::string> ConvertText(const Charset& from, std::string_view input, const Charset& to,
                                       BadSequence onBad);

} // namespace zrcm::platform
