#include "script/compiler/ZRScriptImageBuilder.h"

#include <array>

namespace zrcm {

CZRScriptImageBuilder::CZRScriptImageBuilder(std::string_view functionName, std::string_view scriptName,
                                             ZRVariantType returnType)
    : m_returnType(returnType)
{
    // A reader finds the two names by their places, so they stay apart even when they are equal.
    AppendString(functionName);
    m_lines.WriteU32(AppendString(scriptName));
}

uint32_t CZRScriptImageBuilder::AddString(std::string_view text)
{
    const auto known = m_poolOffsets.find(text);
    return known == m_poolOffsets.end() ? AppendString(text) : known->second;
}

uint32_t CZRScriptImageBuilder::AppendString(std::string_view text)
{
    const auto offset = static_cast<uint32_t>(m_pool.GetSize());
    m_poolOffsets.emplace(text, offset);
    m_pool.WriteText(text);
    m_pool.WriteU8(0);
    return offset;
}

void CZRScriptImageBuilder::AddParameter(ZRVariantType type, std::string_view name)
{
    m_parameters.WriteU8(static_cast<uint8_t>(type));
    m_parameters.WriteU32(AddString(name));
}

void CZRScriptImageBuilder::AppendInstruction(const ZRScriptInstruction& instruction)
{
    if (instruction.line != m_lastLine) {
        m_lines.WriteU32(GetCodeSize());
        m_lines.WriteU32(instruction.line);
        m_lastLine = instruction.line;
    }
    m_code.WriteU8(static_cast<uint8_t>(instruction.opcode));
    m_code.WriteBytes(instruction.operand);
    m_lastOpcode = instruction.opcode;
}

void CZRScriptImageBuilder::PatchTarget(uint32_t jump)
{
    m_code.Patch(jump + sizeof(ZRScriptOpcode), GetCodeSize());
}

uint32_t CZRScriptImageBuilder::GetCodeSize() const
{
    return static_cast<uint32_t>(m_code.GetSize());
}

ZRBytes CZRScriptImageBuilder::WriteBinary() const
{
    const std::array sections = {m_pool.GetBytes(), m_parameters.GetBytes(), m_code.GetBytes(),
                                 m_lines.GetBytes()};
    CZRByteWriter offsets;
    size_t size = kScriptHeaderSize;
    for (const ZRBytesView section : sections) {
        offsets.WriteU32(static_cast<uint32_t>(size));
        size += section.size();
    }

    CZRByteWriter image;
    image.WriteText(kScriptMagic);
    image.WriteU8(kScriptVersion);
    image.WriteU32(static_cast<uint32_t>(size));
    image.WriteU8(static_cast<uint8_t>(m_returnType));
    image.WriteBytes(offsets.GetBytes());
    image.WriteZeros(kScriptHeaderSize - image.GetSize());
    for (const ZRBytesView section : sections)
        image.WriteBytes(section);
    return image.TakeBytes();
}

} // namespace zrcm
