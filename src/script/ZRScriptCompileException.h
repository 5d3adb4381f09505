#pragma once

#include "foundation/error/ZRException.h"

#include <string_view>

namespace zrcm {

// "Per" is a parenthesis and "Conma" a comma, as in the texts that the codes are reported by.
enum class ZRCompileError : int32_t {
    SyntaxError = 1001,
    NotVariableError = 1002,
    NotFunctionNameError = 1003,
    NotStartPerError = 1004,
    NotEndPerError = 1005,
    NotStartBlockError = 1006,
    NotEndBlockError = 1007,
    NotParamNameError = 1008,
    DoubleNameError = 1009,
    NotConmaError = 1010,
    NotDefaultValueError = 1011,
    NotVariableNameError = 1012,
    NotSemicolonError = 1013,
    NotDoubleQuotationError = 1014,
    DoubleElseError = 1015,
    BadBreakError = 1016,
    NotReturnError = 1017,
    NotReturnValueError = 1018,
    PerCountError = 1100,
    AssignmentOperatorError = 1500,
    BadEofError = 1501,
    UnexpectedError = 9999,
};

// A script source has an error. The position is the column of the token at fault.
class EZRScriptCompileException final : public EZRException
{
public:
    EZRScriptCompileException(const ZRLocation& where, std::string_view scriptName, int32_t scriptLine,
                              int32_t position, ZRCompileError errorCode);

    const CZRString& GetScriptName() const { return m_scriptName; }
    int32_t GetScriptLine() const { return m_scriptLine; }
    int32_t GetPosition() const { return m_position; }
    ZRCompileError GetErrorCode() const { return m_errorCode; }

    CZRString ToString() const override;

private:
    CZRString m_scriptName;
    int32_t m_scriptLine;
    int32_t m_position;
    ZRCompileError m_errorCode;
};

} // namespace zrcm
