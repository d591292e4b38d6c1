// The main road through the manager: the host enters measurement, the
// states ask the image side, the root enters the exam mode's package, a
// distance is measured with the ruler, its row reaches the store (read by
// sqlite3 from the exam file), and 26118 leaves measurement.

#include "ManagerFixture.h"
#include "SqliteFileTestSupport.h"
#include "UMeasDBTransfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace measmanager_test
{
namespace
{
namespace ids = meas_test::step_ids;

using MainRoadTest = ManagerTest;
} // namespace

TEST_F(MainRoadTest, EnterMeasureStoreAndLeave)
{
    struct Case
    {
        const char* szName;
        int nMessage;
        short nWParam;
        UMeasManager::MEAS_STATE_TYPE eState;
        std::vector<std::string> vecAsked;
        int32_t nPackage;
        int32_t nLamp;
    };
    const Case cases[] = {
        // The module initializer's EnterMeas: the exam mode's default package.
        {"caliper", 26114, 1, UMeasManager::MEAS_CALIPER, {"img:CanEnterMeas", "img:TryToStopAutoPlay"}, 1303, 1000803},
        // Trace freezes before auto play stops; it enters the application
        // package entered last.
        {"trace",
         26113,
         1,
         UMeasManager::MEAS_TRACE,
         {"img:CanEnterMeas", "img:TryToFreezeUltraSys", "img:TryToStopAutoPlay"},
         kPackVascular,
         1000802},
        {"keen pelvic floor",
         26115,
         0,
         UMeasManager::MEAS_KEENPF,
         {"img:CanEnterMeas", "img:TryToStopAutoPlay"},
         kPackVascular,
         0},
        {"keen breast or thyroid",
         26671,
         0,
         UMeasManager::MEAS_KEEN_BREAST_THYROID,
         {"img:CanEnterMeas", "img:TryToStopAutoPlay"},
         kPackVascular,
         0},
    };
    TempFolder folder;
    float f_value = 10.5f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_vecJournal.clear();
        m_vecLamps.clear();
        meas_test::MeasSubscriber news({5429, 5373});
        Send(c.nMessage, c.nWParam);
        ASSERT_EQ(State(), c.eState);
        EXPECT_EQ(ResourceQuestions(), c.vecAsked);
        EXPECT_EQ(Send(26307), c.nPackage);
        if (c.nLamp != 0)
        {
            EXPECT_EQ(m_vecLamps, (std::vector<std::pair<int32_t, int16_t>>{{c.nLamp, 1}}));
        }
        ASSERT_FALSE(news.vecMessages.empty());
        EXPECT_EQ(news.vecMessages.back().nMessage, 5429);

        // The vascular package of the image's view: its distance is the
        // default item.
        Send(26129, 0, kPackVascular);
        ASSERT_NE(TopStudy(), nullptr);
        EXPECT_EQ(TopStudy()->GetMeasId(), kStudyVesselB);
        f_value += 1.0f;
        MeasureDistance(f_value);

        // The row is in the store, and in the exam file sqlite3 reads.
        const std::vector<UMeasDBData> vec_rows = StoredRows(ids::kDist);
        ASSERT_FALSE(vec_rows.empty());
        const std::string str_file = folder.File(std::string("exam-") + std::to_string(c.nMessage) + ".db");
        ASSERT_TRUE(UMeasDBTransfer::SaveMeasData(m_pDb, str_file.c_str()));
        const std::string str_rows = SqliteCli(
            str_file, "SELECT Value FROM MeasData WHERE ItemId = " + std::to_string(ids::kDist) + " ORDER BY rowid;");
        EXPECT_NE(str_rows.find(std::to_string(f_value).substr(0, 4)), std::string::npos) << str_rows;

        // Leaving: the state is off, its lamp dark, the run mode released.
        news.vecMessages.clear();
        m_vecLamps.clear();
        Send(26118);
        EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
        ASSERT_FALSE(news.vecMessages.empty());
        EXPECT_EQ(news.vecMessages.back().nMessage, 5373);
        EXPECT_NE(m_pManager->RunModeStatus(), RES_USING);
        if (c.nLamp != 0)
        {
            EXPECT_EQ(m_vecLamps, (std::vector<std::pair<int32_t, int16_t>>{{c.nLamp, 257}}));
        }
    }
    // Nothing was reported on the way: not by the manager, and not by the
    // store reading the items' final values by their mean methods.
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
}
} // namespace measmanager_test
