// The basic controls' own data: progress, pictures, colour widgets, combo
// labels, check and radio boxes, group boxes, split lines, slide blocks,
// and the lead, follower and buddy links of every widget.

#include "UCheckBox.h"
#include "UColorGroup.h"
#include "UFontDescriptor.h"
#include "UColorChangableWidget.h"
#include "UComboBoxLabel.h"
#include "UGroupBox.h"
#include "UImageInfoFileParser.h"
#include "ULabel.h"
#include "UPicture.h"
#include "UProgressCtrl.h"
#include "URadioButton.h"
#include "RudevUrudev.h"
#include "USlideBlock.h"
#include "USplitHLine.h"
#include "USplitVLine.h"
#include "UWidgetState.h"
#include "UZufGuiConfigManager.h"

#include "ScopedAssertRecorder.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedLayoutKeys.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ProgressCtrlTest, StepsAreClampedAndABadTotalIsRepaired)
{
    // A bad total also drops the step: with total -7 the earlier step 40 is lost, the total
    // becomes 100 and stepping forward by 5 ends at 5. Percentages are cut, not rounded: 1 of 3 is
    // 100 / 3 = 33.
    struct Case
    {
        const char* name;
        int total, step, forward;
        int expectedTotal, expectedStep, percent;
        size_t reports;
    } cases[] = {
        {"beyond the total shows full", 100, 150, 0, 100, 100, 100, 0},
        {"stepping back below 0 stops at 0", 100, 2, -5, 100, 0, 0, 0},
        {"half", 100, 50, 0, 100, 50, 50, 0},
        {"a third rounds down", 3, 1, 0, 3, 1, 33, 0},
        {"a zero total becomes 100", 0, 40, 0, 100, 0, 0, 1},
        {"a negative total becomes 100", -7, 40, 5, 100, 5, 5, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedAssertRecorder asserts;
        WidgetRepaintCounter<UProgressCtrl> bar(nullptr, 0, 0, 0, 100, 10);
        EXPECT_EQ(bar.GetTotalSteps(), 100);
        EXPECT_EQ(bar.CurrentStep(), 0);
        // The step is set while the total is still the default 100, so each row also shows what a
        // later change of the total does to a step already stored.
        bar.SetStepValue(c.step);
        bar.SetTotalSteps(c.total);
        bar.StepForward(c.forward);
        EXPECT_EQ(bar.GetTotalSteps(), c.expectedTotal);
        EXPECT_EQ(bar.CurrentStep(), c.expectedStep);
        EXPECT_EQ(bar.GetPercent(), c.percent);
        // Three calls, three repaints, even where a call changes nothing: in the row "half" the
        // total is already 100 and the forward step is 0.
        EXPECT_EQ(bar.m_Repaints, 3) << "every change repaints";
        EXPECT_EQ(WidgetReportsOf(asserts, "false"), c.reports);
    }
}

TEST(ProgressCtrlTest, TheFilledPartFollowsTheStepAndTheRoundedEnds)
{
    UProgressCtrl bar(nullptr, 0, 20, 30, 100, 12);
    // The ends are inset only when both flags are on. With a radius of 4 the track then starts at
    // 20 + 4 = 24 and is 100 - 2 * 4 = 92 long, so step 50 ends at 24 + 46 = 70 and step 100 at 24
    // + 92 = 116. Otherwise the track is the whole width and step 50 ends at 20 + 50 = 70, which
    // is why the half rows share a right edge.
    struct Case
    {
        bool roundEnds, corners;
        int step;
        URect expected;
    } cases[] = {
        {false, false, 0, URect(20, 30, 20, 42)},
        {false, false, 100, URect(20, 30, 120, 42)},
        {false, true, 50, URect(20, 30, 70, 42)},
        {true, false, 50, URect(20, 30, 70, 42)},
        {true, true, 50, URect(24, 30, 70, 42)},
        {true, true, 100, URect(24, 30, 116, 42)},
    };
    bar.SetCornerSpec(4, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.roundEnds << c.corners << c.step);
        bar.SetRoundEnds(c.roundEnds);
        bar.SetCornerEnable(c.corners);
        bar.SetStepValue(c.step);
        URect filled;
        bar.SteppedRect(&filled);
        EXPECT_EQ(filled, c.expected);
        EXPECT_EQ(bar.GetTotalStepLen(), c.roundEnds && c.corners ? 92 : 100);
    }
}

TEST(ProgressCtrlTest, ImagesStatesAndVisibility)
{
    WidgetAnsweringParent shown;
    // The parent has to answer that it is visible, or the last visibility check could not expect
    // true.
    shown.m_Answers[REQ_PARENT_VISIBLE] = 1;
    UProgressCtrl& bar = *new UProgressCtrl(&shown, 0, 0, 0, 100, 12);
    EXPECT_EQ(bar.GetPasteImgName(), nullptr);
    // The bar falls back to the widget's own paste image until a background picture is set; from
    // then on the background picture wins.
    bar.SetPasteImgName("WidgetImage", STATE_MAX);
    EXPECT_STREQ(bar.GetPasteImgName(), "WidgetImage");
    bar.SetBackGroundPic("Back");
    bar.SetFrontGroundPic("Front");
    EXPECT_STREQ(bar.GetPasteImgName(), "Back");
    EXPECT_STREQ(bar.GetFrontGroundPic(), "Front");
    bar.SetFrontGroundPic(nullptr);
    EXPECT_EQ(bar.GetFrontGroundPic(), nullptr);
    EXPECT_EQ(bar.GetWidgetState(), STATE_NORMAL);
    bar.SetHasMouse(true);
    // The mouse is over the bar, yet it stays normal: it has no floating state, only a disabled
    // one.
    EXPECT_EQ(bar.GetWidgetState(), STATE_NORMAL);
    bar.SetUsable(false);
    EXPECT_EQ(bar.GetWidgetState(), STATE_DISABLE);
    bar.SetUsable(true);
    // The flag is static and so shared with other tests; it is saved here and put back at the end.
    // While it is set the bar is hidden, whatever its parent answers.
    const bool saved = RudevUrudev::s_IsBackZuvavir;
    RudevUrudev::s_IsBackZuvavir = true;
    EXPECT_FALSE(bar.CanBeVisible());
    RudevUrudev::s_IsBackZuvavir = false;
    EXPECT_TRUE(bar.CanBeVisible());
    RudevUrudev::s_IsBackZuvavir = saved;
}

TEST(PictureTest, MaskingMakesThePictureTransparent)
{
    WidgetRepaintCounter<UPicture> picture(nullptr, 0, 0, 0, 4, 2);
    EXPECT_TRUE(picture.GetMouseTransparent());
    EXPECT_FALSE(picture.GetTransparentToParent());
    // Eight pixels fill the 4 x 2 picture. GetPicData gives back this same pointer, so the picture
    // uses the caller's buffer and takes no copy.
    const std::vector<unsigned> pixels(8, 0xFF112233u);
    picture.SetPicData(pixels.data());
    EXPECT_EQ(picture.GetPicData(), pixels.data());
    EXPECT_EQ(picture.m_Repaints, 1);
    // Masked pixels let what lies behind show through, so turning the mask on also makes the
    // picture transparent to its parent, and turning it off takes that back.
    picture.SetMaskedBgColor(0xFF112233u, true);
    EXPECT_TRUE(picture.BgColorMasked());
    EXPECT_EQ(picture.MaskedBgColor(), 0xFF112233u);
    EXPECT_TRUE(picture.GetTransparentToParent());
    picture.SeBgColorMasked(false);
    EXPECT_FALSE(picture.GetTransparentToParent());
    // Counted after the mask is already off, so the second identical call has to leave the number
    // unchanged.
    const int repaints = picture.m_Repaints;
    picture.SeBgColorMasked(false);
    EXPECT_EQ(picture.m_Repaints, repaints);
    picture.SetPaintAllRect(true);
    EXPECT_TRUE(picture.GetPaintAllRect());
    ScopedAssertRecorder asserts;
    // The cast picks the image overload over the one that takes a name. Both failures report the
    // same expression and return before the data or the size is touched.
    picture.LoadPicture(static_cast<const UImage*>(nullptr));
    picture.LoadPicture("NoSuchIcon");
    EXPECT_EQ(WidgetReportsOf(asserts, "img"), 2u);
    EXPECT_EQ(picture.GetPicData(), pixels.data()) << "a missing image leaves the picture";
    EXPECT_EQ(picture.GetWidth(), 4);
}

TEST(ColorChangableWidgetTest, ColoursFromTheSystemGroupAndSettersRepaintOnChange)
{
    UColorGroup group;
    group.SetSysColor("WIDGET_NORMAL_BACKGROUND", 0x010203);
    group.SetSysColor("WIDGET_NORMAL_FONT", 0x040506);
    group.SetSysColor("WIDGET_NORMAL_LUBORDERCOLOR", 0x070809);
    UColorGroup* saved = RudevUrudev::GetSysColorGroup();
    RudevUrudev::SetSysColorGroup(&group);
    // The colours are read at construction and kept: this widget still shows them after the group
    // has been taken away, and the next one, made with no group, gets the built-in defaults.
    WidgetRepaintCounter<UColorChangableWidget> widget(nullptr, 0, 0, 0, 10, 10);
    RudevUrudev::SetSysColorGroup(nullptr);
    UColorChangableWidget bare(nullptr, 0, 0, 0, 10, 10);
    RudevUrudev::SetSysColorGroup(saved);
    EXPECT_EQ(widget.GetBgColor(), 0x010203u);
    EXPECT_EQ(widget.GetFgColor(), 0x040506u);
    EXPECT_EQ(widget.GetBdColor(), 0x070809u);
    EXPECT_EQ(bare.GetBgColor(), 0x828282u);
    EXPECT_EQ(bare.GetFgColor(), 0x1E1E1Eu);
    // Each setter is called twice with one value, and only the first call changes anything, so six
    // calls give three repaints.
    widget.SetBgColor(0xAA);
    widget.SetBgColor(0xAA);
    widget.SetFgColor(0xBB);
    widget.SetFgColor(0xBB);
    widget.SetBdColor(0xCC);
    widget.SetBdColor(0xCC);
    EXPECT_EQ(widget.m_Repaints, 3);
    EXPECT_EQ(widget.GetBgColor(), 0xAAu);
    // Its children see the colour it was given.
    auto* child = new UWidget(&widget, 0, 0, 0, 2, 2);
    // The request is answered with the colour set last, 0xAA, and not with the one read from the
    // system group.
    EXPECT_EQ(child->RequestToParent(REQ_BACKGROUND_COLOR, 0), 0xAA);
    widget.SetHasMouse(true);
    EXPECT_EQ(widget.GetWidgetState(), STATE_FLOAT);
    // The mouse is still over the widget, so editing has to take precedence over floating for the
    // state to return to normal.
    widget.SetEditing(true);
    EXPECT_EQ(widget.GetWidgetState(), STATE_NORMAL);
}

TEST(ComboBoxLabelTest, StatesFontColourAndContentFlag)
{
    WidgetRepaintCounter<UComboBoxLabel> label(nullptr, 0, 0, 0, 60, 20);
    EXPECT_FALSE(label.GetMouseTransparent());
    EXPECT_TRUE(label.GetTransparentToParent());
    EXPECT_TRUE(label.GetForcePaintBackGround());
    EXPECT_TRUE(label.IsContentDisplay());
    label.SetContentDisplay(false);
    EXPECT_FALSE(label.IsContentDisplay());
    unsigned colour = 7;
    // The return value tells whether a font colour of its own has been set; the argument means
    // something only when it is true.
    EXPECT_FALSE(label.GetFontColor(colour));
    label.SetFontColor(0x123);
    label.SetFontColor(0x123);
    EXPECT_TRUE(label.GetFontColor(colour));
    EXPECT_EQ(colour, 0x123u);
    EXPECT_EQ(label.m_Repaints, 1);
    label.ResetFontColor();
    EXPECT_FALSE(label.GetFontColor(colour));

    // Every later row keeps the weaker flags on, so the table proves the order: disabled, parent
    // focus, selected, highlight. With focus, selection and highlight together the state is
    // STATE_ACTIVE.
    struct Case
    {
        bool disabled, focus, selected, highlight;
        int expected;
    } cases[] = {
        {false, false, false, false, STATE_NORMAL}, {false, false, false, true, STATE_FLOAT},
        {false, false, true, true, STATE_SELECTED}, {false, true, true, true, STATE_ACTIVE},
        {true, true, true, true, STATE_DISABLE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.disabled << c.focus << c.selected << c.highlight);
        // One label serves all rows, so each row sets all four flags, the false ones included, or
        // a flag would carry over from the row before.
        label.SetUsable(!c.disabled);
        label.IndicateParentFocus(c.focus);
        label.SetItemSelected(c.selected);
        label.SetHeightLight(c.highlight);
        EXPECT_EQ(label.GetWidgetState(), c.expected);
    }
}

TEST(LabelTest, LabelsShowStorageStatesUnderAReversingAncestor)
{
    // The storage states need the reversed run mode, an ancestor that answers the request and the
    // label's own flag. The first two hold throughout the test, and the flag alone is switched off
    // later.
    WidgetScopedRunMode mode(UPainter::PaintRunMode_Reversed);
    WidgetAnsweringParent top;
    top.m_Answers[REQ_REVERSE_COLOR_STORAGE] = 1;
    auto* label = new ULabel(&top, 0, 0, 0, 50, 20);
    EXPECT_EQ(label->GetWidgetState(), STATE_STORAGE_NORMAL);
    label->SetUsable(false);
    EXPECT_EQ(label->GetWidgetState(), STATE_STORAGE_DISABLE);
    label->SetNeedReverseColorStorage(false);
    EXPECT_EQ(label->GetWidgetState(), STATE_DISABLE);
    label->SetUsable(true);
    label->SetHasMouse(true);
    // The label's reversing flag is still off at this point, which is why this is the plain normal
    // state and not the storage one.
    EXPECT_EQ(label->GetWidgetState(), STATE_NORMAL) << "a label never floats";
}

namespace
{
// Child mail a parent receives, drained from its queue.
class ControlsMailParent : public UWidget
{
public:
    // The queue is made here, before any child exists, so that mail from a child has somewhere to
    // wait.
    ControlsMailParent() : UWidget(nullptr, 0, 0, 0, 200, 200) { CreateChildMailQueue(8); }
    // Stores a copy of each mail, so the test can look at it after the handler has returned.
    void HandleChildMessage(UChildMessage* mail) override { m_Mail.push_back(*mail); }
    // Mail stays in the queue until this message is handled, which then calls HandleChildMessage
    // for each one. The message goes straight to HandleMessage, so no message loop is needed.
    // Before Drain, m_Mail is empty whatever the children have sent.
    void Drain()
    {
        UMessage msg{};
        msg.Message = 0x7FFF0001;
        HandleMessage(&msg);
    }
    std::vector<UChildMessage> m_Mail;
};
} // namespace

TEST(CheckBoxTest, CheckImagesComeFromTheImageInformationAndFollowTheState)
{
    ScopedGuiConfigRoot root("[CONFIG]\nImageInfo=%ZufGuiDataDir%/imageinfo.ini\n");
    // Written before the boxes are made, so that they can find it. Only four keys are given on
    // purpose: a state without a key must yield a null name, as STATE_FLOAT does for the check
    // box.
    root.WriteData("imageinfo.ini", "[Dialog]\nDialog_CheckBox_Unselected_Normal_Key=box_off\n"
                                    "Dialog_CheckBox_Selected_Normal_Key=box_on\n"
                                    "Dialog_CheckBox_Selected_Invalid_Key=box_on_grey\n"
                                    "Dialog_RadioButton_Selected_Float_Key=dot_float\n");
    UCheckBox box(nullptr, 0, 0, 0, 80, 20);
    EXPECT_STREQ(box.GetStateImageName(STATE_NORMAL), "box_off");
    EXPECT_STREQ(box.GetStateImageName(STATE_NORMAL_SELECTED), "box_on");
    EXPECT_STREQ(box.GetStateImageName(STATE_DISABLE_SELECTED), "box_on_grey");
    EXPECT_EQ(box.GetStateImageName(STATE_FLOAT), nullptr);
    // GetImageName goes by the current state, so checking the box is enough to move it from the
    // normal image to the selected one.
    EXPECT_STREQ(box.GetImageName(), "box_off");
    box.SetChecked(true);
    EXPECT_STREQ(box.GetImageName(), "box_on");
    URadioButton radio(nullptr, 0, 0, 0, 80, 20);
    EXPECT_STREQ(radio.GetStateImageName(STATE_FLOAT_SELECTED), "dot_float");
    // The file does have a normal image, but under the check box's key; the radio button reads
    // only its own keys and finds none.
    EXPECT_EQ(radio.GetStateImageName(STATE_NORMAL), nullptr);
}

TEST(CheckBoxTest, CheckedAndSelectedStates)
{
    // The checked flag picks between a state and its selected twin, while disabled still wins over
    // the mouse: checked, disabled and hovered together give STATE_DISABLE_SELECTED.
    struct Case
    {
        bool on, disabled, over;
        int expected;
    } cases[] = {
        {false, false, false, STATE_NORMAL},          {true, false, false, STATE_NORMAL_SELECTED},
        {false, false, true, STATE_FLOAT},            {true, false, true, STATE_FLOAT_SELECTED},
        {false, true, true, STATE_DISABLE},           {true, true, true, STATE_DISABLE_SELECTED},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.on << c.disabled << c.over);
        UCheckBox box(nullptr, 0, 0, 0, 80, 20);
        URadioButton radio(nullptr, 0, 0, 0, 80, 20);
        box.SetChecked(c.on);
        radio.SetSelected(c.on);
        // The casts give the list one element type, so both kinds run through the same checks; the
        // widget type in the failure text tells which one went wrong.
        for (UWidget* w : {static_cast<UWidget*>(&box), static_cast<UWidget*>(&radio)})
        {
            w->SetUsable(!c.disabled);
            w->SetHasMouse(c.over);
            EXPECT_EQ(w->GetWidgetState(), c.expected) << w->GetType();
        }
        EXPECT_EQ(box.GetChecked(), c.on);
        EXPECT_EQ(radio.GetSelected(), c.on);
    }
}

TEST(CheckBoxTest, BuddyBoxesFollowEachOtherAndMailTheBuddysParent)
{
    ControlsMailParent parentA;
    ControlsMailParent parentB;
    auto* a = new UCheckBox(&parentA, 0, 0, 0, 80, 20);
    auto* b = new UCheckBox(&parentB, 0, 0, 0, 80, 20);
    a->SetBuddyWidget(b);
    EXPECT_EQ(b->GetBuddyWidget(), a) << "the link is mutual";
    // One call sets both boxes although each is the other's buddy, so the change must not bounce
    // back and forth. Both notified flags read false afterwards, so neither box is left in the
    // middle of a notification.
    a->SetChecked(true);
    EXPECT_TRUE(b->GetChecked());
    EXPECT_FALSE(a->IsNotified());
    EXPECT_FALSE(b->IsNotified());
    parentA.Drain();
    parentB.Drain();
    EXPECT_TRUE(parentA.m_Mail.empty()) << "the box never mails its own parent";
    // An ASSERT, because the lines below index the first element. The mail carries the new value 1
    // and the address of the box that was set, a, although it reaches the parent of b.
    ASSERT_EQ(parentB.m_Mail.size(), 1u);
    EXPECT_EQ(parentB.m_Mail[0].Message, 0x1002001);
    EXPECT_EQ(parentB.m_Mail[0].WParam, 1);
    EXPECT_EQ(parentB.m_Mail[0].LParam, reinterpret_cast<long long>(a));
    // A buddy of another kind is left alone.
    UWidget plain(nullptr, 0, 0, 0, 5, 5);
    UCheckBox lone(nullptr, 0, 0, 0, 80, 20);
    lone.SetBuddyWidget(&plain);
    lone.SetChecked(true);
    EXPECT_TRUE(lone.GetChecked());
    // Both ends are cleared while the two widgets are alive, so neither is destroyed with a link
    // to the other.
    lone.SetBuddyWidget(nullptr);
    plain.SetBuddyWidget(nullptr);
}

TEST(CheckBoxTest, CaptionPlaceAndWidthByShowMode)
{
    ScopedLayoutKeys keys;
    keys.Set("ZUF_CHECKBOX_TEXT_INTERVAL", "4");
    keys.Set("ZUF_RADIOBUTTON_TEXT_INTERVAL", "6");
    UFontDescriptor font;
    // Half of this height, 5, is what the centred captions move up from the middle line: 40 + 12 -
    // 5 = 47.
    font.SetMaxGlyphHeight(10);
    ScopedAssertRecorder asserts;
    UCheckBox box(nullptr, 0, 30, 40, 100, 24);
    box.SetTextFont(&font);
    EXPECT_EQ(box.GetIconCaptionXMargin(), 4);
    // Without an icon the image counts 0 wide and is reported.
    struct Case
    {
        UCheckBox::Image_Show_Mode mode;
        int x, y, width;
    } cases[] = {
        {UCheckBox::Image_Left, 30 + 4, 40 + 12 - 5, 100 - 4},
        {UCheckBox::Image_Right, 30, 40 + 12 - 5, 100 - 4},
        {UCheckBox::Caption_Below, 30, 40 + 4, 100},
        {UCheckBox::Caption_Top, 30, 40, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        box.SetImageShowMode(c.mode);
        const UPoint p = box.GetTextPosi(UString("x"));
        EXPECT_EQ(p.GetX(), c.x);
        EXPECT_EQ(p.GetY(), c.y);
        EXPECT_EQ(box.UserAreaWidth(), c.width);
    }
    EXPECT_EQ(asserts.Reported().back(), "img_data");
    URadioButton radio(nullptr, 0, 30, 40, 100, 24);
    radio.SetTextFont(&font);
    // The icon offset of 3 and the radio button's own interval of 6 add up: the text starts at 30
    // + 3 + 6 = 39 and keeps 100 - 6 - 3 = 91. Vertically it is centred: (24 - 10) / 2 = 7.
    radio.SetIconPosi(3, 0);
    EXPECT_EQ(radio.GetTextPosi(UString("x")).GetX(), 30 + 3 + 6);
    EXPECT_EQ(radio.GetTextPosi(UString("x")).GetY(), 40 + 7);
    EXPECT_EQ(radio.UserAreaWidth(), 100 - 6 - 3);
}

TEST(GroupBoxTest, ATitleLabelIsMadeOnTheFirstCaption)
{
    ScopedLayoutKeys keys;
    keys.Set("GroupBox_Label_Margin", "3");
    UGroupBox box(nullptr, 0, 10, 10, 200, 100);
    EXPECT_EQ(box.GetBorderStyle(), 3);
    EXPECT_EQ(box.GetBorderThickness(), 1);
    EXPECT_TRUE(box.HasCorner());
    EXPECT_EQ(box.GetCornerLongRadius(), 20);
    EXPECT_TRUE(box.GetMouseTransparent());
    EXPECT_EQ(box.GetTitleLabel(), nullptr);
    // Without a title label there is nothing to measure, so the rectangle is the default one.
    EXPECT_EQ(box.GetTitleRect(), URect());
    box.SetCaption("Options");
    ULabel* title = box.GetTitleLabel();
    // The label is used through this pointer from here on, so a missing one has to end the test.
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetCaption(), "Options");
    EXPECT_EQ(title->GetTextHAlign(), Align_HCenter);
    EXPECT_STREQ(title->GetOwnPasteImgName(STATE_DISABLE), "GroupBox_Label");
    UPoint at;
    title->GetRelativePosi(at);
    // Relative to the box, whose own left edge is at 10; the value equals the corner radius
    // checked above.
    EXPECT_EQ(at.GetX(), 20);
    const URect rect = box.GetTitleRect();
    EXPECT_EQ(rect.Left(), 20);
    EXPECT_EQ(rect.Top(), 0);
    EXPECT_EQ(rect.Width(), title->GetWidth());
    EXPECT_EQ(rect.Height(), title->GetHeight());
    box.SetCaption("Again");
    EXPECT_EQ(box.GetTitleLabel(), title) << "one title label";
    EXPECT_STREQ(box.GetCaption(), "") << "the box's own caption stays";
    // Hides the label only, which keeps existing; the pointer taken earlier is still the one
    // checked here.
    box.SetTitleVisible(false);
    EXPECT_FALSE(title->GetCanBeVisible());
    EXPECT_EQ(box.GetWidgetState(), STATE_NORMAL);
    box.SetUsable(false);
    EXPECT_EQ(box.GetWidgetState(), STATE_DISABLE);
}

TEST(SplitLineTest, TheTileImageIsAnOwnedCopy)
{
    USplitHLine h(nullptr, 0, 0, 0, 50, 3);
    USplitVLine v(nullptr, 0, 0, 0, 3, 50);
    EXPECT_EQ(h.GetImage(), nullptr);
    // A writable array, so that changing it after AddImage shows whether the line kept the pointer
    // or its own text. A kept pointer would now read "Xile".
    char name[] = "Tile";
    h.AddImage(name);
    name[0] = 'X';
    EXPECT_STREQ(h.GetImage(), "Tile");
    h.AddImage(nullptr);
    EXPECT_EQ(h.GetImage(), nullptr);
    EXPECT_EQ(v.GetImage(), nullptr);
}

TEST(SlideBlockTest, AxisStatesAndTheParentsPriority)
{
    WidgetAnsweringParent top;
    // The low half, 3, is the priority, and the bit above it marks the answer as one. The answer 4
    // further down lacks that bit, so the block keeps the default.
    top.m_Answers[0x1002083] = 0x10003;
    auto* block = new USlideBlock(&top, 0, 0, 0, 20, 10);
    EXPECT_EQ(block->CaptureMousePriority(), 3);
    EXPECT_EQ(block->GetBorderStyle(), 3);
    EXPECT_TRUE(block->GetTransparentToParent());
    EXPECT_FALSE(block->GetIsVertical());
    block->SetIsVertical(true);
    EXPECT_TRUE(block->GetIsVertical());
    ASSERT_NE(block->GetMouseApplicant(), nullptr);
    EXPECT_EQ(block->GetWidgetState(), STATE_NORMAL);
    block->SetHasMouse(true);
    EXPECT_EQ(block->GetWidgetState(), STATE_FLOAT);
    block->SetUsable(false);
    // The mouse is still over the block, so disabled takes precedence over floating.
    EXPECT_EQ(block->GetWidgetState(), STATE_DISABLE);
    // Without the upper bits the parent's answer is not a priority.
    WidgetAnsweringParent other;
    other.m_Answers[0x1002083] = 4;
    auto* plain = new USlideBlock(&other, 0, 0, 0, 20, 10);
    // Compared with a plain widget and not with a number, so the test holds if the default
    // priority changes.
    EXPECT_EQ(plain->CaptureMousePriority(), UWidget(nullptr, 0, 0, 0, 1, 1).CaptureMousePriority());
}

TEST(WidgetLinkTest, FollowersRepaintWithTheirLeadAndUnlinkWhenEitherGoes)
{
    WidgetRepaintCounter<UWidget> lead(nullptr, 0, 0, 0, 10, 10);
    // On the heap, because the test deletes it while the lead lives on.
    auto* follower = new WidgetRepaintCounter<UWidget>(nullptr, 0, 0, 0, 10, 10);
    lead.AddFollowDisplayWidget(follower);
    lead.AddFollowDisplayWidget(follower);
    // A null follower is ignored: the link made before it stays and the repaint below still works.
    lead.AddFollowDisplayWidget(nullptr);
    EXPECT_EQ(follower->GetLeadDisplayWidget(), &lead);
    lead.Repaint();
    EXPECT_EQ(follower->m_Repaints, 1) << "one entry for a follower added twice";
    // A cycle of followers still ends.
    follower->AddFollowDisplayWidget(&lead);
    lead.Repaint();
    EXPECT_EQ(follower->m_Repaints, 2);
    // Removes only the link back to the lead. The follower is still in the lead's list when it is
    // deleted, so its destructor has to take it out.
    follower->DeleteFollowDisplayWidget(&lead);
    EXPECT_EQ(lead.GetLeadDisplayWidget(), nullptr);
    delete follower;
    // Would reach the deleted follower if the lead still listed it.
    lead.Repaint();
    {
        WidgetRepaintCounter<UWidget> second(nullptr, 0, 0, 0, 10, 10);
        UWidget survivor(nullptr, 0, 0, 0, 10, 10);
        second.AddFollowDisplayWidget(&survivor);
        // Moving to another lead leaves the first.
        lead.AddFollowDisplayWidget(&survivor);
        EXPECT_EQ(survivor.GetLeadDisplayWidget(), &lead);
        // The survivor has moved away, so this must work with no follower left in the second
        // lead's list.
        second.Repaint();
        lead.DeleteFollowDisplayWidget(&survivor);
        EXPECT_EQ(survivor.GetLeadDisplayWidget(), nullptr);
        // Linked again so that the survivor is destroyed at the end of the block while it still
        // follows a lead that outlives it; the repaint after the block then must not reach it.
        lead.AddFollowDisplayWidget(&survivor);
    }
    lead.Repaint();
    SUCCEED() << "no follower was left behind dangling";
}
