#pragma once

#include "foundation/system/ZRDynamicLibrary.h"
#include "platform/Charset.h"
#include "platform/IconvLoop.h"

namespace zrcm {

// The optional library "iconv", which knows more character sets than the system does.
class CZRLibIconv : private CZRDynamicLibrary
{
public:
    // Null when the library is not installed. It is bound on first use, not under the loader lock.
    static const CZRLibIconv* Find();

    // As platform::ConvertText. Each call has a converter of its own, so any thread may call.
    std::optional<std::string> Convert(const platform::Charset& from, std::string_view input,
                                       const platform::Charset& to, bool discardInvalid) const;

private:
    using OpenFunction = void*(const char* pTarget, const char* pSource);
    using CloseFunction = int(void* handle);
    using ControlFunction = int(void* handle, int request, void* pArgument);

    CZRLibIconv();
    void Bind();

    OpenFunction* m_open = nullptr;
    CloseFunction* m_close = nullptr;
    platform::IconvFunction* m_convert = nullptr;
    ControlFunction* m_control = nullptr;
};

} // namespace zrcm
