#pragma once

#include "foundation/text/ZRString.h"

#include <functional>
#include <map>
#include <string_view>

namespace zrcm {

class CZRScriptParams;
class IZRVariantObjectIF;

// The variables and functions that a host offers to scripts. A host derives from this class and registers its
// handlers in its constructor. It is used on the thread that runs the script and takes no lock.
class IZRScriptExtendIF
{
public:
    // Gives null for an unknown member. The object stays the host's and must outlive the run.
    using VariableHandler =
        std::function<IZRVariantObjectIF*(std::string_view objectName, std::string_view memberName)>;
    // Reads its arguments from the frame and leaves its result there. It fails by raising; the interpreter
    // writes the calling script's name and line into an `EZRScriptException`.
    using FunctionHandler =
        std::function<void(std::string_view objectName, CZRScriptParams& frame, void* pPassThrough)>;

    // The default handler serves objects that are not registered. The chained extension is borrowed, and is
    // asked before this one.
    explicit IZRScriptExtendIF(VariableHandler defaultVariable = {}, IZRScriptExtendIF* pChained = nullptr);
    IZRScriptExtendIF(const IZRScriptExtendIF&) = delete;
    IZRScriptExtendIF& operator=(const IZRScriptExtendIF&) = delete;
    virtual ~IZRScriptExtendIF() = default;

    // Splits the name at its first "." into object and member; without one, the object name is empty.
    virtual IZRVariantObjectIF* GetVariable(std::string_view name);

    // Splits the name at its last "." into object and function. False when no handler takes the function.
    virtual bool CallFunction(std::string_view name, CZRScriptParams& frame, void* pContext,
                              void* pPassThrough);

    // Describes the host's state for a debugger.
    virtual CZRString Dump() const = 0;

protected:
    // Both replace an earlier handler of that name.
    void RegisterVariable(std::string_view objectName, VariableHandler handler);
    void RegisterFunction(std::string_view functionName, FunctionHandler handler);

private:
    std::map<CZRString, VariableHandler, std::less<>> m_variables;
    std::map<CZRString, FunctionHandler, std::less<>> m_functions;
    VariableHandler m_defaultVariable;
    IZRScriptExtendIF* m_chained;
};

} // namespace zrcm
