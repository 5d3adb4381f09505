/*
 * Tests the document as the owner of a tree: its single root, copies and nodes that come from
 * other documents, its settings, and changes to a loaded tree. Most tests serialize the result
 * with Xml and compare it with the exact text expected. Several destroy a source document before
 * they look at the nodes taken from it, so a node that still depended on its maker would show up
 * there.
 */
#include "xml/XmlTestSupport.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using test::Parse;
using test::Xml;

TEST(XmlDocument, BeginsPathsWithItsOneRoot)
{
    CZRXmlDocument document;
    EXPECT_FALSE(document.GetElementByPath("R", false));
    // On an empty document this creates both the root R and its child A.
    const CZRXmlElement* pChild = document.GetElementByPath("R/A", true);
    EXPECT_EQ(document.GetElementByPath("R/A"), pChild);
    // A is a child, and a path has to begin with the root's own name.
    EXPECT_FALSE(document.GetElementByPath("A"));
    // Even with creation asked for, S is refused, because a second root would be needed.
    EXPECT_FALSE(document.GetElementByPath("S/A", true));
    EXPECT_EQ(Xml(document.GetElementByPath("R")), "<R><A/></R>");
}

TEST(XmlDocument, ImportsCopiesThatOutliveTheirSource)
{
    auto source = Parse("<r k='1'><a>t<!--c--></a></r>");
    int userData = 0;
    source->GetDocumentElement()->SetUserData(&userData);
    CZRXmlDocument document;
    const auto copy = document.ImportNode(source->GetDocumentElement());
    const auto attribute = document.ImportNode(source->GetDocumentElement()->GetAttributeNode("k"));
    // From here on the copies have to stand on their own.
    source.reset();

    EXPECT_EQ(Xml(copy.get()), R"(<r k="1"><a>t<!--c--></a></r>)");
    EXPECT_EQ(Xml(attribute.get()), R"( k="1")");
    // The pointer itself is carried over to the copy, not what it points to.
    EXPECT_EQ(copy->GetUserData(), &userData);
    EXPECT_FALSE(copy->GetParentNode());
    // A descendant is checked, because the whole copied subtree has to belong to the importing
    // document.
    EXPECT_EQ(copy->AsElement()->GetFirstChildElement("a")->GetOwnerDocument(), &document);
    EXPECT_EQ(test::XmlErrorOf([&] { document.ImportNode(nullptr); }), EZRXmlException::kMissingNode);
}

// A node made by one document and added to another's tree belongs to the second, which may outlive the first.
TEST(XmlDocument, TakesOverWhatAnotherDocumentMadeWhenItIsAdded)
{
    CZRXmlDocument document;
    document.LoadText("<r/>");
    CZRXmlElement* pRoot = document.GetDocumentElement();
    {
        CZRXmlDocument maker;
        // Append, prepend and replace each have to take the node over. The text is put first and
        // then replaced by the comment, which is why no "t" is in the result.
        auto element = maker.CreateElement("a");
        element->AppendChild(maker.CreateElement("b"))->SetAttribute("k", "1");
        pRoot->AppendChild(std::move(element));
        pRoot->PrependChild(maker.CreateTextNode("t"));
        pRoot->ReplaceChild(maker.CreateComment("c"), pRoot->GetChildNodes()->Item(0));
    }
    CZRXmlElement* pAdded = pRoot->GetFirstChildElement("a");
    ASSERT_TRUE(pAdded);
    // The maker is gone by now, so these changes work on nodes that have outlived it.
    pAdded->GetFirstChildElement("b")->SetAttribute("m", "2");
    pAdded->AppendChild(pAdded->GetOwnerDocument()->CreateTextNode("u"));
    EXPECT_EQ(pAdded->GetFirstChildElement("b")->GetAttributeNode("k")->GetOwnerDocument(), &document);
    EXPECT_EQ(Xml(pRoot), R"(<r><!--c--><a><b k="1" m="2"/>u</a></r>)");
}

TEST(XmlDocument, CopiesAllButTheLineBreak)
{
    const auto source = Parse("<?xml version='1.0'?><!--c--><r><a>&lt;</a></r>");
    source->SetFormatOutput(true);
    // Without escaping, the text loaded from &lt; is saved as a bare <, which shows below as
    // <a><</a>.
    source->SetEscape(false);
    source->SetIndentUnit(" ");
    const auto copy = Parse("<old/>");
    // A visible line break shows in the saved text that CopyFrom left this one setting alone.
    copy->SetLineBreak("|");

    // The second call copies the document onto itself and must change nothing.
    copy->CopyFrom(*source).CopyFrom(*copy);
    EXPECT_EQ(copy->SaveText().View(), R"(<?xml version="1.0"?>|<!--c-->|<r>| <a><</a>|</r>|)");
    EXPECT_TRUE(copy->ImportNode(source.get())->IsEqualNode(source.get()));

    // Clearing empties the tree but keeps the settings, as the last check shows.
    copy->Clear();
    EXPECT_TRUE(CZRXmlDocument().IsEqualNode(copy.get()));
    EXPECT_TRUE(copy->GetFormatOutput());
}

TEST(XmlDocument, MakesARootToMergeInto)
{
    CZRXmlDocument document;
    // An empty source has no root to merge, so the result is null and no root is made.
    EXPECT_FALSE(document.Merge(CZRXmlDocument()));
    EXPECT_EQ(Xml(document.Merge(*Parse("<R k='1'><a/></R>"))), R"(<R k="1"><a/></R>)");
}

// A load builds its tree in one go, and its nodes must then behave as those that the factories make.
TEST(XmlDocument, ChangesAndFreesLoadedNodesLikeMadeOnes)
{
    auto document = Parse("<r>" + test::Repeat("<a k='0'>t</a><a k='1'/>", 400) + "<b/><c/></r>");
    CZRXmlElement& root = *document->GetDocumentElement();
    // The 400 pairs with b and c make 802 children. This removes the 400 with k='1', and removing
    // b leaves 401. Replacing c by d keeps that number.
    root.RemoveElementsByAttribute("k", "1", ZRXmlComparison::Equal);
    EXPECT_TRUE(root.RemoveChild(root.GetFirstChildElement("b")));
    EXPECT_TRUE(root.ReplaceChild(document->CreateElement("d"), root.GetFirstChildElement("c")));
    CZRXmlElement& first = *root.GetFirstChildElement("a");
    EXPECT_TRUE(first.RemoveAttribute("k"));
    first.SetText("u");
    first.AppendChild(document->CreateComment("v"));
    EXPECT_EQ(root.GetChildNodes()->GetLength(), 401);
    EXPECT_EQ(Xml(&first), "<a>u<!--v--></a>");

    // A node that another document made stays in the tree when that document goes.
    auto other = std::make_unique<CZRXmlDocument>();
    root.AppendChild(other->CreateElement("e"))->SetAttribute("k", "2");
    other.reset();
    EXPECT_EQ(root.GetFirstChildElement("e")->GetAttribute("k").View(), "2");

    // Loading again replaces the whole tree, after a load that failed too.
    EXPECT_EQ(test::XmlErrorOf([&] { document->LoadText("<s><t>"); }), EZRXmlException::kParserFailed);
    // root and first belong to the replaced tree, so the new root is fetched from the document.
    document->LoadText("<s><t/></s>");
    EXPECT_EQ(Xml(document->GetDocumentElement()), "<s><t/></s>");
}

} // namespace
} // namespace zrcm
