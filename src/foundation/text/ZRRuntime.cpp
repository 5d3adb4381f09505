/*
 * Wraps C and C++ library calls so that null text pointers and empty ranges have a defined result.
 * The printf functions all end in ZRVSnprintf; the variadic ones only open and close the argument
 * list around it.
 */
#include "foundation/text/ZRRuntime.h"

#include "foundation/text/ZRIconvWrapper.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zrcm {

size_t ZRStrLen(const char* pText)
{
    return ZRTextView(pText).size();
}

size_t ZRWcsLen(const char16_t* pText)
{
    return pText ? std::u16string_view(pText).size() : 0;
}

size_t ZRStrLenByEncoding(const void* pText, ZREncoding encoding)
{
    return CZRIconvWrapper::GetCharSize(encoding) == sizeof(char16_t)
               ? ZRWcsLen(static_cast<const char16_t*>(pText))
               : ZRStrLen(static_cast<const char*>(pText));
}

void* ZRMemSet(void* pDestination, uint8_t value, size_t count)
{
    // std::memset needs a valid pointer even for a count of 0, so that case never reaches it.
    return count == 0 ? pDestination : std::memset(pDestination, value, count);
}

void* ZRMemCpy(void* pDestination, const void* pSource, size_t count)
{
    return count == 0 ? pDestination : std::memcpy(pDestination, pSource, count);
}

int32_t ZRMemCmp(const void* pLeft, const void* pRight, size_t count)
{
    return count == 0 ? 0 : std::clamp(std::memcmp(pLeft, pRight, count), -1, 1);
}

int32_t ZRSprintf(std::span<char> buffer, const char* pFormat, ...)
{
    va_list arguments;
    va_start(arguments, pFormat);
    const int32_t length = ZRVSprintf(buffer, pFormat, arguments);
    va_end(arguments);
    return length;
}

int32_t ZRSnprintf(char* pBuffer, size_t size, const char* pFormat, ...)
{
    va_list arguments;
    va_start(arguments, pFormat);
    const int32_t length = ZRVSnprintf(pBuffer, size, pFormat, arguments);
    va_end(arguments);
    return length;
}

int32_t ZRVSprintf(std::span<char> buffer, const char* pFormat, va_list arguments)
{
    return ZRVSnprintf(buffer.data(), buffer.size(), pFormat, arguments);
}

int32_t ZRVSnprintf(char* pBuffer, size_t size, const char* pFormat, va_list arguments)
{
    return std::vsnprintf(pBuffer, size, pFormat, arguments);
}

int32_t ZRAtoL(const char* pText)
{
    const long long value = pText ? std::strtoll(pText, nullptr, 10) : 0;
    // strtoll saturates at 64 bits by itself, so the clamp sees the right sign: "3000000000" gives
    // 2147483647.
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

char* ZRIToA(int32_t value, std::span<char> buffer, int32_t radix)
{
    if (buffer.empty())
        return buffer.data();
    // Outside radix 10 the bits count as unsigned: -1 in radix 16 gives "ffffffff".
    const int64_t number = radix == 10 ? int64_t{value} : int64_t{static_cast<uint32_t>(value)};
    // The end passed is the last char, kept for the terminator, so a buffer of 3 takes "99" but
    // not "100", which leaves the empty text.
    const auto [pEnd, error] = std::to_chars(buffer.data(), &buffer.back(), number, radix);
    *(error == std::errc() ? pEnd : buffer.data()) = '\0';
    return buffer.data();
}

} // namespace zrcm
