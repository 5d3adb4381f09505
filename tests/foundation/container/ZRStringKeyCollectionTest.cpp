#include "foundation/container/ZRStringKeyCollection.h"

#include "support/Failures.h"

#include <gtest/gtest.h>

#include <string>

namespace zrcm {
namespace {

using test::Raises;

// An element that refuses to take over the text "!".
struct Word
{
    Word& operator=(const Word& other)
    {
        if (other.text == "!")
            ZRRaise<EZRInvalidCallException>("test");
        text = other.text;
        return *this;
    }

    std::string text;
};

// A new word reads as its key. The collection records which it has disposed of.
class Words : public TZRStringKeyCollection<Word>
{
public:
    Words(std::initializer_list<std::pair<const char*, const char*>> words = {})
    {
        for (const auto& [key, text] : words)
            Add(key, new Word{text});
    }
    ~Words() override { RemoveAll(); }

    std::string Text() const
    {
        std::string text;
        for (const Word* pWord : *this)
            text += pWord->text;
        return text;
    }

    std::string disposed;

private:
    Word* NewElement(std::string_view key) override
    {
        return key == "no memory" ? nullptr : new Word{std::string(key)};
    }
    void DeleteElement(Word* pWord) override
    {
        disposed += pWord->text;
        delete pWord;
    }
};

TEST(StringKeyCollection, FindsByExactKeyAndKeepsTheOrderOfAddition)
{
    const Words words = {{"name", "1"}, {"Name", "2"}, {"a", "3"}};
    EXPECT_EQ(words.Text(), "123");
    EXPECT_EQ(words.Find("Name"), words.GetAt(1));
    EXPECT_EQ(words.Find("nam"), nullptr);
    for (const uint32_t index : {3U, 0x80000000U})
        EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { words.GetAt(index); })) << index;
}

TEST(StringKeyCollection, CreateNumbersUnnamedElementsAndRefusesUsedKeys)
{
    Words words;
    words.Create("");
    words.Create("");
    EXPECT_EQ(words.Text(), "01");

    words.Remove("0");
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { words.Create(""); }));
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { words.Create("1"); }));
    EXPECT_TRUE(Raises<EZRMemoryAllocException>([&] { words.Create("no memory"); }));
    EXPECT_EQ(words.Text(), "1");
}

TEST(StringKeyCollection, AddUnderAUsedKeyShadowsTheEarlierElement)
{
    Words words = {{"k", "1"}, {"k", "2"}};
    EXPECT_EQ(words.Text(), "12");

    Words copy;
    copy.Copy(words);
    EXPECT_EQ(copy.Text(), "2");

    auto first = words.GetIterator();
    words.Erase(first);
    EXPECT_EQ(words.Find("k")->text, "2");
}

TEST(StringKeyCollection, DisposesOfWhatLeavesItAndForgetsItsKey)
{
    Words words = {{"d", "1"}, {"c", "2"}, {"b", "3"}, {"a", "4"}};
    words.Remove("absent");
    words.Remove("b");
    auto iterator = words.GetIterator();
    words.Erase(iterator);
    EXPECT_EQ(iterator->text, "2");
    EXPECT_EQ(words.Find("b"), nullptr);
    EXPECT_EQ(words.Find("d"), nullptr);

    words.RemoveAll();
    EXPECT_EQ(words.disposed, "3124");
    EXPECT_EQ(words.Find("a"), nullptr);
}

// Whichever way an element filed more than once leaves, it takes all its nodes and keys with it and is
// disposed of once.
TEST(StringKeyCollection, AnElementFiledTwiceLeavesWhole)
{
    Words removed;
    auto* pTwice = new Word{"2"};
    removed.Add("a", new Word{"1"});
    removed.Add("k", pTwice);
    removed.Add("k", pTwice);
    removed.Remove("k");
    EXPECT_EQ(removed.Text(), "1");
    EXPECT_EQ(removed.disposed, "2");

    Words erased;
    auto* pUnderTwoKeys = new Word{"2"};
    erased.Add("k", pUnderTwoKeys);
    erased.Add("b", new Word{"3"});
    erased.Add("j", pUnderTwoKeys);
    auto iterator = erased.GetIterator();
    erased.Erase(iterator);
    EXPECT_EQ(iterator->text, "3");
    EXPECT_EQ(erased.Find("j"), nullptr);
    EXPECT_EQ(erased.Text(), "3");
    EXPECT_EQ(erased.disposed, "2");

    // Emptied, as destruction and Copy do.
    Words emptied;
    auto* pFiledThrice = new Word{"2"};
    emptied.Add("k", pFiledThrice);
    emptied.Add("a", new Word{"1"});
    emptied.Add("j", pFiledThrice);
    emptied.Add("k", pFiledThrice);
    emptied.Copy(Words{{"b", "3"}});
    EXPECT_EQ(emptied.disposed, "21");
    EXPECT_EQ(emptied.Text(), "3");
}

TEST(StringKeyCollection, AppendAssignsInPlaceAndCopyReplaces)
{
    Words words = {{"a", "1"}, {"own", "2"}};
    const Word* pFirst = words.Find("a");
    words.Append(Words{{"z", "3"}, {"a", "4"}, {"b", "5"}});
    EXPECT_EQ(words.Text(), "4235");
    EXPECT_EQ(words.Find("a"), pFirst);

    words.Copy(words);
    words.Append(words);
    EXPECT_EQ(words.Text(), "4235");

    words.Copy(Words{{"b", "6"}});
    EXPECT_EQ(words.Text(), "6");
    EXPECT_EQ(words.disposed, "4235");
}

TEST(StringKeyCollection, AFailedAppendDisposesOfTheUnfiledElement)
{
    Words words;
    EXPECT_TRUE(Raises<EZRInvalidCallException>([&] { words.Append(Words{{"a", "1"}, {"b", "!"}}); }));
    EXPECT_EQ(words.Text(), "1");
    EXPECT_EQ(words.disposed, "b");
}

} // namespace
} // namespace zrcm
