#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/text/ZRString.h"

#include <optional>
#include <string_view>
#include <vector>

namespace zrcm {

class CZRSNMPDefinitions;
class CZRXmlElement;

// The values of the attribute "type".
enum class ZRSNMPValueType {
    Integer,
    OctetString,
    Oid,
    IpAddress,
    Counter,
    Counter64,
    Gauge,
    TimeTicks,
    // An OID that carries a text: a known prefix, the text's length, and an arc for each character.
    OidString,
};

// An `OID` element: where an object's identifier comes from, and where its value lives in a target.
class CZRSNMPOID
{
public:
    void Analyzes(const CZRXmlElement& element);

    // The two passes that look other definitions up by name. The first must have run for the whole set before
    // the second begins. An unknown name ends the chain of parents, or gives no prefix.
    void MakeFullOID(const CZRSNMPDefinitions& definitions);
    void MakeOIDStringPrefix(const CZRSNMPDefinitions& definitions);

    const CZRString& GetName() const { return m_name; }
    const CZRString& GetParentName() const { return m_parentName; }
    // The arcs that follow the parent's. Without any, the identifier is the target's property at the OID
    // path.
    const CZRString& GetOID() const { return m_oid; }
    const CZRString& GetOIDPath() const { return m_oidPath; }
    const CZRString& GetFullOID() const { return m_fullOid; }
    // Nothing without a type word, and for one in the wrong letter case, which is accepted but means nothing.
    std::optional<ZRSNMPValueType> GetType() const { return m_type; }

    // A table's column is stored at PARENT.INDEX.PATH, with one level for each arc of the index.
    bool IsTable() const { return m_table; }
    const CZRString& GetPropertyPath() const { return m_propertyPath; }
    const CZRString& GetParentPropertyPath() const { return m_parentPropertyPath; }
    // Receives the time whenever a value is stored.
    const CZRString& GetTimeStumpPath() const { return m_timeStumpPath; }

    // The text behind the first prefix that fits the encoded OID. Empty without one, or if the length is
    // wrong.
    CZRString GetOIDString(ZRBytesView octets) const;

    // Whether dotted text names an OID that goes out as it is written: 2 to 128 arcs, each a plain decimal
    // number within 32 bits without a leading zero; the first 0, 1 or 2, under 0 or 1 a second below 40, and
    // the first two making a first subidentifier within 32 bits (X.690, section 8.19.4; RFC 2578, section
    // 3.5). Any other text would be sent as some other OID, or as one that no agent takes.
    static bool IsValidOID(std::string_view text);
    // The dotted text of the contents octets of such an OID, each subidentifier in its shortest form and the
    // last one finished. Nothing for any other octets.
    static std::optional<CZRString> ReadValidOID(ZRBytesView octets);

    // Between dotted text and the contents octets of an OBJECT IDENTIFIER. An arc that is no number counts as
    // 0, and the empty text is an error.
    static ZRBytes ToOIDOctets(std::string_view text);
    static ZRBytes ToOIDOctet(uint64_t subIdentifier);
    static CZRString ToOIDString(ZRBytesView octets);

private:
    CZRString m_name;
    CZRString m_parentName;
    CZRString m_oid;
    CZRString m_oidPath;
    CZRString m_fullOid;
    std::optional<ZRSNMPValueType> m_type;
    bool m_table = false;
    CZRString m_propertyPath;
    CZRString m_parentPropertyPath;
    CZRString m_timeStumpPath;
    CZRString m_prefixNames;
    std::vector<ZRBytes> m_prefixes;
};

} // namespace zrcm
