// The walk on a worker thread: it asks the main task (through the pipe into
// the main task) to make the obstetric tables current and waits until the
// formula preset object sets its event; with no such object it logs that
// and goes on instead of waiting for ever. On the main task nothing is
// asked.

#include "SrExportFixture.h"

#include "CaptureLogOutput.h"
#include "MainTaskPipe.h"
#include "MeasRecorder.h"
#include "UEvent.h"
#include "UMessage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

using namespace srexport_test;

namespace
{
constexpr int32_t kCollect = UMeasDcmInterface::s_nMsgCollectSRData;

// Stands in for the OB formula preset object: notes the published 5448 and
// sets the waiting sender's event, as the real object does once the tables
// are ready.
class FakeFormulaPreset : public meas_test::MeasRecorder
{
public:
    FakeFormulaPreset() : MeasRecorder(UMeasDcmInterface::s_nFormulaPresetObjectId) { SubscribeMessage(kCollect); }
    ~FakeFormulaPreset() override { UnSubscribeAll(); }

    void HandleSubscribedMessage(UMessage* msg) override
    {
        vecMessages.push_back({msg->Message, msg->WParam, msg->LParam});
        if (auto* p_event = reinterpret_cast<UOperationSystem::UEvent*>(static_cast<std::intptr_t>(msg->LParam)))
            p_event->Set();
    }
};

} // namespace

TEST_F(SrExportTest, WorkerThreadWalkWaitsUntilTheMainTaskRefreshedTheTables)
{
    Load({{kLength, "", 0, "1.5", 0}, {kWidth, "", 0, "2", 0}});
    // The definitions are loaded on the main task before the worker reads
    // them.
    ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetItemById(kLength), nullptr);
    meas_test::ScopedMainTaskPipe pipe;
    meas_test::BusyLoopManager loop;
    FakeFormulaPreset preset;
    std::atomic<bool> b_done{false};
    std::vector<UDcmSRMeasInfo> records;
    std::thread worker([&] {
        UMeasDcmInterface(m_pDb.get()).GetMeasDataForDicom(1, records);
        b_done = true;
    });
    bool b_running = true;
    while (!b_done && b_running)
        b_running = loop.Process();
    worker.join();
    EXPECT_TRUE(b_running);
    const std::vector<meas_test::RecordedMessage> asked = preset.Of(kCollect);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].nLParam, 0);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].m_strValues[1], "1.500000");
    EXPECT_EQ(records[1].m_strValues[1], "2.000000");
    EXPECT_FALSE(pipe.TakeRecord());
}

// Nobody answers 5448: the worker logs it and goes on at once, leaving
// nothing in the pipe that would later be answered into a freed event.
TEST_F(SrExportTest, WorkerThreadWalkWithoutThePresetObjectDoesNotWait)
{
    Load({{kLength, "", 0, "1.5", 0}});
    ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetItemById(kLength), nullptr);
    ASSERT_FALSE(UObject::IsObjectExistent(UMeasDcmInterface::s_nFormulaPresetObjectId));
    meas_test::ScopedMainTaskPipe pipe;
    ScopedCaptureLog log;
    std::vector<UDcmSRMeasInfo> records;
    std::thread worker([&] { UMeasDcmInterface(m_pDb.get()).GetMeasDataForDicom(1, records); });
    worker.join();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(pipe.TakeRecord());
    int n_lines = 0;
    for (const CapturedLine& line : log.LinesOf("zuvavir.gaugework"))
        n_lines += line.level == "Warn" && line.text.find("2475") != std::string::npos ? 1 : 0;
    EXPECT_EQ(n_lines, 1);
}

// On the main task the walk asks nothing, whoever listens.
TEST_F(SrExportTest, MainTaskWalkAsksNothing)
{
    Load({{kLength, "", 0, "1.5", 0}});
    meas_test::ScopedMainTaskPipe pipe;
    FakeFormulaPreset preset;
    EXPECT_EQ(Walk().size(), 1u);
    EXPECT_FALSE(pipe.TakeRecord());
    EXPECT_TRUE(preset.vecMessages.empty());
}
