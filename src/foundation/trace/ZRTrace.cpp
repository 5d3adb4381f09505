#include "foundation/trace/ZRTrace.h"

namespace zrcm {

std::string_view ZRLocation::GetFileName() const
{
    std::string_view name = source.file_name();
    name.remove_prefix(name.find_last_of("/\\") + 1);
    return name.substr(0, name.rfind('.'));
}

void CZRTrace::SendMessageTo(IZRTraceSink& sink, ZRTraceKind kind, const ZRLocation& where, uint8_t level,
                             ZR_CONST_STR format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    sink.OnMessage(kind, where, level, format, arguments);
    va_end(arguments);
}

} // namespace zrcm
