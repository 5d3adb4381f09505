#pragma once

#include "foundation/value/ZRDateTime.h"
#include "foundation/value/ZRVariant.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zrcm {

class CZRExchangeRecord;
class CZRProperty;
class CZRSNMPDefinitions;
class CZRSNMPOID;
class CZRSNMPPDU;
class CZRTarget;

// What one call of a packet list reads, kept apart from the target until the list has ended. One commit then
// makes the target show exactly what this call read of everything that the list names, and nothing where it
// read nothing, so that no field passes off what an earlier call read as current. A reader of the target
// never sees the list half done, and a call that fails commits nothing. Belongs to the call's thread.
class CZRSNMPReading
{
public:
    // Takes in what the PDU's gets and walks would fill, whether or not it runs. A set reads the target
    // instead, and is left out.
    void Name(const CZRSNMPPDU& pdu, const CZRSNMPDefinitions& definitions);

    // Where to store the value of a scalar, or of a table's cell at the index; null where the definition
    // gives it no place. A later value of a property replaces the earlier.
    CZRVariant* Store(const CZRSNMPOID& definition, std::string_view index);

    // An object that the agent refused by an error of its own, not merely for lack of it.
    void NoteRefusal(int32_t status);
    // Raises the first refusal when the call read nothing that its caller is shown, nor did another protocol
    // of the same exchange, whether or not this list names what it read: the agent refused the call. A list
    // that fills none of the fields shown, which are made of what it reads, counts as shown whole.
    void RaiseIfRefusedWhole(CZRTarget& target) const;

    // Under one lock of the target. The modified mark of a property changes only with its value, and what
    // another protocol wrote in the same exchange stays where this call read nothing. The target's exchange
    // record learns what the commit has answered for.
    void Commit(CZRTarget& target) const;

private:
    // A table's path, and the path of the column's cell below each row.
    using Column = std::pair<std::string, std::string>;
    // The cells read, by the row's index.
    using Rows = std::map<std::string, CZRVariant, std::less<>>;

    static void CommitColumn(CZRProperty& root, const Column& column, const Rows& rows,
                             const CZRExchangeRecord& record);

    // Nothing for a property that was named but not read.
    std::map<std::string, std::optional<CZRVariant>, std::less<>> m_scalars;
    std::map<Column, Rows> m_columns;
    std::map<std::string, CZRDateTime, std::less<>> m_stamps;
    std::optional<int32_t> m_refusal;
};

} // namespace zrcm
