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
using VectorTable = UInterruptVectorTable;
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

class VectorReceiver : public UObject
{
public:
    explicit VectorReceiver(int id) : UObject(nullptr, id) {}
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
        VectorTable::Reset();
    }
    void TearDown() override
    {
        VectorTable::Reset();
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
    for (int i = 0; i < VectorTable::TABLE_SIZE; ++i)
    {
        const std::string name = std::string("VECTOR") + char('0' + i / 10) + char('0' + i % 10);
        EXPECT_EQ(Access::Vector(i).GetName(), name);
        EXPECT_FALSE(Access::Vector(i).BeRegistered());
    }
    EXPECT_EQ(Access::Vector(0).GetName(), "VECTOR00");
    EXPECT_EQ(Access::Vector(31).GetName(), "VECTOR31");
    VectorTable::Install(VectorTable::VECTOR07, 0, kReceiverId, 0x2001, 0, 0);
    VectorTable::TriggerInterrupt(VectorTable::VECTOR07);
    VectorTable::Reset();
    EXPECT_EQ(VectorTable::Check(), 0u);
    VectorTable::TriggerInterrupt(VectorTable::VECTOR07); // no longer installed
    EXPECT_EQ(VectorTable::Check(), 0u);
}

TEST_F(VectorTableTest, ATriggeredVectorDeliversItsMessageOnceAfterItsInterval)
{
    VectorReceiver r(kReceiverId);
    VectorTable::Install(VectorTable::VECTOR05, 500000, kReceiverId, 0x2001, 0x12345, -2);
    VectorTable::TriggerInterrupt(VectorTable::VECTOR05);
    VectorTable::TriggerInterrupt(VectorTable::VECTOR05); // still one pending bit
    EXPECT_EQ(VectorTable::Check(), 0x20u);
    EXPECT_EQ(VectorTable::Check(), 0u);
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
    VectorReceiver r(kReceiverId);
    VectorTable::Install(VectorTable::VECTOR31, 0, kReceiverId, 0x3100, 0, 0);
    VectorTable::Install(VectorTable::VECTOR00, 0, kReceiverId, 0x3000, 0, 0);
    VectorTable::Install(VectorTable::VECTOR13, 0, kReceiverId, 0x3013, 0, 0);
    VectorTable::TriggerInterrupt(VectorTable::VECTOR31);
    VectorTable::TriggerInterrupt(VectorTable::VECTOR13);
    VectorTable::TriggerInterrupt(VectorTable::VECTOR00);
    EXPECT_EQ(VectorTable::Check(), 0x80002001u);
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
    VectorTable::TriggerInterrupt(VectorTable::VECTOR03);
    EXPECT_EQ(VectorTable::Check(), 0u);
    UTimeRep left;
    EXPECT_FALSE(UIntChecker::GetMinIntTime(left));
}

TEST_F(VectorTableTest, InstallingTwiceIsReportedAndTheNewReceiverWins)
{
    ScopedCaptureLog log;
    VectorReceiver r(kReceiverId);
    VectorTable::Install(VectorTable::VECTOR02, 0, kReceiverId, 0x2001, 0, 0);
    VectorTable::Install(VectorTable::VECTOR02, 0, kReceiverId, 0x2002, 1, 1);
    EXPECT_EQ(log.AssertCount("(mInstallFlag & (FlagType)n) == 0"), 1);
    VectorTable::TriggerInterrupt(VectorTable::VECTOR02);
    VectorTable::Check();
    Advance(1);
    EXPECT_TRUE(UIntChecker::Execute());
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].message, 0x2002);
}

TEST_F(VectorTableTest, DeinstallForgetsTheVectorAndItsPendingDelivery)
{
    ScopedCaptureLog log;
    VectorReceiver r(kReceiverId);
    VectorTable::Deinstall(VectorTable::VECTOR04);
    EXPECT_EQ(log.AssertCount("mInstallFlag & (FlagType)n"), 1);

    // Triggered, then removed before the loop checked it.
    VectorTable::Install(VectorTable::VECTOR04, 0, kReceiverId, 0x2001, 0, 0);
    VectorTable::TriggerInterrupt(VectorTable::VECTOR04);
    VectorTable::Deinstall(VectorTable::VECTOR04);
    EXPECT_EQ(VectorTable::Check(), 0u);

    // Checked (handed to the interrupt checker), then removed before it fell due.
    VectorTable::Install(VectorTable::VECTOR04, 1000, kReceiverId, 0x2001, 0, 0);
    VectorTable::TriggerInterrupt(VectorTable::VECTOR04);
    EXPECT_EQ(VectorTable::Check(), 0x10u);
    VectorTable::Deinstall(VectorTable::VECTOR04);
    Advance(5000);
    EXPECT_FALSE(UIntChecker::Execute());
    EXPECT_TRUE(r.got.empty());
    EXPECT_EQ(log.AssertCount("Message>0 && 0<=Receiver"), 0);
    EXPECT_EQ(log.AssertCount("mInstallFlag & (FlagType)n"), 1);
}

TEST_F(VectorTableTest, ClearInterruptWithdrawsATrigger)
{
    VectorTable::Install(VectorTable::VECTOR09, 0, kReceiverId, 0x2001, 0, 0);
    VectorTable::Install(VectorTable::VECTOR10, 0, kReceiverId, 0x2001, 0, 0);
    VectorTable::TriggerInterrupt(VectorTable::VECTOR09);
    VectorTable::TriggerInterrupt(VectorTable::VECTOR10);
    Access::ClearInterrupt(VectorTable::VECTOR09);
    EXPECT_EQ(VectorTable::Check(), 0x400u);
}

TEST_F(VectorTableTest, NamesMapToTheirLowestBit)
{
    ScopedCaptureLog log;
    EXPECT_EQ(Access::NameToIndex(VectorTable::VECTOR00), 0);
    EXPECT_EQ(Access::NameToIndex(VectorTable::VECTOR13), 13);
    EXPECT_EQ(Access::NameToIndex(VectorTable::VECTOR31), 31);
    EXPECT_EQ(Access::NameToIndex(static_cast<VectorTable::NAME>(0x30u)), 4);
    EXPECT_EQ(log.AssertCount(), 0);
    EXPECT_EQ(Access::NameToIndex(static_cast<VectorTable::NAME>(0)), -1);
    EXPECT_EQ(log.AssertCount("name"), 1);

    // A NAME of 0 installs nothing.
    VectorTable::Install(static_cast<VectorTable::NAME>(0), 0, kReceiverId, 0x2001, 0, 0);
    VectorTable::TriggerInterrupt(static_cast<VectorTable::NAME>(0xFFFFFFFFu));
    EXPECT_EQ(VectorTable::Check(), 0u);
    EXPECT_EQ(log.AssertCount("name"), 2);
}

TEST_F(VectorTableTest, OtherThreadsTriggerWhileTheLoopChecks)
{
    VectorTable::Install(VectorTable::VECTOR01, 0, kReceiverId, 0x2001, 0, 0);
    VectorTable::Install(VectorTable::VECTOR02, 0, kReceiverId, 0x2002, 0, 0);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&go, t] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < 1000; ++i)
                VectorTable::TriggerInterrupt(t % 2 ? VectorTable::VECTOR01 : VectorTable::VECTOR02);
        });
    go = true;
    unsigned seen = 0;
    for (int i = 0; i < 100; ++i)
    {
        seen |= VectorTable::Check();
        UIntChecker::Reset(); // keep the checker's list short
    }
    for (auto& th : threads)
        th.join();
    seen |= VectorTable::Check();
    EXPECT_EQ(seen, 0x6u);
    EXPECT_EQ(VectorTable::Check(), 0u);
}
