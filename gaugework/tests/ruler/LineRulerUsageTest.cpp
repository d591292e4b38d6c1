// The usage counts of a line that automatic obstetric measurement placed:
// what the machine metrics receive when the line is finished as commanded
// or moved by the user first, over a real definition file.

#include "FakeMeasImgInterface.h"
#include "FakeRulerView.h"
#include "MeasDefFixture.h"
#include "MeasRecorder.h"
#include "RecordingRulerController.h"
#include "RecordingRulerUIProxy.h"
#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"
#include "ULogDBSaveHelperBace.h"
#include "UMessage.h"
#include "UMetricsManager.h"
#include "URulerLine.h"
#include "URulerLineLocate.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace
{
// Keeps the counters the manager hands on.
class UsageCounters : public ULogDBSaveHelperBace
{
public:
    explicit UsageCounters(std::map<std::string, uint32_t>* p_counts) : m_pCounts(p_counts) {}
    void Backup(const char*) override {}
    void UpdateKeyCountToDB(const UKeyCountMap&, const char*) override {}
    void UpdateMachineInfo(const char*, int32_t) override {}
    void UpdateMachineInfo(const char*, const char*) override {}
    // Adds to the stored number, so a key reported twice ends at 2 and a "once" expectation can
    // fail. A key seen for the first time starts from zero.
    void IncreaseMachineInfo(const char* key, uint32_t count) override { (*m_pCounts)[key] += count; }
    void SaveMachineInfoToDB() override {}
    void SaveKeyInfoToDB() override {}
    void IncreasePerDayInfoV2(const char*, const char*, uint32_t, int64_t) override {}
    void IncreaseExamPerDayInfo(const char*, const char*, const char*, const char*, uint32_t) override {}
    void IncreaseExamPerDayInfoToDBV2(const char*, const char*, const char*, int64_t, uint32_t) override {}
    void GetAllExamsForSelectedDay(std::list<ExamCountItem>&, const char*, const char*) override {}

private:
    // Not owned: it points at the fixture's m_counts, so the counters must not be used after the
    // fixture has gone.
    std::map<std::string, uint32_t>* m_pCounts;
};

// Shared set-up for counting what a placed line reports. MakeLine picks the measurement item,
// Locate has the ruler fetch and carry out a placing command, and Click delivers the mouse press
// that finishes the line. The tests then compare m_counts as a whole map, so an unexpected extra
// key fails them just as a missing one does.
class LineRulerUsageTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        m_pLayer = std::make_unique<meas_test::MeasRecorder>(2469);
        m_pMouseRes = std::make_unique<meas_test::MeasRecorder>(0x100100A);
        m_pView = std::make_unique<meas_test::RulerTestView>();
        AddRows("definition/autoob-line-items.sql");
        BindKeys({{"LOG_METRICS_DB_BAK", m_folder.File("metrics.bak")}});
        ASSERT_NE(UMeasDefManagerEx::GetInstance(), nullptr);
        UMetricsManager::ResetForTesting();
        UMetricsManager::Instance()->InitSaveHelper(new UsageCounters(&m_counts));
        // Installing the helper counts a boot and reports the missing backup
        // and log locations of this test host.
        m_asserts.Clear();
        // Cleared after the helper is installed, so each test starts from an empty map and can
        // compare for exact equality.
        m_counts.clear();
        m_info.m_nRulerId = 3;
        m_info.m_eRulerType = static_cast<RULER_TYPE>(1);
        m_info.m_szChannelName = "";
        m_info.m_vecOutputItem = {15};
        // The controller is the owner the rulers are given, which is why MakeLine and Locate set
        // the item and the command on it and not on the ruler.
        m_info.m_pOwner = &m_controller;
        m_pView->region = URect(0, 0, 400, 300);
    }
    void TearDown() override
    {
        // The rulers are the view's children and go with it.
        m_pView.reset();
        m_pMouseRes.reset();
        m_pLayer.reset();
        // The installed helper writes through a pointer to m_counts, so the manager is reset while
        // that map still exists.
        UMetricsManager::ResetForTesting();
        // Checked after the view, the recorders and the manager are down, so an assert raised
        // while the rulers are destroyed fails the test too.
        EXPECT_EQ(m_asserts.Reported(), std::vector<std::string>{});
        MeasDefFixture::TearDown();
    }

    URulerLine* MakeLine(int32_t n_op)
    {
        // The id lives on the one shared controller, so a second MakeLine changes it for earlier
        // rulers as well. Finish the first line before making another with a different item.
        m_controller.nMeasOpId = n_op;
        return new URulerLine(m_pView.get(), -1, m_info, new meas_test::RecordingRulerUIProxy());
    }
    static void Click(URuler* p_ruler, int x, int y)
    {
        // Packs the position into one value, x in the low 16 bits and y in the next 16: (130, 40)
        // gives 40 * 65536 + 130 = 2621570. The uint16_t casts keep a negative x from spilling its
        // sign bits into y.
        UMessage msg = MakeMessage(nullptr, 0, 0, 0,
                                   static_cast<long long>(uint32_t(uint16_t(y)) << 16 | uint16_t(x)));
        p_ruler->MouseLBDown(&msg);
    }
    void Locate(URulerLine* p_ruler)
    {
        // A horizontal line of 100 pixels whose second end is (130, 40). The tests below click on
        // that end or beside it.
        m_controller.fnMakeCmd = [] { return new URulerLineLocate(UPoint(30, 40), UPoint(130, 40)); };
        p_ruler->ExeCommand();
    }

    ScopedNlsTable m_nls;
    ScopedAssertRecorder m_asserts;
    meas_test::ScopedImgInterface m_img;
    meas_test::RecordingRulerController m_controller;
    std::unique_ptr<meas_test::MeasRecorder> m_pLayer;
    std::unique_ptr<meas_test::MeasRecorder> m_pMouseRes;
    std::unique_ptr<meas_test::RulerTestView> m_pView;
    URulerInfo m_info;
    std::map<std::string, uint32_t> m_counts;
};
} // namespace

TEST_F(LineRulerUsageTest, ACommandedLineFinishedAsPlacedCountsItsItemOnce)
{
    URulerLine* p_ruler = MakeLine(3710);
    Locate(p_ruler);
    // The click falls exactly on the commanded end, so the line is finished unchanged and no
    // correction is counted.
    Click(p_ruler, 130, 40);
    ASSERT_TRUE(p_ruler->IsFinished());
    EXPECT_EQ(m_counts, (std::map<std::string, uint32_t>{{"AutoOBMeasurement_MOPID.OB.BPD", 1}}));
}

TEST_F(LineRulerUsageTest, AMovedEndCountsTheUsersCorrectionToo)
{
    URulerLine* p_ruler = MakeLine(3710);
    Locate(p_ruler);
    // One pixel to the right of the commanded end is already a correction. The automatic count
    // stays, and the user's count is added under its own key.
    Click(p_ruler, 131, 40);
    ASSERT_TRUE(p_ruler->IsFinished());
    EXPECT_EQ(m_counts, (std::map<std::string, uint32_t>{{"AutoOBMeasurement_MOPID.OB.BPD", 1},
                                                         {"User_Custom_After_Auto_MOPID.OB.BPD", 1}}));
}

TEST_F(LineRulerUsageTest, NeitherADrawnLineNorAnotherItemCounts)
{
    // The same item as in the tests above, but without Locate: both ends come from clicks, so no
    // automatic placement is involved.
    URulerLine* p_drawn = MakeLine(3710);
    Click(p_drawn, 30, 40);
    Click(p_drawn, 130, 40);
    ASSERT_TRUE(p_drawn->IsFinished());
    // The reverse case: placed by command and finished unchanged, but under another item id. Both
    // lines write to the same map, so the single check at the end covers them together.
    URulerLine* p_general = MakeLine(3711);
    Locate(p_general);
    Click(p_general, 130, 40);
    ASSERT_TRUE(p_general->IsFinished());
    EXPECT_TRUE(m_counts.empty());
}
