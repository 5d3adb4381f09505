#include "xml/XmlTestSupport.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using test::Parse;
using test::Xml;
using test::XmlErrorOf;

TEST(XmlNode, SplitsNamesAndFindsNamespaces)
{
    const auto document = Parse("<r xmlns='d' xmlns:p='outer'><m xmlns:p='inner'><p:x p:k='1'/></m></r>");
    CZRXmlElement& element = *document->GetElementByPath("r/m/p:x");
    EXPECT_EQ(element.LookupNamespaceURI().View(), "inner");
    EXPECT_EQ(element.GetAttributeNode("p:k")->LookupNamespaceURI().View(), "");

    element.SetPrefix("");
    EXPECT_EQ(element.GetTagName().View(), "x");
    EXPECT_EQ(element.LookupNamespaceURI().View(), "d");
    element.SetPrefix("q");
    EXPECT_EQ(element.GetTagName().View(), "q:x");
    EXPECT_EQ(element.LookupNamespaceURI().View(), "");

    element.SetTagName("a:b:c");
    EXPECT_EQ(element.GetPrefix().View(), "a");
    EXPECT_EQ(element.GetLocalName().View(), "b:c");
}

TEST(XmlNode, TakesOverOnlyTheChildrenThatItLinks)
{
    const auto document = Parse("<r><a/><b/></r>");
    CZRXmlElement& root = *document->GetDocumentElement();
    auto text = document->CreateTextNode("t");
    auto child = document->CreateElement("c");

    EXPECT_FALSE(text->AppendChild(std::move(child)));
    EXPECT_FALSE(root.ReplaceChild(std::move(child), text.get()));
    EXPECT_FALSE(root.RemoveChild(text.get()));
    ASSERT_TRUE(child);
    EXPECT_FALSE(child->GetParentNode());

    EXPECT_EQ(root.ReplaceChild(std::move(child), root.GetFirstChildElement("a"))->GetParentNode(), &root);
    EXPECT_EQ(root.PrependChild(std::move(text))->GetParentNode(), &root);
    EXPECT_TRUE(root.RemoveChild(root.GetFirstChildElement("b")));
    EXPECT_EQ(Xml(&root), "<r>t<c/></r>");

    EXPECT_EQ(XmlErrorOf([&] { root.AppendChild(std::unique_ptr<CZRXmlText>()); }),
              EZRXmlException::kMissingNode);
    for (const int32_t index : {-1, 2})
        EXPECT_EQ(XmlErrorOf([&] { root.GetChildNodes()->Item(index); }), EZRXmlException::kIndexOutOfRange);
}

TEST(XmlNode, ComparesWholeTreesInOrder)
{
    const auto document = Parse("<a x='1' y='2'><b>t</b></a>");
    EXPECT_TRUE(document->IsEqualNode(Parse("<a x='1'  y=\"2\"><b>&#116;</b></a>").get()));
    EXPECT_FALSE(document->IsEqualNode(nullptr));
    for (const auto* other :
         {"<a y='2' x='1'><b>t</b></a>", "<a x='1' y='3'><b>t</b></a>", "<a x='1' y='2'><c>t</c></a>",
          "<a x='1' y='2'><b><!--t--></b></a>", "<a x='1' y='2'><b>t</b><b/></a>",
          "<?xml version='1.0'?><a x='1' y='2'><b>t</b></a>"})
        EXPECT_FALSE(document->IsEqualNode(Parse(other).get())) << other;
}

TEST(XmlNodeIterator, StaysOnItsNodeWhileTheListChanges)
{
    const auto document = Parse("<r><a/><b/><c/></r>");
    CZRXmlElement& root = *document->GetDocumentElement();
    CZRXmlNodeIterator position = root.GetChildNodes()->GetIterator();
    position.Next();
    root.RemoveChild(root.GetFirstChildElement("a"));
    position.Remove();
    EXPECT_EQ(Xml(position.Get()), "<c/>");

    root.PrependChild(document->CreateElement("d"));
    position.Insert(document->CreateElement("e").release());
    position.Next();
    position.Remove();
    EXPECT_TRUE(position.IsEnd());
    position.Insert(document->CreateElement("f").release());
    EXPECT_EQ(Xml(position.Get()), "<f/>");
    EXPECT_EQ(Xml(&root), "<r><d/><e/><f/></r>");

    for (CZRXmlElement& child : root.ChildElements())
        root.RemoveChild(&child);
    EXPECT_EQ(Xml(&root), "<r/>");
}

TEST(XmlNamedNodeMap, ForgetsANodeUnderWhateverNameItWasFiled)
{
    const auto document = Parse("<r a='1' b='2' c='3'/>");
    CZRXmlElement& root = *document->GetDocumentElement();
    CZRXmlNamedNodeMap& attributes = *root.GetAttributes();

    EXPECT_FALSE(attributes.Append(document->CreateAttribute("refused").get()));
    EXPECT_TRUE(attributes.SetNamedItem("b", document->CreateAttribute("c")));
    EXPECT_EQ(Xml(&root), R"(<r a="1" c="" c="3"/>)");
    EXPECT_TRUE(attributes.RemoveNamedItem("b"));

    root.GetAttributeNode("a")->SetPrefix("p");
    attributes.GetIterator().Remove();
    EXPECT_FALSE(attributes.GetNamedItem("a"));
    EXPECT_FALSE(attributes.RemoveNamedItem("b"));
    EXPECT_EQ(root.GetAttribute("c").View(), "3");
    EXPECT_EQ(attributes.GetLength(), 1);
}

} // namespace
} // namespace zrcm
