#pragma once

#include <cstdint>
#include <new>

namespace zrcm::snmp {

// How an operation of the library ended. The library raises nothing of its own; an exception from a callback,
// or from a failed allocation, passes through it.
using Result = int32_t;

constexpr Result kUnusable = -1; // a version 3 trap that the user offered cannot read
constexpr Result kOk = 0;
constexpr Result kAborted = 1;
constexpr Result kNotOffered = 2;

constexpr Result kTimeout = 1000;
constexpr Result kReceiveFailed = 2000;
constexpr Result kSendFailed = 2001;

constexpr Result kNotATrap = 3000;
constexpr Result kIllegalMessage = 3101; // malformed, or not the answer to this request
constexpr Result kNotInTimeWindows = 3102;
constexpr Result kOutOfWindow = 3103;
constexpr Result kUnknownUserName = 3300;
constexpr Result kWrongDigests = 3302;
constexpr Result kAuthenticationFailed = 3303;
constexpr Result kDecryptionErrors = 3400;
constexpr Result kDecryptionFailed = 3401;
constexpr Result kOtherReport = 3500;

constexpr Result kBadParameter = 4000;
constexpr Result kNotReady = 4001;  // no session, callback, engine ID or engine time yet
constexpr Result kWrongType = 4001; // from the getters of a varbind

constexpr Result kEncryptFailed = 5000;
constexpr Result kLocalizationFailed = 5001;
constexpr Result kHmacFailed = 5002;
constexpr Result kDigestInitFailed = 5003;
constexpr Result kDigestUpdateFailed = 5004;
constexpr Result kDigestFinalFailed = 5005;
constexpr Result kNoResource = 6000;

constexpr Result kUnknownEngineId = 8000;
constexpr Result kTooBig = 8002;
// From a decoder to the wait, for a piecewise record only: the answer to a message of several objects names
// none of them, so they go out again in halves. No operation of the library returns it.
constexpr Result kNamesNoObject = 8003;
constexpr Result kUnsupportedSecLevel = 8004;
constexpr Result kInternalError = 8600; // also an OID that cannot be read

// For the operations that store a copy of their argument and report a lack of memory as a code.
template <class Copy>
Result StoreCopy(Copy&& copy)
{
    try {
        copy();
        return kOk;
    } catch (const std::bad_alloc&) {
        return kNoResource;
    }
}

} // namespace zrcm::snmp
