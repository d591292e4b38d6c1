#include "USystemTip.h"

#include "UMessage.h"
#include "UObject.h"

#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Stands in for the help bar: notes what it is told to show and remove.
class HelpBar : public UObject
{
public:
    HelpBar() : UObject(nullptr, USystemTip::Id_HelpBar) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == USystemTip::MSG_SHOW_TIP)
            log.push_back("show " + std::string(reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam))));
        else if (msg->Message == USystemTip::MSG_REMOVE_TIP)
            log.push_back("remove");
    }
    std::vector<std::string> log;
};

class SystemTipTest : public MainTaskTest
{
protected:
    // Straight to the tip: its negative id is not one that messages find
    // by id, its owner hands it requests by address.
    void Request(short ms, const char* text)
    {
        UMessage msg{};
        msg.Message = USystemTip::MSG_SHOW_TIP;
        msg.WParam = ms;
        msg.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(text));
        m_Tip.HandleSyncMessage(&msg);
    }
    // One time tick as the message loop publishes it: lParam is the count
    // of 10-ms ticks since the previous one.
    void Tick(int ticks) { m_Clock.PublishMessage(USystemTip::MSG_TIME_TICK, 0, ticks); }

    UObject m_Clock{nullptr, 0};
    HelpBar m_Bar;
    USystemTip m_Tip{nullptr};
};
} // namespace

TEST_F(SystemTipTest, TipStaysUntilTheTickThatReachesItsDisplayTime)
{
    Request(3000, "hello");
    EXPECT_EQ(m_Bar.log, (std::vector<std::string>{"remove", "show hello"}));
    for (int i = 0; i < 299; ++i)
        Tick(1);
    EXPECT_EQ(m_Bar.log.size(), 2u);
    EXPECT_TRUE(m_Tip.IsTicking());
    Tick(1);
    EXPECT_EQ(m_Bar.log, (std::vector<std::string>{"remove", "show hello", "remove"}));
    EXPECT_FALSE(m_Tip.IsTicking());
    // No longer subscribed: later ticks reach it no more.
    Tick(1000);
    EXPECT_EQ(m_Bar.log.size(), 3u);
    EXPECT_EQ(m_Tip.GetElapsedTicks(), 0);
}

TEST_F(SystemTipTest, RequestsWithoutTimeOrTextChangeNothing)
{
    struct Case
    {
        short ms;
        const char* text;
    };
    const Case cases[] = {{0, "a"}, {-1, "b"}, {-3000, "c"}, {1000, nullptr}};
    Request(500, "kept");
    Tick(20);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ms);
        Request(c.ms, c.text);
        EXPECT_EQ(m_Bar.log, (std::vector<std::string>{"remove", "show kept"}));
        EXPECT_EQ(m_Tip.GetDisplayTime(), 500);
        EXPECT_EQ(m_Tip.GetElapsedTicks(), 20);
    }
    // The kept tip still ends on its own time.
    Tick(30);
    EXPECT_EQ(m_Bar.log.back(), "remove");
    EXPECT_FALSE(m_Tip.IsTicking());
}

TEST_F(SystemTipTest, SecondRequestRestartsTheTimeWithTheNewText)
{
    Request(3000, "first");
    Tick(100); // 1 s
    Request(2000, "second");
    EXPECT_EQ(m_Bar.log, (std::vector<std::string>{"remove", "show first", "remove", "show second"}));
    EXPECT_EQ(m_Tip.GetElapsedTicks(), 0);
    Tick(199);
    EXPECT_EQ(m_Bar.log.size(), 4u);
    Tick(1);
    EXPECT_EQ(m_Bar.log.back(), "remove");
    EXPECT_EQ(m_Bar.log.size(), 5u);
}

TEST_F(SystemTipTest, OneTickCountingManyTimeUnitsEndsTheTip)
{
    Request(50, "x");
    Tick(5);
    EXPECT_FALSE(m_Tip.IsTicking());
    EXPECT_EQ(m_Bar.log.back(), "remove");
}
