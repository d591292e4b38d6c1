#include "TouchPadTestSupport.h"

#include "ScopedAssertRecorder.h"
#include "UCalloutBox.h"
#include "ULeftMoveInOrOutAnimationSystem.h"
#include "UMail.h"
#include "UPopUpBoxWidget.h"
#include "UTouchPadDynamicCalloutBox.h"
#include "UTouchPadViewDialog.h"
#include "UTouchpadScrollableCtrlBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
long long PopUpParam(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

// The lParams of the state mails a recording widget got.
std::vector<long long> StateMails(RecordingParentWidget& widget)
{
    widget.DeliverMail();
    std::vector<long long> out;
    for (const auto& e : widget.EventsOf(UPopUpBoxWidget::MAIL_STATE_CHANGED))
        out.push_back(e.lParam);
    return out;
}

// The view dialog's answers posted to the mailbox, as {receiver,
// message}; empties it.
std::vector<std::vector<int>> TakePosted()
{
    std::vector<std::vector<int>> out;
    UMessage msg{};
    while (UMail::TheMailBox.Get(msg))
        if (msg.Message == UTouchPadViewDialog::MSG_VIEW_OK || msg.Message == UTouchPadViewDialog::MSG_VIEW_CANCEL)
            out.push_back({msg.ReceiverId(), msg.Message});
    return out;
}
} // namespace

// A page on the touch panel with the pop-up box in it.
class TouchPadPopUpBoxTest : public touchtest::TouchPadAnimationScene
{
protected:
    void SetUp() override
    {
        TouchPadAnimationScene::SetUp();
        UMail::TheMailBox.Clear();
        page = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
        box = new UPopUpBoxWidget(page, 0, 20, 10, 120, 60);
    }
    void TearDown() override
    {
        UMail::TheMailBox.Clear();
        TouchPadAnimationScene::TearDown();
    }

    RecordingParentWidget* page = nullptr;
    UPopUpBoxWidget* box = nullptr;
};

TEST_F(TouchPadPopUpBoxTest, ShowsAndHidesOnceAndTellsItsTreeParent)
{
    EXPECT_EQ(20, box->GetStartMargin());
    EXPECT_EQ(4, box->GetFirstMargin());
    EXPECT_EQ(2, box->GetSecondMargin());
    EXPECT_FALSE(box->InquiryIsCanBeVisible());
    EXPECT_EQ(nullptr, box->GetLogicalparent()) << "parent id 0 names nobody";

    box->ShowWidget();
    EXPECT_TRUE(box->InquiryIsCanBeVisible());
    EXPECT_TRUE(box->IsVisible());
    box->ShowWidget();
    EXPECT_EQ((std::vector<long long>{PopUpParam(box)}), StateMails(*page)) << "a second show does nothing";

    box->HideOrShowWidget();
    EXPECT_FALSE(box->InquiryIsCanBeVisible());
    EXPECT_FALSE(box->IsVisible());
    box->HideWidget();
    EXPECT_EQ((std::vector<long long>{PopUpParam(box), PopUpParam(box)}), StateMails(*page));
    box->HideOrShowWidget();
    EXPECT_TRUE(box->IsVisible());
}

TEST_F(TouchPadPopUpBoxTest, TheLogicalParentOrTheParentIdHearsTheChange)
{
    auto* owner = new RecordingParentWidget(TouchAppLayer(), 0x1000F71, 0, 0, 10, 10);
    box->SetParentID(0x1000F71);
    EXPECT_EQ(owner, box->GetLogicalparent());
    box->ShowWidget();
    EXPECT_EQ((std::vector<long long>{PopUpParam(box)}), StateMails(*owner));
    EXPECT_TRUE(StateMails(*page).empty());

    auto* logical = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 10, 10);
    box->SetLogicalparent(logical);
    EXPECT_EQ(logical, box->GetLogicalparent()) << "the logical parent comes first";
    box->HideWidget();
    EXPECT_EQ((std::vector<long long>{PopUpParam(box)}), StateMails(*logical));
    EXPECT_EQ(1u, StateMails(*owner).size());
}

// With the animation system the box slides in from the left and out again
// on the touch panel's display.
TEST_F(TouchPadPopUpBoxTest, TheLeftMoveSystemSlidesItInAndOut)
{
    box->SetStartAnimationSystem(true);
    box->ShowWidget();
    EXPECT_TRUE(box->InquiryIsCanBeVisible());
    ASSERT_NE(nullptr, box->GetAnimationSystem()->GetShowAnimation()) << "the show runs in the system";
    Ticks(kAnimationSteps + 1);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ(1u, StateMails(*page).size());

    box->HideWidget();
    EXPECT_FALSE(box->InquiryIsCanBeVisible());
    ASSERT_NE(nullptr, box->GetAnimationSystem()->GetHideAnimation());
    Ticks(kAnimationSteps + 1);
    EXPECT_FALSE(box->IsVisible());
    EXPECT_EQ(2u, StateMails(*page).size());
    EXPECT_FALSE(finishes->published.empty());
}

TEST_F(TouchPadPopUpBoxTest, ASecondBackgroundReplacesTheFirst)
{
    new UWidget(box, 0, 0, 0, 10, 10);
    box->SetBkWidget(0, 0, 120, 60, Callout_Top, 30);
    UCalloutBox* first = box->GetBkWidget();
    ASSERT_NE(nullptr, first);
    box->SetBkWidget(2, 4, 100, 50, Callout_Left, 12);
    UCalloutBox* second = box->GetBkWidget();
    int frames = 0;
    box->ForEach([](UObjectData* child, void* n) { *static_cast<int*>(n) += dynamic_cast<UCalloutBox*>(child) ? 1 : 0; },
                 &frames);
    EXPECT_EQ(1, frames);
    EXPECT_EQ(static_cast<UObjectData*>(second), box->LastChild()) << "the frame lies behind the others";
    EXPECT_EQ(URect(22, 14, 122, 64), second->GetBoundRect());
    EXPECT_EQ(Callout_Left, second->GetOrientation());
}

TEST_F(TouchPadPopUpBoxTest, TheViewDialogPostsOkAndCancelToItsParentDialog)
{
    keys.Set("TOUCHPAD_IMAGE_OFF_X", "20");
    keys.Set("TOUCHPAD_IMAGE_OFF_Y", "5");
    keys.Set("TOUCHPAD_IMAGE_OFF_WIDTH", "160");
    keys.Set("TOUCHPAD_IMAGE_OFF_HEIGHT", "100");
    UTouchPadViewDialog dialog(0x1000F72);
    EXPECT_EQ(URect(20, 5, 180, 105), URect(dialog.GetPosi()->GetX(), dialog.GetPosi()->GetY(),
                                            dialog.GetPosi()->GetX() + dialog.GetWidth(),
                                            dialog.GetPosi()->GetY() + dialog.GetHeight()));
    EXPECT_STREQ("TouchPanel_Background", dialog.GetPasteImgName());
    dialog.OnOK();
    dialog.OnCancel();
    EXPECT_EQ((std::vector<std::vector<int>>{{0x1000F72, 0x1001031}, {0x1000F72, 0x1001032}}), TakePosted());

    auto* placed = new UTouchPadViewDialog(page, 0, 1, 1, 10, 10, nullptr);
    EXPECT_EQ(0, placed->GetParentDialogId());
    EXPECT_EQ(160, placed->GetWidth()) << "moved and sized by the layout keys";
    EXPECT_EQ(100, placed->GetHeight());
    placed->SetParentDialogId(0x1000F73);
    placed->OnOK();
    EXPECT_EQ((std::vector<std::vector<int>>{{0x1000F73, 0x1001031}}), TakePosted());
}

TEST_F(TouchPadPopUpBoxTest, TheTouchCalloutBoxReadsTheTouchKeysAndPictures)
{
    keys.Set("Touch_NewCalloutBox_Target_Interval", "3");
    keys.Set("Touch_NewCalloutBox_ArrawImage_Add_Width", "5");
    keys.Set("Touch_NewCalloutBox_ArrawImage_Add_Height", "7");
    keys.Set("Touch_NewCalloutBox_Border_Line_Width", "2");
    UTouchPadDynamicCalloutBox plain(page, 0, 0, 0, 50, 40, Callout_Top, 10);
    EXPECT_EQ(3, plain.GetTargetInterval());
    EXPECT_EQ(5, plain.GetArrowAddWidth());
    EXPECT_EQ(7, plain.GetArrowAddHeight());
    EXPECT_EQ(2, plain.GetBorderLineWidth());
    EXPECT_STREQ("TouchPanel_DropDownBox_Background", plain.GetBoxImageName().CStr());
    EXPECT_STREQ("TouchPanel_DropDownBox_Arrow_Up", plain.GetArrowName(Callout_Top).CStr());

    auto* target = new UWidget(page, 0, 40, 30, 60, 40);
    auto* framed = new UTouchPadDynamicCalloutBox(target, Callout_Top, 10, 0, "Own_Arrow");
    EXPECT_EQ(page, framed->Parent()) << "the frame stands among the target's siblings";
    EXPECT_STREQ("Own_Arrow_Down", framed->GetArrowName(Callout_Bottom).CStr());

    auto* scroll = new UTouchpadScrollableCtrlBox(page, 0, 0, 0, 80, 60);
    EXPECT_EQ(RudevUrudev::GetCtrlFactory(CtrlFactory_Touchpad), scroll->GetCtrlFactory());
    EXPECT_EQ(nullptr, scroll->GetFocus());
}
