/*
 * Checks the property tree: lookup and creation by dotted path, limits on depth and size, growth
 * from a loaded definition, change flags, and copying and merging. The fixture's root is made
 * before a test loads a definition or sets property functions, so a test that needs those in
 * effect calls NewRoot afterwards. Shape shows the names and nesting of a tree, while Dump adds
 * values and change marks.
 */
#include "framework/model/ZRProperty.h"

#include "support/Failures.h"
#include "support/Framework.h"

#include <gmock/gmock.h>

namespace zrcm {
namespace {

using test::Raises;

class Property : public testing::Test
{
protected:
    ZRPropertyPtr NewRoot() { return framework.Controller().CreatePropertyRoot(); }

    // The children's names in order, with theirs in brackets: "A[x] B".
    static std::string Shape(const CZRProperty& node)
    {
        std::string shape;
        for (const CZRProperty* pChild : node) {
            shape += (shape.empty() ? "" : " ") + std::string(pChild->GetName());
            if (pChild->GetChildCount() > 0)
                shape += "[" + Shape(*pChild) + "]";
        }
        return shape;
    }

    // Declared ahead of root, which is created from it and must be destroyed first.
    test::Framework framework;
    ZRPropertyPtr root = NewRoot();
};

TEST_F(Property, CreatesNodesAlongAPathOnlyWhenAsked)
{
    EXPECT_EQ(root->GetProperty("A.B"), nullptr);
    EXPECT_TRUE(root->GetIterator().IsEnd());

    CZRProperty* pLeaf = root->GetProperty("A.B", true);
    EXPECT_EQ(Shape(*root), "A[B]");
    EXPECT_EQ(pLeaf->GetPath(), ".A.B");
    // One trailing dot is tolerated, whereas a leading, doubled or second trailing one finds
    // nothing. Names are case-sensitive.
    EXPECT_EQ(root->GetProperty("A.B."), pLeaf);
    for (const char* path : {"", ".", ".A", "A..B", "A.B..", "a.B"})
        EXPECT_EQ(root->GetProperty(path), nullptr) << path;
}

TEST_F(Property, GrowsOnlySoDeep)
{
    std::string path;
    for (uint32_t level = 0; level < 100 * CZRProperty::kMaxDepth; ++level)
        path += "1.";
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { root->GetProperty(path, true); }));

    // The failed call leaves the levels it had built. Copying them must work too, and as a level
    // takes two characters, the shortened path is kMaxDepth levels long.
    const ZRPropertyPtr copy = NewRoot();
    copy->Copy(*root);
    EXPECT_NE(copy->GetProperty(path.substr(0, 2 * CZRProperty::kMaxDepth)), nullptr);
}

TEST_F(Property, GrowsOnlySoLargeUntilNodesAreRemoved)
{
    CZRProperty& table = root->CreateChild("Table");
    // Table and its kMaxDescendants - 1 rows use up the limit, which counts the whole tree and not
    // the children of one node.
    for (uint32_t row = 1; row < CZRProperty::kMaxDescendants; ++row)
        table.CreateChild();
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { root->CreateChild("A"); }));

    root->RemoveChild("Table");
    EXPECT_NE(root->GetProperty("A.B", true), nullptr);
}

TEST_F(Property, PassesOnAFailingDeletionOfAChild)
{
    struct Failing final : CZRProperty
    {
        using CZRProperty::CZRProperty;
        void OnDelete() override { ZRRaise<EZRNotExistException>("test", GetName()); }
    };
    CZRCMApiConfig config;
    config.SetPropertyFunctions({.create = [](CZRCMApi* pApi, CZRProperty* pParent) -> CZRProperty* {
        return new Failing(pApi, pParent);
    }});
    framework.api.Initialize(&config, nullptr, [](CZRCMApi&) {});

    const ZRPropertyPtr failing = NewRoot();
    failing->GetProperty("A.B", true);
    EXPECT_TRUE(Raises<EZRNotExistException>([&] { failing->RemoveChild("A"); }));
    // The child is gone although its deletion raised.
    EXPECT_EQ(failing->GetChildCount(), 0U);
}

TEST_F(Property, FilesChildrenUnderTheirFirstName)
{
    root->CreateChild("A").SetName("Renamed");
    root->CreateChild();
    // Lookup goes by the name given at creation, so "A" stays taken after the renaming. A nameless
    // child is called after the number of children already there, here 1.
    EXPECT_EQ(Shape(*root), "Renamed 1");
    EXPECT_EQ(root->FindChild("Renamed"), nullptr);
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { root->CreateChild("A"); }));

    root->RemoveChild("A");
    root->RemoveChild("Absent");
    EXPECT_EQ(Shape(*root), "1");
    // One child is left, so the next automatic name is again 1, which is in use.
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { root->CreateChild(); }));
}

TEST_F(Property, ReportsValuesAndChangesOfTheWholeSubtree)
{
    CZRProperty* pLeaf = root->GetProperty("A.B.C", true);
    EXPECT_TRUE(root->IsEmpty());
    EXPECT_FALSE(root->IsModify());

    pLeaf->SetLong(3);
    EXPECT_FALSE(root->IsEmpty());
    EXPECT_TRUE(root->IsModify());

    root->ResetModify();
    pLeaf->SetLong(3);
    EXPECT_FALSE(root->IsModify());
}

TEST_F(Property, ClearRemovesOnlyTheChildrenOfVariableNodes)
{
    root->GetProperty("Plain.x", true)->SetLong(1);
    root->GetProperty("Table.row", true)->SetLong(2);
    root->GetProperty("Table")->SetVariable(true);

    root->Clear();
    EXPECT_EQ(Shape(*root), "Plain[x] Table");
    EXPECT_TRUE(root->IsEmpty());
    EXPECT_FALSE(root->IsModify());
}

TEST_F(Property, GrowsAsItsDefinitionPrescribes)
{
    framework.Load({R"(
        <PropertyRoot>
          <Property name="Now"><Property name="a"/><Other name="b"/><Property/></Property>
          <Property name="Auto" auto="true"><Property name="c"/></Property>
          <Property name="Rows" variable="1"><Property name="d"/></Property>
        </PropertyRoot>)"});
    const ZRPropertyPtr bound = NewRoot();
    // Reaching Auto doesn't fill it; looking for something below it does, even in vain, as with
    // Auto.absent. Rows gets no child from its definition.
    bound->GetProperty("Auto");
    EXPECT_EQ(Shape(*bound), "Now[a 1] Auto Rows");

    // root was made without a definition, yet after the copy it must also grow c on demand.
    root->Copy(*bound);
    for (CZRProperty* pTree : {bound.get(), root.get()}) {
        EXPECT_EQ(pTree->GetProperty("Rows.d"), nullptr);
        EXPECT_EQ(pTree->GetProperty("Auto.absent"), nullptr);
        EXPECT_EQ(Shape(*pTree), "Now[a 1] Auto[c] Rows");
    }
}

TEST_F(Property, RefusesADefinitionThatRepeatsAName)
{
    framework.Load({R"(<PropertyRoot><Property name="A"/><Property name="A"/></PropertyRoot>)"});
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { NewRoot(); }));
}

TEST_F(Property, MargeLetsTheSourceWinEvenWithAnEmptyValue)
{
    root->GetProperty("Ours", true)->SetLong(1);
    root->GetProperty("Both", true)->SetLong(2);
    const ZRPropertyPtr source = NewRoot();
    source->GetProperty("Both", true);
    source->GetProperty("Theirs.x", true)->SetLong(3);
    // Marge takes over the source's change marks with its values, so with these reset only Ours is
    // still marked.
    source->ResetModify();

    root->Marge(*source);
    EXPECT_EQ(root->Dump(), "<root>\n"
                            "\tOurs=[1](is modify)\n"
                            "\tBoth=[<Empty>]\n"
                            "\tTheirs=[<Empty>]\n"
                            "\t\tx=[3]\n");
}

TEST_F(Property, CopiesFromAnywhereInItsOwnTree)
{
    root->GetProperty("A.B.C", true)->SetLong(7);
    root->CreateChild("D");
    root->Copy(*root);
    EXPECT_EQ(Shape(*root), "A[B[C]] D");

    // The source contains the target here, so D must receive the tree as it was before the copy,
    // without nesting into itself.
    root->FindChild("D")->Copy(*root);
    EXPECT_EQ(Shape(*root->FindChild("D")), "A[B[C]] D");

    // Here the source lies among the children being replaced, so it has to last until it is
    // copied. The root takes over its name as well, hence the path B.C.
    root->Copy(*root->GetProperty("A.B"));
    EXPECT_EQ(root->Dump(), "B=[<Empty>]\n\tC=[7](is modify)\n");
    EXPECT_EQ(root->FindChild("C")->GetPath(), "B.C");
}

} // namespace
} // namespace zrcm
