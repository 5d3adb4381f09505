#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/bytes/ZRByteWriter.h"
#include "foundation/value/ZRVariantType.h"
#include "script/ZRScriptImage.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zrcm {

// An instruction that is ready to be appended to the code.
struct ZRScriptInstruction
{
    ZRScriptOpcode opcode = ZRScriptOpcode::None;
    uint32_t line = 0;
    ZRBytes operand = {};
};

// Collects the sections of one function's image while the function is parsed.
class CZRScriptImageBuilder
{
public:
    CZRScriptImageBuilder(std::string_view functionName, std::string_view scriptName,
                          ZRVariantType returnType);

    // The text's offset in the string pool. Equal texts share an entry.
    uint32_t AddString(std::string_view text);
    void AddParameter(ZRVariantType type, std::string_view name);

    void AppendInstruction(const ZRScriptInstruction& instruction);
    // Sets the target of the jump at that code offset to the next instruction to be appended.
    void PatchTarget(uint32_t jump);

    // The code offset of the next instruction.
    uint32_t GetCodeSize() const;
    ZRScriptOpcode GetLastOpcode() const { return m_lastOpcode; }
    ZRVariantType GetReturnType() const { return m_returnType; }

    ZRBytes WriteBinary() const;

private:
    uint32_t AppendString(std::string_view text);

    ZRVariantType m_returnType;
    std::map<std::string, uint32_t, std::less<>> m_poolOffsets;
    CZRByteWriter m_pool;
    CZRByteWriter m_parameters;
    CZRByteWriter m_code;
    CZRByteWriter m_lines;
    uint32_t m_lastLine = 0;
    ZRScriptOpcode m_lastOpcode = ZRScriptOpcode::None;
};

} // namespace zrcm
