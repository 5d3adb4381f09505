#pragma once

#include "snmp/manager/Log.h"

namespace zrcm::snmp {

// The ways in which the user-based security model fails. \x81\x40 is an ideographic space in code page 932.

constexpr Fault SecurityFault(Result result, std::string_view text)
{
    return {result, LogLevel::Refusal, text};
}

constexpr Fault kNoDigestResource{kNoResource, LogLevel::CallerError, "Resource empty!"};
constexpr Fault kDigestInitFault =
    SecurityFault(kDigestInitFailed, " Return function error.\x81\x40Lev2 :Callback Function :DigestInit()");
constexpr Fault kDigestUpdateFault = SecurityFault(
    kDigestUpdateFailed, " Return function error.\x81\x40Lev2 :Callback Function :DigestUpdate()");
constexpr Fault kSecondDigestUpdateFault = SecurityFault(
    kDigestUpdateFailed, " Return function error.\x81\x40Lev2 :Callback Function :DigestUpDate()");
constexpr Fault kDigestFinalFault = SecurityFault(
    kDigestFinalFailed, " Return function error.\x81\x40Lev2 :Callback Function :DigestFinal()");
constexpr Fault kHmacFault =
    SecurityFault(kHmacFailed, " Return function error.\x81\x40Lev2 :Callback function :hmac");
constexpr Fault kEncryptFault =
    SecurityFault(kEncryptFailed, " Return function error.\x81\x40Lev2 :Encrypt callback func.");
constexpr Fault kDecryptFault =
    SecurityFault(kDecryptionFailed, " Return function error.\x81\x40Lev2 :Decrypt callback func.");

constexpr std::string_view kNoAuthKeyText = " Return function error.\x81\x40Lev2 :createLocalKey(authkey)";
constexpr std::string_view kNoPrivKeyText = " Return function error.\x81\x40Lev2 :createLocalKey(privkey)";
constexpr std::string_view kUndecryptableText = "Illegal message. :Decryption failed.";

constexpr Fault kMalformedScopedPdu = IllegalMessage("Illegal message. :ScopedPDU", kInASNParseErrs);
constexpr Fault kUnknownMsgId = IllegalMessage("Illegal message. :Unknown MsgID", kInInvalidMsgs);
constexpr Fault kWrongFlags = IllegalMessage("Illegal message. :flags.", kInInvalidMsgs);
constexpr Fault kWrongUser = IllegalMessage("Illegal message. :msgUser", kInInvalidMsgs);
constexpr Fault kWrongContextEngine = IllegalMessage("Illegal message. :contextEngineID", kInInvalidMsgs);
constexpr Fault kWrongContextName = IllegalMessage("Illegal message. :contextName", kInInvalidMsgs);
constexpr Fault kUnknownReport = IllegalMessage("Illegal message. :Unknown usmStats.", kInInvalidMsgs);
constexpr Fault kStaleMessage{kOutOfWindow, LogLevel::Failure, "Illegal message. :Out of Window.",
                              kInOutOfWindows};
constexpr Fault kForgedMessage{kAuthenticationFailed, LogLevel::Failure,
                               "Illegal message. :Authentication failed.", kInWrongDigests};

// The usmStats counter that a Report names, and what it means.
struct ReportKind
{
    std::string_view oid;
    Fault fault;
};

constexpr ReportKind kReportKinds[] = {
    {"1.3.6.1.6.3.15.1.1.1.0", SecurityFault(kUnsupportedSecLevel, "UnsupportedSecLevls report.")},
    {"1.3.6.1.6.3.15.1.1.2.0", SecurityFault(kNotInTimeWindows, "NotInImteWindows report.")},
    {"1.3.6.1.6.3.15.1.1.3.0", SecurityFault(kUnknownUserName, "UnknownUserName report.")},
    {"1.3.6.1.6.3.15.1.1.4.0", SecurityFault(kUnknownEngineId, "UnknownEngineID report.")},
    {"1.3.6.1.6.3.15.1.1.5.0", SecurityFault(kWrongDigests, "WrongDigests report.")},
    {"1.3.6.1.6.3.15.1.1.6.0", SecurityFault(kDecryptionErrors, "")},
};

} // namespace zrcm::snmp
