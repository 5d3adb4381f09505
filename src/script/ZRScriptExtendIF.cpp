#include "script/ZRScriptExtendIF.h"

#include "script/ZRScriptParams.h"

#include <utility>

namespace zrcm {
namespace {

// The object name before the dot and the name after it.
std::pair<std::string_view, std::string_view> SplitAt(std::string_view name, size_t dot)
{
    if (dot == std::string_view::npos)
        return {"", name};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

} // namespace

IZRScriptExtendIF::IZRScriptExtendIF(VariableHandler defaultVariable, IZRScriptExtendIF* pChained)
    : m_defaultVariable(std::move(defaultVariable)),
      m_chained(pChained)
{}

IZRVariantObjectIF* IZRScriptExtendIF::GetVariable(std::string_view name)
{
    if (IZRVariantObjectIF* pVariable = m_chained ? m_chained->GetVariable(name) : nullptr)
        return pVariable;

    const auto [objectName, memberName] = SplitAt(name, name.find('.'));
    const auto entry = m_variables.find(objectName);
    const VariableHandler& handler = entry == m_variables.end() ? m_defaultVariable : entry->second;
    return handler ? handler(objectName, memberName) : nullptr;
}

bool IZRScriptExtendIF::CallFunction(std::string_view name, CZRScriptParams& frame, void* pContext,
                                     void* pPassThrough)
{
    if (m_chained && m_chained->CallFunction(name, frame, this, pPassThrough))
        return true;

    frame.ClearReturnValue();
    const auto [objectName, functionName] = SplitAt(name, name.rfind('.'));
    const auto entry = m_functions.find(functionName);
    if (entry == m_functions.end())
        return false;
    frame.SetContext(pContext);
    entry->second(objectName, frame, pPassThrough);
    return true;
}

void IZRScriptExtendIF::RegisterVariable(std::string_view objectName, VariableHandler handler)
{
    m_variables.insert_or_assign(objectName, std::move(handler));
}

void IZRScriptExtendIF::RegisterFunction(std::string_view functionName, FunctionHandler handler)
{
    m_functions.insert_or_assign(functionName, std::move(handler));
}

} // namespace zrcm
