#pragma once

#include "foundation/text/ZRString.h"

namespace zrcm {

class CZRXmlElement;

// An `Operation` element: an action that a device offers as a row of a table. The three OIDs are the names of
// the definitions of its columns.
class CZRSNMPOperation
{
public:
    void Analyzes(const CZRXmlElement& element);

    const CZRString& GetCommunity() const { return m_community; }
    // Tells the rows apart.
    const CZRString& GetTypeOID() const { return m_typeOid; }
    // Starts the action when it is set to 1.
    const CZRString& GetSettingOID() const { return m_settingOid; }
    // Tells how the action fares; empty if the device does not say.
    const CZRString& GetStatusOID() const { return m_statusOid; }
    // The value sought in the type column; 0 matches no row.
    int32_t GetOperationType() const { return m_operationType; }

private:
    CZRString m_community;
    CZRString m_typeOid;
    CZRString m_settingOid;
    CZRString m_statusOid;
    int32_t m_operationType = 0;
};

} // namespace zrcm
