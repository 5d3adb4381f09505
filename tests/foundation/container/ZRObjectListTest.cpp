#include "foundation/container/ZRObjectList.h"

#include "support/Failures.h"

#include <gtest/gtest.h>

#include <string>

namespace zrcm {
namespace {

using test::Raises;

// A list of letters that records which it has destroyed.
class Letters : public TZRObjectList<char>
{
public:
    explicit Letters(std::string_view letters = {})
    {
        for (const char letter : letters)
            Add(new char(letter));
    }
    ~Letters() override { RemoveAll(); }

    std::string Text() const
    {
        std::string text;
        for (const char* pLetter : *this)
            text += *pLetter;
        return text;
    }

    std::string destroyed;
    bool outOfMemory = false;

private:
    char* CreateItem() override { return outOfMemory ? nullptr : new char('?'); }
    void DeleteItem(char* pLetter) override
    {
        EXPECT_EQ(IndexOf(pLetter), -1);
        destroyed += *pLetter;
        delete pLetter;
    }
};

TEST(ObjectList, InsertClampsItsIndex)
{
    Letters list;
    list.Insert(-1, new char('b'));
    list.Insert(-3, new char('a'));
    list.Insert(5, new char('d'));
    char* pThird = list.InsertNew(2);
    EXPECT_EQ(list.Text(), "ab?d");
    EXPECT_EQ(list.IndexOf(pThird), 2);
    EXPECT_EQ(list[2], pThird);

    list.Swap(3, 0);
    EXPECT_EQ(list.Text(), "db?a");
}

TEST(ObjectList, FailuresChangeNothing)
{
    Letters list("ab");
    for (const int32_t index : {-1, 2}) {
        EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { list.GetAt(index); }));
        EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { list.RemoveAt(index); }));
        EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { list.Swap(0, index); }));
    }
    list.outOfMemory = true;
    EXPECT_TRUE(Raises<EZRMemoryAllocException>([&] { list.AddNew(); }));
    EXPECT_TRUE(Raises<EZRMemoryAllocException>([&] { list.Append(Letters("c")); }));
    EXPECT_EQ(list.Text(), "ab");
}

TEST(ObjectList, DestroysWhatLeavesIt)
{
    Letters list("abcde");
    list.RemoveAt(2);

    auto iterator = list.GetIterator();
    iterator.Next();
    list.Erase(iterator);
    EXPECT_EQ(*iterator.Get(), 'd');

    list.RemoveAll();
    EXPECT_EQ(list.destroyed, "cbade");
    EXPECT_EQ(list.GetCount(), 0U);
}

TEST(ObjectList, IteratorsStayAtTheEnd)
{
    Letters list("a");
    auto iterator = list.GetIterator();
    iterator.Next();
    iterator.Next();
    list.Erase(iterator);
    EXPECT_TRUE(iterator.IsEnd());
    EXPECT_EQ(iterator.Get(), nullptr);
    EXPECT_EQ(*list.GetConstIterator().Get(), 'a');
    EXPECT_TRUE(Letters::Iterator().IsEnd());
}

TEST(ObjectList, CopiesClonesEvenOfItself)
{
    Letters list("xy");
    list.Copy(Letters("abc"));
    EXPECT_EQ(list.destroyed, "xy");

    list.Copy(list);
    list.Append(list);
    EXPECT_EQ(list.Text(), "abcabc");
}

} // namespace
} // namespace zrcm
