// The label, superscript label, check-box, radio-button, combo-box label
// and multi-text delegates, each painted widget compared pixel for pixel
// with its scene drawn by direct painter calls.

#include "UCheckBox.h"
#include "UCheckBoxUIDel.h"
#include "UComboBoxLabel.h"
#include "UComboBoxLabelUIDel.h"
#include "UDIB.h"
#include "UFollowWidgetDisplayData.h"
#include "UFontManager.h"
#include "UIconLib.h"
#include "UImageManager.h"
#include "ULabel.h"
#include "ULabelUIDel.h"
#include "UMultiText.h"
#include "UMultiTextUIDel.h"
#include "URadioButton.h"
#include "URadioButtonUIDel.h"
#include "USharedImage.h"
#include "USuperscriptLabelUIDel.h"
#include "UTouchPadComboBoxLabelUIDel.h"
#include "UUIFontGroup.h"
#include "UWidgetPrivate.h"
#include "RudevUrudev.h"

#include "DelegateOracle.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A widget that others follow: its display data names a font and colour.
class LabelDelegateLead : public UWidget
{
public:
    LabelDelegateLead() : UWidget(nullptr, 9, 0, 0, 10, 10) {}
    // The data is returned by value from m_Data, so a test changes what a follower sees by editing
    // that member between paints.
    UFollowWidgetDisplayData GetFollowWidgetDisplayData() override { return m_Data; }
    UFollowWidgetDisplayData m_Data;
};

// A control whose lead display widget and state a test sets.
template <class W> class LabelDelegateFollower : public DelegateStateOf<W>
{
public:
    // The arguments pass by value straight to the base constructor, so a follower is made with the
    // same argument list as W itself.
    template <class... A> explicit LabelDelegateFollower(A... args) : DelegateStateOf<W>(args...) {}
    // The explicit this is needed because the base class depends on W, and a bare WidgetPrivate()
    // would not be looked up there. Only the raw pointer is stored, so the lead must outlive its
    // use here, and nullptr means no lead.
    void Follow(UWidget* lead) { this->WidgetPrivate()->m_pLeadDisplayWidget = lead; }
    // Runs before the base destructors, so they find no lead display widget left on the control.
    ~LabelDelegateFollower() override { Follow(nullptr); }
};

// The rule matters for multi-line captions only. With show mode 0 both values end in the same
// single-line write at the text position.
enum LabelDelegateCaption
{
    LabelCaption_Label,    // one line, or wrapped inside the text margins
    LabelCaption_Indented, // one line, or wrapped from the text position
};

// The label paint event: background, picture, caption.
void LabelDelegateScene(UPainter& p, ULabel& label, unsigned fontColour, LabelDelegateCaption captionRule,
                        bool rich = false)
{
    const int w = label.GetWidth(), h = label.GetHeight();
    const char* paste = label.GetPasteImgName();
    const bool transparent = label.GetTransparentToParent();
    // A null name and an empty one count alike as no paste image, and the null test must come
    // first because the second test reads the first character.
    if (paste == nullptr || paste[0] == '\0')
    {
        if (!transparent)
        {
            p.SetBrushColor(kRoleLabelBackground);
            // The rectangle is given by its corners, so a label 100 wide and 40 high ends at 99,
            // 39, whereas PaintImg below takes the width and height themselves.
            p.FillRectangle(0, 0, w - 1, h - 1);
        }
    }
    else if (!transparent)
        p.PaintImg(w, h, paste, nullptr);
    // An image takes precedence: the bitmap is looked at only when GetImage returns null. Both use
    // the same icon position and mask colour.
    const UPoint at = label.GetIconPosi();
    if (const UImage* image = label.GetImage())
        p.CopyPicture(at.GetX(), at.GetY(), image, label.GetMaskColor());
    else if (label.GetDib() != nullptr)
    {
        // The shared image is kept in a named local because CopyPicture gets a plain pointer to
        // what it holds, which must stay valid for that call.
        const USharedImage picture = UImageManager::Instance().GetTemporaryImage(*label.GetDib());
        p.CopyPicture(at.GetX(), at.GetY(), &*picture, label.GetMaskColor());
    }
    // A null visible caption becomes an empty string, since a std::string must not be built from a
    // null pointer. Either way nothing more is drawn and the pen keeps its earlier colour.
    const std::string caption = label.GetVisibleCaption() != nullptr ? label.GetVisibleCaption() : "";
    if (caption.empty())
        return;
    // The pen is left in this colour on return. The radio button's focus frame reads it back with
    // GetPenColor, so a scene must draw the caption before that frame.
    p.SetPenColor(fontColour);
    // GetTextPosi counts from the same origin as the widget's own position, while the scene is
    // drawn from the widget's corner. That is why kOracleX and kOracleY are subtracted below, but
    // not from the margins, which are already relative to the widget.
    const UPoint text = label.GetTextPosi(UString(caption.c_str()));
    if (label.GetCaptionShowMode() == 0 && rich)
        p.WriteRichString(text.GetX() - kOracleX, text.GetY() - kOracleY, label.UserAreaWidth(), caption.c_str(), true);
    else if (label.GetCaptionShowMode() == 0)
        p.WriteString(text.GetX() - kOracleX, text.GetY() - kOracleY, label.UserAreaWidth(), caption.c_str());
    else if (captionRule == LabelCaption_Label)
        p.WriteText(label.GetTextLeftMargin(), label.GetTextVMargin(),
                    w - label.GetTextRightMargin() - label.GetTextLeftMargin(), h - 2 * label.GetTextVMargin(),
                    caption.c_str(), 0, label.GetTextHAlign(), label.GetTextVAlign());
    else
        p.WriteText(text.GetX() - kOracleX, 2, label.UserAreaWidth(), h - 4, caption.c_str(), 0,
                    label.GetTextHAlign(), label.GetTextVAlign());
}

// A 24-bit bitmap of 9 x 7 pixels with a key-coloured middle column.
UDIB LabelDelegateBitmap()
{
    // Three bytes a pixel give rows of 27 bytes with no padding, 189 bytes in all.
    std::vector<unsigned char> rgb;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
        {
            // Column 4 becomes FF 00 FF, the value the label test sets as mask colour 0xFF00FF. No
            // other column can match it, because blue there runs from 20 at x = 0 to 180 at x = 8
            // and never reaches FF.
            const bool key = x == 4;
            rgb.push_back(key ? 0xFF : static_cast<unsigned char>(20 + x * 20)); // blue
            // Green falls with y, from 200 in the top row to 80 at y = 6, while blue grows with x.
            // A picture copied mirrored or upside down would therefore differ from the scene.
            rgb.push_back(key ? 0x00 : static_cast<unsigned char>(200 - y * 20)); // green
            rgb.push_back(key ? 0xFF : 0x80);                                     // red
        }
    // The constructor takes the height before the width, so 7 rows come first and 9 columns
    // second.
    return UDIB(7, 9, 24, rgb.data());
}

class LabelDelegateTest : public ::testing::Test
{
protected:
    // googletest builds a new fixture for each test, so the scope is set up before a test's body
    // and lasts until after it. The tests take their font and layout keys from it.
    DelegateSkinScope m_Skin;
};

// One row of the label table. Each row is painted twice, by the plain and by the superscript
// delegate.
struct LabelDelegateCase
{
    const char* name;
    // With nullptr the scene fills the label with the skin's background colour instead, unless the
    // label is transparent.
    const char* paste;
    bool transparent;
    const char* picture; // icon name, "dib" for the bitmap, or none
    const char* caption;
    // 0 becomes UWidget::SingleLine and any other value UWidget::MultiLine.
    int showMode;
    UWidgetState state;
};
} // namespace

TEST_F(LabelDelegateTest, LabelsPaintBackgroundPictureAndCaption)
{
    const LabelDelegateCase cases[] = {
        {"colour background", nullptr, false, "Skin_CheckBox_On", "Label", 0, STATE_NORMAL},
        {"paste image", "Skin_Label_Normal", false, "Skin_CheckBox_Off", "Pasted", 0, STATE_NORMAL},
        {"transparent with paste image", "Skin_Label_Normal", true, "Skin_CheckBox_Off", "Clear", 0, STATE_NORMAL},
        {"transparent without image", nullptr, true, nullptr, "Clear", 0, STATE_FLOAT},
        {"bitmap picture", nullptr, false, "dib", "Bits", 0, STATE_NORMAL},
        {"multi-line caption", nullptr, false, nullptr, "A caption that wraps over several lines", 1, STATE_NORMAL},
        {"empty caption", "Skin_Label_Normal", false, "Skin_CheckBox_On", "", 0, STATE_DISABLE},
    };
    // Declared outside the loops so that it outlives each label that is handed its address. AddDib
    // takes a non-const pointer, hence the const_cast below.
    const UDIB bitmap = LabelDelegateBitmap();
    for (bool superscript : {false, true})
        for (const LabelDelegateCase& c : cases)
        {
            std::unique_ptr<ULabelUIDel> del;
            if (superscript)
                del = std::make_unique<USuperscriptLabelUIDel>();
            else
                del = std::make_unique<ULabelUIDel>();
            DelegateStateOf<ULabel> label(nullptr, 1, kOracleX, kOracleY, 100, 40);
            // The scene is always given kRoleWidgetFont, so the STATE_FLOAT and STATE_DISABLE rows
            // also check that the caption keeps the normal font colour in those states.
            label.Force(c.state);
            label.SetTextFont(m_Skin.Font());
            label.SetPasteImgName(c.paste, STATE_MAX);
            label.SetTransparentToParent(c.transparent);
            // The null test guards the std::string, and the comparison is by content, not by
            // pointer.
            if (c.picture != nullptr && std::string(c.picture) == "dib")
            {
                label.AddDib(const_cast<UDIB*>(&bitmap));
                // Matches the bitmap's middle column. The icon position is left as the label made
                // it, and the scene reads it back from the label.
                label.SetMaskColor(0xFF00FF);
            }
            else if (c.picture != nullptr)
            {
                label.AddImage(c.picture);
                label.SetIconPosi(3, 4);
            }
            label.SetCaption(c.caption);
            label.SetCaptionShowMode(c.showMode == 0 ? UWidget::SingleLine : UWidget::MultiLine);
            // The last argument passed below is true only for a scene that draws nothing:
            // transparent, without a picture and with an empty caption. No row in the table
            // combines all three, so it is false throughout.
            const std::string name = std::string(superscript ? "superscript " : "label ") + c.name;
            // The superscript label writes its one-line caption as rich text.
            DelegateExpectScene(name, *del, label, m_Skin.Font(), [&](UPainter& p) {
                LabelDelegateScene(p, label, kRoleWidgetFont, LabelCaption_Label, superscript);
            }, c.transparent && c.picture == nullptr && c.caption[0] == '\0');
        }
}

// Rich-text markup reaches the painter's rich writer; the plain delegate
// writes the same text as it stands.
TEST_F(LabelDelegateTest, SuperscriptLabelWritesRichText)
{
    const char* caption = "m<SUPER=-4>2</SUPER> area";
    for (bool superscript : {false, true})
    {
        std::unique_ptr<ULabelUIDel> del;
        if (superscript)
            del = std::make_unique<USuperscriptLabelUIDel>();
        else
            del = std::make_unique<ULabelUIDel>();
        ULabel label(nullptr, 1, kOracleX, kOracleY, 100, 30);
        label.SetTextFont(m_Skin.Font());
        label.SetCaption(caption);
        // Set by the scene lambda through its reference capture and read once DelegateExpectScene
        // has returned. A writer result of true must leave the label's complete state at 1, and
        // false at 2.
        bool fits = false;
        DelegateExpectScene(superscript ? "rich caption" : "plain caption", *del, label, m_Skin.Font(),
                            [&](UPainter& p) {
                                // The scene is drawn step by step here because LabelDelegateScene
                                // drops the writer's return value, which this test needs.
                                p.SetBrushColor(kRoleLabelBackground);
                                p.FillRectangle(0, 0, 99, 29);
                                p.SetPenColor(kRoleWidgetFont);
                                const UPoint at = label.GetTextPosi(UString(caption));
                                const int x = at.GetX() - kOracleX, y = at.GetY() - kOracleY;
                                if (superscript)
                                    fits = p.WriteRichString(x, y, label.UserAreaWidth(), caption, true);
                                else
                                    fits = p.WriteString(x, y, label.UserAreaWidth(), caption);
                            });
        // The label learns the writer's answer.
        EXPECT_EQ(label.GetCaptionCompleteState(), fits ? 1 : 2);
    }
}

// A follower takes the lead's font; its colour too, except in the storage
// states, where the skin's colour stays.
TEST_F(LabelDelegateTest, FollowerTakesTheLeadsFontAndColour)
{
    // The group is registered under the same name that the lead's display data gives, and that
    // InstallFont uses below.
    UUIFontGroup::Instance()->AddGroup("LeadFont", ScopedGuiFonts::Mono(15), ScopedGuiFonts::Mono(15));
    LabelDelegateLead lead;
    lead.m_Data.SetFontName(UString("LeadFont"));
    lead.m_Data.SetFontColor(0xFF10E0A0u);
    UFontDescriptor leadFont;
    // The next statement calls through this pointer, so without a font manager the test has to
    // stop here.
    ASSERT_NE(RudevUrudev::GetSystemFontMgr(), nullptr);
    // The scene is drawn with this same descriptor whenever the lead names the font, so both sides
    // of the comparison use one font.
    RudevUrudev::GetSystemFontMgr()->InstallFont("LeadFont", &leadFont, false);
    ULabelUIDel del;
    struct
    {
        UWidgetState state;
        bool withLead;
        // When false the lead does not name LeadFont. The STATE_FLOAT row then expects the label's
        // own font but still the lead's colour, so font and colour are taken independently.
        bool namedFont;
        // Checked twice: as the result of GetFontColor and as the pen colour of the expected
        // caption.
        unsigned colour;
    } const cases[] = {
        {STATE_NORMAL, false, false, kRoleWidgetFont},
        {STATE_NORMAL, true, true, 0xFF10E0A0u},
        {STATE_FLOAT, true, false, 0xFF10E0A0u},
        {STATE_STORAGE_NORMAL, true, true, kRoleWidgetFont},
        {STATE_STORAGE_DISABLE, true, true, kRoleWidgetFont},
        {STATE_STORAGE_FLOAT, true, true, kRoleWidgetFont},
    };
    for (const auto& c : cases)
    {
        // One lead serves all cases, so its font name has to be set anew on each pass.
        lead.m_Data.SetFontName(UString(c.namedFont ? "LeadFont" : ""));
        // A fresh follower for each case, destroyed at the end of the pass while the lead declared
        // above the loop is still alive.
        LabelDelegateFollower<ULabel> label(nullptr, 1, kOracleX, kOracleY, 110, 30);
        label.Force(c.state);
        label.SetTextFont(m_Skin.Font());
        label.SetCaption("Follower");
        label.Follow(c.withLead ? &lead : nullptr);
        EXPECT_EQ(del.GetFontColor(&label), c.colour) << c.state;
        // The state plays no part here: in the storage states the lead's font is still expected,
        // and only the colour goes back to the skin's.
        const UFontDescriptor* font = c.withLead && c.namedFont ? &leadFont : m_Skin.Font();
        DelegateExpectScene("follower state " + std::to_string(c.state) + (c.withLead ? " lead" : ""), del, label,
                            font, [&](UPainter& p) { LabelDelegateScene(p, label, c.colour, LabelCaption_Label); });
    }
}

namespace
{
struct ChoiceDelegateCase
{
    const char* name;
    bool radio;
    const char* caption;
    int showMode;
    bool focused;
    short height;
    short textVMargin; // moves the caption: y0 follows from the widget
};
} // namespace

// Check boxes and radio buttons paint as labels, wrap their caption from
// the text position, and frame the caption of a focused control: the check
// box with the whole height in multi-line mode, the radio button always one
// line high and one pixel narrower, in the caption's colour.
TEST_F(LabelDelegateTest, CheckBoxAndRadioButtonFocusFrames)
{
    const ChoiceDelegateCase cases[] = {
        {"check box", false, "Check", 0, false, 24, 2},
        {"check box focused", false, "Check", 0, true, 24, 2},
        {"check box focused tall", false, "Check", 0, true, 40, 2},
        {"check box focused empty caption", false, "", 0, true, 24, 2},
        {"check box focused multi-line", false, "Check box caption in lines", 1, true, 40, 2},
        {"radio button", true, "Radio", 0, false, 24, 2},
        {"radio button focused", true, "Radio", 0, true, 24, 2},
        {"radio button focused tall", true, "Radio", 0, true, 40, 2},
        {"radio button focused empty caption", true, "", 0, true, 24, 2},
        {"radio button focused multi-line", true, "Radio caption in lines", 1, true, 40, 2},
    };
    // One delegate of each kind paints all its cases in turn, so anything carried over from an
    // earlier paint would show up as a difference.
    UCheckBoxUIDel checkDel;
    URadioButtonUIDel radioDel;
    for (const ChoiceDelegateCase& c : cases)
    {
        // Both kinds are held as ULabel, so the set-up and the scene below treat them alike.
        std::unique_ptr<ULabel> box;
        if (c.radio)
            box = std::make_unique<URadioButton>(nullptr, 1, kOracleX, kOracleY, 100, c.height);
        else
            box = std::make_unique<UCheckBox>(nullptr, 1, kOracleX, kOracleY, 100, c.height);
        box->SetTextFont(m_Skin.Font());
        box->SetCaption(c.caption);
        box->SetCaptionShowMode(c.showMode == 0 ? UWidget::SingleLine : UWidget::MultiLine);
        box->SetFocusActive(c.focused);
        // The cast gives the conditional expression a common type. The two delegate classes are
        // unrelated to each other, and with one side already a base reference the other converts
        // to it.
        UAbstractUIDelegate& del = c.radio ? static_cast<UAbstractUIDelegate&>(radioDel) : checkDel;
        DelegateExpectScene(c.name, del, *box, m_Skin.Font(), [&](UPainter& p) {
            LabelDelegateScene(p, *box, kRoleWidgetFont, LabelCaption_Indented);
            // Focus alone is not enough: a focused control with an empty caption gets no frame.
            if (!c.focused || c.caption[0] == '\0')
                return;
            const UPoint text = box->GetTextPosi(UString(c.caption));
            const int x0 = text.GetX() - kOracleX;
            const int y0 = text.GetY() - kOracleY;
            // The margin never exceeds the room above the caption, so the frame's top y0 - m stays
            // inside the control. A y0 of 0 gives 0, y0 = 2 gives 2 and a top at 0, and y0 = 10
            // gives 3 and a top at 7.
            const int m = y0 < 1 ? 0 : std::min(y0, 3);
            const int cw = box->CaptionWidth();
            URect frame;
            // Only a multi-line check box takes the full height. A multi-line radio button falls
            // to the other branch and is framed one glyph height plus the margins, however many
            // lines its caption fills.
            if (!c.radio && c.showMode != 0)
                frame = URect(x0, 0, x0 + cw + 2, box->GetHeight());
            else
                frame = URect(x0, y0 - m, x0 + cw + (c.radio ? 1 : 2), y0 + m_Skin.Font()->MaxGlyphHeight() + m);
            // The radio button's frame takes the colour the caption left.
            p.PaintDashedCornerRect(&frame, 0, 0, c.radio ? p.GetPenColor() : kRoleCharDark, false);
        });
    }
}

// The frame reaches min(y0, 3) pixels above and below the caption's glyph
// box: 2 for a caption at y0 = 2, 3 for one at y0 = 10.
TEST_F(LabelDelegateTest, CheckBoxFocusFrameMarginFollowsTheCaptionsTop)
{
    UCheckBoxUIDel del;
    for (const int wanted : {2, 10})
    {
        // The caption is centred vertically: the height puts it at y0.
        int height = 10;
        // A value that neither wanted position equals, so the loop body runs at least once and box
        // is never null after it.
        int y0 = -1;
        std::unique_ptr<UCheckBox> box;
        // Tries heights 10 to 69 and stops at the first that fits. The increment runs before the
        // condition is tested, so on leaving, height is one more than the height of the box that
        // was kept; use box->GetHeight() for the real one.
        for (; height < 70 && y0 != wanted; ++height)
        {
            box = std::make_unique<UCheckBox>(nullptr, 1, kOracleX, kOracleY, 100, static_cast<short>(height));
            box->SetTextFont(m_Skin.Font());
            box->SetCaption("Margin");
            y0 = box->GetTextPosi(UString("Margin")).GetY() - kOracleY;
        }
        // Without a match box would be the last height tried, and the frame below would be worked
        // out for a caption that is not there.
        ASSERT_EQ(y0, wanted) << "no height puts the caption at y0 = " << wanted;
        box->SetFocusActive(true);
        // Both wanted values are positive, so the case for y0 below 1 does not arise. The frame
        // starts at 2 - 2 = 0 for the first and at 10 - 3 = 7 for the second.
        const int m = std::min(wanted, 3);
        const std::vector<uint32_t> withFrame = DelegatePaintActual(*box, [&](UPainter* p) { del.Paint(p, box.get()); });
        const std::vector<uint32_t> framed = DelegatePaintExpected(*box, m_Skin.Font(), [&](UPainter& p) {
            LabelDelegateScene(p, *box, kRoleWidgetFont, LabelCaption_Indented);
            const int x0 = box->GetTextPosi(UString("Margin")).GetX() - kOracleX;
            const URect frame(x0, wanted - m, x0 + box->CaptionWidth() + 2,
                              wanted + m_Skin.Font()->MaxGlyphHeight() + m);
            p.PaintDashedCornerRect(&frame, 0, 0, kRoleCharDark, false);
        });
        EXPECT_EQ(DelegateCompare("check_margin_" + std::to_string(wanted), withFrame, framed), 0);
    }
}

// Create gives check boxes and radio buttons at least the layout's minimum
// height, read once per process.
TEST_F(LabelDelegateTest, CreateKeepsTheMinimumHeights)
{
    UCheckBoxUIDel checkDel;
    URadioButtonUIDel radioDel;
    struct
    {
        UAbstractUIDelegate* del;
        short requested;
        // The larger of the request and the minimum. With 18 for check boxes, a request of 10
        // becomes 18, and 18 and 25 stay; with 20 for radio buttons, 12 becomes 20 and 30 stays.
        short made;
        int type;
    } const cases[] = {
        {&checkDel, 10, 18, 30}, {&checkDel, 18, 18, 30}, {&checkDel, 25, 25, 30},
        {&radioDel, 12, 20, 31}, {&radioDel, 30, 30, 31},
    };
    for (const auto& c : cases)
    {
        // CreateWidget hands over a plain pointer, and the unique_ptr takes ownership so the
        // widget is deleted on each pass.
        std::unique_ptr<UGraphObject> made(c.del->CreateWidget(nullptr, 2, 0, 0, 60, c.requested, UI_STYLE_DIALOG, nullptr));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetType(), c.type);
        EXPECT_EQ(made->GetHeight(), c.made) << c.requested;
        // The cast is unchecked and relies on these delegates making a widget derived from
        // URectView.
        EXPECT_TRUE(static_cast<URectView*>(made.get())->GetTransparentToParent());
    }
    // Read once: a changed key is not seen until the values are reset.
    m_Skin.Keys().Set("MinCheckBoxHeight", "30");
    // The loop above has already made the delegate read its minimum, so a request of 10 still
    // gives 18 although the key now says 30.
    std::unique_ptr<UGraphObject> again(checkDel.CreateWidget(nullptr, 2, 0, 0, 60, 10, UI_STYLE_DIALOG, nullptr));
    EXPECT_EQ(again->GetHeight(), 18);
    // Must come between the two creations: only after it does the same request of 10 give 30.
    UDelegateOnceValues::Instance()->ResetForTesting();
    std::unique_ptr<UGraphObject> reread(checkDel.CreateWidget(nullptr, 2, 0, 0, 60, 10, UI_STYLE_DIALOG, nullptr));
    EXPECT_EQ(reread->GetHeight(), 30);
}

TEST_F(LabelDelegateTest, CreateMakesTheKindsWidget)
{
    struct
    {
        std::unique_ptr<UAbstractUIDelegate> del;
        int type;
        bool transparent;
    } cases[] = {
        {std::make_unique<ULabelUIDel>(), 24, true},
        {std::make_unique<USuperscriptLabelUIDel>(), 24, true},
        // Left as the combo-box label makes itself: transparent too.
        {std::make_unique<UComboBoxLabelUIDel>(), 68, true},
        {std::make_unique<UTouchPadComboBoxLabelUIDel>(), 68, true},
        {std::make_unique<UMultiTextUIDel>(), 26, true},
    };
    // Taken by reference because each case owns its delegate through a unique_ptr, which cannot be
    // copied.
    for (auto& c : cases)
    {
        std::unique_ptr<UGraphObject> made(c.del->CreateWidget(nullptr, 2, 1, 2, 60, 20, UI_STYLE_EXTRA, nullptr));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetType(), c.type);
        // The requested height comes back unchanged for these kinds, where a check box or radio
        // button could be raised to its minimum.
        EXPECT_EQ(made->GetHeight(), 20);
        EXPECT_EQ(made->GetUIStyleType(), UI_STYLE_EXTRA);
        EXPECT_EQ(static_cast<URectView*>(made.get())->GetTransparentToParent(), c.transparent) << c.type;
    }
}

// The combo-box label: the paste image on an opaque (or forced) label, else
// the skin colour; the picture centred vertically; the caption only while
// the content is shown; its own font colour first.
TEST_F(LabelDelegateTest, ComboBoxLabelShowsContentOnlyWhenAsked)
{
    struct
    {
        const char* name;
        bool touchPad;
        const char* paste;
        bool transparent;
        bool force;
        bool content;
        // 0 means that no colour is set on the label and the skin's font colour is expected.
        unsigned own;
        // The default lets the rows with an icon leave this value out; only the last row sets it.
        bool bitmap = false;
    } const cases[] = {
        {"content shown", false, "Skin_Label_Normal", false, false, true, 0},
        {"content hidden", false, "Skin_Label_Normal", false, false, false, 0},
        {"colour background", false, nullptr, false, false, true, 0},
        {"transparent with paste image", false, "Skin_Label_Normal", true, false, true, 0},
        {"transparent forced", false, "Skin_Label_Normal", true, true, true, 0},
        {"own font colour", false, nullptr, false, false, true, 0xFF7F00FFu},
        {"touch panel", true, "Skin_Label_Normal", false, false, true, 0xFF00FF7Fu},
        {"bitmap at the picture position", false, nullptr, false, false, true, 0, true},
    };
    const UDIB bitmap = LabelDelegateBitmap();
    for (const auto& c : cases)
    {
        std::unique_ptr<UComboBoxLabelUIDel> del;
        if (c.touchPad)
            del = std::make_unique<UTouchPadComboBoxLabelUIDel>();
        else
            del = std::make_unique<UComboBoxLabelUIDel>();
        UComboBoxLabel label(nullptr, 1, kOracleX, kOracleY, 90, 26);
        label.SetTextFont(m_Skin.Font());
        label.SetPasteImgName(c.paste, STATE_MAX);
        label.SetTransparentToParent(c.transparent);
        label.SetForcePaintBackGround(c.force);
        label.SetContentDisplay(c.content);
        if (c.own != 0)
            label.SetFontColor(c.own);
        if (c.bitmap)
            label.AddDib(const_cast<UDIB*>(&bitmap));
        else
            label.AddImage("Skin_Button_Icon");
        // Both pictures are expected at x = 2, but y = 1 holds for the bitmap only. An icon's y
        // comes from centring in the height of 26 with whole-number division, so one 15 high would
        // go to (26 - 15) / 2 = 5.
        label.SetIconPosi(2, 1);
        label.SetCaption("Item");
        const unsigned font = c.own != 0 ? c.own : kRoleWidgetFont;
        EXPECT_EQ(del->GetFontColor(&label), font);
        DelegateExpectScene(std::string("combo ") + c.name, *del, label, m_Skin.Font(), [&](UPainter& p) {
            // Forcing a transparent label brings back the paste image only, since the colour fill
            // below still asks for a label that is not transparent. A transparent label that is
            // not forced gets neither.
            const bool opaque = !c.transparent || c.force;
            if (opaque && c.paste != nullptr)
                p.PaintImg(90, 26, c.paste, nullptr);
            else if (!c.transparent)
            {
                p.SetBrushColor(kRoleWidgetBackground);
                p.FillRectangle(0, 0, 89, 25);
            }
            // A picture is centred vertically; a bitmap stays at the
            // picture position.
            if (const UImage* icon = label.GetImage())
                p.CopyPicture(2, (26 - icon->Height()) / 2, icon, label.GetMaskColor());
            else
            {
                const USharedImage picture = UImageManager::Instance().GetTemporaryImage(bitmap);
                p.CopyPicture(2, 1, &*picture, label.GetMaskColor());
            }
            // Hiding the content leaves out the caption alone; background and picture are already
            // drawn by now.
            if (!c.content)
                return;
            p.SetPenColor(font);
            const UPoint at = label.GetTextPosi(UString("Item"));
            p.WriteString(at.GetX() - kOracleX, at.GetY() - kOracleY, label.UserAreaWidth(), "Item");
        });
    }
}

// Multi-text: background, the full caption (not the visible one) wrapped
// inside the margins, and the border when it has one; its own colour wins.
TEST_F(LabelDelegateTest, MultiTextWrapsTheWholeCaption)
{
    struct
    {
        const char* name;
        bool border;
        int thickness;
        unsigned own;
        bool shortVisible;
    } const cases[] = {
        {"plain", false, 1, 0, false},
        {"bordered", true, 1, 0, false},
        {"border thickness 2, own colour", true, 2, 0xFF00E5EEu, false},
        {"visible caption differs", false, 1, 0, true},
    };
    UMultiTextUIDel del;
    for (const auto& c : cases)
    {
        UMultiText text(nullptr, 1, kOracleX, kOracleY, 96, 50);
        text.SetTextFont(m_Skin.Font());
        text.SetCaption("A multi-text wraps its whole caption inside the margins");
        // Makes the visible caption differ from the full one. The scene writes GetCaption in
        // either case, so a delegate that used the visible text would fail this row.
        if (c.shortVisible)
            text.SetVisibleCaption(UString("short"));
        // Called with 0 as well, unlike in the combo-box label test, so a colour of 0 must count
        // as none set and fall back to the skin's font colour.
        text.SetFontColor(c.own);
        text.SetHasBorder(c.border);
        text.SetBorderStyle(1, static_cast<unsigned char>(c.thickness));
        // Repeated after SetBorderStyle, so the flag holds the case's value whatever that call
        // does to it.
        text.SetHasBorder(c.border);
        const unsigned font = c.own != 0 ? c.own : kRoleWidgetFont;
        DelegateExpectScene(std::string("multi-text ") + c.name, del, text, m_Skin.Font(), [&](UPainter& p) {
            p.SetBrushColor(kRoleWidgetBackground);
            p.FillRectangle(0, 0, 95, 49);
            p.SetPenColor(font);
            const int l = text.GetTextLeftMargin(), r = text.GetTextRightMargin(), v = text.GetTextVMargin();
            // The one vertical margin counts at the top and at the bottom, while left and right
            // have their own. The text area is therefore 96 - r - l wide and 50 - 2 * v high.
            p.WriteText(l, v, 96 - r - l, 50 - 2 * v, text.GetCaption(), 0, text.GetTextHAlign(),
                        text.GetTextVAlign());
            if (!c.border)
                return;
            p.FullMode();
            // Each pass draws one ring a pixel further in. At i = 0 it lies on columns 0 and 95
            // and rows 0 and 49, at i = 1 on columns 1 and 94 and rows 1 and 48.
            for (int i = 0; i < c.thickness; ++i)
            {
                p.SetPenColor(kRoleWidgetBorder);
                p.WriteHLine(i, 95 - i, i);
                p.WriteVLine(i, i + 1, 49 - i);
                p.WriteHLine(i, 95 - i, 49 - i);
                // Ends one row before the left-hand line: at i = 0 the left one is given 1 to 49
                // and this one 1 to 48.
                p.WriteVLine(95 - i, i + 1, 49 - 1 - i);
            }
            p.NormalMode();
        });
    }
}

// Without a painter or a widget the set-up is reported and nothing is
// painted, not even through the painter of an earlier paint.
TEST_F(LabelDelegateTest, NullPainterOrTargetPaintsNothing)
{
    ULabelUIDel del;
    ULabel label(nullptr, 1, kOracleX, kOracleY, 60, 20);
    label.SetTextFont(m_Skin.Font());
    label.SetCaption("Once");
    DelegateOracleCanvas canvas(DelegateOracleRect(label));
    UPainter painter = canvas.MakePainter(kOracleX, kOracleY);
    // Taken before the first paint, to show below that this paint changes the canvas at all.
    const std::vector<uint32_t> blank = canvas.Pixels();
    del.Paint(&painter, &label);
    const std::vector<uint32_t> painted = canvas.Pixels();
    // If the valid paint left the canvas blank, finding it unchanged at the end would prove
    // nothing.
    ASSERT_NE(painted, blank);
    // Caption and background are changed so that a stray paint would show. With the old look it
    // would put the same pixels down again and go unnoticed.
    label.SetCaption("Other");
    label.SetPasteImgName("Skin_Label_Normal", STATE_MAX);
    // Created after the valid paint, so the list checked below holds only what the two incomplete
    // calls report, one entry for each.
    ScopedAssertRecorder asserts;
    del.Paint(nullptr, &label);
    del.Paint(&painter, nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"painter&&target", "painter&&target"}));
    EXPECT_EQ(canvas.Pixels(), painted);
}
