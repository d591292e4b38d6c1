#include "CaptureLogOutput.h"
#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "UIntChecker.h"
#include "UInterruptDispatcher.h"
#include "UInterruptVectorTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class UInterruptVectorTableTestAccess
{
public:
    using NAME = UInterruptVectorTable::NAME;
    static void ClearInterrupt(NAME n) { UInterruptVectorTable::ClearInterrupt(n); }
    static int NameToIndex(NAME n) { return UInterruptVectorTable::NameToIndex(n); }
    static const UInterruptDispatcher& Vector(int index) { return UInterruptVectorTable::VectorAt(index); }
};

namespace
{
using Table = UInterruptVectorTable;
using Access = UInterruptVectorTableTestAccess;

// A clock that moves only when the test moves it.
class ManualClock : public UCommonTimerImp
{
public:
    void DelayAsTiming(uint32_t ms) override { nowUs += uint64_t{ms} * 1000; }
    void Now(uint32_t& s, uint32_t& us) override
    {
        s = static_cast<uint32_t>(nowUs / 1000000);
        us = static_cast<uint32_t>(nowUs % 1000000);
    }
    void StartT() override {}
    void StopT() override {}
    uint64_t nowUs = 1000000;
};

struct Delivered
{
    int message;
    short wParam;
    long long lParam;
};

class Receiver : public UObject
{
public:
    explicit Receiver(int id) : UObject(nullptr, id) {}
    void HandleSyncMessage(UMessage* msg) override { got.push_back({msg->Message, msg->WParam, msg->LParam}); }
    std::vector<Delivered> got;
};

constexpr int kReceiverId = 0x1000123;

class VectorTableTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UCommonTimerTestAccess::Initialize(&clock);
        UIntChecker::Reset();
        Table::Reset();
    }
    void TearDown() override
    {
        Table::Reset();
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        MainTaskTest::TearDown();
    }
    void Advance(uint64_t us) { clock.nowUs += us; }

    ManualClock clock;
};
} // namespace

TEST_F(VectorTableTest, ResetNamesAndClearsEveryVector)
{
    for (int i = 0; i < Table::TABLE_SIZE; ++i)
    {
        const std::string name = std::string("VECTOR") + char('0' + i / 10) + char('0' + i % 10);
        EXPECT_EQ(Access::Vector(i).GetName(), name);
        EXPECT_FALSE(Access::Vector(i).BeRegistered());
    }
    EXPECT_EQ(Access::Vector(0).GetName(), "VECTOR00");
    EXPECT_EQ(Access::Vector(31).GetName(), "VECTOR31");
    Table::Install(Table::VECTOR07, 0, kReceiverId, 0x2001, 0, 0);
    Table::TriggerInterrupt(Table::VECTOR07);
    Table::Reset();
    EXPECT_EQ(Table::Check(), 0u);
    Table::TriggerInterrupt(Table::VECTOR07); // no longer installed
    EXPECT_EQ(Table::Check(), 0u);
}

TEST_F(VectorTableTest, ATriggeredVectorDeliversItsMessageOnceAfterItsInterval)
{
    Receiver r(kReceiverId);
    Table::Install(Table::VECTOR05, 500000, kReceiverId, 0x2001, 0x12345, -2);
    Table::TriggerInterrupt(Table::VECTOR05);
    Table::TriggerInterrupt(Table::VECTOR05); // still one pending bit
    EXPECT_EQ(Table::Check(), 0x20u);
    EXPECT_EQ(Table::Check(), 0u);
    EXPECT_TRUE(Access::Vector(5).BeRegistered());

    Advance(499000);
    EXPECT_FALSE(UIntChecker::Execute());
    Advance(1000);
    EXPECT_TRUE(UIntChecker::Execute());
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].message, 0x2001);
    EXPECT_EQ(r.got[0].wParam, 0x2345); // sent as 16 bits
    EXPECT_EQ(r.got[0].lParam, -2);     // sign-extended
    EXPECT_FALSE(Access::Vector(5).BeRegistered()); // one-shot

    Advance(1000000);
    EXPECT_FALSE(UIntChecker::Execute());
    EXPECT_EQ(r.got.size(), 1u);
}

TEST_F(VectorTableTest, SeveralPendingVectorsAreRegisteredFromVectorZeroUp)
{
    Receiver r(kReceiverId);
    Table::Install(Table::VECTOR31, 0, kReceiverId, 0x3100, 0, 0);
    Table::Install(Table::VECTOR00, 0, kReceiverId, 0x3000, 0, 0);
    Table::Install(Table::VECTOR13, 0, kReceiverId, 0x3013, 0, 0);
    Table::TriggerInterrupt(Table::VECTOR31);
    Table::TriggerInterrupt(Table::VECTOR13);
    Table::TriggerInterrupt(Table::VECTOR00);
    EXPECT_EQ(Table::Check(), 0x80002001u);
    Advance(1000);
    while (UIntChecker::Execute())
    {
    }
    ASSERT_EQ(r.got.size(), 3u);
    EXPECT_EQ(r.got[0].message, 0x3000);
    EXPECT_EQ(r.got[1].message, 0x3013);
    EXPECT_EQ(r.got[2].message, 0x3100);
}

TEST_F(VectorTableTest, TriggeringAVectorThatIsNotInstalledChangesNothing)
{
    Table::TriggerInterrupt(Table::VECTOR03);
    EXPECT_EQ(Table::Check(), 0u);
    UTimeRep left;
    EXPECT_FALSE(UIntChecker::GetMinIntTime(left));
}

TEST_F(VectorTableTest, InstallingTwiceIsReportedAndTheNewReceiverWins)
{
    ScopedCaptureLog log;
    Receiver r(kReceiverId);
    Table::Install(Table::VECTOR02, 0, kReceiverId, 0x2001, 0, 0);
    Table::Install(Table::VECTOR02, 0, kReceiverId, 0x2002, 1, 1);
    EXPECT_EQ(log.AssertCount("(mInstallFlag & (FlagType)n) == 0"), 1);
    Table::TriggerInterrupt(Table::VECTOR02);
    Table::Check();
    Advance(1);
    EXPECT_TRUE(UIntChecker::Execute());
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].message, 0x2002);
}

TEST_F(VectorTableTest, DeinstallForgetsTheVectorAndItsPendingDelivery)
{
    ScopedCaptureLog log;
    Receiver r(kReceiverId);
    Table::Deinstall(Table::VECTOR04);
    EXPECT_EQ(log.AssertCount("mInstallFlag & (FlagType)n"), 1);

    // Triggered, then removed before the loop checked it.
    Table::Install(Table::VECTOR04, 0, kReceiverId, 0x2001, 0, 0);
    Table::TriggerInterrupt(Table::VECTOR04);
    Table::Deinstall(Table::VECTOR04);
    EXPECT_EQ(Table::Check(), 0u);

    // Checked (handed to the interrupt checker), then removed before it fell due.
    Table::Install(Table::VECTOR04, 1000, kReceiverId, 0x2001, 0, 0);
    Table::TriggerInterrupt(Table::VECTOR04);
    EXPECT_EQ(Table::Check(), 0x10u);
    Table::Deinstall(Table::VECTOR04);
    Advance(5000);
    EXPECT_FALSE(UIntChecker::Execute());
    EXPECT_TRUE(r.got.empty());
    EXPECT_EQ(log.AssertCount("Message>0 && 0<=Receiver"), 0);
    EXPECT_EQ(log.AssertCount("mInstallFlag & (FlagType)n"), 1);
}

TEST_F(VectorTableTest, ClearInterruptWithdrawsATrigger)
{
    Table::Install(Table::VECTOR09, 0, kReceiverId, 0x2001, 0, 0);
    Table::Install(Table::VECTOR10, 0, kReceiverId, 0x2001, 0, 0);
    Table::TriggerInterrupt(Table::VECTOR09);
    Table::TriggerInterrupt(Table::VECTOR10);
    Access::ClearInterrupt(Table::VECTOR09);
    EXPECT_EQ(Table::Check(), 0x400u);
}

TEST_F(VectorTableTest, NamesMapToTheirLowestBit)
{
    ScopedCaptureLog log;
    EXPECT_EQ(Access::NameToIndex(Table::VECTOR00), 0);
    EXPECT_EQ(Access::NameToIndex(Table::VECTOR13), 13);
    EXPECT_EQ(Access::NameToIndex(Table::VECTOR31), 31);
    EXPECT_EQ(Access::NameToIndex(static_cast<Table::NAME>(0x30u)), 4);
    EXPECT_EQ(log.AssertCount(), 0);
    EXPECT_EQ(Access::NameToIndex(static_cast<Table::NAME>(0)), -1);
    EXPECT_EQ(log.AssertCount("name"), 1);

    // A NAME of 0 installs nothing.
    Table::Install(static_cast<Table::NAME>(0), 0, kReceiverId, 0x2001, 0, 0);
    Table::TriggerInterrupt(static_cast<Table::NAME>(0xFFFFFFFFu));
    EXPECT_EQ(Table::Check(), 0u);
    EXPECT_EQ(log.AssertCount("name"), 2);
}

TEST_F(VectorTableTest, OtherThreadsTriggerWhileTheLoopChecks)
{
    Table::Install(Table::VECTOR01, 0, kReceiverId, 0x2001, 0, 0);
    Table::Install(Table::VECTOR02, 0, kReceiverId, 0x2002, 0, 0);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&go, t] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < 1000; ++i)
                Table::TriggerInterrupt(t % 2 ? Table::VECTOR01 : Table::VECTOR02);
        });
    go = true;
    unsigned seen = 0;
    for (int i = 0; i < 100; ++i)
    {
        seen |= Table::Check();
        UIntChecker::Reset(); // keep the checker's list short
    }
    for (auto& th : threads)
        th.join();
    seen |= Table::Check();
    EXPECT_EQ(seen, 0x6u);
    EXPECT_EQ(Table::Check(), 0u);
}
