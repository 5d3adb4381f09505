#include "script/ZRScriptException.h"

#include <string>

namespace zrcm {
namespace {

std::string_view ErrorName(ZRScriptError code)
{
    switch (code) {
        using enum ZRScriptError;
    case NotScriptCode: return "NOT_SCRIPT_CODE";
    case UnsupportedVersion: return "UNSUPPORTED_VERSION";
    case InvalidSize: return "INVALID_SIZE";
    case InvalidPointer: return "INVALID_POINTER";
    case NoCode: return "NO_CODE";
    case ParamsCountError: return "PARAMS_COUNT_ERROR";
    case ParamsStackError: return "PARAMS_STACK_ERROR";
    case StackError: return "STACK_ERROR";
    case NoVariableError: return "NO_VARIABLE_ERROR";
    case NoFunctionError: return "NO_FUNCTION_ERROR";
    case NullObjectError: return "NULL_OBJECT_ERROR";
    case UnexpectedError: return "UNEXPECTED_ERROR";
    }
    return {};
}

} // namespace

EZRScriptException::EZRScriptException(const ZRLocation& where, ZRScriptError errorCode,
                                       std::string_view scriptName, uint32_t scriptLine, bool traced)
    : EZRException(where, "EZRScriptException", traced),
      m_scriptName(scriptName),
      m_scriptLine(scriptLine),
      m_errorCode(errorCode)
{}

CZRString EZRScriptException::ToString() const
{
    return GetClassName() + ": Script name=" + m_scriptName +
           ": Script line=" + std::to_string(m_scriptLine) + ": Error=" + ErrorName(m_errorCode) + "(" +
           std::to_string(static_cast<int32_t>(m_errorCode)) + ")";
}

} // namespace zrcm
