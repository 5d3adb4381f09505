#pragma once

#include "foundation/ZRTypes.h"

#include <atomic>
#include <cstdarg>
#include <source_location>

namespace zrcm {

class EZRException;

// Trace groups. A protocol module uses its own name.
inline constexpr ZR_CONST_STR kStdModule = "ZRStd";
inline constexpr ZR_CONST_STR kFrameworkModule = "ZRCMApi";

// A place in the code. Passing a trace group where one is expected fills in the caller's file and line.
struct ZRLocation
{
    constexpr ZRLocation(ZR_CONST_STR traceGroup, std::source_location here = std::source_location::current())
        : moduleName(traceGroup),
          source(here)
    {}

    // The source file's name without folder and extension.
    std::string_view GetFileName() const;

    ZR_CONST_STR moduleName;
    std::source_location source;
};

enum class ZRTraceKind : uint8_t { In = 1, Format, Out, Exception, Message, Level, Dump };

// Which log a process writes to. A Process log has a receiver of its own for each process.
enum class ZRLogType : uint32_t { Application = 0, Process = 1, Debug = 2 };

// Receives the trace calls while tracing is on, from any thread.
class IZRTraceSink
{
public:
    virtual void OnOperation(ZRTraceKind kind, const ZRLocation& where) noexcept = 0;
    virtual void OnMessage(ZRTraceKind kind, const ZRLocation& where, uint8_t level, ZR_CONST_STR format,
                           va_list arguments) noexcept = 0;
    virtual void OnDump(const ZRLocation& where, ZRBytesView bytes) noexcept = 0;
    virtual void OnException(const EZRException& exception) noexcept = 0;

protected:
    ~IZRTraceSink() = default;
};

// The trace entry points. Tracing is off unless it is started, and then a call is one test that reads none
// of its arguments; put IsEnabled around a call whose arguments cost something to build.
class CZRTrace
{
public:
    static bool IsEnabled() { return GetSink() != nullptr; }

    static void TraceIn(const ZRLocation& where)
    {
        if (auto* pSink = GetSink())
            pSink->OnOperation(ZRTraceKind::In, where);
    }

    static void TraceOut(const ZRLocation& where)
    {
        if (auto* pSink = GetSink())
            pSink->OnOperation(ZRTraceKind::Out, where);
    }

    // A printf-style message about the calling operation, typically its arguments.
    static void TraceFormat(const ZRLocation& where, ZR_CONST_STR format, auto... arguments)
    {
        if (auto* pSink = GetSink())
            SendMessageTo(*pSink, ZRTraceKind::Format, where, 0, format, arguments...);
    }

    static void TraceMessage(const ZRLocation& where, ZR_CONST_STR format, auto... arguments)
    {
        if (auto* pSink = GetSink())
            SendMessageTo(*pSink, ZRTraceKind::Message, where, 0, format, arguments...);
    }

    static void TraceLevel(const ZRLocation& where, uint8_t level, ZR_CONST_STR format, auto... arguments)
    {
        if (auto* pSink = GetSink())
            SendMessageTo(*pSink, ZRTraceKind::Level, where, level, format, arguments...);
    }

    static void TraceDump(const ZRLocation& where, ZRBytesView bytes)
    {
        if (auto* pSink = GetSink())
            pSink->OnDump(where, bytes);
    }

    static void TraceException(const EZRException& exception)
    {
        if (auto* pSink = GetSink())
            pSink->OnException(exception);
    }

    // Opens this process's log, starting its receiver if need be, and turns tracing on. It works once in a
    // process, and only on Windows. The three texts go to the receiver as they are.
    static bool Start(const ZRLocation& where, std::string_view firstText, std::string_view secondText,
                      ZRLogType logType, std::string_view logName, std::string_view outputPath,
                      std::string_view thirdText);
    // Joins the log that a Start in this process opened, perhaps in another library, and turns tracing on.
    static bool Attach(const ZRLocation& where);
    // Tracing stays on when the receiver cannot be told.
    static void Stop(const ZRLocation& where);
    static void Notify(const ZRLocation& where);

    // Turns tracing on, or off with null. Calls under way may still reach the previous sink.
    static void SetSink(IZRTraceSink* pSink) { s_pSink.store(pSink, std::memory_order_release); }

    static constexpr uint8_t kLevelOrdinary = 1;
    static constexpr uint8_t kLevelNotable = 5;

private:
    static IZRTraceSink* GetSink() { return s_pSink.load(std::memory_order_acquire); }
    static void SendMessageTo(IZRTraceSink& sink, ZRTraceKind kind, const ZRLocation& where, uint8_t level,
                              ZR_CONST_STR format, ...);

    static inline std::atomic<IZRTraceSink*> s_pSink;
};

} // namespace zrcm
