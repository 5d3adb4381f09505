/*
 * Tests elements: typed attributes, searches, paths, text, copying, merging and removal. A typical
 * test parses a small document, changes it through its root and compares the serialized tree, so
 * the order of attributes and children is checked as well. Many cases fix what happens at the
 * edges, such as values that are no numbers, an element that is copied into its own descendant, or
 * an element that has no document.
 */
#include "xml/XmlTestSupport.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using test::Parse;
using test::Xml;

TEST(XmlElement, ReadsAndSetsAttributes)
{
    const auto document = Parse("<r n='-7' f='1.9' x='12abc' e='' t='TRUE'/>");
    CZRXmlElement& root = *document->GetDocumentElement();
    EXPECT_EQ(root.GetAttributeInt("n", 5), -7);
    // A fraction is cut off, so 1.9 gives 1, whereas text after the digits, as in 12abc below,
    // makes the value unusable.
    EXPECT_EQ(root.GetAttributeInt("f", 5), 1);
    EXPECT_TRUE(root.GetAttributeBool("t", false));
    // Trailing letters, an empty value and a missing attribute all give the caller's default.
    for (const auto* unusable : {"x", "e", "missing"}) {
        EXPECT_EQ(root.GetAttributeInt(unusable, 5), 5) << unusable;
        EXPECT_TRUE(root.GetAttributeBool(unusable, true)) << unusable;
    }

    // The new value "9" is cut from the present value "1.9". A changed attribute keeps its place,
    // while a new one goes to the end.
    root.SetAttribute("f", root.GetAttribute("f").View().substr(2));
    root.SetAttribute("a", "new");
    EXPECT_TRUE(root.RemoveAttribute("x"));
    EXPECT_EQ(Xml(&root), R"(<r n="-7" f="9" e="" t="TRUE" a="new"/>)");
}

TEST(XmlElement, SearchesChildrenAndDescendants)
{
    const auto document = Parse("<a><b><a k='1'/></b>t<a/><a k=''><a k='2'/></a></a>");
    const CZRXmlElement& root = *document->GetDocumentElement();
    // Looks at direct children, so the a inside b, which comes earlier in the text, is passed
    // over.
    EXPECT_EQ(Xml(root.GetFirstChildElement("a")), "<a/>");
    // An empty value has to be present to match: the child <a/> without k is skipped.
    EXPECT_EQ(Xml(root.GetChildByNameAndAttribute("a", "k", "")), R"(<a k=""><a k="2"/></a>)");
    EXPECT_FALSE(root.GetChildByNameAndAttribute("a", "k", "1"));

    CZRXmlNodeList found;
    // Results are added to the list, so the second search does not clear the first. The root's
    // search leaves the root out and gives "1,,,2,"; the document's search includes it, which puts
    // an empty key in front: ",1,,,2,".
    root.GetElementsByTagName("a", found);
    document->GetElementsByTagName("a", found);
    std::string keys;
    for (const IZRXmlNode& node : found)
        keys += (node.AsElement()->GetAttribute("k") + ",").View();
    EXPECT_EQ(keys, "1,,,2,,1,,,2,");
}

TEST(XmlElement, FollowsPathsWithoutBacktracking)
{
    const auto document = Parse("<r><a/><a><b/></a></r>");
    CZRXmlElement& root = *document->GetDocumentElement();
    // Each step takes the first child of that name. The first a has no b, and the second a is not
    // tried.
    EXPECT_FALSE(root.GetElementByPath("a/b"));
    EXPECT_FALSE(root.GetElementByPath("a/b", false));
    EXPECT_EQ(root.GetElementByPath("a/"), root.GetFirstChildElement("a"));

    // Creation follows the same rule: b and c are made in the first a, although the second already
    // has a b.
    const CZRXmlElement* pCreated = root.GetElementByPath("a/b/c", true);
    EXPECT_EQ(root.GetElementByPath("a/b/c", true), pCreated);
    EXPECT_EQ(root.GetElementByPath("a/b/c"), pCreated);
    EXPECT_EQ(Xml(&root), "<r><a><b><c/></b></a><a><b/></a></r>");
    // After "a/" the rest begins with a slash, and that whole rest, "/b/c", becomes one tag name.
    EXPECT_EQ(root.GetElementByPath("a//b/c", true)->GetTagName().View(), "/b/c");
}

TEST(XmlElement, HasTheTextOfItsFirstTextChild)
{
    const auto document = Parse("<r><a/>one<b/>two</r>");
    CZRXmlElement& root = *document->GetDocumentElement();
    root.SetText("1");
    EXPECT_EQ(Xml(&root), "<r><a/>1<b/>two</r>");
    // Empty text removes the first text child, so "two" becomes the element's text.
    root.SetText("");
    EXPECT_EQ(root.GetText().View(), "two");
    root.SetText("");
    // With no text left, this must do nothing.
    root.SetText("");
    // Without a text child to change, a new one is added at the end, behind b.
    root.SetText("last");
    EXPECT_EQ(Xml(&root), "<r><a/><b/>last</r>");
}

TEST(XmlElement, CopiesFromItselfAndItsRelatives)
{
    struct Case
    {
        // The cases are lambdas without captures, which convert to this plain function pointer.
        void (*change)(CZRXmlElement& outer, CZRXmlElement& inner);
        std::string_view xml;
    };
    // Source and target overlap, so the source has to be read as it was before the change. Copying
    // o into its own child gives one nested copy, not an endless one. With true, CopyChildren
    // replaces the old children; with false it adds to them, so t becomes tt. Merging o with
    // itself matches i with i and doubles its text likewise.
    constexpr Case kCases[] = {
        {[](auto& outer, auto&) { outer.CopyFrom(outer); }, R"(<o k="1"><i j="2">t</i></o>)"},
        {[](auto& outer, auto& inner) { outer.CopyFrom(inner); }, R"(<i j="2">t</i>)"},
        {[](auto& outer, auto& inner) { inner.CopyFrom(outer); },
         R"(<o k="1"><o k="1"><i j="2">t</i></o></o>)"},
        {[](auto& outer, auto& inner) { outer.CopyChildren(inner, true); }, R"(<o k="1">t</o>)"},
        {[](auto&, auto& inner) { inner.CopyChildren(inner, false); }, R"(<o k="1"><i j="2">tt</i></o>)"},
        {[](auto& outer, auto&) { outer.Merge(outer); }, R"(<o k="1"><i j="2">tt</i></o>)"},
    };
    for (const auto& [change, xml] : kCases) {
        // Each case changes the tree, so each gets a fresh document.
        const auto document = Parse("<o k='1'><i j='2'>t</i></o>");
        change(*document->GetDocumentElement(), *document->GetElementByPath("o/i"));
        EXPECT_EQ(Xml(document->GetDocumentElement()), xml);
    }
}

TEST(XmlElement, MergesByNameOrByKey)
{
    const auto other = Parse("<s v='2' w='3'><a id='2'><x/></a><a/><!--c--></s>");
    // The parsed target is a temporary that lives until the end of the full expression, so Xml
    // still reads a valid node.
    const auto merged = [&](std::string_view key) {
        return Xml(Parse("<r v='1'><a id='1'/><a id='2'/></r>")->Merge(*other, key));
    };
    // With no key, both source elements a match the first a by name: it gets id 2 and the x, and
    // the second a stays as it was.
    EXPECT_EQ(merged(""), R"(<r v="2" w="3"><a id="2"><x/></a><a id="2"/><!--c--></r>)");
    // With the key id, the first source element finds the a with id 2. The other has no id, so it
    // matches nothing and is appended.
    EXPECT_EQ(merged("id"), R"(<r v="2" w="3"><a id="1"/><a id="2"><x/></a><a/><!--c--></r>)");
}

TEST(XmlElement, RemovesDescendantsByComparingText)
{
    // Values compare as text, not as numbers: "10" is less than "2" because '1' comes before '2',
    // so Less removes 10 and leaves 2 and 3. A comparison outside the enumeration removes nothing.
    const std::pair<ZRXmlComparison, std::string_view> cases[] = {
        {ZRXmlComparison::Less, "2,3,"},
        {ZRXmlComparison::Greater, "10,2,"},
        {ZRXmlComparison::LessOrEqual, "3,"},
        {ZRXmlComparison::GreaterOrEqual, "10,"},
        {ZRXmlComparison::Equal, "10,3,"},
        {ZRXmlComparison::NotEqual, "2,"},
        {static_cast<ZRXmlComparison>(6), "10,2,3,"},
    };
    for (const auto& [comparison, expected] : cases) {
        // The root also has v='2' but is not removed, or else no a would be left in the Equal
        // case.
        const auto document = Parse("<r v='2'><a v='10'/>t<n><a v='2'/><a v='3'/></n></r>");
        document->RemoveElementsByAttribute("v", "2", comparison);
        std::string left;
        for (const CZRXmlElement* pElement : document->GetElementsByTagName("a"))
            left += (pElement->GetAttribute("v") + ",").View();
        EXPECT_EQ(left, expected) << static_cast<int>(comparison);
    }
}

TEST(XmlElement, CreatesNothingWithoutADocument)
{
    // This element was made directly and belongs to no document. Operations that would need new
    // nodes leave it unchanged without an error, whereas SetAttribute raises one.
    CZRXmlElement element;
    element.SetTagName("e");
    const auto other = Parse("<r k='1'><a/></r>");
    element.SetText("t");
    element.CopyChildren(*other->GetDocumentElement(), true);
    element.Merge(*other->GetDocumentElement());
    EXPECT_FALSE(element.GetElementByPath("a", true));
    EXPECT_EQ(test::XmlErrorOf([&] { element.SetAttribute("k", "1"); }), EZRXmlException::kMissingNode);
    EXPECT_EQ(Xml(&element), "<e/>");
}

} // namespace
} // namespace zrcm
