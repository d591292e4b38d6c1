#include "TouchPadTestSupport.h"

#include "SkinPngFile.h"
#include "UAbstractWidgetCreator.h"
#include "UButton.h"
#include "UIconLib.h"
#include "UNewWidgetInfo.h"
#include "UTouchPadLandscapeBox.h"
#include "UTouchPadLandscapeBoxCalloutBox.h"
#include "UWidgetBuildFactory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr const char* kLandscapeType = "LandscapeTestButton";

// Makes plain buttons for the descriptions of the test's type.
class LandscapeButtonCreator : public UAbstractWidgetCreator
{
public:
    UGraphObject* Create(UObject* parent, int id, short x, short y, short w, short h, UCtrlAbstractFactory*) override
    {
        return new UButton(parent, id, x, y, w, h);
    }
};

UNewWidgetInfo LandscapeDesc(const char* type, int x, int y, int w, int h)
{
    UNewWidgetInfo info;
    info.m_globalProperties[UString("type")] = UString(type);
    char position[64];
    std::snprintf(position, sizeof(position), "%d %d %d %d", x, y, w, h);
    info.m_globalProperties[UString("position")] = UString(position);
    return info;
}
} // namespace

// A page on the touch panel (200 x 120 at the origin) with the box in it, a
// recording owner, and an arrow picture of 20 x 14 for the frame.
class TouchPadLandscapeBoxTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        std::filesystem::create_directories(m_Icons);
        WriteSkinPng(m_Icons + "/TouchPanel_DropDownBox_Arrow_Up.png", std::vector<uint32_t>(20 * 14, 0xFF40A040u),
                     20, 14, true);
        UIconLib::Instance()->AddIconFilesDir(UString(m_Icons.c_str()));
        UWidgetBuildFactory::Instance()->RegisterWidgetCreator(UString(kLandscapeType), new LandscapeButtonCreator);
        page = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
        owner = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 10, 10);
        box = new UTouchPadLandscapeBox(page, 0, 30, 40, 10, 10);
        box->SetLogicalParent(owner);
    }
    void TearDown() override
    {
        TouchPadScene::TearDown();
        UWidgetBuildFactory::Instance()->UnRegisterWidgetCreator(UString(kLandscapeType));
        UIconLib::Instance()->ResetForTesting();
    }
    std::vector<UNewWidgetInfo> ThreeControls() const
    {
        return {LandscapeDesc(kLandscapeType, 0, 0, 180, 60), LandscapeDesc(kLandscapeType, 200, 0, 180, 60),
                LandscapeDesc(kLandscapeType, 400, 0, 180, 60), LandscapeDesc("NoSuchType", 900, 0, 50, 500)};
    }

    const std::string m_Icons = std::string(TEST_BINARY_DIR) + "/landscape_icons";
    RecordingParentWidget* page = nullptr;
    RecordingParentWidget* owner = nullptr;
    UTouchPadLandscapeBox* box = nullptr;
};

TEST_F(TouchPadLandscapeBoxTest, TheBoxTakesTheExtentOfItsControls)
{
    std::vector<UNewWidgetInfo> infos = ThreeControls();
    box->Init(infos, nullptr);
    EXPECT_EQ(3u, box->GetCreatedWidgets().size()) << "a description that makes nothing is skipped";
    EXPECT_EQ(580, box->GetWidth());
    EXPECT_EQ(60, box->GetHeight());
    UTouchPadLandscapeBoxCalloutBox* frame = box->GetCalloutWidget();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(static_cast<UObjectData*>(frame), box->Parent()) << "the frame holds the box";
    EXPECT_EQ(static_cast<UObjectData*>(page), frame->Parent());
    EXPECT_EQ(Callout_Top, frame->GetOrientation());
    EXPECT_EQ(12, frame->GetTargetInterval());
    EXPECT_EQ(4, frame->GetBorderLineWidth());
    EXPECT_EQ(20, frame->GetArrowAddWidth());
    EXPECT_EQ(6, frame->GetArrowAddHeight()) << "the arrow's height less 8";
    EXPECT_GT(frame->GetWidth(), box->GetWidth()) << "sized around the box";

    std::vector<UObject*> handled;
    box->AddHandleObject(handled);
    ASSERT_EQ(5u, handled.size());
    EXPECT_EQ(box, handled[0]);
    EXPECT_EQ(frame, handled[1]);
    EXPECT_EQ(box->GetCreatedWidgets()[2], handled[4]);

    // A second Init puts a new frame in place of the first.
    std::vector<UNewWidgetInfo> one = {LandscapeDesc(kLandscapeType, 0, 0, 100, 30)};
    box->Init(one, nullptr);
    ASSERT_NE(nullptr, box->GetCalloutWidget());
    int frames = 0;
    page->ForEach([](UObjectData* child, void* n) {
        *static_cast<int*>(n) += dynamic_cast<UTouchPadLandscapeBoxCalloutBox*>(child) != nullptr ? 1 : 0;
    }, &frames);
    EXPECT_EQ(1, frames);
    EXPECT_EQ(4u, box->GetCreatedWidgets().size());
}

// The arrow points at the target's centre; a target left of the frame
// gives just the arrow's width.
TEST_F(TouchPadLandscapeBoxTest, TheArrowPointsAtTheTarget)
{
    std::vector<UNewWidgetInfo> infos = ThreeControls();
    box->Init(infos, nullptr);
    UTouchPadLandscapeBoxCalloutBox* frame = box->GetCalloutWidget();
    const int fx = frame->GetPosi()->GetX();
    UWidget right(page, 0, static_cast<short>(fx + 100), 0, 40, 20);
    box->AdjustCalloutOffset(&right);
    EXPECT_EQ(100 + 20 - 10 + 20, box->GetCalloutOffset());
    EXPECT_EQ(box->GetCalloutOffset(), frame->GetOffset());
    UWidget left(page, 0, static_cast<short>(fx - 50), 0, 20, 20);
    box->AdjustCalloutOffset(&left);
    EXPECT_EQ(20, box->GetCalloutOffset());
}

TEST_F(TouchPadLandscapeBoxTest, ATapOnAnyControlReachesTheLogicalParent)
{
    std::vector<UNewWidgetInfo> infos = ThreeControls();
    box->Init(infos, nullptr);
    auto* second = static_cast<UButton*>(box->GetCreatedWidgets()[1]);
    second->NotifyParetnOnMouseLBUp(nullptr);
    UMessage idle{};
    box->HandleMessage(&idle);
    const auto taps = owner->EventsOf(UTouchPadLandscapeBox::REQ_CONTROL_TAPPED);
    ASSERT_EQ(1u, taps.size());
    EXPECT_EQ(0, taps[0].wParam);
    EXPECT_EQ(0, taps[0].lParam);
    EXPECT_EQ(owner, box->GetLogicalparent());
    box->SetLogicalParent(nullptr);
    EXPECT_EQ(nullptr, box->GetLogicalparent()) << "no fall-back to the tree parent";
}

TEST_F(TouchPadLandscapeBoxTest, ShowAndHideTakeTheFrameAlong)
{
    std::vector<UNewWidgetInfo> infos = ThreeControls();
    box->Init(infos, nullptr);
    box->Show();
    EXPECT_TRUE(box->GetCalloutWidget()->IsVisible());
    EXPECT_TRUE(box->IsVisible());
    box->Hide();
    EXPECT_FALSE(box->GetCalloutWidget()->IsVisible());
    EXPECT_FALSE(box->IsVisible());
    EXPECT_TRUE(box->GetCalloutWidget()->IsOutOfScreen()) << "580 wide on a panel 200 wide";

    // The frame may go first (its layer frees it, with the box inside).
    delete box->GetCalloutWidget();
    box = nullptr;
}

TEST_F(TouchPadLandscapeBoxTest, TheBoxMayGoBeforeItsFrame)
{
    std::vector<UNewWidgetInfo> infos = ThreeControls();
    box->Init(infos, nullptr);
    UTouchPadLandscapeBoxCalloutBox* frame = box->GetCalloutWidget();
    delete box;
    box = nullptr;
    EXPECT_EQ(nullptr, frame->GetInsideWidget());
    frame->StartAutoLayout();
}
