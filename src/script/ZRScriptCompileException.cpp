#include "script/ZRScriptCompileException.h"

#include <string>

namespace zrcm {
namespace {

std::string_view ErrorName(ZRCompileError code)
{
    switch (code) {
        using enum ZRCompileError;
    case SyntaxError: return "SYNTAX_ERROR";
    case NotVariableError: return "NOT_VARIABLE_ERROR";
    case NotFunctionNameError: return "NOT_FUNCTION_NAME_ERROR";
    case NotStartPerError: return "NOT_START_PER_ERROR";
    case NotEndPerError: return "NOT_END_PER_ERROR";
    case NotStartBlockError: return "NOT_START_BLOCK_ERROR";
    case NotEndBlockError: return "NOT_END_BLOCK_ERROR";
    case NotParamNameError: return "NOT_PARAM_NAME_ERROR";
    case DoubleNameError: return "DOUBLE_NAME_ERROR";
    case NotConmaError: return "NOT_CONMA_ERROR";
    case NotDefaultValueError: return "NOT_DEFAULT_VALUE_ERROR";
    case NotVariableNameError: return "NOT_VARIABLE_NAME_ERROR";
    case NotSemicolonError: return "NOT_SEMICOLON_ERROR";
    case NotDoubleQuotationError: return "NOT_DOUBLE_QUOTATION_ERROR";
    case DoubleElseError: return "DOUBLE_ELSE_ERROR";
    case BadBreakError: return "BAD_BREAK_ERROR";
    case NotReturnError: return "NOT_RETURN_ERROR";
    case NotReturnValueError: return "NOT_RETURN_VALUE_ERROR";
    case PerCountError: return "PER_COUNT_ERROR";
    case AssignmentOperatorError: return "ASSIGNMENT_OPERATOR_ERROR";
    case BadEofError: return "BAD_EOF_ERROR";
    case UnexpectedError: return "UNEXPECTED_ERROR";
    }
    return {};
}

} // namespace

EZRScriptCompileException::EZRScriptCompileException(const ZRLocation& where, std::string_view scriptName,
                                                     int32_t scriptLine, int32_t position,
                                                     ZRCompileError errorCode)
    : EZRException(where, "EZRScriptCompileException"),
      m_scriptName(scriptName),
      m_scriptLine(scriptLine),
      m_position(position),
      m_errorCode(errorCode)
{}

CZRString EZRScriptCompileException::ToString() const
{
    return GetClassName() + ": Script name=" + m_scriptName + ": Line=" + std::to_string(m_scriptLine) +
           ": Postion=" + std::to_string(m_position) + ": Error=" + ErrorName(m_errorCode) + "(" +
           std::to_string(static_cast<int32_t>(m_errorCode)) + ")";
}

} // namespace zrcm
