/*
 * Keeps a debugger's copy of one source, split into lines, together with its breakpoints and last
 * error, and provides the collection that creates and deletes these records by script name. Lines
 * and error text are handed out as copies made under the object's lock, so callers hold no
 * reference into guarded data. The line of an error is taken from its dynamic type when it is
 * stored.
 */
#include "script/debug/ZRScrDbgFileInfo.h"

#include "foundation/bytes/ZRByteArray.h"
#include "script/ZRScriptCompileException.h"
#include "script/ZRScriptException.h"

#include <memory>

namespace zrcm {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::vector<CZRString> SplitIntoLines(std::string_view content)
{
    if (content.starts_with(kByteOrderMark))
        content.remove_prefix(kByteOrderMark.size());
    CZRString text(content);
    // The pair must go first. Otherwise each \r\n would become two breaks, and "a\r\nb" would give
    // three lines instead of two.
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    text.Replace("\t", "    ");

    std::vector<CZRString> lines;
    int32_t start = 0;
    for (int32_t end = text.Find('\n'); end >= 0; end = text.Find('\n', start)) {
        lines.push_back(text.Mid(start, end - start));
        start = end + 1;
    }
    // What follows the last break is a line as well, so a text without any break gives exactly one
    // line.
    lines.push_back(text.Mid(start));
    return lines;
}

uint32_t ScriptLineOf(const EZRException& error)
{
    if (const auto* pRunError = dynamic_cast<const EZRScriptException*>(&error))
        return pRunError->GetScriptLine();
    if (const auto* pCompileError = dynamic_cast<const EZRScriptCompileException*>(&error))
        return static_cast<uint32_t>(pCompileError->GetScriptLine());
    return 0;
}

} // namespace

void CZRScrDbgFileInfo::LoadSource(IZRStream& source)
{
    ZROperation(kScriptModule, [&] {
        CZRThreadLock lock(*this);
        // Cleared before reading, so a failed read leaves no lines rather than those of the
        // previous load.
        m_lines.clear();
        CZRByteArray content;
        content.ReadStream(source);
        m_lines = SplitIntoLines(ZRAsText(content.Bytes()));
    });
}

std::vector<CZRString> CZRScrDbgFileInfo::GetSourceLines() const
{
    CZRThreadLock lock(*this);
    return m_lines;
}

void CZRScrDbgFileInfo::SetLastError(const EZRException& error)
{
    CZRThreadLock lock(*this);
    m_lastErrorText = error.ToString();
    m_lastErrorLine = ScriptLineOf(error);
}

CZRString CZRScrDbgFileInfo::GetLastErrorText() const
{
    CZRThreadLock lock(*this);
    return m_lastErrorText;
}

bool CZRScrDbgFileInfo::HasErrorAt(uint32_t line) const
{
    CZRThreadLock lock(*this);
    // The line starts at 0 and may be 0 for a real error, so the text is what tells whether an
    // error was stored.
    return !m_lastErrorText.IsEmpty() && m_lastErrorLine == line;
}

bool CZRScrDbgFileInfo::HasBreakpoint(uint32_t line) const
{
    CZRThreadLock lock(*this);
    return m_breakpoints.contains(line);
}

void CZRScrDbgFileInfo::SetBreakpoint(uint32_t line, bool set)
{
    CZRThreadLock lock(*this);
    if (set)
        m_breakpoints.insert(line);
    else
        m_breakpoints.erase(line);
}

bool CZRScrDbgFileInfo::ToggleBreakpoint(uint32_t line)
{
    // Held across the test and the change so that no other thread gets in between. HasBreakpoint
    // and SetBreakpoint lock again, so the lock has to be reentrant.
    CZRThreadLock lock(*this);
    const bool set = !HasBreakpoint(line);
    SetBreakpoint(line, set);
    return set;
}

CZRScrDbgFileInfoCollection::~CZRScrDbgFileInfoCollection()
{
    // Emptied here because the base destructor could no longer reach this class's DeleteElement.
    RemoveAll();
}

CZRScrDbgFileInfo* CZRScrDbgFileInfoCollection::NewElement(std::string_view key)
{
    // Frees the object if naming it throws; after release() it is up to DeleteElement.
    auto fileInfo = std::make_unique<CZRScrDbgFileInfo>();
    fileInfo->SetName(key);
    return fileInfo.release();
}

void CZRScrDbgFileInfoCollection::DeleteElement(CZRScrDbgFileInfo* pFileInfo)
{
    delete pFileInfo;
}

} // namespace zrcm
