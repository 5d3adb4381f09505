// Source-level debugging of scripts, for code that is linked into the library: nothing exported reaches it.
// While no debugger is attached, each hook is one test.

#pragma once

#include "foundation/text/ZRString.h"
#include "foundation/value/ZRVariant.h"

#include <functional>
#include <map>
#include <string_view>

namespace zrcm {

class CZRScrDbgFileInfo;
class CZRScript;
class EZRException;
class IZRScriptExtendIF;
class IZRStream;

// The variables, or the parameters, of one run.
using ZRScriptVariables = std::map<CZRString, CZRVariant, std::less<>>;

// Where one run stands. All pointers are borrowed.
struct ZR_SCRIPT_DEBUG_CONTEXT
{
    const CZRScript* pScript = nullptr;
    // Null unless the source was compiled, and the run began, with a debugger attached.
    CZRScrDbgFileInfo* pFileInfo = nullptr;
    // The code offset of the instruction that is about to run.
    uint32_t position = 0;
    // The line of the last instruction that the line hook saw.
    uint32_t lastLine = 0;
    IZRScriptExtendIF* pExtension = nullptr;
    const ZRScriptVariables* pVariables = nullptr;
    const ZRScriptVariables* pParameters = nullptr;
};

// Called on the thread that compiles or runs the script, with no lock held.
class IZRScriptDebugger
{
public:
    virtual ~IZRScriptDebugger() = default;

    virtual void OnAttach() = 0;
    virtual void OnDetach() = 0;
    virtual void OnSourceRegistered(CZRScrDbgFileInfo& fileInfo) = 0;
    // A run has entered a line with a breakpoint from another line, and waits until this returns.
    virtual void OnBreak(const ZR_SCRIPT_DEBUG_CONTEXT& context) = 0;
    // Called once for each run that the failure ends.
    virtual void OnError(const EZRException& error) = 0;
};

// Attach and detach only while nothing compiles or runs. The debugger is borrowed; it replaces an earlier one
// without notice, and null just turns the hooks off. Only detaching deletes the file infos.
void AttachScriptDebugger(IZRScriptDebugger* pDebugger);
void DetachScriptDebugger();
bool IsScriptDebugging();

// Null for a source that is not registered.
CZRScrDbgFileInfo* FindScrDbgFileInfo(std::string_view scriptName);

// One line of "name=value" for each variable, in the order of the names.
CZRString FormatScriptVariables(const ZRScriptVariables* pVariables);

// The hooks of the compiler and the interpreter. Registering gives null without a debugger; a source that
// cannot be read is registered with that failure as its last error.
CZRScrDbgFileInfo* ScriptDebugRegisterSource(std::string_view scriptName, IZRStream& source);
void ScriptDebugLineHook(ZR_SCRIPT_DEBUG_CONTEXT& context);
void ScriptDebugErrorHook(const EZRException& error);

} // namespace zrcm
