#pragma once

#include "snmp/records/TarnOctetString.h"

#include <string>

namespace zrcm::snmp {

// The party that answers, named by its address in the form that the transport callbacks use.
class CSnmpAgent
{
public:
    const std::string& GetName() const { return m_name; }
    void SetName(std::string_view name) { m_name = name; }

private:
    std::string m_name;
};

class CSnmpv1Agent : public CSnmpAgent
{};

class CSnmpv2Agent : public CSnmpAgent
{};

class CSnmpv3Agent : public CSnmpAgent
{};

// Boots and time of an engine that was never synchronised.
constexpr uint32_t kUnsynchronized = 0xFFFFFFFF;

// What discovery and time synchronisation have learnt about an agent's SNMP engine.
class CSnmpv3UsmAgent : public CSnmpv3Agent
{
public:
    const CTarnOctetString& GetEngineId() const { return m_snmpEngineID; }
    void SetEngineId(ZRBytesView engineId) { m_snmpEngineID = CTarnOctetString(engineId); }

    uint32_t GetEngineBoots() const { return m_snmpEngineBoots; }
    uint32_t GetEngineTime() const { return m_snmpEngineTime; }
    // The second since 1970 at which boots and time were stored; 0 until then.
    int64_t GetSyncTime() const { return m_syncTime; }
    // Stores what the engine's clock shows now.
    void SetEngineTime(uint32_t boots, uint32_t time);

    // The stored time plus the seconds that have passed since.
    uint32_t EstimateEngineTime() const;

private:
    CTarnOctetString m_snmpEngineID;
    uint32_t m_snmpEngineBoots = kUnsynchronized;
    uint32_t m_snmpEngineTime = kUnsynchronized;
    int64_t m_syncTime = 0;
};

// An agent with a part for each version. Requests go to its own name, not to those of the parts.
class CSnmpAgentImp : public CSnmpAgent
{
public:
    const CSnmpv1Agent& GetV1Agent() const { return m_v1Agent; }
    const CSnmpv2Agent& GetV2Agent() const { return m_v2Agent; }
    const CSnmpv3UsmAgent& GetV3UsmAgent() const { return m_v3UsmAgent; }
    CSnmpv3UsmAgent& GetV3UsmAgent() { return m_v3UsmAgent; }

    void CopyV1Agent(const CSnmpv1Agent& agent) { m_v1Agent = agent; }
    void CopyV2Agent(const CSnmpv2Agent& agent) { m_v2Agent = agent; }
    void CopyV3UsmAgent(const CSnmpv3UsmAgent& agent) { m_v3UsmAgent = agent; }

private:
    CSnmpv1Agent m_v1Agent;
    CSnmpv2Agent m_v2Agent;
    CSnmpv3UsmAgent m_v3UsmAgent;
};

// The agent of a request. Keeping it between requests saves version 3 its discovery and synchronisation.
class CTarnSnmpAgent : public CSnmpAgentImp
{
public:
    const CTarnOctetString& GetEngineId() const { return GetV3UsmAgent().GetEngineId(); }
    uint32_t GetEngineBoots() const { return GetV3UsmAgent().GetEngineBoots(); }
    uint32_t GetEngineTime() const { return GetV3UsmAgent().GetEngineTime(); }
};

} // namespace zrcm::snmp
