#include "script/ZRScript.h"

#include "foundation/bytes/ZRByteReader.h"
#include "foundation/error/ZROperation.h"
#include "script/ZRScriptException.h"
#include "script/ZRScriptImage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zrcm {
namespace {

void Require(bool condition, ZRScriptError error, const ZRLocation& where = kScriptModule)
{
    if (!condition)
        ZRRaise<EZRScriptException>(where, error, "", 0U, true);
}

} // namespace

CZRScript& CZRScript::operator=(const CZRScript& source)
{
    if (this != &source)
        Assign(source);
    return *this;
}

void CZRScript::Load(ZRBytesView image, bool external)
{
    ZROperation(kScriptModule, [&] {
        // The copy comes first, because the image may be this script's own.
        ZRBytes owned = external ? ZRBytes() : ZRBytes(image.begin(), image.end());
        Clear();
        const Sections sections = FindSections(external ? image : ZRBytesView(owned));

        CZRByteReader pool(sections.pool);
        CZRString name(pool.TakeUntil(0));
        CZRString scriptName(pool.TakeUntil(0));
        Require(pool.IsOk(), ZRScriptError::InvalidPointer);

        m_ownedImage = std::move(owned);
        m_sections = sections;
        m_external = external;
        m_name = std::move(name);
        m_scriptName = std::move(scriptName);
    });
}

CZRScript::Sections CZRScript::FindSections(ZRBytesView image)
{
    Require(image.size() >= kScriptHeaderSize, ZRScriptError::InvalidSize);
    CZRByteReader header(image);
    Require(header.TakeText(kScriptMagic.size()) == kScriptMagic, ZRScriptError::NotScriptCode);
    Require(header.ReadU8() <= kScriptVersion, ZRScriptError::UnsupportedVersion);
    Require(header.ReadU32() == image.size(), ZRScriptError::InvalidSize);
    // The return type is not applied to results.
    header.Skip(1);

    const size_t pool = header.ReadU32();
    const size_t parameters = header.ReadU32();
    const size_t code = header.ReadU32();
    const size_t lines = header.ReadU32();
    Require(
        std::ranges::is_sorted(std::array{kScriptHeaderSize, pool, parameters, code, lines, image.size()}),
        ZRScriptError::InvalidPointer);

    const auto between = [&](size_t begin, size_t end) { return image.subspan(begin, end - begin); };
    return {image, between(pool, parameters), between(parameters, code), between(code, lines),
            image.subspan(lines)};
}

CZRScript& CZRScript::Assign(const CZRScript& source)
{
    if (source.GetData().empty())
        Clear();
    else if (this != &source)
        Load(source.GetData(), source.m_external);
    return *this;
}

void CZRScript::SetExternal(bool external)
{
    const bool isBorrowed = m_ownedImage.empty() && !GetData().empty();
    if (isBorrowed && !external)
        Load(GetData(), false);
    m_external = external;
}

void CZRScript::Clear()
{
    m_ownedImage = ZRBytes();
    m_sections = {};
    m_name.Truncate();
    m_scriptName.Truncate();
}

uint32_t CZRScript::GetLine(uint32_t position) const
{
    CZRByteReader table(m_sections.lines);
    table.Skip(sizeof(uint32_t));

    uint32_t line = 0;
    while (table.GetRemaining() >= kScriptLineEntrySize && table.ReadU32() <= position)
        line = table.ReadU32();
    return line;
}

std::string_view CZRScript::ReadString(CZRByteReader& reader) const
{
    const std::string_view pool = ZRAsText(m_sections.pool);
    const std::string_view rest = pool.substr(std::min<size_t>(reader.ReadU32(), pool.size()));
    return rest.substr(0, rest.find('\0'));
}

} // namespace zrcm
