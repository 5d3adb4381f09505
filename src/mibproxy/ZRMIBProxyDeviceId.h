#pragma once

#include "mibproxy/ZRMIBRows.h"

#include <vector>

namespace zrcm {

// What an IEEE 1284 device ID says: the maker, the model and the printer languages.
class CZRMIBProxyDeviceId
{
public:
    // The version is given to every interpreter, since a device ID names none.
    CZRMIBProxyDeviceId(std::string_view deviceId, std::string_view version);

    const std::string& GetDeviceIdText() const { return m_text; }
    const std::string& GetModel() const { return m_model; }
    const std::string& GetManufacturer() const { return m_manufacturer; }
    std::string GetDescription() const { return m_manufacturer + " " + m_model; }

    // One for the unknown language, then one for each token of the command list.
    const std::vector<ZRMIBInterpreter>& GetInterpreterRows() const { return m_interpreters; }

    // The first language whose token begins this one, or "other".
    static const ZRMIBLanguage& FindLanguage(std::string_view token);

private:
    std::string m_text;
    std::string m_model;
    std::string m_manufacturer;
    std::vector<ZRMIBInterpreter> m_interpreters;
};

} // namespace zrcm
