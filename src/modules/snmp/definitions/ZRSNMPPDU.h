#pragma once

#include "foundation/text/ZRString.h"

#include <string>
#include <vector>

namespace zrcm {

class CZRSNMPDefinitions;
class CZRSNMPOID;
class CZRSNMPOperation;
class CZRTarget;
class CZRXmlElement;

enum class ZRSNMP_REQUEST_PDU_TYPE { Get = 0, GetNext = 1, Set = 3 };

// One object of a request that is under way.
struct ZRSNMP_OID_ENTRY
{
    // What the next message asks for. A walk moves it on to the name of each answer.
    std::string requestOID;
    // The subtree in which the answers must lie.
    std::string baseOID;
    const CZRSNMPOID* pOID = nullptr;
    // A walk asks no more for an entry whose column has ended, and no request for one that the agent refused.
    bool ended = false;
    // Read in this pass of a walk, or in this get: what the agent refused together with another object is
    // asked again without the entries that have their answers.
    bool answered = false;
};

using ZRSNMP_OID_LIST = std::vector<ZRSNMP_OID_ENTRY>;

// One request of a packet list, read from a `PDU` element, or one step of an operation.
class CZRSNMPPDU
{
public:
    void Analyzes(const CZRXmlElement& element);

    // A walk of the type column, a get of the row's status (or else setting), or the set that starts the
    // action.
    static CZRSNMPPDU CreateOperationPDU(const CZRSNMPOperation& operation, ZRSNMP_REQUEST_PDU_TYPE type,
                                         int32_t row);

    // The PDU's objects for this target, less those whose name or identifier is unknown. An identifier that
    // would go out as another raises `EZRDefineFormatException`, before anything is sent.
    ZRSNMP_OID_LIST MakeOIDList(const CZRSNMPDefinitions& definitions, CZRTarget* pTarget) const;

    const CZRString& GetCommunity() const { return m_community; }
    ZRSNMP_REQUEST_PDU_TYPE GetType() const { return m_type; }
    // True for the type "JOBMIB": a single GetNext instead of a walk.
    bool GetJobMIBValue() const { return m_jobMib; }
    // The most rows that a walk reads of each column, from the attribute "max"; 0 for no bound.
    uint32_t GetMaxRows() const { return m_maxRows; }
    const CZRString& GetName() const { return m_name; }
    // The name of an earlier PDU of the list that must have succeeded, if any.
    const CZRString& GetPremise() const { return m_premise; }
    // The name of a script that must agree, if any.
    const CZRString& GetCondition() const { return m_condition; }
    // The names of the PDU's OID definitions, known or not.
    const std::vector<CZRString>& GetOIDNames() const { return m_oidNames; }

    // These three are 0 except in a step. The transfer of a walk notes the row that it found, and that of a
    // get the value that it read.
    int32_t GetOperationType() const { return m_operationType; }
    int32_t GetOperationIndex() const { return m_operationIndex; }
    void SetOperationIndex(int32_t row) { m_operationIndex = row; }
    int32_t GetOperationValue() const { return m_operationValue; }
    void SetOperationValue(int32_t value) { m_operationValue = value; }

private:
    CZRString m_community;
    ZRSNMP_REQUEST_PDU_TYPE m_type = ZRSNMP_REQUEST_PDU_TYPE::Get;
    bool m_jobMib = false;
    uint32_t m_maxRows = 0;
    CZRString m_name;
    CZRString m_premise;
    CZRString m_condition;
    std::vector<CZRString> m_oidNames;
    int32_t m_operationType = 0;
    int32_t m_operationIndex = 0;
    int32_t m_operationValue = 0;
};

} // namespace zrcm
