// The control factories with the skin's own delegates, the up-down
// control's nodes and steps, the header button's sort indicator, and the
// progress bars: percentages of large totals, the icon and the percentage
// text beside a bar.

#include "RudevUrudev.h"
#include "UButtonUIDelegate.h"
#include "UClickNodeT.h"
#include "UClickNodeTUIDel.h"
#include "UColorChangableWidget.h"
#include "UFontDescriptor.h"
#include "UHeadButton.h"
#include "UImage.h"
#include "UHeadButtonUIDel.h"
#include "UMouseMessages.h"
#include "UPicture.h"
#include "UPictureUIDel.h"
#include "UProgressCtrl.h"
#include "UProgressCtrlUIDelegate.h"
#include "UProgressWithIcon.h"
#include "UUIManager.h"
#include "UUltraCtrlFactory4Dlg.h"
#include "UUltraCtrlFactory4Img.h"
#include "UUltraCtrlFactory4Touchpad.h"
#include "UUpDown.h"
#include "UUpDownUIdel.h"
#include "UVolumeProgress.h"

#include "BasicControlSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedGuiFonts.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The skin's delegates of the controls made here, registered for the scope,
// and the image factory in its process-wide slot.
class UpDownProgressTest : public BasicControlTest
{
protected:
    // The base set-up runs first, since the tests hang their controls on its m_pParent. The
    // manager is then reset, so that the delegates registered below are the ones a test can count
    // on; one test relies on labels having none.
    void SetUp() override
    {
        BasicControlTest::SetUp();
        UUIManager* manager = UUIManager::Instance();
        manager->ResetForTesting();
        // The numbers are the type codes under which a control finds its delegate. The factory
        // test expects the same codes back from GetType: 8 for a button, 16 for a picture, 17 for
        // a progress control, 60, 63 and 70 for the rest.
        manager->RegisterUIDelegate(8, new UButtonUIDelegate);
        manager->RegisterUIDelegate(16, new UPictureUIDel);
        manager->RegisterUIDelegate(17, new UProgressCtrlUIDelegate);
        manager->RegisterUIDelegate(60, new UHeadButtonUIDel);
        manager->RegisterUIDelegate(63, new UClickNodeTUIDel);
        manager->RegisterUIDelegate(70, new UUpDownUIdel);
        // The slot is read before it is overwritten, so that TearDown can put the old factory back
        // for tests that run later in the same process.
        m_pSavedImg = RudevUrudev::GetImgCtrlFactory();
        RudevUrudev::SetImgCtrlFactory(UUltraCtrlFactory4Img::Instance());
    }
    // Undoes SetUp in reverse order: the factory slot, then the delegates, then the base fixture.
    void TearDown() override
    {
        RudevUrudev::SetImgCtrlFactory(m_pSavedImg);
        UUIManager::Instance()->ResetForTesting();
        BasicControlTest::TearDown();
    }
    // The factory found in the image slot by SetUp. It is kept just to be put back and is never
    // deleted here.
    UCtrlAbstractFactory* m_pSavedImg = nullptr;
};

// A volume bar that counts the immediate repaints it asks for.
class VolumeRepaintProbe : public UVolumeProgress
{
public:
    // The layout test's expected numbers come from these arguments: x 10, y 20, a bar 100 wide and
    // 10 high.
    VolumeRepaintProbe(UObject* parent) : UVolumeProgress(parent, 3, 10, 20, 100, 10) {}
    // Counts the call and then forwards it, so the widget still repaints as it would without the
    // probe.
    bool RepaintSystem() override
    {
        ++m_Updates;
        return UVolumeProgress::RepaintSystem();
    }
    int m_Updates = 0;
};

// Clicks a node as the mouse would.
void UpDownClick(UWidget* node)
{
    // The handlers are called directly, without a hit test on the way. The point 1,1 therefore
    // works for any node, even one whose control lies at 30,40.
    UMessage press = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, 1, 1);
    UMessage release = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, 1, 1);
    node->MouseLBDown(&press);
    node->MouseLBUp(&release);
}
} // namespace

// Runs each creation call through each of the three factories, and checks the type code, the style
// and the parent of what comes back.
TEST_F(UpDownProgressTest, FactoriesMakeTheControlsWithTheirCodeAndStyle)
{
    using Make = std::function<UGraphObject*(UCtrlAbstractFactory*)>;
    struct Case
    {
        const char* name;
        Make make;
        int code;
    };
    // Each entry pairs a creation call with the code under which SetUp registered that control's
    // delegate. A new entry needs its delegate registered there too, or the factory answers null.
    const Case cases[] = {
        {"button", [this](UCtrlAbstractFactory* f) { return f->CreateButton(m_pParent, 1, 0, 0, 40, 20); }, 8},
        {"head", [this](UCtrlAbstractFactory* f) { return f->CreateHeadButton(m_pParent, 1, 0, 0, 40, 20); }, 60},
        {"node", [this](UCtrlAbstractFactory* f) { return f->CreateClickNodeT(m_pParent, 1, 0, 0, 40, 20); }, 63},
        {"up-down", [this](UCtrlAbstractFactory* f) { return f->CreateUpDown(m_pParent, 1, 0, 0, 40, 20); }, 70},
        {"progress", [this](UCtrlAbstractFactory* f) { return f->CreateProgressCtrl(m_pParent, 1, 0, 0, 40, 20); },
         17},
        {"picture", [this](UCtrlAbstractFactory* f) { return f->CreatePicture(m_pParent, 1, 0, 0, 40, 20); }, 16},
    };
    struct Factory
    {
        UCtrlAbstractFactory* factory;
        UUIStyleType style;
    };
    // The touchpad factory is expected to give its controls the dialog style, not one of its own.
    const Factory factories[] = {
        {UUltraCtrlFactory4Dlg::Instance(), UI_STYLE_DIALOG},
        {UUltraCtrlFactory4Img::Instance(), UI_STYLE_IMAGE},
        {UUltraCtrlFactory4Touchpad::Instance(), UI_STYLE_DIALOG},
    };
    // Opened before the loops, so that the count of 0 after them covers all 18 controls made.
    ScopedAssertRecorder asserts;
    for (const Factory& f : factories)
    {
        for (const Case& c : cases)
        {
            UGraphObject* made = c.make(f.factory);
            ASSERT_NE(made, nullptr) << c.name;
            EXPECT_EQ(made->GetType(), c.code) << c.name;
            EXPECT_EQ(made->GetUIStyleType(), f.style) << c.name;
            // The cast gives the UObjectData base pointer, so both sides of the comparison have
            // the same type.
            EXPECT_EQ(made->Parent(), static_cast<UObjectData*>(m_pParent)) << c.name;
            // Every case uses id 1 under the same parent, so each control goes before the next one
            // is made.
            delete made;
        }
    }
    EXPECT_EQ(asserts.Count(), 0u);
    // A code without a delegate gives null.
    EXPECT_EQ(UUltraCtrlFactory4Dlg::Instance()->CreateLabel(m_pParent, 1, 0, 0, 5, 5), nullptr);
    // The list holds this one name because the 18 creations before it reported nothing.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"del"});
}

TEST_F(UpDownProgressTest, TheFactorySlotsReportAnEmptySlotByName)
{
    // All three slots are saved here, as the fixture itself looks after the image slot alone. The
    // checks below are EXPECTs, which do not end the test, so a failing one still lets the
    // restoring lines at the end run.
    UCtrlAbstractFactory* saved[] = {RudevUrudev::GetDlgCtrlFactory(), RudevUrudev::GetImgCtrlFactory(),
                                     RudevUrudev::GetTouchpadCtrlFactory()};
    RudevUrudev::SetDlgCtrlFactory(nullptr);
    RudevUrudev::SetImgCtrlFactory(nullptr);
    RudevUrudev::SetTouchpadCtrlFactory(nullptr);
    {
        ScopedAssertRecorder asserts;
        EXPECT_EQ(RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog), nullptr);
        EXPECT_EQ(RudevUrudev::GetCtrlFactory(CtrlFactory_Image), nullptr);
        EXPECT_EQ(RudevUrudev::GetCtrlFactory(CtrlFactory_Touchpad), nullptr);
        // The names appear in the order of the three calls above, one report for each empty slot.
        EXPECT_EQ(asserts.Reported(),
                  (std::vector<std::string>{"s_pDlgCtrlFactory", "s_pImgCtrlFactory", "s_pTouchpadCtrlFactory"}));
    }
    // Just the image slot is filled again. The dialog and touchpad slots stay null, so the answer
    // below can come from nowhere else.
    RudevUrudev::SetImgCtrlFactory(UUltraCtrlFactory4Img::Instance());
    {
        ScopedAssertRecorder asserts;
        // 7 is cast to the enumeration to stand for an unknown factory type. It is reported, yet
        // the caller still gets the image factory instead of null.
        EXPECT_EQ(RudevUrudev::GetCtrlFactory(static_cast<UCtrlFactoryType>(7)), UUltraCtrlFactory4Img::Instance());
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    }
    RudevUrudev::SetDlgCtrlFactory(saved[0]);
    RudevUrudev::SetImgCtrlFactory(saved[1]);
    RudevUrudev::SetTouchpadCtrlFactory(saved[2]);
}

TEST_F(UpDownProgressTest, TheUpDownsNodesSplitItsHeightAndMailSteps)
{
    // The odd height of 21 shows the rounding: half of it is 10, and the spare row is given to
    // neither node.
    UUpDown* upDown = UUltraCtrlFactory4Dlg::Instance()->CreateUpDown(m_pParent, 9, 30, 40, 16, 21);
    ASSERT_NE(upDown, nullptr);
    upDown->Show();
    // The border is read from the control, so the expected positions hold whatever its thickness
    // is.
    const int b = upDown->GetBorderThickness();
    auto* previous = dynamic_cast<UClickNodeT*>(upDown->ChildWithId(UUpDown::ID_PREVIOUS));
    auto* next = dynamic_cast<UClickNodeT*>(upDown->ChildWithId(UUpDown::ID_NEXT));
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(previous->GetPosi()->GetX(), 30 + b);
    EXPECT_EQ(previous->GetPosi()->GetY(), 40 + b);
    // The upper node starts at 40 + b and is 10 - b high, so it ends at 50, exactly where the
    // lower one starts. The lower one ends at 60 - b, inside the control's bottom edge at 61.
    EXPECT_EQ(next->GetPosi()->GetY(), 40 + 10);
    for (UClickNodeT* node : {previous, next})
    {
        EXPECT_EQ(node->GetHeight(), 10 - b);
        EXPECT_EQ(node->GetWidth(), 16 - 2 * b);
    }

    // The order of the clicks matters to the checks below: the first mail, with lParam 1, belongs
    // to the upper node and the second, with lParam 0, to the lower.
    UpDownClick(previous);
    UpDownClick(next);
    const auto steps = TakeMail(UUpDown::MAIL_STEP);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].lParam, 1);
    EXPECT_EQ(steps[1].lParam, 0);
    EXPECT_EQ(steps[0].wParam, 0);
    // The mail carries the up-down's own id, 9, so the parent sees one control and learns the
    // direction from lParam.
    EXPECT_EQ(steps[0].childId, 9);

    // A click from any other child is reported and dropped.
    ScopedAssertRecorder asserts;
    // The id 77 belongs to neither of the control's own nodes, but the widget is a real child, so
    // its click does reach the up-down.
    auto* stranger = new UClickNodeT(upDown, 77, 0, 0, 4, 4);
    stranger->Show();
    UpDownClick(stranger);
    EXPECT_TRUE(TakeMail(UUpDown::MAIL_STEP).empty());
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
}

TEST_F(UpDownProgressTest, TheNodesTakeTheSkinsImagesAndCentredArrows)
{
    ScopedGuiConfigRoot root("[CONFIG]\nImageInfo=%ZufGuiDataDir%/imageinfo.ini\n");
    // The gaps in these keys are part of the test: the upper arrow has no float or disabled key,
    // and the lower one has nothing but its normal key.
    root.WriteData("imageinfo.ini", "[Dialog]\nDialog_Button_Normal_Key=btn_normal\n"
                                    "Dialog_Button_Normal_Press_Key=btn_press\n"
                                    "Dialog_Button_Float_Key=btn_float\n"
                                    "Dialog_Button_Invalid_Key=btn_invalid\n"
                                    "Dialog_Icon_Previous_Normal_Key=UpArrow\n"
                                    "Dialog_Icon_Previous_Normal_Press_Key=UpArrowSink\n"
                                    "Dialog_Icon_Next_Normal_Key=DownArrow\n");
    // The icons and the ini file must be there before CreateUpDown, since nothing after it asks
    // the nodes to load their images again. The three sizes differ, so a width tells which arrow a
    // state got.
    AddIcon("UpArrow", 8, 4);
    AddIcon("UpArrowSink", 6, 2);
    AddIcon("DownArrow", 10, 6);
    UUpDown* upDown = UUltraCtrlFactory4Dlg::Instance()->CreateUpDown(m_pParent, 9, 0, 0, 30, 40);
    ASSERT_NE(upDown, nullptr);
    auto* previous = dynamic_cast<UClickNodeT*>(upDown->ChildWithId(UUpDown::ID_PREVIOUS));
    auto* next = dynamic_cast<UClickNodeT*>(upDown->ChildWithId(UUpDown::ID_NEXT));
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    struct Case
    {
        UWidget::UWidgetState state;
        const char* image;
    };
    // Five states are checked against four button keys. STATE_ACTIVE has no key of its own in the
    // ini file and is expected to show the normal image.
    const Case cases[] = {{UWidget::STATE_NORMAL, "btn_normal"}, {UWidget::STATE_SINK, "btn_press"},
                          {UWidget::STATE_FLOAT, "btn_float"},   {UWidget::STATE_DISABLE, "btn_invalid"},
                          {UWidget::STATE_ACTIVE, "btn_normal"}};
    for (const Case& c : cases)
    {
        EXPECT_STREQ(previous->GetOwnPasteImgName(c.state), c.image) << c.state;
        EXPECT_STREQ(next->GetOwnPasteImgName(c.state), c.image) << c.state;
    }
    // The margins are worked out from the node's real size, which depends on the border. With a
    // border of 1, for example, a node is 28 x 19, and the 8 x 4 arrow gets a left margin of 10
    // and a top margin of 7.
    const int w = previous->GetWidth(), h = previous->GetHeight();
    ASSERT_NE(previous->GetImage(UWidget::STATE_NORMAL), nullptr);
    EXPECT_EQ(previous->GetImage(UWidget::STATE_NORMAL)->Width(), 8);
    EXPECT_EQ(previous->GetIconLeftMargin(UWidget::STATE_NORMAL), (w - 8) / 2);
    EXPECT_EQ(previous->GetIconTopMargin(UWidget::STATE_NORMAL), (h - 4) / 2);
    // The pressed arrow is 6 x 2, so its margins differ from the normal ones; each state is
    // centred by its own icon's size.
    EXPECT_EQ(previous->GetIconLeftMargin(UWidget::STATE_SINK), (w - 6) / 2);
    EXPECT_EQ(previous->GetIconTopMargin(UWidget::STATE_SINK), (h - 2) / 2);
    // A key the skin does not name leaves that state's arrow as it was.
    EXPECT_EQ(previous->GetImage(UWidget::STATE_FLOAT)->Width(), 8);
    // The lower node's disabled state has no key, so it must show the 10 wide normal arrow.
    ASSERT_NE(next->GetImage(UWidget::STATE_DISABLE), nullptr);
    EXPECT_EQ(next->GetImage(UWidget::STATE_DISABLE)->Width(), 10);
    EXPECT_EQ(next->GetIconTopMargin(UWidget::STATE_DISABLE), (next->GetHeight() - 6) / 2);
}

TEST_F(UpDownProgressTest, TheSortIndicatorFollowsAShortCaptionAndSitsRightOfALongOne)
{
    // The expected position depends on the measured width of the caption, so a real font has to be
    // installed first.
    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
    struct Case
    {
        short width;
        const char* caption;
        bool shown;
    };
    // The indicator is 10 wide; the caption is left-aligned at margin 3.
    const Case cases[] = {
        {13, "A", false},                          // narrower than 10 + 4
        {14, "A", true},                           // just wide enough: flush right
        {120, "A", true},                          // a short caption: after it
        {120, "A rather long column title", true}, // a long one: flush right
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.caption + std::string(" ") + std::to_string(c.width));
        // The button lies at 20,10 in its parent. The checks below subtract these offsets to get
        // positions inside the button.
        auto* head = new UHeadButton(m_pParent, 1, 20, 10, c.width, 24);
        head->SetTextFont(&font);
        head->SetCornerSpec(0, 0);
        head->SetTextAlign(Align_Left, Align_VCenter);
        head->SetTextHMargin(3, 3);
        head->SetCaption(c.caption);
        auto* indicator = new UWidget(head, 0, 0, 0, 10, 6);
        // The indicator is handed over last, after the font, the alignment, the margins and the
        // caption, because its place depends on all of them and nothing afterwards asks for a new
        // layout.
        head->SetSortIndicator(indicator);
        // The limit is the indicator's 10 plus 4. At 13 it is hidden; at 14 it is shown, at 14 -
        // 10 - 4 = 0, the button's left edge.
        EXPECT_EQ(indicator->GetCanBeVisible(), c.shown);
        if (c.shown)
        {
            const int capX = head->GetTextPosi(UString(c.caption)).GetX() - 20;
            const int cw = font.GetStringDim(c.caption).width;
            // If the caption's end plus 10 + 4 exceeds the width, the indicator stands 4 from the
            // right edge; otherwise it follows the caption by 2. Taking a caption 8 wide that
            // starts at 3, the limit is 25: a width of 14 gives 0, and a width of 120 gives 3 + 8
            // + 2 = 13.
            const int expected = c.width < 10 + cw + capX + 4 ? c.width - 10 - 4 : capX + cw + 2;
            EXPECT_EQ(indicator->GetPosi()->GetX() - 20, expected);
            EXPECT_EQ(indicator->GetPosi()->GetY() - 10, (24 - 6) / 2);
        }
        delete head;
    }
}

TEST_F(UpDownProgressTest, PercentagesOfLargeTotalsAndTheBackFlag)
{
    struct Case
    {
        int total, step, percent;
    };
    // A step times 100 does not fit in 32 bits for the first five entries; 21474837 * 100 =
    // 2147483700 is just above the largest int, 2147483647. The results are cut, not rounded:
    // 1999999999 of 2000000000 stays at 99, and a quarter of the largest int, itself rounded down,
    // gives 24.
    const Case cases[] = {
        {2000000000, 1000000000, 50},
        {2000000000, 1999999999, 99},
        {2000000000, 2000000000, 100},
        {21474837, 21474837, 100},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max() / 4, 24},
        {3, 1, 33},
    };
    // The bar lives on the stack, so it is destroyed before TearDown runs and while its parent
    // still exists.
    UProgressCtrl bar(m_pParent, 1, 0, 0, 100, 10);
    for (const Case& c : cases)
    {
        // The total is set before the step, so that each step is measured against its own total
        // and not the one of the case before.
        bar.ResetValue(c.total);
        bar.SetStepValue(c.step);
        EXPECT_EQ(bar.GetPercent(), c.percent) << c.total << " " << c.step;
    }
    bar.Show();
    // This ASSERT may leave the test early, so it comes before the flag is raised.
    ASSERT_TRUE(bar.CanBeVisible());
    // The flag is static and outlives the test. It is lowered again before the last check, and the
    // check in between is an EXPECT, which cannot skip that.
    RudevUrudev::s_IsBackZuvavir = true;
    EXPECT_FALSE(bar.CanBeVisible());
    RudevUrudev::s_IsBackZuvavir = false;
    EXPECT_TRUE(bar.CanBeVisible());
}

TEST_F(UpDownProgressTest, TheVolumeBarLaysOutItsIconBarAndPercentage)
{
    auto* volume = new VolumeRepaintProbe(m_pParent);
    // The compiled-in volume icon is 11 x 16; without a font the text is 60
    // wide.
    EXPECT_EQ(volume->GetHeight(), 16);
    // The widget grows beyond the 100 x 10 it was given: the parts stand side by side for a width
    // of 171, and the tallest one, the icon, sets the height.
    EXPECT_EQ(volume->GetWidth(), 11 + 100 + 60);
    EXPECT_EQ(volume->GetUIStyleType(), UI_STYLE_IMAGE);
    ASSERT_NE(volume->GetIconPicture(), nullptr);
    ASSERT_NE(volume->GetProgress(), nullptr);
    ASSERT_NE(volume->GetPercentText(), nullptr);
    EXPECT_EQ(volume->GetIconPicture()->GetPosi()->GetX(), 10);
    EXPECT_EQ(volume->GetIconPicture()->GetWidth(), 11);
    EXPECT_EQ(volume->GetProgress()->GetPosi()->GetX(), 10 + 11);
    // The bar keeps its height of 10 and is centred in the 16 rows, so it starts at 20 + 3 = 23.
    // The text starts where the bar ends, at 121.
    EXPECT_EQ(volume->GetProgress()->GetPosi()->GetY(), 20 + (16 - 10) / 2);
    EXPECT_EQ(volume->GetPercentText()->GetPosi()->GetX(), 10 + 111);
    EXPECT_TRUE(volume->GetIconPicture()->BgColorMasked());

    // Every change repaints the whole widget at once.
    struct Change
    {
        const char* name;
        std::function<void()> apply;
    };
    // The order matters for the checks after the loop: the reset comes last, so they start from
    // step 0 of 100.
    const Change changes[] = {
        {"step value", [volume] { volume->SetStepValue(3); }},
        {"step forward", [volume] { volume->StepForward(1); }},
        {"total", [volume] { volume->SetTotalSteps(100); }},
        {"reset", [volume] { volume->ResetValue(); }},
    };
    for (const Change& c : changes)
    {
        const int before = volume->m_Updates;
        c.apply();
        // One change may repaint more than once, so the check asks for at least one repaint, not
        // for an exact number.
        EXPECT_GE(volume->m_Updates, before + 1) << c.name;
    }
    volume->SetStepValue(42);
    EXPECT_STREQ(volume->GetPercentText()->GetCaption(), "42%");
    // 42 + 100 would pass the total, so the step stops at 100.
    volume->StepForward(100);
    EXPECT_EQ(volume->CurrentStep(), 100);
    EXPECT_STREQ(volume->GetPercentText()->GetCaption(), "100%");
    // The step stays at 100 while the total grows, so the text falls to 100 of 400, which is 25%.
    volume->SetTotalSteps(400);
    EXPECT_STREQ(volume->GetPercentText()->GetCaption(), "25%");
    // Without an argument the reset takes the total back from 400 to 100 as well as the step to 0.
    volume->ResetValue();
    EXPECT_EQ(volume->GetProgress()->GetTotalSteps(), 100);
    EXPECT_STREQ(volume->GetPercentText()->GetCaption(), "0%");
    // The colour is passed on to the icon's picture, where it is the background colour to be
    // masked.
    volume->SetIconMarkColor(0x00FF00u);
    EXPECT_EQ(volume->GetIconPicture()->MaskedBgColor(), 0x00FF00u);
}

TEST_F(UpDownProgressTest, AMissingIconIsReportedAndLaidOutAsEmpty)
{
    ScopedAssertRecorder asserts;
    // The last argument is false here, and the bar is then expected to have no percentage text.
    auto* bar = new UProgressWithIcon(m_pParent, 3, 0, 0, 80, 12, "NoSuchIcon", false);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"image"});
    // With no icon and no text, the width is the bar's 80 alone and the bar starts at 0. The
    // missing icon is reported, but the widget remains usable.
    EXPECT_EQ(bar->GetWidth(), 80);
    EXPECT_EQ(bar->GetHeight(), 12);
    ASSERT_NE(bar->GetProgress(), nullptr);
    EXPECT_EQ(bar->GetProgress()->GetPosi()->GetX(), 0);
    EXPECT_EQ(bar->GetPercentText(), nullptr);
    // No total is set, so 30 steps reading as 30 percent shows that a new bar counts to 100.
    bar->SetStepValue(30);
    EXPECT_EQ(bar->GetPercent(), 30);
}
