#include "foundation/trace/ZRTraceRecorder.h"

#include "foundation/error/ZROperation.h"
#include "foundation/thread/ZRThreadLocal.h"
#include "foundation/trace/ZRLogSender.h"

#include <array>
#include <cstdio>

namespace zrcm {
namespace {

constexpr size_t kMessageBufferSize = 2560;

TZRThreadLocal<bool> isRecording;

bool HasConversion(std::string_view format)
{
    size_t sign = format.find('%');
    while (sign != std::string_view::npos && format.substr(sign).starts_with("%%"))
        sign = format.find('%', sign + 2);
    return sign != std::string_view::npos;
}

// A format without conversions is the message as it stands, doubled percent signs and all.
std::string FormatMessageText(ZR_CONST_STR format, va_list arguments)
{
    const std::string_view text = ZRTextView(format);
    if (!HasConversion(text))
        return std::string(text.substr(0, kMessageBufferSize - 1));
    std::array<char, kMessageBufferSize> buffer{};
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    buffer.back() = '\0';
    return buffer.data();
}

ZRLogOrigin OriginAt(std::string_view moduleName, std::string_view fileName, uint32_t line)
{
    return {CZRLogSender::GetNow().GetRawValue(),
            CZRLogSender::GetProcessIdText(),
            CZRLogSender::GetThreadIdText(),
            moduleName,
            fileName,
            static_cast<uint16_t>(line)};
}

} // namespace

template <class Builder>
void CZRTraceRecorder::Record(const Builder& build) noexcept
{
    if (isRecording.Exchange(true))
        return;
    ZRTry(kStdModule, [&] {
        if (CZRLogPacket packet; build(packet))
            m_output(packet);
    });
    isRecording.Set(false);
}

void CZRTraceRecorder::OnOperation(ZRTraceKind kind, const ZRLocation& where) noexcept
{
    Record([&](CZRLogPacket& packet) {
        return packet.BuildRecord(MakeOrigin(where), {kind, 0, where.source.function_name()});
    });
}

void CZRTraceRecorder::OnMessage(ZRTraceKind kind, const ZRLocation& where, uint8_t level,
                                 ZR_CONST_STR format, va_list arguments) noexcept
{
    Record([&](CZRLogPacket& packet) {
        const std::string message = FormatMessageText(format, arguments);
        if (kind == ZRTraceKind::Format)
            return packet.BuildRecord(MakeOrigin(where),
                                      {kind, level, where.source.function_name(), message});
        return packet.BuildRecord(MakeOrigin(where), {kind, level, message});
    });
}

void CZRTraceRecorder::OnDump(const ZRLocation& where, ZRBytesView bytes) noexcept
{
    Record([&](CZRLogPacket& packet) {
        return packet.BuildBinaryRecord(MakeOrigin(where), ZRTraceKind::Dump, 0, bytes);
    });
}

void CZRTraceRecorder::OnException(const EZRException& exception) noexcept
{
    Record([&](CZRLogPacket& packet) {
        const ZRLogOrigin origin =
            OriginAt(exception.GetModuleName(), exception.GetFileName(), exception.GetLine());
        return packet.BuildRecord(origin, {ZRTraceKind::Exception, 0, exception.ToString()});
    });
}

ZRLogOrigin CZRTraceRecorder::MakeOrigin(const ZRLocation& where)
{
    return OriginAt(ZRTextView(where.moduleName), where.GetFileName(), where.source.line());
}

} // namespace zrcm
