#pragma once

#include "mibproxy/ZRMIBProxyModels.h"
#include "mibproxy/ZRMIBRows.h"

#include <vector>

namespace zrcm {

// Follows one printer through its status replies and describes it in MIB terms. What the printer has (its
// trays, supplies and so on) is fixed by the first reply that parses; later ones change only the values.
// The tables may be asked for once HasParsed is true.
class CZRMIBProxyEmulator
{
public:
    static constexpr int32_t kNotParsed = -1;

    virtual ~CZRMIBProxyEmulator() = default;

    // kNotParsed, which leaves the tables as they were; else the index of the critical alert that the
    // reply has raised, or 0.
    int32_t Update(std::string_view reply);
    bool HasParsed() const { return m_hasParsed; }

    const std::string& GetModelName() const { return m_model; }
    // The last reply, whether it parsed or not.
    const std::string& GetStatusReply() const { return m_reply; }

    virtual ZRMIBCondition GetHrPrinter() const = 0;
    std::vector<ZRMIBStorage> GetHrStorage() const;
    virtual std::vector<ZRMIBInput> GetPrtInput() const = 0;
    virtual std::vector<ZRMIBOutput> GetPrtOutput() const = 0;
    virtual ZRMIBMarker GetPrtMarker() const = 0;
    virtual std::vector<ZRMIBSupply> GetPrtMarkerSupplies() const = 0;
    virtual std::vector<ZRMIBColorant> GetPrtMarkerColorant() const = 0;
    virtual std::vector<ZRMIBMediaPath> GetPrtMediaPath() const = 0;
    // Only an inkjet has marker colours, and only a page printer media codes.
    virtual std::vector<ZRMIBMarkerColor> GetPrtMarkerColor() const { return {}; }
    virtual std::vector<ZRMIBMediaCodes> GetInputMediaCodes() const { return {}; }

    // An alert keeps its index while its cause lasts, and each new one gets the next. Null when no current
    // alert has the index.
    const ZR_MIB_ALERT* GetPrtAlert(int32_t index) const;
    // The lowest index of a current alert above `after`, or 0.
    int32_t GetNextAlertIndex(int32_t after) const;

protected:
    CZRMIBProxyEmulator(std::string_view model, size_t alertSlots) : m_model(model), m_alerts(alertSlots) {}

    // False leaves the status record alone.
    virtual bool ParseReply(std::string_view reply) = 0;
    virtual void ComputeCounts() = 0;
    // Brings the alerts up to date, and returns what Update does.
    virtual int32_t RefreshState() = 0;

    int32_t LookupModelClass(std::span<const ZRMIBModel> models, int32_t unknownClass) const;
    void SetStorageSize(int32_t megabytes) { m_megabytes = megabytes; }

    // Puts an alert, or none, into a slot. `cause` tells it from the one that is there. Returns the index
    // of a new critical alert, else 0.
    int32_t SetAlert(size_t slot, uint32_t cause, const ZR_MIB_ALERT* pAlert);

    static std::optional<std::string_view> GetColorantName(ZRColorant colorant);
    // The level of an input that is filled to a percentage; unknown when either number is.
    static int32_t GetLevel(int32_t capacity, int32_t percent);

private:
    struct AlertSlot
    {
        int32_t index = 0;
        uint32_t cause = 0;
        const ZR_MIB_ALERT* pAlert = nullptr;
    };

    std::string m_model;
    std::string m_reply;
    bool m_hasParsed = false;
    std::optional<int32_t> m_megabytes;
    std::vector<AlertSlot> m_alerts;
    int32_t m_alertCounter = 0;
};

} // namespace zrcm
