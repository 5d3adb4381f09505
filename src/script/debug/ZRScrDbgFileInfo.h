#pragma once

#include "foundation/container/ZRStringKeyCollection.h"
#include "foundation/text/ZRString.h"

#include <set>
#include <vector>

namespace zrcm {

class IZRStream;

// What a debugger knows of one source: its lines, its breakpoints and its last error. Everything but the name
// and assignment is locked, so a debugger may use it from threads of its own.
class CZRScrDbgFileInfo : public CZRLockableObject
{
public:
    const CZRString& GetName() const { return m_name; }
    void SetName(std::string_view name) { m_name.Assign(name); }

    // Replaces the lines by those of the stream, with tabs as four spaces. A closed stream stays closed.
    void LoadSource(IZRStream& source);
    std::vector<CZRString> GetSourceLines() const;

    // An error that is neither of the two script exceptions is placed on line 0.
    void SetLastError(const EZRException& error);
    CZRString GetLastErrorText() const;
    bool HasErrorAt(uint32_t line) const;

    bool HasBreakpoint(uint32_t line) const;
    void SetBreakpoint(uint32_t line, bool set);
    // Returns whether the line has a breakpoint now.
    bool ToggleBreakpoint(uint32_t line);

private:
    CZRString m_name;
    CZRString m_lastErrorText;
    uint32_t m_lastErrorLine = 0;
    std::vector<CZRString> m_lines;
    std::set<uint32_t> m_breakpoints;
};

using CZRScrDbgFileInfoIterator = TZRObjectListIterator<CZRScrDbgFileInfo>;
using CZRScrDbgFileInfoConstIterator = TZRObjectListConstIterator<CZRScrDbgFileInfo>;

// The registered sources by script name.
class CZRScrDbgFileInfoCollection : public TZRStringKeyCollection<CZRScrDbgFileInfo>
{
public:
    ~CZRScrDbgFileInfoCollection() override;

private:
    CZRScrDbgFileInfo* NewElement(std::string_view key) override;
    void DeleteElement(CZRScrDbgFileInfo* pFileInfo) override;
};

} // namespace zrcm
