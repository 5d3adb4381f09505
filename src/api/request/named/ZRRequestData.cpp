#include "api/request/named/ZRRequestData.h"

#include "api/request/named/ZRServiceTable.h"
#include "xml/ZRXmlElement.h"

#include <algorithm>
#include <span>

namespace zrcm {
namespace {

using Kind = CZRRequestData::Kind;
using Rows = std::span<const ZRServiceRow>;
using RowKey = std::string ZRServiceRow::*;

// Takes off the leading rows that have the same key.
Rows TakeRun(Rows& rows, RowKey key)
{
    const auto end =
        std::ranges::find_if(rows, [&](const ZRServiceRow& row) { return row.*key != rows.front().*key; });
    const Rows run(rows.begin(), end);
    rows = rows.subspan(run.size());
    return run;
}

class Expansion
{
public:
    explicit Expansion(const ZRService& service) : m_service(service) {}

    CZRRequestDataList TakeItems() { return std::move(m_items); }

    void ExpandTable()
    {
        for (Rows rows = m_service.rows; !rows.empty();) {
            const Rows group = TakeRun(rows, &ZRServiceRow::groupId);
            Add(Kind::Group, group.front().groupId);
            AddRows(group);
        }
    }

    void ExpandRequestChildren(const CZRXmlElement& group)
    {
        for (const CZRXmlElement& child : group.ChildElements()) {
            const CZRString& id = child.GetAttribute("id");
            if (child.GetTagName() == "d") {
                Add(Kind::Field, id);
            } else if (child.GetTagName() == "List") {
                ExpandList(child);
            } else if (child.GetTagName() == "Group") {
                Add(Kind::Group, id);
                if (SpellsOutContent(child))
                    ExpandRequestChildren(child);
                else
                    ExpandSubTable(&ZRServiceRow::groupId, id);
            }
        }
    }

private:
    void ExpandList(const CZRXmlElement& list)
    {
        if (SpellsOutContent(list)) {
            Add(Kind::List, list.GetAttribute("id"));
            ExpandGroupChildren(list);
            Add(Kind::ExitList);
        } else if (const CZRXmlElement* pRepetition = list.GetFirstChildElement("Group")) {
            ExpandSubTable(&ZRServiceRow::repetitionId, pRepetition->GetAttribute("id"));
        } else {
            ExpandSubTable(&ZRServiceRow::listId, list.GetAttribute("id"));
        }
    }

    // Inside a list that the caller has spelt out, each group is one repetition.
    void ExpandGroupChildren(const CZRXmlElement& parent)
    {
        for (const CZRXmlElement& child : parent.ChildElements()) {
            const CZRString& id = child.GetAttribute("id");
            if (child.GetTagName() == "d") {
                Add(Kind::Field, id);
            } else if (child.GetTagName() == "Group") {
                Add(Kind::Sub, id);
                if (SpellsOutContent(child))
                    ExpandGroupChildren(child);
                else
                    ExpandSubTable(&ZRServiceRow::groupId, id);
            }
        }
    }

    void ExpandSubTable(RowKey key, std::string_view id)
    {
        std::vector<ZRServiceRow> chosen;
        std::ranges::copy_if(m_service.rows, std::back_inserter(chosen),
                             [&](const ZRServiceRow& row) { return row.*key == id; });
        AddRows(chosen);
    }

    void AddRows(Rows rows)
    {
        while (!rows.empty()) {
            const Rows run = TakeRun(rows, &ZRServiceRow::listId);
            if (run.front().IsListRow())
                AddList(run);
            else
                AddFields(run);
        }
    }

    void AddList(Rows rows)
    {
        const ZRServiceRow& first = rows.front();
        Add(Kind::List, first.listId);
        for (int32_t repetition = 0; repetition < first.repetitions; ++repetition) {
            Add(Kind::Sub, first.repetitionId);
            AddFields(rows);
        }
        Add(Kind::ExitList);
    }

    void AddFields(Rows rows)
    {
        for (const ZRServiceRow& row : rows)
            Add(Kind::Field, row.id);
    }

    void Add(Kind kind, std::string_view name = {}) { m_items.push_back({kind, std::string(name)}); }

    const ZRService& m_service;
    CZRRequestDataList m_items;
};

} // namespace

bool SpellsOutContent(const CZRXmlElement& element)
{
    return element.GetChildNodes()->GetLength() >= 2;
}

CZRRequestDataList ExpandTable(const ZRService& service)
{
    Expansion expansion(service);
    expansion.ExpandTable();
    return expansion.TakeItems();
}

CZRRequestDataList ExpandRequestChildren(const ZRService& service, const CZRXmlElement& group)
{
    Expansion expansion(service);
    expansion.ExpandRequestChildren(group);
    return expansion.TakeItems();
}

} // namespace zrcm
