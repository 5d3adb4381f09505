#include "e2e/harness/Element.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zrcm::test {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::pair<std::string_view, char> kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

std::string Unescaped(std::string_view text)
{
    std::string result;
    while (!text.empty()) {
        const auto* pEntity =
            std::ranges::find_if(kEntities, [&](const auto& each) { return text.starts_with(each.first); });
        const bool isEntity = pEntity != std::end(kEntities);
        result += isEntity ? pEntity->second : text.front();
        text.remove_prefix(isEntity ? pEntity->first.size() : 1);
    }
    return result;
}

class Parser
{
public:
    explicit Parser(std::string_view document) : m_document(document), m_rest(document) {}

    Element ReadDocument()
    {
        if (Skip("<?"))
            TakeUntil("<");
        return ReadElement();
    }

private:
    Element ReadElement()
    {
        Element element;
        Expect("<");
        element.name = TakeUntil(" />");
        ReadAttributes(element);
        if (Skip("/>"))
            return element;

        Expect(">");
        element.text = Unescaped(TakeUntil("<"));
        while (!Skip("</")) {
            element.children.push_back(ReadElement());
            element.text.clear();
            TakeUntil("<");
        }
        Expect(element.name + ">");
        return element;
    }

    void ReadAttributes(Element& element)
    {
        while (SkipBlanks(), !m_rest.starts_with('/') && !m_rest.starts_with('>')) {
            const std::string name(TakeUntil("="));
            Expect("=\"");
            element.attributes[name] = Unescaped(TakeUntil("\""));
            Expect("\"");
        }
    }

    std::string_view TakeUntil(std::string_view ends)
    {
        const std::string_view taken = m_rest.substr(0, m_rest.find_first_of(ends));
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    void SkipBlanks() { m_rest.remove_prefix(std::min(m_rest.find_first_not_of(kBlanks), m_rest.size())); }

    bool Skip(std::string_view text)
    {
        const bool found = m_rest.starts_with(text);
        if (found)
            m_rest.remove_prefix(text.size());
        return found;
    }

    void Expect(std::string_view text)
    {
        if (!Skip(text))
            throw std::runtime_error("missing " + std::string(text) + " in: " + std::string(m_document));
    }

    const std::string_view m_document;
    std::string_view m_rest;
};

void Collect(const Element& parent, std::string_view tag, std::vector<const Element*>& found)
{
    for (const Element& child : parent.children) {
        if (child.name == tag)
            found.push_back(&child);
        Collect(child, tag, found);
    }
}

std::vector<const Element*> Descendants(const Element& parent, std::string_view tag)
{
    std::vector<const Element*> found;
    Collect(parent, tag, found);
    return found;
}

} // namespace

Element Element::Parse(std::string_view document)
{
    return Parser(document).ReadDocument();
}

std::string Element::Attribute(const std::string& attribute) const
{
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? "" : found->second;
}

std::vector<Element> Element::All(std::string_view tag) const
{
    std::vector<Element> copies;
    for (const Element* pElement : Descendants(*this, tag))
        copies.push_back(*pElement);
    return copies;
}

std::string Element::Text(std::string_view tag) const
{
    const std::vector<const Element*> found = Descendants(*this, tag);
    if (found.empty())
        throw std::runtime_error(name + " has no element " + std::string(tag));
    return found.front()->text;
}

std::vector<std::string> Element::Column(std::string_view id) const
{
    std::vector<std::string> texts;
    for (const Element* pField : Descendants(*this, "d")) {
        if (pField->Attribute("id") == id)
            texts.push_back(pField->text);
    }
    return texts;
}

std::string Element::Field(std::string_view id) const
{
    const std::vector<std::string> texts = Column(id);
    if (texts.empty())
        throw std::runtime_error(name + " has no field " + std::string(id));
    return texts.front();
}

std::string Escaped(std::string_view text)
{
    std::string result;
    for (const char character : text) {
        const auto* pEntity =
            std::ranges::find_if(kEntities, [&](const auto& each) { return each.second == character; });
        result += pEntity != std::end(kEntities) ? pEntity->first : std::string_view(&character, 1);
    }
    return result;
}

} // namespace zrcm::test
