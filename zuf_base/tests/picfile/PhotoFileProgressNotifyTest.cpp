#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UMail.h"
#include "UMessage.h"
#include "UObject.h"
#include "UPhotoFileProgressNotify.h"

#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Stands in for the GUI's progress-bar manager and notes what reaches it;
// the progress record is copied while the call lasts.
class ProgressBarStandIn : public UObject
{
public:
    ProgressBarStandIn() : UObject(nullptr, ID_PROGRESS_BAR_MANAGER) {}

    struct Seen
    {
        int message;
        int wParam;
        bool hasRecord;
        UPhotoFileProgress record;
    };

    void HandleSyncMessage(UMessage* msg) override
    {
        Seen s{msg->Message, msg->WParam, msg->LParam != 0, {}};
        if (s.hasRecord && msg->Message != MSG_PROGRESS_END)
            s.record = *reinterpret_cast<const UPhotoFileProgress*>(msg->LParam);
        seen.push_back(s);
        msg->Result = 1;
    }

    std::vector<Seen> seen;
};

// Framework messages belong to the main task: the test's thread is it.
using PhotoFileProgressNotifyTest = MainTaskTest;
} // namespace

TEST_F(PhotoFileProgressNotifyTest, EachNotificationReachesTheProgressBar)
{
    ProgressBarStandIn bar;
    {
        UPhotoFileProgressNotify notify;
        UPhotoFileNotify& asBase = notify; // photo files hold it as the base class
        asBase.Start(10);
        for (int i = 0; i < 3; ++i)
            asBase.NotifyFinished(1);
        asBase.End();
    }
    struct Expected
    {
        int message;
        bool hasRecord;
        int32_t value, total;
    };
    const Expected expected[] = {
        {MSG_PROGRESS_START, true, 0, 10},   {MSG_PROGRESS_FINISHED, true, 1, 0}, {MSG_PROGRESS_FINISHED, true, 1, 0},
        {MSG_PROGRESS_FINISHED, true, 1, 0}, {MSG_PROGRESS_END, false, 0, 0},
    };
    ASSERT_EQ(bar.seen.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i);
        const auto& s = bar.seen[i];
        EXPECT_EQ(s.message, expected[i].message);
        EXPECT_EQ(s.wParam, 0);
        EXPECT_EQ(s.hasRecord, expected[i].hasRecord);
        EXPECT_EQ(s.record.nValue, expected[i].value);
        EXPECT_EQ(s.record.nTotal, expected[i].total);
        EXPECT_TRUE(s.record.text.empty());
    }
}

// The values are passed through as given, whatever they are.
TEST_F(PhotoFileProgressNotifyTest, ValuesPassUnchanged)
{
    ProgressBarStandIn bar;
    UPhotoFileProgressNotify notify;
    const int32_t values[] = {0, 1, 7, -1, INT32_MAX};
    for (int32_t v : values)
    {
        notify.Start(v);
        notify.NotifyFinished(v);
    }
    ASSERT_EQ(bar.seen.size(), 2 * std::size(values));
    for (size_t i = 0; i < std::size(values); ++i)
    {
        EXPECT_EQ(bar.seen[2 * i].record.nTotal, values[i]);
        EXPECT_EQ(bar.seen[2 * i].record.nValue, 0);
        EXPECT_EQ(bar.seen[2 * i + 1].record.nValue, values[i]);
        EXPECT_EQ(bar.seen[2 * i + 1].record.nTotal, 0);
    }
}

// Without a progress bar the notifications go nowhere and harm nothing.
TEST_F(PhotoFileProgressNotifyTest, NoProgressBarIsHarmless)
{
    ASSERT_FALSE(UObject::IsObjectExistent(ID_PROGRESS_BAR_MANAGER));
    const int before = UObject::QueryUObjectCount();
    {
        UPhotoFileProgressNotify notify;
        notify.Start(2);
        notify.NotifyFinished(1);
        notify.End();
    }
    EXPECT_EQ(UObject::QueryUObjectCount(), before);
}
