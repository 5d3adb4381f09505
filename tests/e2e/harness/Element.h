#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zrcm::test {

// An element of a document that the library wrote, read without the library's own parser. Device bytes may
// stand in a text unescaped, so any byte is taken.
struct Element
{
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text; // Empty for an element that has children.
    std::vector<Element> children;

    // Ignores what follows the root element. Throws std::runtime_error unless the tags nest.
    static Element Parse(std::string_view document);

    // Empty when there is no such attribute.
    std::string Attribute(const std::string& attribute) const;
    // The descendants of that name, in document order.
    std::vector<Element> All(std::string_view tag) const;
    // The text of the first of them. Throws when there is none.
    std::string Text(std::string_view tag) const;

    // The texts of the data fields <d id="..."> with that id: one for each row of a list.
    std::vector<std::string> Column(std::string_view id) const;
    // The first of them. Throws when there is none.
    std::string Field(std::string_view id) const;
};

// The text as it has to stand in an element or an attribute.
std::string Escaped(std::string_view text);

} // namespace zrcm::test
