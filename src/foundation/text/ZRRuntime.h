// The C library's memory, text and time functions, made safe for null pointers, empty ranges and threads.

#pragma once

#include "foundation/text/ZREncoding.h"
#include "platform/Calendar.h"

#include <cstdarg>
#include <cstddef>
#include <span>

namespace zrcm {

// The bytes or 16-bit units before the terminator; 0 for null.
size_t ZRStrLen(const char* pText);
size_t ZRWcsLen(const char16_t* pText);
size_t ZRStrLenByEncoding(const void* pText, ZREncoding encoding);

void* ZRMemSet(void* pDestination, uint8_t value, size_t count);
void* ZRMemCpy(void* pDestination, const void* pSource, size_t count);
// -1, 0 or 1.
int32_t ZRMemCmp(const void* pLeft, const void* pRight, size_t count);

// The printf family. All cut the text to fit, terminate it, and return the length of the whole text.
[[gnu::format(printf, 2, 3)]] int32_t ZRSprintf(std::span<char> buffer, const char* pFormat, ...);
[[gnu::format(printf, 3, 4)]] int32_t ZRSnprintf(char* pBuffer, size_t size, const char* pFormat, ...);
[[gnu::format(printf, 2, 0)]] int32_t ZRVSprintf(std::span<char> buffer, const char* pFormat,
                                                 va_list arguments);
[[gnu::format(printf, 3, 0)]] int32_t ZRVSnprintf(char* pBuffer, size_t size, const char* pFormat,
                                                  va_list arguments);

// The decimal number at the start of the text, after any white space, saturated to 32 bits; else 0.
int32_t ZRAtoL(const char* pText);
// Writes the value in a radix from 2 to 36, signed only in radix 10. What does not fit gives the empty text.
char* ZRIToA(int32_t value, std::span<char> buffer, int32_t radix);

inline constexpr auto ZRLocalTime = platform::LocalTimeFromSeconds;
inline constexpr auto ZRMakeTime = platform::SecondsFromLocalTime;

} // namespace zrcm
