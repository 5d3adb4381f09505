/*
 * Checks how a list files targets, merges answers into them and releases them. One target may
 * stand in the list several times, but is released once, with all its entries. Answer builds a
 * source from properties and hands it to MargeOrAddTarget, which merges it into a listed target
 * that agrees on the paths in the condition list, or else files a new one. LoggedTarget records
 * deletions in a log, so tests can see their order and number.
 */
#include "framework/model/ZRTargetList.h"

#include "support/Failures.h"
#include "support/Framework.h"

#include <gmock/gmock.h>

#include <thread>

namespace zrcm {
namespace {

using test::Raises;
using testing::ElementsAre;
using testing::IsEmpty;

// Notes its deletion in a log, and can be made to fail at it.
class LoggedTarget final : public CZRTarget
{
public:
    LoggedTarget(CZRCMApi* pApi, std::string name, std::vector<std::string>& log)
        : CZRTarget(pApi),
          m_name(std::move(name)),
          m_log(log)
    {}
    // The name is logged here and not in OnDelete, so a target whose OnDelete raises shows up as
    // well.
    ~LoggedTarget() override { m_log.push_back(m_name); }

    void OnDelete() override
    {
        if (m_name.starts_with("bad"))
            ZRRaise<EZRNotExistException>("test", m_name);
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class TargetList : public testing::Test
{
protected:
    CZRTarget* Add(const char* name) { return list.Add(new LoggedTarget(&framework.api, name, deleted)); }

    // Files an answer with these properties, and returns the listed target and whether it was merged.
    std::pair<CZRTarget*, bool> Answer(const std::map<std::string, const char*>& properties)
    {
        // This function gives the source up on return, so the target the tests go on using has to
        // be a separate one.
        const ZRTargetPtr source = framework.api.CreateTarget();
        for (const auto& [path, value] : properties)
            ZRWriteProperty(source.get(), path, CZRVariant(value));
        bool merged = false;
        CZRTarget* pListed = list.MargeOrAddTarget(source.get(), merged);
        return {pListed, merged};
    }

    // Declared first to outlive the framework, as targets still alive at its end write to this log
    // when destroyed.
    std::vector<std::string> deleted;
    test::Framework framework;
    CZRTargetList& list = framework.Targets();
};

TEST_F(TargetList, FilesEveryAnswerWithoutConditions)
{
    EXPECT_FALSE(Answer({{"MAC", "1"}}).second);
    EXPECT_FALSE(Answer({{"MAC", "1"}}).second);
    EXPECT_EQ(list.GetCount(), 2U);
}

TEST_F(TargetList, MergesAnswersThatMeetEveryCondition)
{
    framework.api.GetMargeConditionList().AddNew()->SetPath("MAC");
    framework.api.GetMargeConditionList().AddNew()->SetPath("IP");
    CZRTarget* pFirst = Answer({{"MAC", "1"}, {"IP", "a"}}).first;
    EXPECT_EQ(pFirst->GetTargetList(), &list);

    EXPECT_EQ(Answer({{"MAC", "1"}, {"IP", "a"}, {"Name", "Laser"}}), std::pair(pFirst, true));
    EXPECT_EQ(ZRReadProperty(pFirst, "Name").ToString(), "Laser");
    EXPECT_FALSE(Answer({{"MAC", "1"}, {"IP", "b"}}).second);
    EXPECT_FALSE(Answer({{"MAC", "1"}}).second);

    CZRTarget* pBare = Add("bare");
    EXPECT_FALSE(Answer({{"MAC", "2"}, {"IP", "a"}}).second);
    // Comparing must not create properties on a target that has none.
    EXPECT_EQ(pBare->FindProperties(), nullptr);

    bool merged = true;
    // A listed target isn't merged with itself but filed as a new one, the sixth after pFirst, the
    // two unmatched answers, bare and the answer with MAC 2.
    EXPECT_NE(list.MargeOrAddTarget(pFirst, merged), pFirst);
    EXPECT_FALSE(merged);
    EXPECT_EQ(list.GetCount(), 6U);
}

// A probe merges answers into a listed target, and walks the list in vain for others, while the caller files
// targets and another thread uses the merged one.
TEST_F(TargetList, FillsAndMergesWhileOthersUseTheListAndItsTargets)
{
    constexpr uint32_t kRounds = 200;
    framework.api.GetMargeConditionList().AddNew()->SetPath("MAC");
    CZRTarget* pFirst = Answer({{"MAC", "1"}}).first;
    {
        // Leaving the block joins both threads, so the count below is final: 1 + 200 unmatched
        // answers + 200 added targets = 401.
        const std::jthread merging([&] {
            for (uint32_t round = 0; round < kRounds; ++round) {
                EXPECT_EQ(Answer({{"MAC", "1"}, {"Name", "Laser"}}), std::pair(pFirst, true));
                const std::string other = "other " + std::to_string(round);
                EXPECT_FALSE(Answer({{"MAC", other.c_str()}}).second);
            }
        });
        const std::jthread filing([&] {
            for (uint32_t round = 0; round < kRounds; ++round)
                list.Add(framework.api.CreateTarget());
        });
        for (uint32_t round = 0; round < kRounds; ++round)
            ZRWriteProperty(pFirst, "Seen", CZRVariant(round));
    }
    EXPECT_EQ(list.GetCount(), 1 + 2 * kRounds);
    EXPECT_EQ(ZRReadProperty(pFirst, "Name").ToString(), "Laser");
}

TEST_F(TargetList, ReleasesATargetOnceWithAllItsEntries)
{
    CZRTarget* pA = list.Add(Add("a"));
    CZRTarget* pB = list.Add(Add("b"));
    list.Add(Add("c"));

    // Each target has two entries here, so six become four without b and two without a.
    pB->Release();
    EXPECT_EQ(list.GetCount(), 4U);
    list.RemoveAt(pA, true);
    EXPECT_EQ(list.GetCount(), 2U);
    list.RemoveAll();
    EXPECT_THAT(deleted, ElementsAre("b", "a", "c"));
}

TEST_F(TargetList, HandsATargetBackWithItsLastEntry)
{
    CZRTarget* pTarget = list.Add(Add("a"));
    list.RemoveAt(pTarget, false);
    // One entry is left, so the target still belongs to the list.
    EXPECT_EQ(pTarget->GetTargetList(), &list);
    list.RemoveAt(pTarget, false);
    EXPECT_EQ(pTarget->GetTargetList(), nullptr);

    // No longer listed, the target isn't touched despite the true; releasing it is now up to the
    // caller.
    list.RemoveAt(pTarget, true);
    EXPECT_THAT(deleted, IsEmpty());
    pTarget->Release();
    EXPECT_THAT(deleted, ElementsAre("a"));
}

TEST_F(TargetList, ReleasesTheRestAfterAFailure)
{
    for (const char* name : {"a", "bad1", "bad2", "d"})
        Add(name);
    // The first failure is the one raised, but the remaining targets are released all the same.
    EXPECT_THAT(test::FailureText([&] { list.RemoveAll(); }), testing::EndsWith("bad1"));
    EXPECT_THAT(deleted, ElementsAre("a", "bad1", "bad2", "d"));
    EXPECT_EQ(list.GetCount(), 0U);
}

TEST_F(TargetList, DropsACopyThatFails)
{
    // The property is set while nodes can still be created. From Initialize on, creation gives
    // null, so copying it fails.
    framework.Set("A", CZRVariant(1));
    CZRCMApiConfig config;
    config.SetPropertyFunctions({.create = [](CZRCMApi*, CZRProperty*) -> CZRProperty* { return nullptr; }});
    framework.api.Initialize(&config, nullptr, [](CZRCMApi&) {});

    bool merged = true;
    EXPECT_TRUE(Raises<EZRMemoryAllocException>([&] { list.MargeOrAddTarget(&framework.Target(), merged); }));
    // merged keeps its value when the call raises.
    EXPECT_TRUE(merged);
    EXPECT_EQ(list.GetCount(), 0U);
}

} // namespace
} // namespace zrcm
