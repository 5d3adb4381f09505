#pragma once

#include "snmp/records/TarnOctetString.h"

#include <string>

namespace zrcm::snmp {

// The library does its input, output, cryptography and logging through callbacks. Each gets the context it
// was registered with and the record named below, which lives for the call, and answers 0 for success. An
// exception passes through the library, except from kCallbackDigestClose and from the traces of a destructor.
using TarnCallback = int32_t (*)(void* pContext, void* pRecord);

constexpr int32_t kCallbackSend = 0;         // TarnSendParam
constexpr int32_t kCallbackReceive = 1;      // TarnRecvParam
constexpr int32_t kCallbackHmac = 2;         // TarnHmacParam
constexpr int32_t kCallbackEncrypt = 3;      // TarnCipherParam
constexpr int32_t kCallbackDecrypt = 4;      // TarnCipherParam
constexpr int32_t kCallbackDigestOpen = 5;   // TarnDigestOpenParam
constexpr int32_t kCallbackDigestClose = 6;  // TarnDigestOpenParam
constexpr int32_t kCallbackDigestInit = 7;   // TarnDigestInitParam
constexpr int32_t kCallbackDigestUpdate = 8; // TarnDigestUpdateParam
constexpr int32_t kCallbackDigestFinal = 9;  // TarnDigestFinalParam
constexpr int32_t kCallbackTraceEnter = 12;  // TarnLogParam
constexpr int32_t kCallbackTraceLeave = 13;  // TarnLogParam
constexpr int32_t kCallbackMessage = 14;     // TarnLogParam
constexpr int32_t kCallbackCount = 15;

// What a callback may answer besides 0.
constexpr int32_t kCallbackBadParameter = -1;
constexpr int32_t kCallbackTimeout = -2;    // receive: nothing came in time
constexpr int32_t kCallbackNoResource = -2; // the digest callbacks

struct TarnSendParam
{
    void* handle = nullptr; // of the session
    CTarnOctetString data;
    std::string peer;
};

struct TarnRecvParam
{
    void* handle = nullptr;
    uint32_t* remaining = nullptr; // milliseconds to wait at most, to be lowered by the time waited
    CTarnOctetString data;         // to be filled with one datagram
    std::string peer;              // to be filled with its sender, spelt as the requests name their agents
};

struct TarnHmacParam
{
    uint32_t authProtocol = 0;
    CTarnOctetString key;
    CTarnOctetString data;
    CTarnOctetString digest; // to be filled with the whole HMAC
};

struct TarnCipherParam
{
    uint32_t privProtocol = 0;
    uint32_t authProtocol = 0;
    CTarnOctetString key; // the whole localized key, of which the cipher takes the first octets
    CTarnOctetString iv;
    CTarnOctetString input;
    CTarnOctetString output; // to be filled; padding is the callback's matter
};

struct TarnDigestOpenParam
{
    uint32_t authProtocol = 0;
    void** handle = nullptr; // where open stores the handle, and close finds it
};

struct TarnDigestInitParam
{
    uint32_t authProtocol = 0;
    void* handle = nullptr;
};

struct TarnDigestUpdateParam
{
    uint32_t authProtocol = 0;
    void* handle = nullptr;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
};

struct TarnDigestFinalParam
{
    uint32_t authProtocol = 0;
    uint8_t* digest = nullptr; // room for 20 octets
    void* handle = nullptr;
};

enum class LogLevel : uint32_t {
    CallerError = 1,
    Refusal = 2, // a state that forbids the call, or a report from the agent
    Failure = 3, // of a callback, or a message that is rejected
    Trace = 4,
};

// No text ever holds a community, a password or a key.
struct TarnLogParam
{
    LogLevel level = LogLevel::Trace;
    std::string_view module;
    std::string_view file;
    std::string_view function;
    uint32_t line = 0;
    std::string_view text;
};

} // namespace zrcm::snmp
