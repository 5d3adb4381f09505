/*
 * Builds and reads SNMPv3 messages under the User-based Security Model. On the way out, Wrap has
 * createPDU encrypt the ScopedPDU first and sign the whole message afterwards. On the way in, a
 * response is matched by msgID, its header is checked, and it is authenticated, held against the
 * time window and decrypted before its PDU is looked at. The state lives outside the operation:
 * derived keys in the user, engine id and clock in the agent. A Report updates that engine state
 * and still ends as a failure, while a Response goes on to StoreResponse.
 */
#include "snmp/message/SnmpV3UsmOperation.h"

#include "snmp/manager/TarnSnmpManager.h"
#include "snmp/message/Pdu.h"
#include "snmp/message/TarnLib.h"
#include "snmp/message/UsmFaults.h"
#include "snmp/message/WellFormed.h"

#include <algorithm>

namespace zrcm::snmp {
namespace {

// The cipher key and the pre-IV of DES, or the key of AES.
constexpr uint32_t kPrivKeySize = 16;
// The limit itself is still inside: a drift of 150 seconds passes and one of 151 does not.
constexpr int64_t kTimeWindowSeconds = 150;

// Gives the bits as they stand in the msgFlags octet, so that createPDU can send them and the
// checks on received messages can compare them directly.
uint8_t LevelOf(const CSnmpv3UsmUser& user)
{
    return static_cast<uint8_t>((user.UsesAuth() ? kFlagAuth : 0) | (user.UsesPriv() ? kFlagPriv : 0));
}

// This is a range test, so it holds only while the known ciphers have neighbouring numbers from
// kPrivDes to kPrivAes128.
bool HasKnownCipher(const CSnmpv3UsmUser& user)
{
    return user.GetPrivProtocol() >= kPrivDes && user.GetPrivProtocol() <= kPrivAes128;
}

// RFC 3414, section 8.1.1.1, and RFC 3826, section 3.1.2.1.
Salt MakeSalt(uint32_t privProtocol, uint32_t boots, uint64_t counter)
{
    // AES takes all 64 bits of the counter, DES only the low 32 behind the engine boots. A counter
    // of 0x0000000100000002 gives the halves 1 and 2 for AES, and boots and 2 for DES.
    const uint32_t high = privProtocol == kPrivAes128 ? static_cast<uint32_t>(counter >> 32) : boots;
    return CTarnLib::createSalt(high, static_cast<uint32_t>(counter));
}

// Nothing when the user's cipher, its key or the salt is unfit.
std::optional<TarnCipherParam> PrepareCipher(const CSnmpv3UsmUser& user, const UsmParameters& security,
                                             ZRBytesView input)
{
    const ZRBytesView key = user.GetPrivKey();
    Salt salt{};
    // The sizes have to be checked before the lines below: the copy would run past the salt if
    // privParams were longer, and the IV needs octets 8 to 15 of the key.
    if (!HasKnownCipher(user) || key.size() < kPrivKeySize || security.privParams.size() != salt.size())
        return std::nullopt;
    std::ranges::copy(security.privParams, salt.begin());

    Binary iv = CTarnLib::createIV(user.GetPrivProtocol(), key.subspan<8, 8>(), salt);
    // With AES the first eight octets of the IV are boots and time. They come from the message's
    // own security parameters, not from the engine's current clock, since both ends have to arrive
    // at the same IV.
    if (user.GetPrivProtocol() == kPrivAes128)
        iv.SetBytes(0, CTarnLib::createSalt(security.boots, security.time));
    return TarnCipherParam{user.GetPrivProtocol(), user.GetAuthProtocol(), user.GetPrivKey(),
                           CTarnOctetString(iv), CTarnOctetString(input)};
}

// Takes the same time wherever the two differ.
bool StartsWithInConstantTime(ZRBytesView bytes, ZRBytesView prefix)
{
    // Differences are gathered over the whole prefix instead of returning at the first one. Only
    // the prefix bounds the loop, so bytes must be at least as long.
    uint32_t difference = 0;
    for (size_t i = 0; i < prefix.size(); ++i)
        difference |= bytes[i] ^ prefix[i];
    return difference == 0;
}

bool IsInTimeWindow(const UsmParameters& security, const CSnmpv3UsmAgent& engine)
{
    // A sync time of zero means that the clock was never set, so there is nothing to compare with
    // and every message passes.
    if (engine.GetSyncTime() == 0)
        return true;
    // Widening to 64 bits before subtracting keeps the difference from overflowing. A message time
    // of 1000 against an estimate of 1150 gives -150, which is still in the window if the boots
    // agree.
    const int64_t drift =
        int64_t{static_cast<int32_t>(security.time)} - static_cast<int32_t>(engine.EstimateEngineTime());
    return security.boots == engine.GetEngineBoots() && std::abs(drift) <= kTimeWindowSeconds;
}

// Whether the message was made after the last one that the clock was set by, and so is no replay.
bool IsNewer(const UsmParameters& security, const CSnmpv3UsmAgent& engine)
{
    // Pairs compare boots first, so boots 5 with time 3 is newer than boots 4 with time 90000. The
    // stored engine time is used here, not the estimate, and an equal pair does not count as
    // newer.
    return std::pair(security.boots, security.time) >
           std::pair(engine.GetEngineBoots(), engine.GetEngineTime());
}

const Fault* FindReport(std::string_view oid)
{
    const auto* pKind = std::ranges::find(kReportKinds, oid, &ReportKind::oid);
    return pKind == std::end(kReportKinds) ? nullptr : &pKind->fault;
}

const Fault* FindReport(const ReceivedPdu& pdu)
{
    // Only the name of the first varbind decides which report it is. A PDU that is not a Report
    // gives null, whatever its varbinds are.
    const BerElement first = pdu.varBinds.Split<1>().front();
    return pdu.tag == kPduReport ? FindReport(first.Split<1>().front().OidToText()) : nullptr;
}

// A Response has to be protected exactly as its request was. A Report may be less so, since the agent may be
// reporting that it cannot protect it.
bool HasProperLevel(const UsmMessage& message, uint8_t requestLevel)
{
    if (message.GetLevel() == requestLevel)
        return true;
    // The PDU of an encrypted message cannot be read yet, so a different level is refused there
    // without looking. In a clear message any tag but Response passes; tarnExpandV3Pdu later turns
    // away what is not a Report.
    return !message.IsEncrypted() && ReceivedPdu::Inside(message.data).tag != kPduResponse;
}

// Runs before any key is derived or used. The answer to an engine discovery is accepted under any
// user name and is measured against level 0 instead of the user's own level.
Result CheckHeader(const CLog& log, const UsmMessage& message, const CSnmpv3UsmUser& user, bool isDiscovery)
{
    if (message.flags.size() != 1 || message.GetLevel() == kFlagPriv)
        return log.Fail(kWrongFlags);
    if (message.securityModel != kSecurityModelUsm)
        return log.Fail(kProgrammingError);
    if (!isDiscovery && !user.GetUserName().Equals(message.security.userName))
        return log.Fail(kWrongUser);
    return HasProperLevel(message, isDiscovery ? 0 : LevelOf(user)) ? kOk : log.Fail(kWrongFlags);
}

// Ends in a failure even when the report is understood: the result tells the caller what the agent
// complained of, and the engine has by then taken over what the next request needs.
Result AcceptReport(const CLog& log, const UsmMessage& message, const ReceivedPdu& pdu,
                    const CSnmpv3UsmUser& user, CSnmpv3UsmAgent& engine)
{
    const Fault* pReport = FindReport(pdu);
    if (!pReport)
        return log.Fail(kUnknownReport);
    if (pReport->result == kNotInTimeWindows) {
        // Whoever could set the clock could have old messages pass the window.
        if (user.UsesAuth() && !message.IsAuthenticated())
            return log.Fail(kWrongFlags);
        engine.SetEngineTime(message.security.boots, message.security.time);
    }
    // The agent gives its own engine id in such a Report. Once it is stored, createPDU addresses
    // the next message to it and asks for keys that belong to it.
    if (pReport->result == kUnknownEngineId)
        engine.SetEngineId(message.security.engineId);
    return log.Fail(*pReport);
}

Result ClassifyTrapPdu(const UsmMessage& message, const ReceivedPdu& pdu)
{
    const bool isReadableReport =
        pdu.tag == kPduReport && message.GetLevel() == kFlagAuth && pdu.errorStatus == kStatusNoError;
    if (pdu.tag != kPduTrapV2 && !isReadableReport)
        return kUnusable;
    // Only a trap can get here with an error-status, because a readable Report was already
    // required to have none. The status itself becomes the result.
    if (pdu.errorStatus != kStatusNoError)
        return pdu.errorStatus;

    // The decoded varbinds are not kept. Decoding shows whether each of them has a name, and gives
    // a Report the first name, by which CheckReport sorts it.
    std::vector<CTarnMibObj> varBinds;
    const Result result = DecodeVarBinds(pdu.varBinds, varBinds);
    if (result != kOk || !isReadableReport)
        return result;
    return varBinds.empty() ? kOtherReport
                            : CSnmpV3UsmOperation::CheckReport(varBinds.front().GetOid().GetString());
}

} // namespace

// The four fields stand in the order that RFC 3412 gives for msgGlobalData. The flags go out as a
// string of one octet, the same length that CheckHeader demands of an answer.
Asn1 CSnmpV3Operation::MakeGlobalData(int32_t msgId, uint8_t flags, uint32_t securityModel) const
{
    return Asn1::Sequence(Asn1(msgId), Asn1(static_cast<int32_t>(m_msgMaxSize)),
                          Asn1::OctetString({&flags, 1}), Asn1(static_cast<int32_t>(securityModel)));
}

Result CSnmpV3UsmOperation::Wrap(const Asn1& pdu, const OutgoingRequest& request, Asn1& output)
{
    CSnmpv3UsmUser* pUser = CSnmpv3UsmUser::From(request.user);
    if (!pUser)
        return kBadParameter;
    // The message grows in a local element and is appended only when createPDU succeeds, so a
    // failure leaves the output as it was.
    Asn1 message = Asn1::Sequence(Asn1(static_cast<int32_t>(kVersion3)));
    const Result result = createPDU(pdu, request.msgId, request.agent, *pUser, message);
    if (result == kOk)
        output.AppendElement(message);
    return result;
}

// The order matters: the digest covers the encrypted data and the salt, so encryption has to be
// finished before the message is assembled for signing. The message comes in with just its version
// and is replaced only on success.
Result CSnmpV3UsmOperation::createPDU(const Asn1& pdu, int32_t msgId, const CTarnSnmpAgent& agent,
                                      CSnmpv3UsmUser& user, Asn1& message)
{
    const CLog log(GetManager(), kUsmFile, "createPDU");
    // Privacy needs authentication here also because DeriveKey makes the privacy key with the hash
    // of the authentication protocol.
    if (user.UsesPriv() && (!user.UsesAuth() || !HasKnownCipher(user)))
        return log.Fail(kBadValue);

    const CSnmpv3UsmAgent& engine = agent.GetV3UsmAgent();
    UsmParameters security{.engineId = engine.GetEngineId(), .userName = user.GetUserName()};
    // While the clock is unset, boots and time keep their initial values. The agent can answer
    // that with a notInTimeWindows Report, from which AcceptReport sets the clock.
    if (engine.GetSyncTime() != 0) {
        security.boots = engine.GetEngineBoots();
        security.time = engine.EstimateEngineTime();
    }

    Asn1 data =
        Asn1::Sequence(Asn1::OctetString(security.engineId), Asn1::OctetString(user.GetContextName()), pdu);
    Salt salt{};
    if (user.UsesPriv()) {
        if (const Result result = DeriveKey(log, user, KeyKind::Priv, security.engineId); result != kOk)
            return result;
        // Each message draws a new counter value, so that the IV changes under the same key. The
        // salt has to be in privParams before Encrypt is called, which reads it from there.
        salt = MakeSalt(user.GetPrivProtocol(), security.boots, GetManager().NextSalt());
        security.privParams = salt;
        if (const Result result = Encrypt(log, user, security, data); result != kOk)
            return result;
    }

    const Asn1 globalData = MakeGlobalData(msgId, LevelOf(user) | kFlagReportable, kSecurityModelUsm);
    // Works on a copy of the message, so it can run twice: once with a blank authentication field
    // for the digest and once with the digest in place.
    const auto assemble = [&](ZRBytesView authParams) {
        UsmParameters parameters = security;
        parameters.authParams = authParams;
        Asn1 whole = message;
        whole.AppendElement(globalData);
        whole.AppendElement(parameters.ToElement());
        whole.AppendElement(data);
        return whole;
    };
    if (!user.UsesAuth()) {
        message = assemble({});
        return kOk;
    }

    CTarnOctetString digest;
    Result result = DeriveKey(log, user, KeyKind::Auth, security.engineId);
    if (result == kOk) {
        // The blank has the full size of the digest field, so that all BER lengths are already
        // those of the message that is sent. With an empty field the digest would be taken over
        // other octets than the agent checks.
        const Binary blank = assemble(Binary(kAuthParamsSize)).Encode();
        result =
            CTarnLib(GetManager()).GenerateHMAC(user.GetAuthProtocol(), blank, user.GetAuthKey(), digest);
    }
    if (result == kOk)
        message = assemble(ZRBytesView(digest).first(kAuthParamsSize));
    return result;
}

// Turns the password into a key bound to this engine id and keeps it in the user, so the costly
// derivation runs only when the user has no fitting key. Methods that read a key from the user
// rely on this having run.
Result CSnmpV3UsmOperation::DeriveKey(const CLog& log, CSnmpv3UsmUser& user, KeyKind kind,
                                      ZRBytesView engineId)
{
    if (!user.NeedsDerivedKey(kind, engineId))
        return kOk;
    const bool isAuth = kind == KeyKind::Auth;
    const CTarnOctetString& password = isAuth ? user.GetAuthPassword() : user.GetPrivPassword();
    CTarnOctetString key;
    const Result result =
        CTarnLib(GetManager()).createLocalKey(user.GetAuthProtocol(), password, engineId, key);
    if (result != kOk)
        return log.Fail(SecurityFault(result, isAuth ? kNoAuthKeyText : kNoPrivKeyText));
    user.SetDerivedKey(kind, std::move(key), engineId);
    return kOk;
}

Result CSnmpV3UsmOperation::Encrypt(const CLog& log, const CSnmpv3UsmUser& user,
                                    const UsmParameters& security, Asn1& data)
{
    std::optional<TarnCipherParam> cipher = PrepareCipher(user, security, data.Encode());
    if (!cipher)
        return log.Fail(kBadValue);
    // The cipher itself is a callback of the manager: it gets the key, IV and input in the
    // parameter block and leaves its result in output. Anything but 0 is a failure, and data then
    // stays unencrypted and is not sent.
    if (!GetManager().HasCallback(kCallbackEncrypt))
        return log.Fail(kNoCallback);
    if (GetManager().Call(kCallbackEncrypt, &*cipher) != 0)
        return log.Fail(kEncryptFault);
    data = Asn1::OctetString(cipher->output);
    return kOk;
}

// Takes the user as const and derives nothing, so the privacy key must already be there. Decrypt
// sees to that for responses; ExpandTrap relies on the key that the user brings.
Result CSnmpV3UsmOperation::tarnDecryptPdu(const UsmMessage& message, const CSnmpv3UsmUser& user,
                                           CTarnOctetString& plaintext)
{
    const CLog log(GetManager(), kUsmFile, "tarnDecryptPdu");
    std::optional<TarnCipherParam> cipher = PrepareCipher(user, message.security, message.data.contents);
    if (!cipher)
        return kDecryptionFailed;
    if (!GetManager().HasCallback(kCallbackDecrypt))
        return log.Fail(kNoCallback);
    if (GetManager().Call(kCallbackDecrypt, &*cipher) != 0)
        return log.Fail(kDecryptFault);
    plaintext = std::move(cipher->output);
    return kOk;
}

bool CSnmpV3UsmOperation::IsAuthentic(const UsmMessage& message, const CSnmpv3UsmUser& user)
{
    const ZRBytesView received = message.security.authParams;
    if (!user.UsesAuth() || user.GetAuthKey().IsEmpty() || received.size() != kAuthParamsSize)
        return false;

    // The agent signed the octets that it sent, which need not be the shortest encoding of the message.
    Binary blank(message.encoding);
    // The offset comes from the distance between two pointers, so authParams has to be a view into
    // the message's encoding. A field that begins 50 octets into the message is blanked from octet
    // 50 on.
    blank.SetBytes(static_cast<int32_t>(received.data() - message.encoding.data()), Binary(kAuthParamsSize));
    CTarnOctetString digest;
    return CTarnLib(GetManager()).GenerateHMAC(user.GetAuthProtocol(), blank, user.GetAuthKey(), digest) ==
               kOk &&
           StartsWithInConstantTime(digest, received);
}

Result CSnmpV3UsmOperation::Decrypt(const CLog& log, const UsmMessage& message, CSnmpv3UsmUser& user,
                                    CTarnOctetString& plaintext)
{
    if (const Result result = DeriveKey(log, user, KeyKind::Priv, message.security.engineId); result != kOk)
        return result;
    const Result result = tarnDecryptPdu(message, user, plaintext);
    if (result != kOk)
        return log.Fail({result, LogLevel::Failure, kUndecryptableText, kInDecryptionErrors});
    // Decrypting with a wrong key may yield meaningless octets instead of an error, so their form
    // is checked before the callers parse them.
    return IsWellFormedScopedPdu(plaintext) ? kOk : log.Fail(kMalformedScopedPdu);
}

Result CSnmpV3UsmOperation::Unprotect(const CLog& log, const UsmMessage& message,
                                      const CSnmpv3UsmAgent& engine, CSnmpv3UsmUser& user,
                                      CTarnOctetString& scopedPdu)
{
    scopedPdu = CTarnOctetString(message.data.encoding);
    // Encrypted data cannot leave here undecrypted, since CheckHeader has already refused privacy
    // without authentication.
    if (!message.IsAuthenticated())
        return kOk;
    if (user.UsesAuth()) {
        if (const Result result = DeriveKey(log, user, KeyKind::Auth, message.security.engineId);
            result != kOk)
            return result;
    }
    if (!IsAuthentic(message, user))
        return log.Fail(kForgedMessage);

    const bool inWindow = IsInTimeWindow(message.security, engine);
    // A newer message outside the window is not refused yet: whether it is the one Report allowed
    // to be there may show only after decryption.
    if (!inWindow && !IsNewer(message.security, engine))
        return log.Fail(kStaleMessage);
    if (message.IsEncrypted()) {
        if (const Result result = Decrypt(log, message, user, scopedPdu); result != kOk)
            return result;
    }
    if (inWindow)
        return kOk;

    // After a restart the agent can only tell us its new time from outside the window.
    const Fault* pReport = FindReport(ReceivedPdu::Inside(BerElement::Parse(scopedPdu)));
    return pReport && pReport->result == kNotInTimeWindows ? kOk : log.Fail(kStaleMessage);
}

Result CSnmpV3UsmOperation::ExpandResponse(CTarnMibObjCollection& record, const BerElement& message,
                                           EntryRun& run)
{
    if (!record.IsSent())
        return kBadParameter;
    CSnmpv3UsmUser* pUser = CSnmpv3UsmUser::From(*record.GetUser());
    if (!pUser)
        return CLog(GetManager(), kUsmFile, "tarnExpandV3Pdu").Fail(kWrongVersion);
    return tarnExpandV3Pdu(UsmMessage(message), record, *pUser, run);
}

Result CSnmpV3UsmOperation::tarnExpandV3Pdu(const UsmMessage& message, CTarnMibObjCollection& record,
                                            CSnmpv3UsmUser& user, EntryRun& run)
{
    const CTracedLog log(GetManager(), kUsmFile, "tarnExpandV3Pdu", CTracedLog::Trace::LeaveOnly);
    if (message.version != kVersion3 || !record.IsSent())
        return log.Fail(kProgrammingError);
    std::optional<EntryRun> pending = record.FindPendingMessage(message.msgId);
    if (!pending)
        return log.Fail(kUnknownMsgId);
    // Set before the checks below, so that when one of them fails the caller knows which entries
    // the message was about.
    run = *pending;

    CSnmpv3UsmAgent& engine = record.GetAgent()->GetV3UsmAgent();
    CTarnOctetString scopedPdu;
    Result result = CheckHeader(log, message, user, record.GetRequestType() == RequestType::EngineDiscovery);
    if (result == kOk)
        result = Unprotect(log, message, engine, user, scopedPdu);
    if (result != kOk)
        return result;

    const auto [contextEngineId, contextName, element] = BerElement::Parse(scopedPdu).Split<3>();
    const ReceivedPdu pdu(element);
    // A Report is matched by msgID alone: the agent may have been unable to read the request.
    if (pdu.tag == kPduReport) {
        result = AcceptReport(log, message, pdu, user, engine);
        // With kIllegalMessage the entries keep their status, so that a proper answer can still be
        // matched to them.
        if (result != kIllegalMessage)
            record.SetRunStatus(run, kEntryAnswered);
        return result;
    }

    if (pdu.tag != kPduResponse)
        return log.Fail(kWrongPduType);
    if (!engine.GetEngineId().Equals(contextEngineId.contents))
        return log.Fail(kWrongContextEngine);
    if (!user.GetContextName().Equals(contextName.contents))
        return log.Fail(kWrongContextName);
    // The request-id has to belong to a pending request as well, and the run found by it replaces
    // the one found by msgID.
    pending = record.FindPendingRequest(pdu.requestId);
    if (!pending)
        return log.Fail(kWrongRequestId);
    run = *pending;
    return StoreResponse(GetManager(), pdu, record, run);
}

// A trap answers no request, so the user alone is what it is matched against. No key is derived
// here; the user has to hold keys that fit the sender. The version is noted even if the message is
// then refused, the decrypted ScopedPDU only on success.
Result CSnmpV3UsmOperation::ExpandTrap(const BerElement& element, const CTarnSnmpUser& user, TrapInfo& info)
{
    const CSnmpv3UsmUser* pUser = CSnmpv3UsmUser::From(user);
    if (!pUser)
        return kBadParameter;
    const UsmMessage message(element);
    const UsmParameters& security = message.security;
    info.version = message.version;
    if (message.version != kVersion3)
        return kUnusable;
    if (!pUser->GetUserName().Equals(security.userName))
        return kIllegalMessage;
    // Has to come before the comparison below, in which privacy alone would count as higher than
    // authentication alone. That comparison lets a message be better protected than the user asks,
    // but not less.
    if (message.GetLevel() == kFlagPriv)
        return kUnusable;
    if (message.GetLevel() < LevelOf(*pUser))
        return kIllegalMessage;

    if (message.IsAuthenticated()) {
        if (!pUser->UsesAuth() || security.engineId.empty() || security.boots == 0 || security.time == 0)
            return kUnusable;
        if (!IsAuthentic(message, *pUser))
            return kAuthenticationFailed;
    }
    CTarnOctetString plaintext(message.data.encoding);
    if (message.IsEncrypted() &&
        (tarnDecryptPdu(message, *pUser, plaintext) != kOk || !IsWellFormedScopedPdu(plaintext)))
        return kUnusable;

    const BerElement scopedPdu = BerElement::Parse(plaintext);
    const Result result = ClassifyTrapPdu(message, ReceivedPdu::Inside(scopedPdu));
    if (result == kOk)
        info.rawMessage = CTarnOctetString(scopedPdu.encoding);
    return result;
}

// Reports without an entry in the table and those about an unsupported security level are both
// given as kOtherReport; the others keep the result of their table entry.
Result CSnmpV3UsmOperation::CheckReport(std::string_view oid)
{
    const Fault* pReport = FindReport(oid);
    return !pReport || pReport->result == kUnsupportedSecLevel ? kOtherReport : pReport->result;
}

} // namespace zrcm::snmp
