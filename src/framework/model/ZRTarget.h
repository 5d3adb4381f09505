#pragma once

#include "foundation/text/ZRString.h"
#include "foundation/thread/ZRLock.h"
#include "framework/ZRApiObject.h"
#include "framework/ZRCallOptions.h"
#include "framework/ZRHolders.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zrcm {

// The fields that a call shows its caller, where they are fewer than the values that it reads: properties by
// path, and the columns of tables as the table's path with the cell's path below each row.
struct ZRShownFields
{
    std::set<std::string, std::less<>> properties;
    std::set<std::pair<std::string, std::string>> columns;
};

// What the exchange that runs on a target has answered for, by property path. The API begins it for each
// function that it runs, and the modules fill it, so that neither one protocol nor the clearing of stale
// values undoes what another protocol read in the same exchange. Used under the target's lock.
class CZRExchangeRecord
{
public:
    // Begins an exchange that shows its caller these fields, or all that it reads where there are none.
    void Begin(ZRShownFields shown = {});

    // A value that a module wrote, as read from the device in this exchange.
    void NoteWritten(std::string_view path);
    bool IsWritten(std::string_view path) const;
    // Whether a module wrote any value in this exchange, or any that the caller is shown: a property shown,
    // or a cell in a row of a column shown.
    bool HasWritten() const { return !m_written.empty(); }
    bool HasWrittenShown() const;

    // A property, or a table's column, that now shows exactly what this exchange read: written where it
    // read a value, emptied where it read none.
    void NoteAnswered(std::string_view path);
    bool IsAnswered(std::string_view path) const;
    void NoteAnsweredColumn(std::string_view table, std::string_view column);
    bool IsAnsweredColumn(std::string_view table, std::string_view column) const;

    // Whether the caller is shown what the exchange reads for a property, or for a table's column.
    bool IsShown(std::string_view path) const;
    bool IsShownColumn(std::string_view table, std::string_view column) const;

private:
    // A call that names no fields shows all that it reads.
    bool ShowsAll() const { return m_shown.properties.empty() && m_shown.columns.empty(); }
    bool IsShownCell(std::string_view path) const;

    ZRShownFields m_shown;
    std::set<std::string, std::less<>> m_written;
    std::set<std::string, std::less<>> m_answered;
    std::set<std::pair<std::string, std::string>> m_answeredColumns;
};

// One device or address: its property tree, the functions that run on it, and how it is reached through the
// printing system. The controller makes it, and `Release` is the one way to dispose of it.
//
// Whoever uses the properties or the attributes holds the target's lock (`CZRTargetLock`). `Release`, `Stop`
// and `ExecFunction` are called without it.
class CZRTarget : public CZRLockableObject, public CZRApiObject
{
public:
    static constexpr uint32_t kNoPortType = 0xFFFFFFFF;

    explicit CZRTarget(CZRCMApi* pApi = nullptr) : CZRApiObject(pApi) {}

    // Withdraws the target's callbacks, takes it out of its list, stops its functions and deletes it. Only a
    // list passes true, for a target that it has taken out itself.
    void Release(bool bRequestTargetList = false);

    // Runs a mapped function; see `CZRModuleController::ExecFunction`.
    ZRInstancePtr ExecFunction(std::string_view functionName, const ZRCallOptions& options = {});
    // Stops and detaches every running function, oldest first; their holders still release them. When it
    // returns, no module thread uses the target.
    void Stop();

    // The root of the property tree, made on first use.
    CZRProperty& GetProperties();
    // The root, or null while none is made: for readers that must leave a target as they found it.
    CZRProperty* FindProperties() { return m_root.get(); }
    // These two apply to the property tree.
    void Clear();
    void ResetModify();
    // What the exchange under way has answered for.
    CZRExchangeRecord& GetExchangeRecord() { return m_exchange; }

    // Folds the source's properties into this target's.
    void Marge(const CZRTarget& source);
    // Copies the properties and the user data, and nothing else.
    void Copy(const CZRTarget& source);
    CZRTarget& operator=(const CZRTarget& source);
    CZRTarget* GetThis() { return this; }
    const CZRTarget* GetThis() const { return this; }

    // The header's line and the property tree as text. Takes the target's lock.
    CZRString Dump(std::string_view header = {}) const;

    // The list that holds the target, or null.
    CZRTargetList* GetTargetList() const { return m_list; }

    void SetUserData(void* pUserData) { m_userData = pUserData; }
    void* GetUserData() const { return m_userData; }

    // Keeps what follows the last backslash.
    void SetShareName(std::string_view path);
    const CZRString& GetShareName() const { return m_shareName; }
    // The print queue of a printer that is connected to this computer.
    void SetPrinterName(std::string_view name) { m_printerName = name; }
    const CZRString& GetPrinterName() const { return m_printerName; }
    // The kind is 1 for a share behind a network port, 2 behind a local port, and otherwise 0.
    void SetSharePort(std::string_view port, uint32_t kind);
    // Returns the kind.
    uint32_t GetSharePort(CZRString* pPort = nullptr) const;
    // What the device-access library is told about the port.
    void SetPortType(uint32_t portType) { m_portType = portType; }
    uint32_t GetPortType() const { return m_portType; }
    // The protocols that the next request may use, as a mask; 0 allows all.
    void SetUseProtocol(uint16_t mask) { m_useProtocol = mask; }
    uint16_t GetUseProtocol() const { return m_useProtocol; }

    void SetExtraText1(std::string_view text) { m_extraTexts[0] = text; }
    const CZRString& GetExtraText1() const { return m_extraTexts[0]; }
    void SetExtraText2(std::string_view text) { m_extraTexts[1] = text; }
    const CZRString& GetExtraText2() const { return m_extraTexts[1]; }
    void SetExtraText3(std::string_view text) { m_extraTexts[2] = text; }
    const CZRString& GetExtraText3() const { return m_extraTexts[2]; }
    // What a device that asks for a password is sent. Nothing sets one, so it is the empty text.
    static const CZRString& GetPassword();

    // The controller's record of the top instances that run here. Both take the target's lock.
    void AddInstance(CZRModuleInstance& instance);
    void RemoveInstance(CZRModuleInstance& instance);

    // Hooks for the targets of a custom factory: just before deletion, and at the end of `Copy`.
    virtual void OnDelete() {}
    virtual void OnCopy(const CZRTarget* /*pSource*/) {}

private:
    friend class CZRTargetList;
    friend class CZRModuleController;

    // True for the first to ask, who then has to delete the target.
    bool ClaimRelease() { return !m_releasing.exchange(true); }
    std::vector<CZRModuleInstance*> DetachInstances();

    // Keeps a second `Stop` from returning while the first is still joining module threads.
    std::recursive_mutex m_stopMutex;
    std::vector<CZRModuleInstance*> m_instances;
    std::atomic<CZRTargetList*> m_list = nullptr;
    std::atomic<bool> m_releasing = false;

    ZRPropertyPtr m_root;
    CZRExchangeRecord m_exchange;
    void* m_userData = nullptr;
    std::array<CZRString, 3> m_extraTexts;
    CZRString m_shareName;
    CZRString m_sharePort;
    uint32_t m_shareKind = 0;
    CZRString m_printerName;
    uint32_t m_portType = kNoPortType;
    uint16_t m_useProtocol = 0;
};

} // namespace zrcm
