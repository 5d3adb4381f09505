#include "api/FakeStream.h"
#include "platform/Spooler.h"

#include <gmock/gmock.h>

namespace zrcm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Watch : public test::FakeStream
{
protected:
    int32_t Switch(int32_t id, const std::string& items, ZRPollingCallback callback = OnPoll)
    {
        const std::string settings = "<DeviceWatchSetting>" + items + "</DeviceWatchSetting>";
        return ZRSetStatePolling(stream, id, settings.c_str(), callback);
    }

    // Returns when several polls have seen the status, so that whatever they had to report has been heard.
    void Show(const std::string& status)
    {
        PutPrinter("192.0.2.1", {.status = status});
        for (int32_t seen = 0; seen < 4;) {
            const std::string polled = polls.Next();
            ASSERT_NE(polled, "<nothing>");
            seen += polled == status;
        }
    }
};

constexpr const char* kStatusOn = R"(<Status Interval="1">on</Status>)";

TEST_F(Watch, RefusesBadDocumentsWhole)
{
    const int32_t id = Open();
    EXPECT_EQ(ZRSetStatePolling(stream, id + 1, nullptr, OnPoll), ZR_ERROR_NOT_FOUND);
    EXPECT_EQ(ZRSetStatePolling(stream, id, nullptr, OnPoll), ZR_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(ZRSetStatePolling(stream, id, "<Other/>", OnPoll), ZR_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(Switch(id, "<Status>"), ZR_ERROR_BAD_DOCUMENT);
    EXPECT_EQ(Switch(id, kStatusOn, nullptr), ZR_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(Switch(id, R"(<Status Interval="0">ON</Status><Other Interval="1">ON</Other>)", nullptr),
              ZR_OK);
}

// Without a callback, an item that is switched on is refused, and one that is switched off is not.
TEST_F(Watch, OnlyANonZeroDecimalIntervalSwitchesAnItemOn)
{
    const int32_t id = Open();
    const auto withoutCallback = [&](const char* pInterval) {
        return Switch(id, std::string(R"(<Status Interval=")") + pInterval + R"(">ON</Status>)", nullptr);
    };
    for (const char* pOn : {"1000", "0010", "4294967295"})
        EXPECT_EQ(withoutCallback(pOn), ZR_ERROR_INVALID_ARGUMENT) << pOn;
    for (const char* pOff : {"-5", "+5", " 5", "5 ", "5ms", "0x10", "4294967296", "4294967301", "0", ""})
        EXPECT_EQ(withoutCallback(pOff), ZR_OK) << pOff;
}

TEST_F(Watch, EachItemHearsOfEachChangeOnceAndTheCallersResponseSurvives)
{
    PutPrinter("192.0.2.1", {.status = "idle"});
    const int32_t id = Open();
    char* pResponse = nullptr;
    ASSERT_EQ(ZRSendRecvStream(stream, id, "mine", &pResponse, nullptr), ZR_OK);
    ASSERT_EQ(
        Switch(id, std::string(kStatusOn) + kStatusOn + R"(<ConnectState Interval="1">ON</ConnectState>)"),
        ZR_OK);

    Show("idle");
    EXPECT_THAT(heard.Drain(), ElementsAre("1 Status", "1 ConnectState"));
    Show("error");
    EXPECT_THAT(heard.Drain(), IsEmpty());
    ASSERT_EQ(Switch(id, "<ConnectState>OFF</ConnectState>"), ZR_OK);
    Show("jam");
    EXPECT_THAT(heard.Drain(), ElementsAre("1 Status"));
    EXPECT_STREQ(pResponse, "re:mine");
}

TEST_F(Watch, ReportsTheIdThatAskedAndEndsWithThatIdOnly)
{
    test::RestoredQueries spooler(platform::GetSpoolerQueries());
    spooler->enumLocalPrinters = [] { return std::vector<platform::LocalPrinter>{{"Desk", "USB001"}}; };
    PutPrinter("Desk", {.channels = {0x10010002}, .status = "idle"});
    ASSERT_EQ(Open("Desk"), 1);
    ASSERT_EQ(Open("Desk"), 2);
    inCallback = [&](int32_t id) {
        if (id == 1) {
            EXPECT_EQ(Switch(id, "<Status/>"), ZR_OK);
            EXPECT_EQ(ZRDeleteDeviceHandle(stream, id), ZR_OK);
        }
    };
    ASSERT_EQ(Switch(1, std::string(kStatusOn) + R"(<ConnectState Interval="1">ON</ConnectState>)"), ZR_OK);
    ASSERT_EQ(Switch(2, kStatusOn), ZR_OK);
    EXPECT_EQ(heard.Next(), "1 Status");
    EXPECT_EQ(heard.Next(), "2 Status");

    ASSERT_EQ(Open("Desk"), 1);
    PutPrinter("Desk", {.status = "jam"});
    EXPECT_EQ(heard.Next(), "2 Status");
}

} // namespace
} // namespace zrcm
