#pragma once

#include "foundation/trace/ZRLogPacket.h"

#include <functional>

namespace zrcm {

// Turns each trace call into a log record and hands it on. A record that cannot be built is dropped, and so
// is whatever the recording itself would trace.
class CZRTraceRecorder final : public IZRTraceSink
{
public:
    using Output = std::function<void(const CZRLogPacket&)>;

    explicit CZRTraceRecorder(Output output) : m_output(std::move(output)) {}

    void OnOperation(ZRTraceKind kind, const ZRLocation& where) noexcept override;
    void OnMessage(ZRTraceKind kind, const ZRLocation& where, uint8_t level, ZR_CONST_STR format,
                   va_list arguments) noexcept override;
    void OnDump(const ZRLocation& where, ZRBytesView bytes) noexcept override;
    void OnException(const EZRException& exception) noexcept override;

    // This thread, now, at the given place.
    static ZRLogOrigin MakeOrigin(const ZRLocation& where);

private:
    template <class Builder>
    void Record(const Builder& build) noexcept;

    Output m_output;
};

} // namespace zrcm
