#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/thread/ZRLock.h"

#include <list>
#include <memory>
#include <optional>
#include <string>

namespace zrcm {

// The named binary items that travel beside a request or response, and their form as one MIME document.
// Ids need not be unique: the first item with an id is the one that is found. Threads may share a utility.
class CZRMIMEUtility : public CZRLockableObject
{
public:
    struct Halves
    {
        std::string_view xml;
        std::string_view document; // empty when the text holds none
    };

    // False for an id that no header could carry: one with a line break or an unpaired double quote.
    bool Add(std::string_view id, ZRBytesView data);
    // Null when no item has the id. The bytes are shared, not copied, and stay as they are for as long as
    // they are held, even when the item goes.
    std::shared_ptr<const ZRBytes> GetData(std::string_view id) const;
    // Counts from 1, and takes 0 for 1; null outside the list. The text lives as long as its item.
    const char* GetIDName(int32_t index) const;
    int32_t GetCount() const;
    // False when no item has the id.
    bool Delete(std::string_view id);
    void Clear();

    // A "multipart/related" document with one Base64 part for each item.
    std::string Encode() const;

    // Replaces the items by the parts of the document; a text that is not MIME has none. False when the
    // document is cut short or a part is not Base64, which then gives an item without data. Raises for a
    // header that cannot be used (see CZRMIMEMessage::Decode).
    [[nodiscard]] bool Decode(std::string_view document);

    // An XML text and a document as one text, and back. The cut is at the first "content-type", even when
    // that is in the XML.
    static std::string JoinData(std::string_view xml, std::string_view document);
    static Halves SplitData(std::string_view text);

private:
    struct Item
    {
        std::string id;
        std::shared_ptr<const ZRBytes> data;
    };

    std::list<Item> m_items;
};

} // namespace zrcm
