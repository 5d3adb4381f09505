#include "framework/model/ZRTarget.h"

#include "framework/controller/ZRModuleController.h"
#include "framework/model/ZRProperty.h"
#include "framework/module/ZRModuleInstance.h"

#include <algorithm>
#include <utility>

namespace zrcm {
namespace {

// The index of a row is one or more numeric arcs, each a level of properties.
bool IsRowIndex(std::string_view index)
{
    return !index.empty() && index.find_first_not_of("0123456789.") == std::string_view::npos &&
           index.front() != '.' && index.back() != '.' && index.find("..") == std::string_view::npos;
}

// Whether the path is that of the column's cell in one of the table's rows, or of the row itself where the
// column has no cell path.
bool IsCellOf(std::string_view path, std::string_view table, std::string_view cell)
{
    if (!path.starts_with(table) || !path.substr(table.size()).starts_with('.'))
        return false;
    path.remove_prefix(table.size() + 1);
    if (!cell.empty()) {
        if (!path.ends_with(cell) || !path.substr(0, path.size() - cell.size()).ends_with('.'))
            return false;
        path.remove_suffix(cell.size() + 1);
    }
    return IsRowIndex(path);
}

} // namespace

void CZRExchangeRecord::Begin(ZRShownFields shown)
{
    m_shown = std::move(shown);
    m_written.clear();
    m_answered.clear();
    m_answeredColumns.clear();
}

void CZRExchangeRecord::NoteWritten(std::string_view path)
{
    m_written.emplace(path);
}

bool CZRExchangeRecord::IsWritten(std::string_view path) const
{
    return m_written.contains(path);
}

bool CZRExchangeRecord::HasWrittenShown() const
{
    return std::ranges::any_of(m_written,
                               [&](const std::string& path) { return IsShown(path) || IsShownCell(path); });
}

void CZRExchangeRecord::NoteAnswered(std::string_view path)
{
    m_answered.emplace(path);
}

bool CZRExchangeRecord::IsAnswered(std::string_view path) const
{
    return m_answered.contains(path);
}

void CZRExchangeRecord::NoteAnsweredColumn(std::string_view table, std::string_view column)
{
    m_answeredColumns.emplace(table, column);
}

bool CZRExchangeRecord::IsAnsweredColumn(std::string_view table, std::string_view column) const
{
    return m_answeredColumns.contains({std::string(table), std::string(column)});
}

bool CZRExchangeRecord::IsShown(std::string_view path) const
{
    return ShowsAll() || m_shown.properties.contains(path);
}

bool CZRExchangeRecord::IsShownColumn(std::string_view table, std::string_view column) const
{
    return ShowsAll() || m_shown.columns.contains({std::string(table), std::string(column)});
}

bool CZRExchangeRecord::IsShownCell(std::string_view path) const
{
    return std::ranges::any_of(m_shown.columns, [&](const auto& column) {
        const auto& [table, cell] = column;
        return IsCellOf(path, table, cell);
    });
}

void CZRTarget::Release(bool bRequestTargetList)
{
    RequireController().DeleteTarget(this, bRequestTargetList);
}

ZRInstancePtr CZRTarget::ExecFunction(std::string_view functionName, const ZRCallOptions& options)
{
    return RequireController().ExecFunction(this, functionName, options);
}

// The instances are stopped without the target's lock, which their threads need in order to finish.
void CZRTarget::Stop()
{
    ZROperation(kFrameworkModule, [&] {
        const std::lock_guard stopping(m_stopMutex);
        CZRFirstFailure failures(kFrameworkModule);
        for (CZRModuleInstance* pInstance : DetachInstances()) {
            failures.Run([&] { pInstance->Stop(); });
            pInstance->Unpin();
        }
        failures.RethrowIfFailed();
    });
}

// Under the controller's lock, an instance's release finds it either attached to a live target or pinned.
std::vector<CZRModuleInstance*> CZRTarget::DetachInstances()
{
    CZRThreadLock controllerLock(RequireController());
    CZRThreadLock lock(*this);
    for (CZRModuleInstance* pInstance : m_instances) {
        pInstance->SetTarget(nullptr);
        pInstance->Pin();
    }
    return std::exchange(m_instances, {});
}

void CZRTarget::AddInstance(CZRModuleInstance& instance)
{
    CZRThreadLock lock(*this);
    m_instances.push_back(&instance);
}

void CZRTarget::RemoveInstance(CZRModuleInstance& instance)
{
    CZRThreadLock lock(*this);
    std::erase(m_instances, &instance);
}

CZRProperty& CZRTarget::GetProperties()
{
    if (!m_root)
        m_root = RequireController().CreatePropertyRoot();
    return *m_root;
}

void CZRTarget::Clear()
{
    if (m_root)
        m_root->Clear();
}

void CZRTarget::ResetModify()
{
    if (m_root)
        m_root->ResetModify();
}

void CZRTarget::Marge(const CZRTarget& source)
{
    if (source.m_root)
        GetProperties().Marge(*source.m_root);
}

void CZRTarget::Copy(const CZRTarget& source)
{
    if (this == &source)
        return;
    if (source.m_root) {
        // An unbound root will do, since the copy brings the source's binding.
        if (!m_root)
            m_root = RequireController().CreateProperty(nullptr);
        m_root->Copy(*source.m_root);
    } else {
        m_root.reset();
    }
    m_userData = source.m_userData;
    OnCopy(source.GetThis());
}

CZRTarget& CZRTarget::operator=(const CZRTarget& source)
{
    if (this != &source)
        Copy(source);
    return *this;
}

CZRString CZRTarget::Dump(std::string_view header) const
{
    return ZROperation(kFrameworkModule, [&] {
        CZRString text(header);
        if (!text.IsEmpty())
            text += '\n';
        CZRThreadLock lock(*this);
        if (m_root)
            text += m_root->Dump(0, "Properties");
        return text;
    });
}

void CZRTarget::SetShareName(std::string_view path)
{
    const size_t backslash = path.rfind('\\');
    m_shareName = backslash == std::string_view::npos ? path : path.substr(backslash + 1);
}

void CZRTarget::SetSharePort(std::string_view port, uint32_t kind)
{
    m_sharePort = port;
    m_shareKind = kind;
}

uint32_t CZRTarget::GetSharePort(CZRString* pPort) const
{
    if (pPort)
        *pPort = m_sharePort;
    return m_shareKind;
}

const CZRString& CZRTarget::GetPassword()
{
    static const CZRString kNone;
    return kNone;
}

} // namespace zrcm
