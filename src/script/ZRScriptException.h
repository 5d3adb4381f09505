#pragma once

#include "foundation/error/ZRException.h"

#include <string_view>

namespace zrcm {

inline constexpr ZR_CONST_STR kScriptModule = "ZRScript";

enum class ZRScriptError : int32_t {
    // Loading an image.
    NotScriptCode = 1000,
    UnsupportedVersion = 1001,
    InvalidSize = 1002,
    InvalidPointer = 1003,

    // Running.
    NoCode = 3000,
    ParamsCountError = 3001,
    ParamsStackError = 3002,
    StackError = 3003,
    NoVariableError = 3004,
    NoFunctionError = 3005,
    NullObjectError = 3006,
    // Stands in for every other failure that ends a run.
    UnexpectedError = 9999,
};

// An image cannot be loaded, or a script failed while it ran.
class EZRScriptException final : public EZRException
{
public:
    // A host function gives only the code. The interpreter adds the place of the call, and then traces it.
    EZRScriptException(const ZRLocation& where, ZRScriptError errorCode, std::string_view scriptName = {},
                       uint32_t scriptLine = 0, bool traced = false);

    const CZRString& GetScriptName() const { return m_scriptName; }
    void SetScriptName(std::string_view scriptName) { m_scriptName.Assign(scriptName); }
    uint32_t GetScriptLine() const { return m_scriptLine; }
    void SetScriptLine(uint32_t scriptLine) { m_scriptLine = scriptLine; }
    ZRScriptError GetErrorCode() const { return m_errorCode; }

    CZRString ToString() const override;

private:
    CZRString m_scriptName;
    uint32_t m_scriptLine;
    ZRScriptError m_errorCode;
};

} // namespace zrcm
