// The button and group-box delegates, each painted widget compared pixel
// for pixel with its scene drawn by direct painter calls.

#include "UBorderProperty.h"
#include "UButton.h"
#include "UButtonUIDelegate.h"
#include "UButtonWithPtn.h"
#include "UButtonWithPtnUIDel.h"
#include "UGroupBox.h"
#include "UGroupBoxUIDel.h"
#include "UHeadBtnUIDel.h"
#include "UHeadButton.h"
#include "UHeadButtonUIDel.h"
#include "UIconLib.h"
#include "USelectableButtonUIDel.h"
#include "UTouchPadSwitchButtonUIDel.h"

#include "DelegateOracle.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
enum ButtonDelegateKind
{
    BtnKind_Button,
    BtnKind_Selectable,
    BtnKind_Switch,
    BtnKind_HeadBtn,
    BtnKind_Head,
    BtnKind_Pattern,
};

// Makes the delegate under test for a case. The switch has no default, so a compiler that warns
// about unhandled enumerators points here when a kind is added; the null at the end serves a value
// outside the enumeration.
std::unique_ptr<UAbstractUIDelegate> ButtonDelegateOf(ButtonDelegateKind kind)
{
    switch (kind)
    {
    case BtnKind_Button:
        return std::make_unique<UButtonUIDelegate>();
    case BtnKind_Selectable:
        return std::make_unique<USelectableButtonUIDel>();
    case BtnKind_Switch:
        return std::make_unique<UTouchPadSwitchButtonUIDel>();
    case BtnKind_HeadBtn:
        return std::make_unique<UHeadBtnUIDel>();
    case BtnKind_Head:
        return std::make_unique<UHeadButtonUIDel>();
    case BtnKind_Pattern:
        return std::make_unique<UButtonWithPtnUIDel>();
    }
    return nullptr;
}

// One row of the painting table. ButtonDelegateWidget turns it into a real button and
// ButtonDelegateScene into the expected picture, so a new field usually has to be handled in both.
struct ButtonDelegateCase
{
    const char* name;
    ButtonDelegateKind kind;
    UWidgetState state;
    bool pasteImages;   // one skin image per state
    const char* icon;   // the state's picture, or none
    // Distance of the picture from the button's left edge, in pixels.
    short iconMargin;
    const char* caption;
    // A transparent button paints no background of its own, unless forceBackground asks for it all
    // the same.
    bool transparent;
    bool forceBackground;
    unsigned ownColour; // head button's font colour / pattern colour (0: none)
    short width, height;
};

// Used for setting up the button and for drawing the expected scene, so both sides name the same
// image for a state. States without a case of their own share the normal image.
const char* ButtonDelegateSkinOf(UWidgetState state)
{
    switch (state)
    {
    case STATE_FLOAT:
        return "Skin_Button_Float";
    case STATE_SINK:
        return "Skin_Button_Sink";
    case STATE_DISABLE:
        return "Skin_Button_Disable";
    default:
        return "Skin_Button_Normal";
    }
}

// A button of the case's kind, its state forced, on the skin scope's font.
std::unique_ptr<UButton> ButtonDelegateWidget(const ButtonDelegateCase& c, DelegateSkinScope& skin)
{
    std::unique_ptr<UButton> button;
    if (c.kind == BtnKind_Head || c.kind == BtnKind_HeadBtn)
    {
        // DelegateStateOf adds Force, which puts the widget in a state without any mouse input. It
        // has to be called before the move below, as a plain UButton pointer no longer offers it.
        auto head = std::make_unique<DelegateStateOf<UHeadButton>>(nullptr, 1, kOracleX, kOracleY, c.width, c.height);
        head->Force(c.state);
        // Also called with 0, which leaves the head button on the skin's font colour.
        head->SetFontColor(c.ownColour);
        button = std::move(head);
    }
    else if (c.kind == BtnKind_Pattern)
    {
        auto ptn = std::make_unique<DelegateStateOf<UButtonWithPtn>>(nullptr, 1, kOracleX, kOracleY, c.width, c.height);
        ptn->Force(c.state);
        if (c.ownColour != 0)
        {
            // The colour belongs to one state and counts only once user-defined colours are
            // enabled, so both calls are needed.
            ptn->SetPtnColor(c.state, c.ownColour);
            ptn->EnableUserDefinePtnColor(true);
        }
        button = std::move(ptn);
    }
    else
    {
        auto plain = std::make_unique<DelegateStateOf<UButton>>(nullptr, 1, kOracleX, kOracleY, c.width, c.height);
        plain->Force(c.state);
        button = std::move(plain);
    }
    button->SetTextFont(skin.Font());
    // The pattern button's background images are its pattern names.
    UButtonWithPtn* ptn = dynamic_cast<UButtonWithPtn*>(button.get());
    // All four states get their own image, so a delegate that picks the image of the wrong state
    // paints a visibly different picture.
    if (c.pasteImages)
        for (UWidgetState s : {STATE_NORMAL, STATE_FLOAT, STATE_SINK, STATE_DISABLE})
        {
            if (ptn != nullptr)
                ptn->SetPtnName(s, ButtonDelegateSkinOf(s));
            else
                button->SetPasteImgName(ButtonDelegateSkinOf(s), s);
        }
    // The picture is given for the case's state only. 0xFF00FF is the key colour, whose pixels are
    // left out.
    if (c.icon != nullptr)
        button->AddIcon(c.icon, c.iconMargin, 0xFF00FF, c.state);
    button->SetCaption(c.caption);
    button->SetTransparentToParent(c.transparent);
    button->SetForcePaintBackGround(c.forceBackground);
    // A border is set on every button: the button family draws none.
    button->SetHasBorder(true);
    return button;
}

// The scene of the button rules: background (the state's image stretched,
// else the skin entry's background colour; nothing when transparent and not
// forced), the state picture at its margin, centred vertically, without
// the key colour, and the one-line caption in the font colour.
void ButtonDelegateScene(UPainter& p, UButton& button, const ButtonDelegateCase& c, unsigned fontColour)
{
    const int w = button.GetWidth(), h = button.GetHeight();
    // The background is skipped in just one combination, transparent and not forced. The case
    // "transparent with paste image" shows that a set image does not change this.
    if (!c.transparent || c.forceBackground)
    {
        if (c.pasteImages)
            p.PaintImg(w, h, ButtonDelegateSkinOf(c.state), nullptr);
        else
        {
            // FillRectangle includes its end corner, hence w - 1 and h - 1 for the full area.
            p.SetBrushColor(kRoleWidgetBackground);
            p.FillRectangle(0, 0, w - 1, h - 1);
        }
    }
    if (c.icon != nullptr)
    {
        const UImage* icon = UIconLib::Instance()->LoadIcon(UString(c.icon), true);
        // A fatal assertion leaves only this function, which has to return void for it. The test
        // still fails, and the missing picture is not used.
        ASSERT_NE(icon, nullptr) << c.icon;
        // The division drops the half pixel when the difference is odd. For a picture taller than
        // the button the start is negative, so the middle of the picture is what remains visible.
        p.CopyPicture(c.iconMargin, (h - icon->Height()) / 2, icon, 0xFF00FF);
    }
    if (c.caption[0] != '\0')
    {
        p.SetPenColor(fontColour);
        // GetTextPosi counts from the same origin as the button's own position, while the scene
        // starts at the button's corner, so that position is taken off again.
        const UPoint at = button.GetTextPosi(UString(c.caption));
        p.WriteString(at.GetX() - kOracleX, at.GetY() - kOracleY, button.UserAreaWidth(), c.caption);
    }
}

// Gives each test a fresh skin scope, whose font the buttons use and whose colours the scenes
// expect.
class ButtonDelegateTest : public ::testing::Test
{
protected:
    DelegateSkinScope m_Skin;
};
} // namespace

TEST_F(ButtonDelegateTest, ButtonFamilyPaintsBackgroundPictureAndCaption)
{
    // The columns follow ButtonDelegateCase: name, kind, state, images, picture and its margin,
    // caption, transparent, forced, own colour, width and height. The black with alpha is there
    // because 0xFF000000 is not 0 and so has to count as a colour that was set.
    const ButtonDelegateCase cases[] = {
        {"normal", BtnKind_Button, STATE_NORMAL, true, "Skin_Button_Icon", 4, "Go", false, false, 0, 60, 22},
        {"float", BtnKind_Button, STATE_FLOAT, true, "Skin_Button_Icon", 4, "Go", false, false, 0, 60, 22},
        {"sink", BtnKind_Button, STATE_SINK, true, "Skin_Button_Icon", 6, "Go", false, false, 0, 60, 22},
        {"disabled", BtnKind_Button, STATE_DISABLE, true, nullptr, 0, "Off", false, false, 0, 60, 22},
        {"colour fill without image", BtnKind_Button, STATE_NORMAL, false, "Skin_Button_Icon", 2, "Fill", false,
         false, 0, 70, 24},
        {"empty caption", BtnKind_Button, STATE_NORMAL, true, "Skin_Button_Icon", 4, "", false, false, 0, 50, 20},
        {"picture taller than the button", BtnKind_Button, STATE_NORMAL, true, "Skin_Button_Icon_Tall", 3, "Up",
         false, false, 0, 50, 20},
        {"odd height truncates", BtnKind_Button, STATE_NORMAL, true, "Skin_Button_Icon", 0, "", false, false, 0, 40,
         21},
        {"transparent with paste image", BtnKind_Button, STATE_NORMAL, true, "Skin_Button_Icon", 4, "See", true,
         false, 0, 60, 22},
        {"transparent but forced", BtnKind_Button, STATE_FLOAT, true, nullptr, 0, "Forced", true, true, 0, 60, 22},
        {"selectable", BtnKind_Selectable, STATE_SINK, true, "Skin_Button_Icon", 4, "Sel", false, false, 0, 60, 22},
        {"touch-panel switch", BtnKind_Switch, STATE_FLOAT, true, "Skin_Button_Icon", 4, "Sw", false, false, 0, 60,
         22},
        {"head button delegate without a code", BtnKind_HeadBtn, STATE_NORMAL, true, nullptr, 0, "Col", false, false,
         0, 60, 22},
        {"head button, skin colour", BtnKind_Head, STATE_NORMAL, true, nullptr, 0, "Name", false, false, 0, 60, 22},
        {"head button, own colour", BtnKind_Head, STATE_FLOAT, true, nullptr, 0, "Name", false, false, 0xFF00C8FFu, 60,
         22},
        {"head button, black with alpha", BtnKind_Head, STATE_NORMAL, false, nullptr, 0, "Name", false, false,
         0xFF000000u, 60, 22},
        {"pattern button, skin colour", BtnKind_Pattern, STATE_NORMAL, true, "Skin_Button_Icon", 4, "Ptn", false,
         false, 0, 60, 22},
        {"pattern button, own colour", BtnKind_Pattern, STATE_SINK, true, "Skin_Button_Icon", 4, "Ptn", false, false,
         0xFFFFE000u, 60, 22},
    };
    for (const ButtonDelegateCase& c : cases)
    {
        // Delegate and button are made anew for each case, so nothing a former paint left in them
        // can help the next one.
        std::unique_ptr<UAbstractUIDelegate> del = ButtonDelegateOf(c.kind);
        std::unique_ptr<UButton> button = ButtonDelegateWidget(c, m_Skin);
        // The head button's and the pattern button's own colours win when
        // set; the head delegate without a code keeps the skin's.
        const bool own = c.ownColour != 0 && (c.kind == BtnKind_Head || c.kind == BtnKind_Pattern);
        // The colour is worked out here and not in the scene, because it depends on the kind of
        // button, which the scene does not look at.
        const unsigned font = own ? c.ownColour : kRoleWidgetFont;
        DelegateExpectScene(c.name, *del, *button, m_Skin.Font(),
                            [&](UPainter& p) { ButtonDelegateScene(p, *button, c, font); });
    }
}

// A caption cut by the user area tells the button so; a fitting one tells
// it that; an empty caption leaves the flag as it was.
TEST_F(ButtonDelegateTest, CaptionFitIsReportedToTheButton)
{
    UButtonUIDelegate del;
    struct
    {
        const char* caption;
        short width;
        // The state expected after painting: 1 for a caption that fits, 2 for one that is cut, 0
        // for not reported.
        int state;
    } const cases[] = {{"OK", 60, 1}, {"A caption far too long for it", 40, 2}, {"", 40, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.caption);
        UButton button(nullptr, 1, kOracleX, kOracleY, c.width, 20);
        button.SetTextFont(m_Skin.Font());
        button.SetCaption(c.caption);
        // The state starts at 0, so a 1 or 2 found later was set by the paint, and the 0 of the
        // empty caption means that nothing was reported.
        ASSERT_EQ(button.GetCaptionCompleteState(), 0);
        DelegatePaintActual(button, [&](UPainter* p) { del.Paint(p, &button); });
        EXPECT_EQ(button.GetCaptionCompleteState(), c.state);
    }
}

// The focus frame is no part of the paint event; asked for, it is a
// rounded frame 2 pixels inside a focused button, in the colour
// information's colours, and nothing on a button without the focus.
TEST_F(ButtonDelegateTest, FocusFrameOnlyForAFocusedButton)
{
    UButtonUIDelegate del;
    UButton button(nullptr, 1, kOracleX, kOracleY, 50, 24);
    button.SetTransparentToParent(false);
    button.SetFocusActive(true);
    // Without the focus the frame would not be drawn, and the comparison below would fail for the
    // wrong reason.
    ASSERT_NE(button.GetFocusState(), 0);
    const auto focusOf = [&](UPainter* p)
    {
        // PaintButtonFocus is not given a painter; it draws with the one InitPainter has set, so
        // the order of these two calls matters.
        del.InitPainter(p, &button);
        del.PaintButtonFocus(&button);
    };
    const std::vector<uint32_t> actual = DelegatePaintActual(button, focusOf);
    const std::vector<uint32_t> expected = DelegatePaintExpected(button, nullptr, [&](UPainter& p) {
        // The last pixel of a 50 by 24 button is (49, 23), and 2 pixels inside that is (47, 21),
        // written as 50 - 3 and 24 - 3.
        const URect frame(2, 2, 50 - 3, 24 - 3);
        p.PaintCornerRectBorder(&frame, 3, 3, kInfoButtonBorder, kInfoButtonErase, UBorderProperty(), true, true);
    });
    EXPECT_EQ(DelegateCompare("button_focus", actual, expected), 0);
    // Makes sure that the expected picture really holds a frame. If it were blank, a delegate that
    // draws nothing would pass.
    EXPECT_NE(expected, DelegatePaintExpected(button, nullptr, [](UPainter&) {}));

    // The paint event itself draws no frame.
    DelegateExpectScene("focused button paint", del, button, m_Skin.Font(), [&](UPainter& p) {
        // The button is not transparent and has no image, so the background colour alone fills it,
        // from (0, 0) to (49, 23).
        p.SetBrushColor(kRoleWidgetBackground);
        p.FillRectangle(0, 0, 49, 23);
    });

    // The same calls as before now have to leave the area untouched, so the delegate itself checks
    // for the focus.
    button.SetFocusActive(false);
    EXPECT_EQ(DelegatePaintActual(button, focusOf), DelegatePaintExpected(button, nullptr, [](UPainter&) {}));
}

// The base operation that paints a named image over the widget: an empty
// name paints "Not_Found" (the icon library's error picture).
TEST_F(ButtonDelegateTest, PaintImgByNameEmptyNameIsNotFound)
{
    UButtonUIDelegate del;
    UButton button(nullptr, 1, kOracleX, kOracleY, 40, 20);
    for (const char* name : {"", "Skin_Button_Float"})
    {
        SCOPED_TRACE(name);
        const std::vector<uint32_t> actual = DelegatePaintActual(button, [&](UPainter* p) {
            // PaintImgByName also draws with the painter set by InitPainter, so this call comes
            // first.
            del.InitPainter(p, &button);
            del.PaintImgByName(&button, name, false);
        });
        const std::vector<uint32_t> expected = DelegatePaintExpected(button, nullptr, [&](UPainter& p) {
            // The expected side names the replacement picture outright, while the delegate has to
            // arrive at it from the empty name.
            p.PaintImg(40, 20, name[0] == '\0' ? "Not_Found" : name, nullptr);
        });
        EXPECT_EQ(DelegateCompare(std::string("img_by_name_") + name, actual, expected), 0);
        // Both pictures have to leave a mark; two blank areas would be equal as well.
        EXPECT_NE(expected, DelegatePaintExpected(button, nullptr, [](UPainter&) {}));
    }
}

TEST_F(ButtonDelegateTest, CreateMakesTheKindsWidget)
{
    struct
    {
        const char* what;
        std::unique_ptr<UAbstractUIDelegate> del;
        // What GetType of the made widget returns. Delegates that make the same kind of widget
        // share a number, as the first three and the two head button delegates do.
        int type;
    } cases[] = {
        {"button", std::make_unique<UButtonUIDelegate>(), 8},
        {"selectable", std::make_unique<USelectableButtonUIDel>(), 8},
        {"switch", std::make_unique<UTouchPadSwitchButtonUIDel>(), 8},
        {"pattern", std::make_unique<UButtonWithPtnUIDel>(), 59},
        {"head", std::make_unique<UHeadButtonUIDel>(), 60},
        {"head without code", std::make_unique<UHeadBtnUIDel>(), 60},
        {"group box", std::make_unique<UGroupBoxUIDel>(), 29},
    };
    // By reference, since a row owns its delegate through a unique_ptr and cannot be copied.
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The widget is made without a parent, so the test owns it and the unique_ptr deletes it
        // at the end of the round.
        std::unique_ptr<UGraphObject> made(c.del->CreateWidget(nullptr, 42, 3, 4, 50, 21, UI_STYLE_IMAGE, nullptr));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetType(), c.type);
        EXPECT_EQ(made->GetWidth(), 50);
        EXPECT_EQ(made->GetHeight(), 21);
        EXPECT_EQ(made->GetUIStyleType(), UI_STYLE_IMAGE);
        EXPECT_TRUE(c.del->IsImgPasteUiStyle());
        // Buttons make themselves transparent; the delegate makes the group
        // box so.
        EXPECT_TRUE(static_cast<URectView*>(made.get())->GetTransparentToParent());
    }
}

// The state image table travels with copies and moves; a move leaves the
// source's names empty.
TEST_F(ButtonDelegateTest, StateImageTableIsCopiedAndMoved)
{
    // Opens the inherited table to the test. It adds no data of its own, so its implicit copies
    // and moves are those of UButtonUIDelegate.
    struct TableButtonDel : UButtonUIDelegate
    {
        std::string& At(int i) { return m_StateImages[static_cast<size_t>(i)]; }
    };
    TableButtonDel original;
    for (int i = 0; i < UButtonUIDelegate::kStateImageCount; ++i)
        EXPECT_TRUE(original.At(i).empty());
    original.At(0) = "first";
    // A short string is usually stored inside the object and a long one on the heap, and the two
    // are moved in different ways, so one of each is used. Index 71 also tests an entry far from
    // the start.
    original.At(71) = "a name long enough to live outside the small-string buffer";
    TableButtonDel copy(original);
    EXPECT_EQ(copy.At(0), "first");
    // Compared with the original, not with the literal, so it also shows that copying left the
    // source's name in place.
    EXPECT_EQ(copy.At(71), original.At(71));
    TableButtonDel assigned;
    assigned = copy;
    EXPECT_EQ(assigned.At(71), original.At(71));
    TableButtonDel moved(std::move(copy));
    EXPECT_EQ(moved.At(0), "first");
    // Reading the source after the move is intended. The standard leaves a moved-from string valid
    // but with unspecified content, so empty names are a rule of the delegate and not a gift of
    // std::string.
    EXPECT_TRUE(copy.At(0).empty());
    EXPECT_TRUE(copy.At(71).empty());
    TableButtonDel moveAssigned;
    // Move assignment is written separately from move construction in C++, so it is checked on its
    // own with the long name.
    moveAssigned = std::move(assigned);
    EXPECT_EQ(moveAssigned.At(71), original.At(71));
    EXPECT_TRUE(assigned.At(71).empty());
}

namespace
{
struct GroupBoxDelegateCase
{
    const char* name;
    const char* title; // empty: no title
    // Number of rings, each one pixel wide and one pixel further in than the ring before.
    int thickness;
    bool hasBorder;
};
} // namespace

// The frame's top edge runs through the middle of the title with a gap as
// wide as the title, ring by ring; without a title the ordinary border.
TEST_F(ButtonDelegateTest, GroupBoxFrameLeavesAGapForTheTitle)
{
    const GroupBoxDelegateCase cases[] = {
        {"no title", "", 1, true},
        {"no title thickness 2", "", 2, true},
        {"title", "Group", 1, true},
        {"title thickness 3", "Group", 3, true},
        {"no border", "Group", 2, false},
    };
    UGroupBoxUIDel del;
    for (const GroupBoxDelegateCase& c : cases)
    {
        UGroupBox box(nullptr, 1, kOracleX, kOracleY, 90, 50, nullptr);
        // Keeps the box's background out of the picture, so that the scene consists of the frame
        // alone.
        box.SetTransparentToParent(true);
        box.SetBorderStyle(1, static_cast<unsigned char>(c.thickness));
        box.SetHasBorder(c.hasBorder);
        if (c.title[0] != '\0')
            box.SetCaption(c.title);
        // Taken from the box itself, as the gap has to match the rectangle that the box reports
        // for its title. It is empty exactly when there is no title.
        const URect title = box.GetTitleRect();
        EXPECT_EQ(title.IsEmpty(), c.title[0] == '\0') << c.name;
        // The last argument is true just for the case without a border, whose scene draws nothing.
        DelegateExpectScene(c.name, del, box, box.GetTextFont(), [&](UPainter& p) {
            if (!c.hasBorder)
                return;
            // Largest coordinates inside a box of 90 by 50. The return above comes before
            // FullMode, so the mode is set and reset in pairs.
            const int w = 89, h = 49;
            p.FullMode();
            p.SetPenColor(kRoleWidgetBorder);
            for (int i = 0; i < c.thickness; ++i)
            {
                if (title.IsEmpty())
                {
                    // Ring i runs from i to w - i and h - i: with i = 1 the top line lies at y = 1
                    // from x = 1 to 88 and the bottom line at y = 48. The vertical lines start one
                    // pixel lower, at i + 1, because the top line already holds the corners.
                    p.WriteHLine(i, w - i, i);
                    p.WriteVLine(i, i + 1, h - i);
                    p.WriteHLine(i, w - i, h - i);
                    p.WriteVLine(w - i, i + 1, h - 1 - i);
                    continue;
                }
                // Half the title's height, counted from the top of the box. Ring i draws its top
                // line at mid + i, so thickness 3 gives mid, mid + 1 and mid + 2.
                const int mid = (title.Bottom() - title.Top()) / 2;
                // The top line comes in two pieces, left and right of the title. The gap keeps the
                // title's full width in each ring, while the outer ends move in by i.
                p.WriteHLine(i, title.Left(), mid + i);
                p.WriteHLine(title.Right(), w - i, mid + i);
                p.WriteHLine(i, w - i, h - i);
                // The sides begin just under the lowered top line, so nothing is drawn beside the
                // upper half of the title.
                p.WriteVLine(i, mid + i + 1, h - i);
                p.WriteVLine(w - i, mid + i + 1, h - i - 1);
            }
            p.NormalMode();
        }, !c.hasBorder);
    }
}

TEST_F(ButtonDelegateTest, GroupBoxBackgroundColourIsNotToBeAsked)
{
    UGroupBoxUIDel del;
    ScopedAssertRecorder asserts;
    // The call is reported as an assertion and still returns a fixed colour. It gets by without a
    // widget, as null is passed.
    EXPECT_EQ(del.GetBkGroundColor(nullptr), 0xB9D9EAu);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
}

// The head button's caption step selects the button's text font again, so
// a font another step left on the painter is not used; the plain button's
// caption keeps the painter's font.
TEST_F(ButtonDelegateTest, HeadButtonCaptionSelectsItsTextFont)
{
    // A second font, different from the skin's, so that the two possible results of the caption
    // step can be told apart.
    UFontDescriptor other;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(16), &other));
    // Both delegates paint the same kind of widget, a head button, so a difference in the result
    // comes from the delegate and not from the button.
    for (bool head : {false, true})
    {
        std::unique_ptr<UButtonUIDelegate> del;
        if (head)
            del = std::make_unique<UHeadButtonUIDel>();
        else
            del = std::make_unique<UButtonUIDelegate>();
        UHeadButton button(nullptr, 1, kOracleX, kOracleY, 80, 24);
        button.SetTextFont(m_Skin.Font());
        button.SetCaption("Column");
        const std::vector<uint32_t> actual = DelegatePaintActual(button, [&](UPainter* p) {
            del->InitPainter(p, &button);
            // Set after InitPainter, as the last font choice before the caption step, so that it
            // stands for a font left behind by another step.
            p->SetFont(&other);
            del->PaintCaption(&button);
        });
        // The head button's caption is expected in the skin font the button was given, the plain
        // one in the other font.
        const std::vector<uint32_t> expected =
            DelegatePaintExpected(button, head ? m_Skin.Font() : &other, [&](UPainter& p) {
                p.SetPenColor(kRoleWidgetFont);
                // The position is asked of the button, whose text font is the same in both rounds;
                // only the font of the drawn text differs.
                const UPoint at = button.GetTextPosi(UString("Column"));
                p.WriteString(at.GetX() - kOracleX, at.GetY() - kOracleY, button.UserAreaWidth(), "Column");
            });
        EXPECT_EQ(DelegateCompare(head ? "head_caption_font" : "button_caption_font", actual, expected), 0);
    }
}
