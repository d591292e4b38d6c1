// The segmented select control: the row's sizes, shapes and separators,
// hiding and showing, selection with its reports, buddies, refused indexes
// and counts, the touch-pad form's images and the segments' caption colour.

#include "RecordingParentTest.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedLayoutKeys.h"
#include "UButtonWithPtn.h"
#include "UChildMessage.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UNoBorderSelectControlWidget.h"
#include "USelectControlWidget.h"
#include "USingleSelectButtonUIDel.h"
#include "UTouchPadButton.h"
#include "UTouchPadSelectControlWidget.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Selection change request, which RecordingParentTest's script lists as "R 0x10020BA" when it
// reaches the parent.
constexpr int kReqSelChanged = 0x10020BA;
// Serves in both directions: Click hands it to the control as a segment's message, and the
// parent's script lists it as "M 0x1002004" when the control passes a click on.
constexpr int kMailClicked = 0x1002004;

UStringArray Captions(const std::vector<std::string>& texts)
{
    UStringArray out;
    for (const std::string& t : texts)
        out.insert(UString(t.c_str()));
    return out;
}

// The position comes back through an out parameter and is relative to the widget's parent, so for
// a segment or separator it is the offset inside the control's row.
int RelX(UWidget* w)
{
    UPoint p;
    w->GetRelativePosi(p);
    return p.GetX();
}

// What the segment shows in its current state.
std::string Paste(UButtonWithPtn* b)
{
    // A std::string must not be built from a null pointer, so a segment without an image reads as
    // an empty string.
    const char* name = b->GetPasteImgName();
    return name != nullptr ? name : "";
}

// A segment's click as it reaches the control.
void Click(USelectControlWidget& control, int childId)
{
    // Calls the handler directly, with no mouse event or queue between, so the control has already
    // reacted when this returns. Only the sender's id and the message number carry information.
    UChildMessage mail{childId, kMailClicked, 0, 0, 0};
    control.HandleChildMessage(&mail);
}

// Gives each shape and state its own short image name, so that comparing names such as "LeftN" or
// "MidI" tells both which shape a segment has and which state it shows.
const char kImageInfo[] =
    "[Dialog]\n"
    "Dialog_RepelButton_Left_Normal_Key=LeftN\nDialog_RepelButton_Left_Invalid_Key=LeftI\n"
    "Dialog_RepelButton_Mid_Normal_Key=MidN\nDialog_RepelButton_Mid_Invalid_Key=MidI\n"
    "Dialog_RepelButton_Right_Normal_Key=RightN\nDialog_RepelButton_Right_Invalid_Key=RightI\n"
    "Dialog_RepelButton_LineBreak_Key=Break\n";
} // namespace

class SelectControlTest : public RecordingParentTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because it provides the parent. The margin and the image
        // table must be in place before a test builds its control, which has its gap right after
        // construction.
        RecordingParentTest::SetUp();
        m_Layout.Set("SelectControlWidget_Margin", "2");
        m_Root.WriteData("imageinfo.ini", kImageInfo);
    }
    // Shape of every segment, read as the image of its normal state.
    static std::vector<std::string> Shapes(USelectControlWidget& c)
    {
        std::vector<std::string> out;
        // A hidden segment gives "-" instead of being skipped, so positions in the result stay
        // equal to segment indexes.
        for (int i = 0; i < c.GetButtonNumber(); ++i)
            out.push_back(c.GetIsVisible(i) ? Paste(c.GetButton(i)) : "-");
        return out;
    }

    ScopedLayoutKeys m_Layout;
    // The configuration only names imageinfo.ini; SetUp writes that file's contents later, through
    // WriteData.
    ScopedGuiConfigRoot m_Root{"[CONFIG]\nImageInfo=%ZufGuiDataDir%/imageinfo.ini\n"};
};

TEST_F(SelectControlTest, ThreeSegmentsShareTheWidthAndTheRowClosesUp)
{
    // The parent destroys its children, so the test keeps a plain pointer and never deletes the
    // control.
    auto* control = new USelectControlWidget(m_pParent.get(), 0, 0, 0, 302, 40);
    EXPECT_EQ(control->GetGap(), 2);
    EXPECT_EQ(control->GetCurSel(), -1);
    control->SetButtonNumber(3, Captions({"a", "b", "c"}));
    ASSERT_EQ(control->GetButtonNumber(), 3);
    // Two gaps of 2 leave 298 of the 302 pixels, and 298 / 3 is 99 in whole numbers. The pixel
    // left over is given up, which is why the row ends 301 wide.
    EXPECT_EQ(control->GetButtonWidth(), 99);
    EXPECT_EQ(control->GetButtonHeight(), 40);
    EXPECT_EQ(control->GetWidth(), 2 * 2 + 3 * 99);
    EXPECT_EQ(control->GetHeight(), 40);
    for (int i = 0; i < 3; ++i)
    {
        // The step is one segment plus one gap, 99 + 2, which puts the segments at 0, 101 and 202.
        EXPECT_EQ(RelX(control->GetButton(i)), i * 101);
        EXPECT_EQ(control->GetButton(i)->GetWidth(), 99);
        EXPECT_STREQ(control->GetButton(i)->GetCaption(), std::string(1, static_cast<char>('a' + i)).c_str());
        EXPECT_TRUE(control->GetIsVisible(i));
    }
    EXPECT_EQ(Shapes(*control), (std::vector<std::string>{"LeftN", "MidN", "RightN"}));
    ASSERT_EQ(control->GetSeparators().size(), 2u);
    // Each separator fills the gap after a segment: the first at 99, the second at 2 + 198 = 200,
    // each as wide as the gap.
    EXPECT_EQ(RelX(control->GetSeparators()[0]), 99);
    EXPECT_EQ(RelX(control->GetSeparators()[1]), 2 + 2 * 99);
    EXPECT_EQ(control->GetSeparators()[0]->GetWidth(), 2);
    EXPECT_EQ(control->GetSeparators()[0]->GetHeight(), 40);
    EXPECT_STREQ(control->GetSeparators()[0]->GetOwnPasteImgName(STATE_NORMAL), "Break");
    // Pattern colours of the shaped segments.
    EXPECT_EQ(control->GetButton(1)->GetPtnColorOf(STATE_NORMAL), 0xFFAAAAAAu);
    EXPECT_EQ(control->GetButton(1)->GetPtnColorOf(STATE_FLOAT), 0xFFDEDEDEu);
    EXPECT_EQ(control->GetButton(1)->GetPtnColorOf(STATE_SINK), 0xFFDEDEDEu);
    EXPECT_EQ(control->GetButton(1)->GetPtnColorOf(STATE_ACTIVE), 0xFF00FFFFu);
    EXPECT_EQ(control->GetButton(1)->GetPtnColorOf(STATE_DISABLE), 0xFF2C2C2Cu);
    // Disabling one segment swaps its image but not its shape. It is enabled again below because
    // Shapes reads the image shown, and would otherwise find "RightI" in the next comparison.
    control->SetEnable(false, 2);
    EXPECT_EQ(Paste(control->GetButton(2)), "RightI");
    control->SetEnable(true, 2);

    control->HideItem(1);
    EXPECT_FALSE(control->GetIsVisible(1));
    EXPECT_FALSE(control->GetButton(1)->GetCanBeVisible());
    EXPECT_EQ(Shapes(*control), (std::vector<std::string>{"LeftN", "-", "RightN"}));
    // The last segment moves from 202 into the place of the hidden one. Widths are not shared out
    // again: two segments of 99 and one gap make 200, and the separator that is no longer needed
    // goes too.
    EXPECT_EQ(RelX(control->GetButton(2)), 101);
    EXPECT_EQ(control->GetWidth(), 2 + 2 * 99);
    ASSERT_EQ(control->GetSeparators().size(), 1u);
    EXPECT_EQ(RelX(control->GetSeparators()[0]), 99);

    // Showing must undo the hiding completely: shapes, positions, separators and width all return
    // to the values checked at the start.
    control->ShowItem(1);
    EXPECT_EQ(Shapes(*control), (std::vector<std::string>{"LeftN", "MidN", "RightN"}));
    EXPECT_EQ(RelX(control->GetButton(2)), 202);
    EXPECT_EQ(control->GetSeparators().size(), 2u);
    EXPECT_EQ(control->GetWidth(), 301);
}

TEST_F(SelectControlTest, AFixedItemSizeAndGapZero)
{
    // Replaces the margin from SetUp. It has to happen before the control is built for the gap to
    // be 0.
    m_Layout.Set("SelectControlWidget_Margin", "0");
    auto* control = new USelectControlWidget(m_pParent.get(), 0, 0, 0, 300, 40);
    // Set before the segments are made, the item size wins over sharing the width: four segments
    // of 50 make a row of 200, where sharing 300 would give 75 each. The height likewise follows
    // the item, not the control's 40.
    control->SetButtonItemSize(50, 20);
    control->SetButtonNumber(4, Captions({"1", "2", "3", "4"}));
    // With no gap between segments there is nothing for a separator to fill, so none is made.
    EXPECT_TRUE(control->GetSeparators().empty());
    EXPECT_EQ(control->GetWidth(), 200);
    EXPECT_EQ(control->GetHeight(), 20);
    EXPECT_EQ(RelX(control->GetButton(3)), 150);
    EXPECT_EQ(Shapes(*control), (std::vector<std::string>{"LeftN", "MidN", "MidN", "RightN"}));
}

TEST_F(SelectControlTest, SelectionReportsChangesAndEveryClick)
{
    auto* control = new USelectControlWidget(m_pParent.get(), 0, 0, 0, 302, 40);
    // The values are checked for sign and size: -20 must stay negative, and 1LL << 40 would be
    // lost if a value passed through 32 bits.
    control->SetButtonNumber(3, Captions({"a", "b", "c"}), std::vector<long long>{10, -20, 1LL << 40, 99});
    EXPECT_EQ(control->GetData(2), 1LL << 40);
    EXPECT_EQ(control->GetData(1), -20);
    control->SetSelectButton(1);
    EXPECT_TRUE(control->GetButton(1)->GetHeightLight());
    EXPECT_FALSE(control->GetButton(0)->GetHeightLight());
    Click(*control, control->GetButton(2)->GetId());
    // The second click lands on the segment that is already selected. It yields another click
    // message but no second change request.
    Click(*control, control->GetButton(2)->GetId());
    Click(*control, 12345); // from no segment: ignored
    // Click messages to the parent are posted and recorded only on delivery. That is why both
    // requests, one from SetSelectButton(1) and one from the first click, stand before both
    // messages in the script.
    m_pParent->DeliverMail();
    EXPECT_EQ(m_pParent->Script(),
              (std::vector<std::string>{"R 0x10020BA", "R 0x10020BA", "M 0x1002004", "M 0x1002004"}));
    EXPECT_EQ(m_pParent->m_Events[0].lParam, 1);
    EXPECT_EQ(m_pParent->m_Events[1].lParam, 2);
    EXPECT_EQ(m_pParent->m_Events[3].lParam, 2);
    EXPECT_EQ(control->GetCurSel(), 2);
    EXPECT_TRUE(control->GetButton(2)->GetHeightLight());
    EXPECT_FALSE(control->GetButton(1)->GetHeightLight());

    // The selection survives clearing; the values do not.
    control->ClearAllItem();
    EXPECT_EQ(control->GetButtonNumber(), 0);
    EXPECT_TRUE(control->GetSeparators().empty());
    EXPECT_EQ(control->GetCurSel(), 2);
    ScopedAssertRecorder asserts;
    EXPECT_EQ(control->GetData(0), 0);
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(SelectControlTest, OutOfRangeIndexesAndShortRowsChangeNothing)
{
    auto* control = new USelectControlWidget(m_pParent.get(), 0, 0, 0, 302, 40);
    control->SetButtonNumber(3, Captions({"a", "b", "c"}), std::vector<long long>{1, 2, 3});
    control->SetSelectButton(0);
    // Drops the change request caused by the selection just made, so the empty event list checked
    // later speaks only for the refused calls.
    m_pParent->Clear();
    UButtonWithPtn* first = control->GetButton(0);
    ScopedAssertRecorder asserts;
    // 3 is the first index past the end, -1 lies below the range and 1000 is far beyond it.
    for (int bad : {3, -1, 1000})
    {
        SCOPED_TRACE(bad);
        asserts.Clear();
        control->SetSelectButton(bad);
        EXPECT_EQ(control->GetData(bad), 0);
        EXPECT_FALSE(control->GetIsVisible(bad));
        control->HideItem(bad);
        control->ShowItem(bad);
        control->SetEnable(false, bad);
        // Six calls are made with the bad index and six reports are expected. They are recorded in
        // call order, so the first belongs to SetSelectButton and the second to GetData.
        EXPECT_EQ(asserts.Count(), 6u);
        EXPECT_EQ(asserts.Reported()[0], "index < (int)mButtonList.size()");
        EXPECT_EQ(asserts.Reported()[1], "0<=index && size>index");
    }
    EXPECT_EQ(control->GetCurSel(), 0);
    EXPECT_TRUE(control->GetButton(0)->GetHeightLight());
    EXPECT_TRUE(m_pParent->m_Events.empty());
    EXPECT_EQ(control->GetWidth(), 301);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(control->GetIsVisible(i));
        EXPECT_FALSE(control->GetButton(i)->IsDisabled());
    }

    // Fewer than two segments: reported, and the row stays.
    for (int count : {1, 0, -4})
    {
        asserts.Clear();
        // The caption and the value 7 differ from what the row holds, so a partial update would
        // show: the first segment must be the same object as before and its value must still be 1.
        control->SetButtonNumber(count, Captions({"x"}), std::vector<long long>{7});
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"count > 1"}));
        EXPECT_EQ(control->GetButtonNumber(), 3);
        EXPECT_EQ(control->GetButton(0), first);
        EXPECT_EQ(control->GetData(0), 1);
        EXPECT_EQ(control->GetSeparators().size(), 2u);
    }
}

TEST_F(SelectControlTest, BuddiesFollowEachOtherOnceAndOtherBuddiesAreReported)
{
    auto* left = new USelectControlWidget(m_pParent.get(), 0, 0, 0, 302, 40);
    auto* right = new USelectControlWidget(m_pParent.get(), 0, 0, 50, 302, 40);
    left->SetButtonNumber(3, Captions({"a", "b", "c"}));
    right->SetButtonNumber(3, Captions({"a", "b", "c"}));
    left->SetBuddyWidget(right);
    // The two controls now point at each other, so a selection passed on without a guard would go
    // round for ever. IsNotified marks a control while it is being told, and must be false again
    // on both afterwards.
    right->SetBuddyWidget(left);
    left->SetSelectButton(2);
    EXPECT_EQ(right->GetCurSel(), 2);
    EXPECT_TRUE(right->GetButton(2)->GetHeightLight());
    EXPECT_FALSE(left->IsNotified());
    EXPECT_FALSE(right->IsNotified());
    // One request from each control: the follower reports its own change to the parent as well.
    EXPECT_EQ(m_pParent->EventsOf(kReqSelChanged).size(), 2u);
    Click(*right, right->GetButton(0)->GetId());
    EXPECT_EQ(left->GetCurSel(), 0);

    // A buddy of another kind is not followed.
    auto* other = new UWidget(m_pParent.get(), 0, 0, 100, 50, 20);
    left->SetBuddyWidget(other);
    ScopedAssertRecorder asserts;
    left->SetSelectButton(1);
    EXPECT_EQ(asserts.Count(), 1u);
    // The report concerns only the buddy; the control's own selection still goes through, and its
    // notified mark is cleared on this path too.
    EXPECT_EQ(left->GetCurSel(), 1);
    EXPECT_FALSE(left->IsNotified());
    EXPECT_FALSE(other->IsNotified());
}

TEST_F(SelectControlTest, TheNoBorderFormHasGapTwoAndTransparentSegments)
{
    // A margin of 9 tells the two forms apart: this one keeps its gap of 2, while the plain
    // control at the end of the test takes the 9.
    m_Layout.Set("SelectControlWidget_Margin", "9");
    auto* control = new UNoBorderSelectControlWidget(m_pParent.get(), 0, 0, 0, 302, 40);
    EXPECT_EQ(control->GetGap(), 2);
    control->SetButtonHeightLightState(true);
    control->SetButtonNumber(3, Captions({"a", "b", "c"}));
    EXPECT_EQ(control->GetButtonWidth(), 99);
    EXPECT_TRUE(control->GetButton(0)->GetTransparentToParent());
    // The highlight state goes to the base form's segments only.
    EXPECT_FALSE(control->GetButton(0)->IsButtonHeightLightState());
    auto* plain = new USelectControlWidget(m_pParent.get(), 0, 0, 0, 302, 40);
    plain->SetButtonHeightLightState(true);
    plain->SetButtonNumber(2, Captions({"a", "b"}));
    EXPECT_TRUE(plain->GetButton(1)->IsButtonHeightLightState());
    EXPECT_EQ(plain->GetGap(), 9);
}

TEST_F(SelectControlTest, TheTouchPadFormNamesItsImagesPerSegmentAndState)
{
    static const unsigned char icon[3 + 4 * 2 * 4] = {1, 4, 2};
    // The library goes back to its first state after the test.
    struct IconLibReset
    {
        // Cleanup sits in a destructor because a failing ASSERT returns from the test at once. The
        // library is a shared instance, so the icon added here would otherwise stay for later
        // tests.
        ~IconLibReset() { UIconLib::Instance()->ResetForTesting(); }
    } reset;
    UIconLib::Instance()->AddHistoruIconData("SelIcon1_Activated", icon);
    auto* control = new UTouchPadSelectControlWidget(m_pParent.get(), 0, 0, 0, 302, 40);
    EXPECT_EQ(control->GetGap(), 2);
    // This form takes icon base names where the plain form takes values. "_Activated" is added to
    // find the icon, so "SelIcon1" matches the entry registered above and the other two match
    // nothing.
    control->SetButtonNumber(3, Captions({"a", "b", "c"}), Captions({"SelIcon0", "SelIcon1", "SelIcon2"}));
    const char* shapes[] = {"Left", "Mid", "Right"};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        UButtonWithPtn* b = control->GetButton(i);
        EXPECT_NE(dynamic_cast<UTouchPadButton*>(b), nullptr);
        const std::string base = std::string("Dialog_RepelButton_") + shapes[i];
        EXPECT_EQ(std::string(b->GetOwnPasteImgName(STATE_SELECTED)), base + "_Activated");
        EXPECT_EQ(std::string(b->GetOwnPasteImgName(STATE_ACTIVE)), base + "_Activated");
        EXPECT_EQ(std::string(b->GetOwnPasteImgName(STATE_SINK_SELECTED)), base + "_Sink");
        EXPECT_EQ(std::string(b->GetOwnPasteImgName(STATE_NORMAL)), base + "_Normal");
        EXPECT_EQ(std::string(b->GetOwnPasteImgName(STATE_DISABLE)), base + "_Invalid");
        // The names are the bare image keys, not the "LeftN" style names from imageinfo.ini that
        // the plain form shows.
        EXPECT_EQ(Paste(b), base + "_Normal");
    }
    // Only the icon the library has is added, centred in its segment.
    EXPECT_EQ(control->GetButton(0)->GetImage(STATE_SELECTED), nullptr);
    const UImage* added = control->GetButton(1)->GetImage(STATE_SELECTED);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Width(), 4);
    // Both lit states share one image object, while the normal state has no icon.
    EXPECT_EQ(control->GetButton(1)->GetImage(STATE_ACTIVE), added);
    EXPECT_EQ(control->GetButton(1)->GetImage(STATE_NORMAL), nullptr);
    // Centring uses whole numbers: (99 - 4) / 2 is 47 from the left, and (40 - 2) / 2 is 19 from
    // the top.
    EXPECT_EQ(control->GetButton(1)->GetIconLeftMargin(STATE_SELECTED), (99 - 4) / 2);
    EXPECT_EQ(control->GetButton(1)->GetIconTopMargin(STATE_SELECTED), (40 - 2) / 2);
}

TEST_F(SelectControlTest, TheSegmentCaptionIsLitOnlyWhenHighlighted)
{
    auto* segment = new UButtonWithPtn(m_pParent.get(), 0, 0, 0, 50, 20);
    segment->SetPtnColor(STATE_MAX, 0xFF123456);
    // Comes after the STATE_MAX call, from which the normal state has its colour, so that the
    // disabled state ends with a colour of its own.
    segment->SetPtnColor(STATE_DISABLE, 0xFF654321);
    USingleSelectButtonUIDel del;
    // An enabled segment needs only the highlight to be lit. A disabled one needs the highlight
    // and the highlight state together; with either one missing it keeps its disabled colour.
    const struct
    {
        bool enabled;
        bool lit;
        bool litState;
        unsigned colour;
    } cases[] = {
        {true, false, false, 0xFF123456}, {true, true, false, 0xFF00FFFF},  {false, true, false, 0xFF654321},
        {false, true, true, 0xFF00FFFF},  {false, false, true, 0xFF654321},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.enabled) + std::to_string(c.lit) + std::to_string(c.litState));
        // One segment serves all cases, so each round sets all three switches and nothing carries
        // over from the round before.
        segment->SetEnable(c.enabled);
        segment->SetHeightLight(c.lit);
        segment->SetButtonHeightLightState(c.litState);
        EXPECT_EQ(del.GetFontColor(segment), c.colour);
    }
}
