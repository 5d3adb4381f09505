/*
 * Binds the functions of an optional iconv library at run time and converts text through them.
 * Find makes the one instance on its first call and gives null when binding failed; Convert opens
 * a converter, sets it up, runs it and closes it again.
 */
#include "foundation/text/ZRLibIconv.h"

#include "foundation/error/ZROperation.h"

#include <memory>

namespace zrcm {
namespace {

constexpr int kSetDiscardInvalid = 4;

} // namespace

CZRLibIconv::CZRLibIconv()
{
    if (ZRTry(kStdModule, [&] { Bind(); }))
        Free();
}

void CZRLibIconv::Bind()
{
    Load("iconv");
    m_open = GetFunction<OpenFunction>("libiconv_open");
    m_close = GetFunction<CloseFunction>("libiconv_close");
    m_convert = GetFunction<platform::IconvFunction>("libiconv");
    m_control = GetFunction<ControlFunction>("libiconvctl");
}

const CZRLibIconv* CZRLibIconv::Find()
{
    static const CZRLibIconv library;
    return library.IsLoaded() ? &library : nullptr;
}

std::optional<std::string> CZRLibIconv::Convert(const platform::Charset& from, std::string_view input,
                                                const platform::Charset& to, bool discardInvalid) const
{
    void* handle = m_open(to.name, from.name);
    // libiconv_open reports failure as -1, not null, so this test has to come before the closer
    // takes the handle.
    if (reinterpret_cast<intptr_t>(handle) == -1)
        return std::nullopt;
    const std::unique_ptr<void, CloseFunction*> closer(handle, m_close);

    if (discardInvalid) {
        int on = 1;
        m_control(handle, kSetDiscardInvalid, &on);
    }
    return platform::RunIconv(m_convert, handle, input, from.unitSize, discardInvalid);
}

} // namespace zrcm
