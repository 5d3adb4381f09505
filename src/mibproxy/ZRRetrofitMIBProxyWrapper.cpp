#include "mibproxy/ZRRetrofitMIBProxyWrapper.h"

#include "foundation/error/ZROperation.h"
#include "framework/model/ZRProperty.h"
#include "mibproxy/ZRMIBProxyStatus.h"
#include "mibproxy/writer/ZRMIBMappingFile.h"

#include <mutex>

namespace zrcm {
namespace {

// Where the printer's answers are found.
struct Sources
{
    std::string_view statusReply;
    std::string_view deviceId;
};

constexpr Sources kNetworkSources = {"MIB.prtStatus", "MIB.prtDeviceID"};
constexpr Sources kLocalSources = {"Local.qbGetStatus.StatusData", "Local.qbGetDeviceID.DeviceID"};

constexpr std::string_view kInterpreterVersion = "00000";
constexpr std::string_view kDevicePrinterOid = "1.3.6.1.2.1.25.3.1.5";

// The emulated device table has one row.
constexpr int32_t kEmulatedDeviceIndex = 1;
constexpr int32_t kShownAlertIndex = 1;

constexpr size_t kMaxMediaNameLength = 63;
std::mutex g_mediaNameMutex;
std::string g_mediaName;

// Empty unless the property holds bytes.
std::string ReadBinary(CZRProperty& root, std::string_view path)
{
    const CZRProperty* pProperty = root.GetProperty(path);
    if (!pProperty || pProperty->GetType() != ZRVariantType::Binary)
        return {};
    return std::string(ZRAsText(pProperty->GetBinary()));
}

// 0 when there is none.
int32_t FindHrDeviceIndex(CZRProperty& root)
{
    const CZRProperty* pTable = root.GetProperty("MIB.hrDeviceIndex");
    if (!pTable)
        return 0;
    for (const CZRProperty* pRow : *pTable) {
        if (const CZRProperty* pField = pRow->FindChild("Field"); pField && pField->ToInt() > 0)
            return pField->ToInt();
    }
    return 0;
}

template <class Row, class GetValue>
void WriteOneColumnTable(CZRMIBTableWriter& writer, std::string_view path, const std::vector<Row>& rows,
                         GetValue getValue)
{
    writer.WriteTable(path, rows, [&](const Row& row) { return ZRMIBRow{{"Field", getValue(row)}}; });
}

void WriteNames(CZRMIBTableWriter& writer, const ZR_MIB_VALUE& name)
{
    writer.WriteValue("MIB.prtPrinterName", name);
    writer.WriteValue("MIB.prtPersonalName", name);
}

void WriteMarkerColors(CZRMIBTableWriter& writer, const std::vector<ZRMIBMarkerColor>& colors)
{
    WriteOneColumnTable(writer, "MIB.prtMarkerColorSuppliesIndex", colors,
                        [](const auto& color) { return ZRMIBInteger(color.suppliesIndex); });
    WriteOneColumnTable(writer, "MIB.prtMarkerColorColorantIndex", colors,
                        [](const auto& color) { return ZRMIBInteger(color.colorant); });
    WriteOneColumnTable(writer, "MIB.prtMarkerColorName", colors,
                        [](const auto& color) { return ZRMIBOctets(color.name); });
    WriteOneColumnTable(writer, "MIB.prtMarkerColorRgb", colors,
                        [](const auto& color) { return ZRMIBInteger(color.rgb); });
}

void WriteStorage(CZRMIBTableWriter& writer, std::vector<ZRMIBStorage> storage, ZRReplyClass replyClass)
{
    writer.WriteValue("MIB.hrStorage.RAMSize",
                      storage.empty() ? ZR_MIB_VALUE() : ZRMIBInteger(storage.front().bytes));
    if (replyClass == ZRReplyClass::DotMatrix)
        storage.clear();
    writer.WriteTable("MIB.hrStorage", storage);
}

// Null for a printer that is not the emulated row.
void WriteDevice(CZRMIBTableWriter& writer, const CZRMIBProxyStatus* pStatus)
{
    std::vector<ZRMIBDevice> devices;
    ZR_MIB_VALUE printerStatus;
    ZR_MIB_VALUE errorState;
    if (pStatus) {
        const ZRMIBCondition condition = pStatus->GetHrPrinter();
        devices.push_back(pStatus->GetHrDevice());
        printerStatus = ZRMIBInteger(condition.printerStatus);
        errorState = ZRMIBOctets(ZRAsText({&condition.errorState, 1}));
    }
    WriteOneColumnTable(writer, "MIB.hrDeviceType", devices,
                        [](const auto&) { return ZRMIBObjectIdentifier(kDevicePrinterOid); });
    writer.WriteTable("MIB.hrDevice", devices);
    writer.WriteValue("MIB.hrPrinterStatus", printerStatus);
    writer.WriteValue("MIB.hrPrinterDetectedErrorState", errorState);
}

void WritePrinterTables(CZRMIBTableWriter& writer, const CZRMIBProxyStatus& status,
                        const CZRMIBProxyEmulator& emulator)
{
    const std::string mediaName = CZRRetrofitMIBProxyWrapper::GetInputMediaName();
    const ZR_MIB_ALERT* pAlert = emulator.GetPrtAlert(kShownAlertIndex);
    const bool hasSupplies = status.GetReplyClass() != ZRReplyClass::DotMatrix;

    writer.WriteTable("MIB.prtInput", emulator.GetPrtInput(),
                      [&](const ZRMIBInput& input) { return GetColumns(input, mediaName); });
    writer.WriteTable("MIB.prtOutput", emulator.GetPrtOutput());
    writer.WriteTable("MIB.prtAlert", pAlert ? std::vector{*pAlert} : std::vector<ZR_MIB_ALERT>());
    writer.WriteTable("MIB.prtMarker", std::vector{emulator.GetPrtMarker()});
    writer.WriteTable("MIB.prtMarkerColorant", emulator.GetPrtMarkerColorant());
    writer.WriteTable("MIB.prtMediaPath", emulator.GetPrtMediaPath());
    writer.WriteTable("MIB.prtInterpreter", status.GetDeviceId().GetInterpreterRows());
    writer.WriteTable("MIB.prtMarkerSupplies",
                      hasSupplies ? emulator.GetPrtMarkerSupplies() : std::vector<ZRMIBSupply>());
}

} // namespace

CZRRetrofitMIBProxyWrapper::CZRRetrofitMIBProxyWrapper(const ZRMIBProxyModels& models) : m_models(models) {}

CZRRetrofitMIBProxyWrapper::~CZRRetrofitMIBProxyWrapper() = default;

void CZRRetrofitMIBProxyWrapper::Initialize()
{
    CZRThreadLock lock(*this);
    m_status.reset();
    m_initialized = true;
}

void CZRRetrofitMIBProxyWrapper::SetInterfaceType(uint32_t type)
{
    CZRThreadLock lock(*this);
    m_interfaceType = type;
}

void CZRRetrofitMIBProxyWrapper::SetInterfaceLevel(uint32_t level)
{
    CZRThreadLock lock(*this);
    m_interfaceLevel = level;
}

bool CZRRetrofitMIBProxyWrapper::SetPrintStatusToProperty(CZRProperty& root, bool network)
{
    CZRThreadLock lock(*this);
    bool done = false;
    if (m_initialized && m_interfaceType != kNoInterfaceType)
        ZRTry(kFrameworkModule, [&] { done = Emulate(root, network); });
    return done;
}

bool CZRRetrofitMIBProxyWrapper::Emulate(CZRProperty& root, bool network)
{
    const Sources& sources = network ? kNetworkSources : kLocalSources;
    const std::string reply = ReadBinary(root, sources.statusReply);
    if (reply.empty())
        return false;

    if (m_status) {
        if (m_interfaceLevel >= kInterpretingLevel &&
            m_status->Update(reply) == CZRMIBProxyEmulator::kNotParsed)
            return false;
    } else {
        m_hrDeviceIndex = network ? FindHrDeviceIndex(root) : kEmulatedDeviceIndex;
        const std::string deviceId = ReadBinary(root, sources.deviceId);
        if (m_hrDeviceIndex == 0 || deviceId.empty())
            return false;
        if (!network)
            root.GetProperty(kNetworkSources.deviceId, true)->SetBinary(ZRAsBytes(deviceId));
        if (m_interfaceLevel < kInterpretingLevel)
            return true;
        // A first reply that does not parse still shows that a printer is there.
        m_status =
            std::make_unique<CZRMIBProxyStatus>(CZRMIBProxyDeviceId(deviceId, kInterpreterVersion), m_models);
        m_status->Update(reply);
    }
    FillProperties(root);
    return true;
}

void CZRRetrofitMIBProxyWrapper::FillProperties(CZRProperty& root) const
{
    const CZRMIBProxyEmulator* pEmulator = m_status->GetEmulator();
    const CZRMIBProxyStatus* pDevice = m_hrDeviceIndex == kEmulatedDeviceIndex ? m_status.get() : nullptr;
    CZRMIBTableWriter writer(root, pEmulator != nullptr);
    if (!pEmulator) {
        WriteDevice(writer, pDevice);
        return;
    }

    const ZRReplyClass replyClass = m_status->GetReplyClass();
    WriteNames(writer, pDevice ? ZRMIBOctets(pEmulator->GetModelName()) : ZR_MIB_VALUE());
    WriteMarkerColors(writer, replyClass == ZRReplyClass::Inkjet ? pEmulator->GetPrtMarkerColor()
                                                                 : std::vector<ZRMIBMarkerColor>());
    WriteStorage(writer, pEmulator->GetHrStorage(), replyClass);
    WriteDevice(writer, pDevice);
    WritePrinterTables(writer, *m_status, *pEmulator);
    if (replyClass == ZRReplyClass::PagePrinter)
        CZRMIBMappingFile::Load().Apply(writer, pEmulator->GetInputMediaCodes());
}

void CZRRetrofitMIBProxyWrapper::SetInputMediaName(std::string_view name)
{
    const std::lock_guard lock(g_mediaNameMutex);
    g_mediaName = name.substr(0, kMaxMediaNameLength);
}

std::string CZRRetrofitMIBProxyWrapper::GetInputMediaName()
{
    const std::lock_guard lock(g_mediaNameMutex);
    return g_mediaName;
}

} // namespace zrcm
