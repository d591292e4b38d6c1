#include "MeasDefFixture.h"
#include "MeasRecorder.h"
#include "UMeasDefManagerEx.h"
#include "UMeasItemStarter.h"
#include "UMessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int kMeasManagerId = 2471;
constexpr int kMsgStartStudy = 26141;
constexpr int kMsgStartItemWithRuler = 26239;

// The manager's stand-in, which also reads the study list while it is alive.
class ManagerRecorder : public meas_test::MeasRecorder
{
public:
    ManagerRecorder() : meas_test::MeasRecorder(kMeasManagerId) {}

    std::vector<std::vector<int32_t>> vecStudyLists;

    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == kMsgStartStudy && msg->LParam != 0)
            vecStudyLists.push_back(*reinterpret_cast<const std::vector<int32_t>*>(msg->LParam));
        meas_test::MeasRecorder::HandleSyncMessage(msg);
    }
};

class MeasItemStarterTest : public meas_test::MeasDefFixture
{
};

TEST_F(MeasItemStarterTest, StudyNameStartsTheStudyWithAOneElementList)
{
    const int32_t n_study = Manager()->GetIdByUniqueName("ABD.B");
    ASSERT_EQ(n_study, 2001);
    ManagerRecorder manager;
    UMeasItemStarter::StartMeasItem("ABD.B", static_cast<RULER_TYPE>(7));
    ASSERT_EQ(manager.Of(kMsgStartStudy).size(), 1U);
    EXPECT_EQ(manager.Of(kMsgStartStudy)[0].nWParam, 0);
    EXPECT_TRUE(manager.Of(kMsgStartItemWithRuler).empty());
    ASSERT_EQ(manager.vecStudyLists.size(), 1U);
    EXPECT_EQ(manager.vecStudyLists[0], std::vector<int32_t>{2001});
    EXPECT_EQ(manager.vecMessages.size(), 1U);
}

TEST_F(MeasItemStarterTest, ItemsAndUnknownNamesStartWithTheRulerType)
{
    struct StartCase
    {
        const char* szName;
        int nRuler;
    };
    Manager();
    for (const StartCase& c : {StartCase{"ABD.MOP.Liver", 7}, StartCase{"ABD.Liver.Len", 12},
                               StartCase{"NO.SUCH.NAME", 3}})
    {
        const int32_t n_id = UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(c.szName);
        ManagerRecorder manager;
        UMeasItemStarter::StartMeasItem(c.szName, static_cast<RULER_TYPE>(c.nRuler));
        EXPECT_TRUE(manager.Of(kMsgStartStudy).empty()) << c.szName;
        const meas_test::RecordedMessage expected{kMsgStartItemWithRuler, static_cast<int16_t>(c.nRuler), n_id};
        EXPECT_EQ(manager.vecMessages, std::vector<meas_test::RecordedMessage>{expected}) << c.szName;
    }
}
} // namespace
