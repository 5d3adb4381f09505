#pragma once

#include "foundation/text/ZRString.h"

#include <optional>
#include <vector>

namespace zrcm {

class CZRXmlElement;

// A `Function` entry, which only counts as a packet.
class CZRLocalFunction
{
public:
    void Analyzes(const CZRXmlElement& element);
    const CZRString& GetName() const { return m_name; }

private:
    CZRString m_name;
};

// An `Operation` entry. Its name is that of the command format to run.
class CZRLocalOperation
{
public:
    void Analyzes(const CZRXmlElement& element);
    const CZRString& GetName() const { return m_name; }

private:
    CZRString m_name;
};

// A `CommandList`, which a call names as its packet list.
class CZRLocalCommandList
{
public:
    void Analyzes(const CZRXmlElement& element);

    const CZRString& GetName() const { return m_name; }
    size_t GetFunctionCount() const { return m_functions.size(); }
    // Only the first of a list's operations is kept.
    const std::optional<CZRLocalOperation>& GetOperation() const { return m_operation; }
    uint32_t GetOperationCount() const { return m_operation ? 1 : 0; }

    bool IsNewFunctionName(std::string_view name) const;
    bool IsNewOperationName(std::string_view name) const;

private:
    void addFunction(const CZRXmlElement& element);
    void addOperation(const CZRXmlElement& element);

    CZRString m_name;
    std::vector<CZRLocalFunction> m_functions;
    std::optional<CZRLocalOperation> m_operation;
};

} // namespace zrcm
