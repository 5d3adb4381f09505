/*
 * Connects the compiler and the interpreter to a single attached debugger through a global
 * pointer, which each hook loads once and tests. File infos sit in one process-wide collection:
 * registering a source fills an entry, and the line hook reads breakpoints through the entry in
 * its context.
 */
#include "script/debug/ZRScriptDebugger.h"

#include "script/ZRScript.h"
#include "script/ZRScriptException.h"
#include "script/debug/ZRScrDbgFileInfo.h"

#include <atomic>
#include <utility>

namespace zrcm {
namespace {

std::atomic<IZRScriptDebugger*> g_pDebugger;

CZRScrDbgFileInfoCollection& FileInfos()
{
    static CZRScrDbgFileInfoCollection fileInfos;
    return fileInfos;
}

} // namespace

void AttachScriptDebugger(IZRScriptDebugger* pDebugger)
{
    g_pDebugger = pDebugger;
    if (pDebugger)
        pDebugger->OnAttach();
}

void DetachScriptDebugger()
{
    IZRScriptDebugger* pDebugger = g_pDebugger;
    if (!pDebugger)
        return;
    // The debugger is told first, while the file infos still exist. Pointers to them dangle after
    // RemoveAll.
    pDebugger->OnDetach();
    g_pDebugger = nullptr;
    FileInfos().RemoveAll();
}

bool IsScriptDebugging()
{
    return g_pDebugger != nullptr;
}

CZRScrDbgFileInfo* FindScrDbgFileInfo(std::string_view scriptName)
{
    CZRThreadLock lock(FileInfos());
    return FileInfos().Find(scriptName);
}

CZRString FormatScriptVariables(const ZRScriptVariables* pVariables)
{
    CZRString text;
    if (pVariables) {
        for (const auto& [name, value] : *pVariables)
            text += name + "=" + value.ToDebugString() + "\n";
    }
    return text;
}

CZRScrDbgFileInfo* ScriptDebugRegisterSource(std::string_view scriptName, IZRStream& source)
{
    IZRScriptDebugger* pDebugger = g_pDebugger;
    if (!pDebugger)
        return nullptr;

    CZRThreadLock lock(FileInfos());
    // A source registered again keeps its entry, so breakpoints survive a recompile while the
    // lines are replaced.
    CZRScrDbgFileInfo* pFileInfo = FileInfos().Find(scriptName);
    if (!pFileInfo)
        pFileInfo = FileInfos().Create(scriptName);
    // Released before the stream is read and the debugger called, since callbacks run with no lock
    // held.
    lock.Unlock();

    if (const ZRFailure failure = ZRTry(kScriptModule, [&] { pFileInfo->LoadSource(source); }))
        pFileInfo->SetLastError(*failure);
    pDebugger->OnSourceRegistered(*pFileInfo);
    return pFileInfo;
}

void ScriptDebugLineHook(ZR_SCRIPT_DEBUG_CONTEXT& context)
{
    IZRScriptDebugger* pDebugger = g_pDebugger;
    if (!pDebugger || !context.pFileInfo)
        return;
    const uint32_t line = context.pScript->GetLine(context.position);
    if (std::exchange(context.lastLine, line) != line && context.pFileInfo->HasBreakpoint(line))
        pDebugger->OnBreak(context);
}

void ScriptDebugErrorHook(const EZRException& error)
{
    if (IZRScriptDebugger* pDebugger = g_pDebugger)
        pDebugger->OnError(error);
}

} // namespace zrcm
