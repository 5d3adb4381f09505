#pragma once

#include "foundation/error/ZROperation.h"
#include "foundation/stream/ZRStream.h"

#include <utility>

namespace zrcm {

// Opens a closed stream for the length of a scope. A stream that is already open is left as it is.
class CZRStreamOpener
{
public:
    CZRStreamOpener(IZRStream& stream, ZR_OPEN_MODE mode) : m_stream(stream), m_opened(!stream.IsOpen())
    {
        if (m_opened)
            stream.Open(mode);
    }

    // A failure to close is lost here, so whoever writes calls Close.
    ~CZRStreamOpener()
    {
        ZRTry(kStdModule, [&] { Close(); });
    }

    CZRStreamOpener(const CZRStreamOpener&) = delete;
    CZRStreamOpener& operator=(const CZRStreamOpener&) = delete;

    // Closes the stream if this object opened it.
    void Close()
    {
        if (std::exchange(m_opened, false))
            m_stream.Close();
    }

private:
    IZRStream& m_stream;
    bool m_opened;
};

} // namespace zrcm
