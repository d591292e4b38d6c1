// The edit, search-edit, spin-box, formatted-edit, keyboard and
// input-method edit, edit-box, combo-box, calendar, panel, time-edit and
// arrow-control delegates: what they create, the colours they choose, and
// each painted widget compared pixel for pixel with its scene drawn by
// direct painter calls.

#include "UCalendar.h"
#include "UCalendarUIDel.h"
#include "UComboBox.h"
#include "UComboBoxUIDel.h"
#include "UEditBox.h"
#include "UVScrollBar.h"
#include "UEditBoxUIDel.h"
#include "UEditText.h"
#include "UEditTextUIDelegate.h"
#include "UFormatEditText.h"
#include "UFormatEditTextUIDel.h"
#include "UIconLib.h"
#include "UImeEditText.h"
#include "UImeEditTextUIDel.h"
#include "UKeyboardEditText.h"
#include "UKeyboardEditTextUIDel.h"
#include "ULeftRight.h"
#include "ULeftRightUIDel.h"
#include "UPanelCtrl.h"
#include "UPanelCtrlUIDel.h"
#include "USearchEditText.h"
#include "USearchEditTextUIDelegate.h"
#include "USpinBox.h"
#include "USpinBoxUIDel.h"
#include "UTimeEditCtrl.h"
#include "UTimeEditCtrlUIDel.h"
#include "UCtrlAbstractFactory.h"
#include "UUpDown.h"
#include "UUpDownUIdel.h"

#include "FormDelegateSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// Holds the skin that the tests run under. gtest builds a new fixture object for each TEST_F, so
// keys set through m_Skin in one test go through a new scope in the next. The free helpers below
// read colours through the static FormSkinScope calls and take fonts as arguments, so they need no
// access to the fixture.
class EditDelegateTest : public ::testing::Test
{
protected:
    FormSkinScope m_Skin;
};

// A stand-in control factory: the delegates only hand it on.
UCtrlAbstractFactory* EditFactory()
{
    // The address of this byte serves as a unique non-null pointer. It can be compared and handed
    // on but never called through, because no factory object lives there. Being static, it gives
    // the same pointer on each call, which the GetFactory comparison in
    // CreationSizesAndWidgetClasses relies on.
    static char token;
    return reinterpret_cast<UCtrlAbstractFactory*>(&token);
}

// A control factory that can be called and makes no click nodes, for the
// combo box and the spin box, which build their buttons through their
// factory.
UCtrlAbstractFactory* NodelessFactory()
{
    class Nodeless : public UCtrlAbstractFactory
    {
    public:
        Nodeless() : UCtrlAbstractFactory(UI_STYLE_DIALOG) {}
        // A control built with this factory gets null for each button node it asks for, so the
        // scenes need not account for any button pixels.
        UClickNodeT* CreateClickNodeT(UObject*, int, short, short, short, short) override { return nullptr; }
    };
    // One static object lives on after the widgets that keep a pointer to it, and its constant
    // address lets a test compare GetFactory() with a second call of NodelessFactory().
    static Nodeless factory;
    return &factory;
}

// An edit that logs what the delegate calls back and marks its invalid
// input area over the caret and the highlight, so the order shows in the
// pixels.
template <class E> class EditRecorder : public DelegateStateOf<E>
{
public:
    // Passing on any argument list lets one recorder wrap UEditText, built from six arguments, and
    // USpinBox, which takes a factory as a seventh.
    template <class... A> explicit EditRecorder(A... args) : DelegateStateOf<E>(args...) {}

    // The base version is not called, so the pixels of this step come from the test alone. The
    // call is logged even when nothing is marked, which keeps the expected step order the same for
    // all table cases.
    void PaintErrorInputAreaBackGround(UPainter* painter, unsigned colour) override
    {
        log.push_back("error");
        errorColour = colour;
        if (markError)
        {
            painter->SetBrushColor(colour);
            painter->FillRectangle(ErrorArea().Left(), ErrorArea().Top(), ErrorArea().Right(), ErrorArea().Bottom());
        }
    }
    void PaintCaption(UPainter* painter, unsigned normal, unsigned selected) override
    {
        log.push_back("caption");
        normalColour = normal;
        selectedColour = selected;
        // The real caption is still painted after logging, because the scene comparison needs its
        // pixels.
        E::PaintCaption(painter, normal, selected);
    }
    // In coordinates of the widget: for a height of 24 it spans x 3 to 14 and y 2 to 21, wide
    // enough to lie over the start of a highlight that begins at the first character.
    URect ErrorArea() { return URect(3, 2, 14, this->GetHeight() - 3); }

    // Grows with each paint, so a test that checks the order must clear it just before the paint
    // it wants to see.
    std::vector<std::string> log;
    bool markError = false;
    unsigned errorColour = 0, normalColour = 0, selectedColour = 0;
};

// Logs the delegate's caret step into the edit's log.
template <class D, class E> class EditCaretLogDel : public D
{
public:
    void PaintCaret(E* edit) override
    {
        // The cast finds a recorder when the widget is an EditRecorder of exactly E. With E as
        // UEditText and the widget an EditRecorder<USpinBox>, it yields null: the caret is then
        // painted but not logged, which is why the spin box test compares pixels and not the log.
        if (auto* recorder = dynamic_cast<EditRecorder<E>*>(edit))
            recorder->log.push_back("caret");
        D::PaintCaret(edit);
    }
};

// Chooses the label in failure messages and nothing else; the delegate and the edit under test are
// chosen by the template arguments of EditRunCase.
enum class EditKind
{
    Edit,
    Search,
    Spin,
};

const char* EditKindName(EditKind kind)
{
    return kind == EditKind::Edit ? "edit" : kind == EditKind::Search ? "search edit" : "spin box";
}

// The font role of an edit state.
const char* EditFontRole(UWidgetState state)
{
    // The cases name seven different roles, and EditFontColourByState counts on that number. A
    // selected state shares the role of its plain form for disable and float, and a state not
    // listed falls to the normal role.
    switch (state)
    {
    case STATE_DISABLE:
    case STATE_DISABLE_SELECTED:
        return "EDITTEXT_DISABLE_FONT";
    case STATE_FLOAT:
    case STATE_FLOAT_SELECTED:
        return "EDITTEXT_FLOAT_FONT";
    case STATE_ACTIVE:
        return "EDITTEXT_ACTIVE_FONT";
    case STATE_READONLY:
        return "EDITTEXT_READONLY_FONT";
    case STATE_SELECTED:
        return "EDITTEXT_SELECTED_FONT";
    // The storage states take a label role instead of an edit role, and all three share one
    // colour, the disabled one included.
    case STATE_STORAGE_NORMAL:
    case STATE_STORAGE_DISABLE:
    case STATE_STORAGE_FLOAT:
        return "LABEL_STORAGE_NORMAL_FONT";
    default:
        return "EDITTEXT_NORMAL_FONT";
    }
}

// The highlight the edit's selection gets, relative to the edit; empty when
// none is drawn.
struct EditHighlight
{
    bool drawn = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    // The limits before cutting are not painted. EditTableReachesItsEdges reads them to prove that
    // a case really runs into the limit it is named after.
    int userRight = 0, uncutRight = 0, unclampedBottom = 0;
};

// Works out the highlight from the edit's own text geometry. Positions come back in the
// coordinates that also hold the edit's place, so ex and ey are subtracted to make them relative
// to the edit. It must run after EditSetUp, since it reads the caption, caret and first visible
// character.
EditHighlight EditExpectedHighlight(UEditText& edit)
{
    EditHighlight h;
    const int ex = edit.GetPosi()->GetX(), ey = edit.GetPosi()->GetY();
    const int first = edit.SubStringStartingNum();
    // A selection that starts left of the visible text is drawn from the first visible character:
    // anchor 1 with first 3 gives 3, so the index into the shown text is 3 - 3 = 0 and not -2.
    const int anchor = std::max(edit.GetSelStartIndex(), first);
    const UString shown(edit.GetVisibleCaption() != nullptr ? edit.GetVisibleCaption() : "");
    const int ax = edit.GetCharPosi(shown, static_cast<short>(anchor - first)).GetX() - ex;
    const int cx = edit.CaretPosi().GetX() - ex;
    // Filled in before the early return, so the user area's right limit is known even when no
    // highlight is drawn.
    h.userRight = edit.GetTextPosi(shown).GetX() + edit.UserAreaWidth() - ex;
    // The test compares pixel positions, not character indices. An anchor at the caret, such as 4
    // and 4, ends here with drawn still false.
    if (ax == cx)
        return h;
    h.drawn = true;
    // Taking the smaller and larger position makes the direction irrelevant: anchor 7 with caret 2
    // covers the same kind of span as a forward selection from 2 to 7.
    h.left = std::min(ax, cx);
    h.uncutRight = std::max(ax, cx);
    h.right = std::min(h.uncutRight, h.userRight);
    h.top = edit.CaretPosi().GetY() - ey;
    h.unclampedBottom = h.top + edit.GetTextFont()->MaxGlyphHeight();
    // First row that belongs to the bottom border. With height 14 and border 1 the limit is 13,
    // and a highlight reaching 13 or lower is pulled up to row 12; one that ends above the limit
    // keeps its full glyph height.
    const int limit = edit.GetHeight() - edit.GetBorderThickness();
    h.bottom = h.unclampedBottom >= limit ? limit - 1 : h.unclampedBottom;
    return h;
}

// The edit paint event drawn directly.
template <class E> void EditExpectedScene(UPainter& p, EditRecorder<E>& edit, unsigned font)
{
    // The scene is built back to front, and each later step covers the earlier ones: background,
    // highlight, invalid input mark, caret, caption. Swapping two of them changes the pixels
    // wherever they overlap, and that is how the paint order is tested.
    FormExpectedBackground(p, edit, FormSkinScope::Role("WIDGET_NORMAL_BACKGROUND"));
    if (edit.Selecting())
    {
        const EditHighlight h = EditExpectedHighlight(edit);
        if (h.drawn)
        {
            p.SetBrushColor(FormSkinScope::Role("EDITTEXT_SELECTED_FOCUS_BACKGROUND"));
            p.FillRectangle(h.left, h.top, h.right, h.bottom);
        }
    }
    if (edit.markError)
    {
        p.SetBrushColor(FormSkinScope::Info("EDITTEXT_WARNING_BACKGROUND"));
        p.FillRectangle(edit.ErrorArea().Left(), edit.ErrorArea().Top(), edit.ErrorArea().Right(),
                        edit.ErrorArea().Bottom());
    }
    // Both conditions are needed: focus alone in the hidden blink phase gives no caret, nor does a
    // visible phase without focus.
    if (edit.GetFocusState() != 0 && edit.CaretVisible())
    {
        URect caret = edit.GetCaretRect();
        // The caret rectangle includes the widget's place, while the painter draws relative to the
        // widget, so the place is taken off again.
        caret.Offset(-kOracleX, -kOracleY);
        p.SetBrushColor(font);
        // FillRectangle includes its last column and row, whereas the rectangle's right and bottom
        // lie one past the caret, hence the two subtractions.
        p.FillRectangle(caret.Left(), caret.Top(), caret.Right() - 1, caret.Bottom() - 1);
    }
    // The qualified call goes straight to the widget class and skips the recorder's override, so
    // drawing the expected scene adds nothing to the log and leaves the recorded colours alone.
    edit.E::PaintCaption(&p, font, FormSkinScope::Role("EDITTEXT_SELECTED_FONT"));
}

// One row of the edit table. Anchor, caret and first all count characters from the start of the
// whole caption, not from the visible part.
struct EditCase
{
    const char* name;
    const char* text;
    short height;
    bool focused;
    bool caretVisible;
    int anchor; // -1: no selection
    int caret;
    int first; // first visible character
    bool markError;
    UWidgetState state;
    int border; // thickness; 0: none
};

// Gives the edit the case's caption, caret, selection, focus and state.
template <class E> void EditSetUp(EditRecorder<E>& edit, const EditCase& c, UFontDescriptor* font)
{
    edit.SetTextFont(font);
    if (c.border > 0)
        edit.SetBorderStyle(1, static_cast<unsigned char>(c.border));
    edit.SetCaption(c.text);
    edit.Force(c.state);
    edit.SetCaretPos(static_cast<short>(c.caret));
    // Set after the caret, so the first visible character of the case is the last value written
    // before the scene is worked out.
    if (c.first > 0)
        edit.SetSubStringStart(static_cast<short>(c.first));
    // Zero is a valid anchor, at the start of the text, so the test must be for -1 and not for
    // zero.
    if (c.anchor >= 0)
    {
        edit.SetSelStart(static_cast<short>(c.anchor));
        edit.SetSelecting(true);
    }
    edit.SetFocusActive(c.focused);
    edit.SetCaretVisible(c.caretVisible);
    edit.markError = c.markError;
}

// One scene of the edit table for one kind of delegate and edit.
template <class D, class E>
void EditRunCase(const EditCase& c, EditKind kind, UFontDescriptor* font)
{
    EditCaretLogDel<D, E> del;
    // The height comes from the case because the lower edge of the highlight depends on it; the
    // width stays at 100, which is what makes the long caption overrun the user area.
    EditRecorder<E> edit(nullptr, 0, kOracleX, kOracleY, 100, c.height);
    EditSetUp(edit, c, font);
    const unsigned fontColour = FormSkinScope::Role(EditFontRole(c.state));
    const std::string name = std::string(EditKindName(kind)) + ": " + c.name;
    DelegateExpectScene(name, del, edit, font, [&](UPainter& p) { EditExpectedScene(p, edit, fontColour); });
    // The order of the steps and the colours handed to the edit.
    std::vector<std::string> order = {"error", "caret", "caption"};
    // The scene comparison above has painted the edit already, so its entries are dropped and a
    // single fresh paint is logged.
    edit.log.clear();
    DelegatePaintActual(edit, [&](UPainter* p) { del.Paint(p, &edit); });
    // The caret step is expected in each case, also where no caret is to be seen. The delegate
    // must make the call, and whether anything is drawn is decided inside it.
    EXPECT_EQ(edit.log, order) << name;
    EXPECT_EQ(edit.errorColour, FormSkinScope::Info("EDITTEXT_WARNING_BACKGROUND")) << name;
    EXPECT_EQ(edit.normalColour, fontColour) << name;
    EXPECT_EQ(edit.selectedColour, FormSkinScope::Role("EDITTEXT_SELECTED_FONT")) << name;
}

// EditTableReachesItsEdges picks rows 3, 5, 7 and 8 by index, counted from zero. Add new rows at
// the end, or adjust those indices along with the table.
const EditCase kEditCases[] = {
    {"focused with the caret shown", "Hello", 24, true, true, -1, 2, 0, false, STATE_NORMAL, 0},
    {"unfocused edit shows no caret", "Hello", 24, false, true, -1, 2, 0, false, STATE_NORMAL, 0},
    {"hidden blink phase shows no caret", "Hello", 24, true, false, -1, 2, 0, false, STATE_NORMAL, 0},
    {"selection highlight", "Hello world", 24, true, true, 1, 5, 0, false, STATE_NORMAL, 0},
    {"selection backwards", "Hello world", 24, true, true, 7, 2, 0, false, STATE_ACTIVE, 0},
    {"anchor equal to the caret draws no highlight", "Hello world", 24, true, true, 4, 4, 0, false,
     STATE_NORMAL, 0},
    {"anchor before the first visible character", "abcdefghijkl", 24, true, true, 1, 8, 3, false,
     STATE_NORMAL, 0},
    {"selection cut at the user area", "The quick brown fox jumps over", 24, false, true, 0, 30, 0, false,
     STATE_NORMAL, 0},
    {"highlight stops above the bottom border", "Hello world", 14, true, true, 1, 6, 0, false, STATE_NORMAL, 1},
    {"invalid input area between highlight and caret", "Hello world", 24, true, true, 0, 3, 0, true,
     STATE_NORMAL, 0},
    {"disabled font colour", "Hello", 24, false, true, -1, 0, 0, false, STATE_DISABLE, 0},
};
} // namespace

TEST_F(EditDelegateTest, EditPaintOrderAndColours)
{
    for (const EditCase& c : kEditCases)
    {
        // Both delegates are held to the same expected scenes, so a search edit must look exactly
        // like a plain edit.
        EditRunCase<UEditTextUIDelegate, UEditText>(c, EditKind::Edit, m_Skin.Font());
        EditRunCase<USearchEditTextUIDelegate, USearchEditText>(c, EditKind::Search, m_Skin.Font());
    }
}

TEST_F(EditDelegateTest, SpinBoxIsPaintedAsAnEdit)
{
    for (const EditCase& c : kEditCases)
    {
        // The delegate is paired with UEditText as the type its PaintCaret takes, although the
        // widget is a spin box. The comparison below therefore rests on the pixels.
        EditCaretLogDel<USpinBoxUIDel, UEditText> del;
        EditRecorder<USpinBox> box(nullptr, 0, kOracleX, kOracleY, 100, c.height, NodelessFactory());
        EditSetUp(box, c, m_Skin.Font());
        const unsigned fontColour = FormSkinScope::Role(EditFontRole(c.state));
        DelegateExpectScene(std::string("spin box: ") + c.name, del, box, m_Skin.Font(),
                            [&](UPainter& p) { EditExpectedScene(p, box, fontColour); });
    }
}

// The table's edge cases are what they claim to be.
TEST_F(EditDelegateTest, EditTableReachesItsEdges)
{
    // Sets up an edit just as EditRunCase does but paints nothing; the geometry alone shows
    // whether a row reaches its limit.
    auto highlight = [&](const EditCase& c) {
        EditRecorder<UEditText> edit(nullptr, 0, kOracleX, kOracleY, 100, c.height);
        EditSetUp(edit, c, m_Skin.Font());
        return EditExpectedHighlight(edit);
    };
    const EditHighlight cut = highlight(kEditCases[7]);
    ASSERT_TRUE(cut.drawn);
    EXPECT_EQ(cut.right, cut.userRight);
    // The uncut right edge must lie strictly beyond the user area. If a narrower font let the text
    // fit, the row would still pass its scene but would no longer test the cut.
    EXPECT_GT(cut.uncutRight, cut.userRight);
    const EditHighlight low = highlight(kEditCases[8]);
    ASSERT_TRUE(low.drawn);
    EXPECT_GE(low.unclampedBottom, 14 - 1);
    // Height 14 less border 1 gives the limit 13, and the clamp puts the last row one above it, at
    // 12.
    EXPECT_EQ(low.bottom, 14 - 1 - 1);
    EXPECT_EQ(kEditCases[8].border, 1);
    // The counterpart to the two rows above: in an edit of height 24 neither the right nor the
    // bottom limit applies, so the unclamped path is covered too.
    const EditHighlight tall = highlight(kEditCases[3]);
    ASSERT_TRUE(tall.drawn);
    EXPECT_EQ(tall.bottom, tall.unclampedBottom);
    EXPECT_LT(tall.right, tall.userRight);
    EXPECT_FALSE(highlight(kEditCases[5]).drawn);
}

TEST_F(EditDelegateTest, EditFontColourByState)
{
    UEditTextUIDelegate edit;
    USearchEditTextUIDelegate search;
    USpinBoxUIDel spin;
    UFormatEditTextUIDel format;
    UKeyboardEditTextUIDel keyboard;
    UImeEditTextUIDel ime;
    // One plain edit is handed to all six delegates, which shows that the colour follows from the
    // state and not from the widget's own class.
    DelegateStateOf<UEditText> widget(nullptr, 0, 0, 0, 40, 20);
    for (int s = 0; s < UWidget::STATE_MAX; ++s)
    {
        const auto state = static_cast<UWidgetState>(s);
        widget.Force(state);
        const unsigned expected = FormSkinScope::Role(EditFontRole(state));
        EXPECT_EQ(edit.GetFontColor(&widget), expected) << s;
        EXPECT_EQ(search.GetFontColor(&widget), expected) << s;
        EXPECT_EQ(spin.GetFontColor(&widget), expected) << s;
        EXPECT_EQ(format.GetFontColor(&widget), expected) << s;
        // The keyboard and input-method delegates answer with one fixed colour whatever the state
        // is, so no skin role is looked up for the expected value.
        EXPECT_EQ(keyboard.GetFontColor(&widget), 0xFFFFFFFFu) << s;
        EXPECT_EQ(ime.GetFontColor(&widget), 0xCCCCCCu) << s;
    }
    // Every role of the table has a colour of its own in the skin.
    std::vector<unsigned> colours;
    for (int s = 0; s < UWidget::STATE_MAX; ++s)
        colours.push_back(FormSkinScope::Role(EditFontRole(static_cast<UWidgetState>(s))));
    // std::unique drops only neighbouring duplicates, so the colours must be sorted before they
    // can be counted.
    std::sort(colours.begin(), colours.end());
    // Seven roles must give seven colours. If two roles shared a colour, the comparisons above
    // could not tell a delegate that picks the wrong one of them from a right one.
    EXPECT_EQ(std::unique(colours.begin(), colours.end()) - colours.begin(), 7);
}

namespace
{
// A formatted edit that logs the delegate's calls.
class EditFormatRecorder : public DelegateStateOf<UFormatEditText>
{
public:
    EditFormatRecorder() : DelegateStateOf<UFormatEditText>(nullptr, 0, kOracleX, kOracleY, 80, 20) {}
    // The formatted edit takes three colours by reference, where the plain edit takes two by
    // value, so it needs a recorder of its own. The order kept in colours is normal, selected
    // background, selected text.
    void PaintCaption(UPainter* painter, const unsigned& normal, const unsigned& selectedBackground,
                      const unsigned& selectedText) override
    {
        log.push_back("caption");
        colours = {normal, selectedBackground, selectedText};
        UFormatEditText::PaintCaption(painter, normal, selectedBackground, selectedText);
    }
    void PaintCaret(UPainter* painter, unsigned colour) override
    {
        log.push_back("caret");
        caretColour = colour;
        UFormatEditText::PaintCaret(painter, colour);
    }
    // Calls made by the test are logged as well as those of the delegate, so the log has to be
    // cleared after the test's own selection.
    void SetAllSelected(bool selected) override
    {
        log.push_back(selected ? "select all" : "deselect all");
        UFormatEditText::SetAllSelected(selected);
    }

    std::vector<std::string> log;
    std::vector<unsigned> colours;
    unsigned caretColour = 0;
};
} // namespace

TEST_F(EditDelegateTest, FormatEditReadOnlyIsDeselectedWithoutCaret)
{
    struct
    {
        const char* name;
        bool readOnly;
        bool focused;
        UWidgetState state;
    } const cases[] = {
        {"format edit with its caret", false, true, STATE_ACTIVE},
        {"format edit unfocused", false, false, STATE_NORMAL},
        {"read-only format edit", true, true, STATE_READONLY},
    };
    for (const auto& c : cases)
    {
        UFormatEditTextUIDel del;
        EditFormatRecorder edit;
        edit.SetTextFont(m_Skin.Font());
        edit.SetTransparentToParent(false);
        edit.Force(c.state);
        edit.SetReadOnly(c.readOnly);
        edit.SetFocusActive(c.focused);
        edit.SetCaretVisible(true);
        edit.SetAllSelected(true);
        const unsigned font = FormSkinScope::Role(EditFontRole(c.state));
        // No caption is set, so the expected scene holds no text: just the background and, for an
        // edit that can be changed, the caret.
        DelegateExpectScene(c.name, del, edit, m_Skin.Font(), [&](UPainter& p) {
            FormExpectedBackground(p, edit, FormSkinScope::Role("WIDGET_NORMAL_BACKGROUND"));
            // Called for the unfocused case too. The edit's own PaintCaret decides whether a caret
            // appears, and the qualified call keeps it out of the log.
            if (!c.readOnly)
                edit.UFormatEditText::PaintCaret(&p, font);
        });
        // Painting a read-only edit removes its selection, so it is selected again before the
        // logged paint. Otherwise the final check could not show that this paint did the
        // deselecting.
        edit.SetAllSelected(true);
        edit.log.clear();
        DelegatePaintActual(edit, [&](UPainter* p) { del.Paint(p, &edit); });
        // For a read-only edit the deselection has to come before the caption, so that the caption
        // is painted without a selection, and no caret step follows.
        const std::vector<std::string> expected =
            c.readOnly ? std::vector<std::string>{"deselect all", "caption"} : std::vector<std::string>{"caption", "caret"};
        EXPECT_EQ(edit.log, expected) << c.name;
        // The selection is lost through painting in the read-only case alone; the other two edits
        // must leave the paint still fully selected.
        EXPECT_EQ(edit.IsAllSelected(), !c.readOnly) << c.name;
        const std::vector<unsigned> colours = {font, FormSkinScope::Role("EDITTEXT_SELECTED_FOCUS_BACKGROUND"),
                                               FormSkinScope::Role("EDITTEXT_SELECTED_FONT")};
        EXPECT_EQ(edit.colours, colours) << c.name;
        if (!c.readOnly) {
            EXPECT_EQ(edit.caretColour, font) << c.name;
        }
    }
}

TEST_F(EditDelegateTest, KeyboardEditShowsItsCaretWithoutFocus)
{
    struct
    {
        const char* name;
        bool display;
        bool caretVisible;
        bool usable;
        // Varied between the first two rows while all else is equal. Both must give the same
        // picture, since the caret of this edit does not depend on focus.
        bool focused;
    } const cases[] = {
        {"keyboard edit unfocused shows its caret", true, true, true, false},
        {"keyboard edit focused", true, true, true, true},
        {"keyboard edit in the hidden blink phase", true, false, true, false},
        {"disabled keyboard edit has no caret", true, true, false, false},
        {"keyboard edit that hides its text", false, true, true, true},
    };
    for (const auto& c : cases)
    {
        UKeyboardEditTextUIDel del;
        UKeyboardEditText edit(nullptr, 0, kOracleX, kOracleY, 90, 22, c.display);
        edit.SetTransparentToParent(false);
        edit.SetTextFont(m_Skin.Font());
        edit.SetCaption("Keys");
        edit.SetCaretPos(2);
        edit.SetCaretVisible(c.caretVisible);
        edit.SetUsable(c.usable);
        edit.SetFocusActive(c.focused);
        DelegateExpectScene(c.name, del, edit, m_Skin.Font(), [&](UPainter& p) {
            FormExpectedBackground(p, edit, FormSkinScope::Role("WIDGET_NORMAL_BACKGROUND"));
            // An edit that hides its text shows neither caption nor caret, even when it is usable,
            // focused and in the visible blink phase; the background remains.
            if (!c.display)
                return;
            FormExpectedCaption(p, edit, 0xFFFFFFFFu);
            // Focus is left out of this condition on purpose: the blink phase and the usable flag
            // alone decide.
            if (c.caretVisible && c.usable)
            {
                URect caret = edit.GetCaretRect();
                caret.Offset(-kOracleX, -kOracleY);
                p.SetBrushColor(0xFFFFFFFFu);
                p.FillRectangle(caret.Left(), caret.Top(), caret.Right() - 1, caret.Bottom() - 1);
            }
        });
    }
}

TEST_F(EditDelegateTest, KeyboardEditTouchPadForm)
{
    class TouchPadDel : public UKeyboardEditTextUIDel
    {
    public:
        // Routes the paint event to the touch-pad form, so DelegateExpectScene can drive it
        // through the same Paint call as the ordinary form.
        void PaintEvent(UGraphObject* target) override { PaintTouchPadEditText(dynamic_cast<UEditText*>(target)); }
    };
    TouchPadDel del;
    UKeyboardEditText edit(nullptr, 0, kOracleX, kOracleY, 90, 22);
    edit.SetTextFont(m_Skin.Font());
    edit.SetCaption("Pad");
    edit.SetPasteImgName("Skin_Edit_Paste", STATE_MAX);
    edit.SetFocusActive(true);
    DelegateExpectScene("keyboard edit touch-pad form", del, edit, m_Skin.Font(), [&](UPainter& p) {
        // The image is drawn at the full size of the edit, 90 by 22, and takes the place of the
        // background colour. The caption comes on top, and no caret is expected although the edit
        // has focus.
        p.PaintImg(90, 22, "Skin_Edit_Paste", nullptr);
        FormExpectedCaption(p, edit, 0xFFFFFFFFu);
    });
}

TEST_F(EditDelegateTest, InputMethodEditOverlayWithoutCaret)
{
    struct
    {
        const char* name;
        const char* caption;
        const char* overlay;
        short overlayX;
    } const cases[] = {
        {"input-method edit with its overlay", "ni", "hao", 30},
        {"input-method edit overlay at the left", "ma", "xy", 0},
        {"input-method edit without a caption shows no overlay", "", "hao", 30},
    };
    for (const auto& c : cases)
    {
        UImeEditTextUIDel del;
        UImeEditText edit(nullptr, 0, kOracleX, kOracleY, 90, 22);
        edit.SetTransparentToParent(false);
        edit.SetTextFont(m_Skin.Font());
        edit.SetCaption(c.caption);
        edit.SetOverlayString(UString(c.overlay));
        edit.SetOverlayX(c.overlayX);
        edit.SetFocusActive(true);
        // Focus and a visible caret are both set so that a delegate which painted the caret would
        // differ from the expected scene, which has none.
        edit.SetCaretVisible(true);
        DelegateExpectScene(c.name, del, edit, m_Skin.Font(), [&](UPainter& p) {
            FormExpectedBackground(p, edit, FormSkinScope::Role("WIDGET_NORMAL_BACKGROUND"));
            FormExpectedCaption(p, edit, 0xCCCCCCu);
            // Without a caption the overlay is dropped, although an overlay string and its
            // position are set.
            if (*c.caption == '\0')
                return;
            p.SetPenColor(0xFF00FFFFu);
            // The overlay shares the caption's text line: its row is taken from the caption's
            // position, made relative to the edit. The column is used as it stands, so an overlay
            // at 30 starts 30 pixels from the left edge of the edit.
            const int y = edit.GetTextPosi(UString(c.caption)).GetY() - kOracleY;
            p.WriteString(c.overlayX, y, c.overlay, static_cast<int>(std::string(c.overlay).size()));
        });
    }
}

TEST_F(EditDelegateTest, KeyboardAndInputMethodDelegatesClone)
{
    UKeyboardEditTextUIDel keyboard;
    UImeEditTextUIDel ime;
    std::unique_ptr<UAbstractUIDelegate> a(keyboard.Clone()), b(keyboard.Clone()), c(ime.Clone());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(c, nullptr);
    // Both clones are alive at this point, so different addresses prove that each call makes a new
    // object.
    EXPECT_NE(a.get(), b.get());
    // Applied to a reference to a polymorphic base, typeid gives the type of the actual object, so
    // these checks catch a clone that was made as a base class.
    const UAbstractUIDelegate& keyboard_clone = *a;
    const UAbstractUIDelegate& ime_clone = *c;
    EXPECT_EQ(typeid(keyboard_clone), typeid(UKeyboardEditTextUIDel));
    EXPECT_EQ(typeid(ime_clone), typeid(UImeEditTextUIDel));
    // The other edit delegates are no prototypes.
    ScopedAssertRecorder asserts;
    UEditTextUIDelegate edit;
    USearchEditTextUIDelegate search;
    EXPECT_EQ(edit.Clone(), nullptr);
    EXPECT_EQ(search.Clone(), nullptr);
    // Each of the two Clone calls must report exactly one assertion as well as return null. The
    // recorder collects the reports, so they can be compared here.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false", "false"}));
}

namespace
{
// An edit box whose caption and focus marks stand in for its text model.
class EditBoxMarks : public UEditBox
{
public:
    EditBoxMarks() : UEditBox(nullptr, 0, kOracleX, kOracleY, 70, 40) {}
    void PaintCaption(UPainter* painter, unsigned colour) override
    {
        log.push_back("caption");
        DrawCaption(*painter, colour);
    }
    void PaintFocus(UPainter* painter, unsigned colour) override
    {
        log.push_back("focus");
        DrawFocus(*painter, colour);
    }
    // Static, so the expected scene and the override share one drawing and cannot drift apart. The
    // fixed rectangle replaces real text, which keeps the test independent of the box's text
    // layout.
    static void DrawCaption(UPainter& p, unsigned colour)
    {
        p.SetBrushColor(colour);
        p.FillRectangle(4, 5, 30, 12);
    }
    void DrawFocus(UPainter& p, unsigned colour)
    {
        p.SetPenColor(colour);
        // One pixel inside the box: for 70 by 40 the frame runs from 1, 1 to 68, 38.
        p.WriteRectangle(1, 1, GetWidth() - 2, GetHeight() - 2);
    }
    std::vector<std::string> log;
};
} // namespace

TEST_F(EditDelegateTest, EditBoxLeavesTheScrollBarFree)
{
    // Must agree with the 12 that the expected image width subtracts below.
    m_Skin.SetOnceKey("ScrollBarSize", "12");
    struct
    {
        const char* name;
        bool scrollBar;
        const char* paste;
        bool focused;
        bool transparent;
        bool forced;
    } const cases[] = {
        {"edit box with scroll bar and paste image", true, "Skin_Edit_Paste", false, false, false},
        {"edit box paste image without scroll bar", false, "Skin_Edit_Paste", false, false, false},
        {"edit box with scroll bar and no paste image", true, nullptr, false, false, false},
        {"focused edit box", true, "Skin_Edit_Paste", true, false, false},
        {"transparent edit box", false, "Skin_Edit_Paste", true, true, false},
        {"transparent edit box forced to paint", true, "Skin_Edit_Paste", false, true, true},
        {"transparent edit box forced to fill", true, nullptr, false, true, true},
    };
    const unsigned font = FormSkinScope::Role("WIDGET_NORMAL_FONT");
    for (const auto& c : cases)
    {
        UEditBoxUIDel del;
        EditBoxMarks box;
        box.SetTextFont(m_Skin.Font());
        UVScrollBar bar(nullptr, 5, 0, 0, 12, 40, nullptr, UScrollBar::OnePairInchingBtn);
        box.SetVScrollBar(c.scrollBar ? &bar : nullptr);
        box.SetTransparentToParent(c.transparent);
        box.SetForcePaintBackGround(c.forced);
        if (c.paste != nullptr)
            box.SetPasteImgName(c.paste, STATE_MAX);
        box.SetFocusActive(c.focused);
        DelegateExpectScene(c.name, del, box, m_Skin.Font(), [&](UPainter& p) {
            // A transparent box leaves out its background unless painting is forced. Caption and
            // focus are drawn in either case.
            if (!c.transparent || c.forced)
            {
                if (c.paste != nullptr)
                {
                    // The image stops where the scroll bar begins: 70 - 12 = 58 pixels wide with a
                    // bar, the full 70 without one.
                    p.PaintImg(70 - (c.scrollBar ? 12 : 0), 40, c.paste, nullptr);
                }
                else
                {
                    p.SetBrushColor(FormSkinScope::Role("WIDGET_NORMAL_BACKGROUND"));
                    // The plain colour, unlike the image, covers the whole box even when a scroll
                    // bar is set. The corners are inclusive, so 69 and 39 fill 70 by 40.
                    p.FillRectangle(0, 0, 69, 39);
                }
            }
            EditBoxMarks::DrawCaption(p, font);
            if (c.focused)
                box.DrawFocus(p, font);
        });
        box.log.clear();
        DelegatePaintActual(box, [&](UPainter* p) { del.Paint(p, &box); });
        const std::vector<std::string> expected =
            c.focused ? std::vector<std::string>{"caption", "focus"} : std::vector<std::string>{"caption"};
        EXPECT_EQ(box.log, expected) << c.name;
        // The bar is declared after the box and so is destroyed first. Detaching it keeps the box
        // from holding a pointer to a dead bar while its own destructor runs.
        box.SetVScrollBar(nullptr);
    }
}

TEST_F(EditDelegateTest, ComboBoxPaintsItsBackgroundOnly)
{
    for (const bool paste : {false, true})
    {
        UComboBoxUIDel del;
        UComboBox box(nullptr, 0, kOracleX, kOracleY, 60, 24, NodelessFactory());
        box.SetTextFont(m_Skin.Font());
        // Caption and border are set but absent from the expected scene, so a delegate that
        // painted either would fail the comparison.
        box.SetCaption("Never");
        box.SetTransparentToParent(false);
        box.SetHasBorder(true);
        if (paste)
            box.SetPasteImgName("Skin_Edit_Paste", STATE_MAX);
        DelegateExpectScene(paste ? "combo box paste image" : "combo box colour", del, box, m_Skin.Font(),
                            [&](UPainter& p) {
                                FormExpectedBackground(p, box, FormSkinScope::Role("WIDGET_NORMAL_BACKGROUND"));
                            });
    }
}

TEST_F(EditDelegateTest, CalendarIsItsIcon)
{
    struct
    {
        const char* name;
        const char* paste;
        const char* drawn; // null: nothing
    } const cases[] = {
        {"calendar icon", "Skin_Calendar", "Skin_Calendar"},
        {"calendar icon that is missing", "No_Such_Calendar", "IconNotFound"},
        {"calendar without an icon name", nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        UCalendarUIDel del;
        // The page's size and place come from the skin, which sets none here.
        UCalendar calendar(nullptr, 0, 0, 0, 1917, 2116, CALENDAR_DOB);
        // Place and size are set by hand after construction, so the calendar lies where the scene
        // comparison expects it, at 40 by 30.
        calendar.SetPosi(kOracleX, kOracleY);
        calendar.SetWidth(40);
        calendar.SetHeight(30);
        calendar.SetTextFont(m_Skin.Font());
        calendar.SetCaption("Never");
        calendar.SetTransparentToParent(false);
        if (c.paste != nullptr)
            calendar.SetPasteImgName(c.paste, STATE_MAX);
        // The closing argument is true just for the calendar without an icon name, whose scene
        // draws nothing at all.
        DelegateExpectScene(
            c.name, del, calendar, m_Skin.Font(),
            [&](UPainter& p) {
                // A name that cannot be found still gives a picture, that of IconNotFound, whereas
                // no name gives none. The caption set above must not appear in any case.
                if (c.drawn != nullptr)
                    p.CopyPicture(0, 0, UIconLib::Instance()->LoadIcon(UString(c.drawn), false), 0);
            },
            c.drawn == nullptr);
    }
}

TEST_F(EditDelegateTest, PanelOnItsOwnColourAndTimeEditRefusesToAsk)
{
    UPanelCtrlUIDel del;
    UPanelCtrl panel(nullptr, 0, kOracleX, kOracleY, 60, 24);
    panel.SetTextFont(m_Skin.Font());
    panel.SetCaption("Panel");
    panel.SetTransparentToParent(false);
    panel.SetBorderStyle(1, 1);
    // The panel's background is a fixed value rather than the WIDGET_NORMAL_BACKGROUND role that
    // the edits above use.
    EXPECT_EQ(del.GetBkGroundColor(&panel), 0x010101u);
    DelegateExpectScene("panel", del, panel, m_Skin.Font(), [&](UPainter& p) {
        FormExpectedBackground(p, panel, 0x010101u);
        FormExpectedCaption(p, panel, FormSkinScope::Role("WIDGET_NORMAL_FONT"));
        p.FullMode();
        p.SetPenColor(FormSkinScope::Role("WIDGET_NORMAL_LUBORDERCOLOR"));
        // Inclusive corners again: 59 and 23 put the frame on the outermost pixels of a panel of
        // 60 by 24.
        p.WriteRectangle(0, 0, 59, 23);
        p.NormalMode();
    });

    UTimeEditCtrlUIDel timeDel;
    // The unique_ptr owns the created widget, and the pointer taken from it below is only
    // borrowed.
    std::unique_ptr<UGraphObject> made(timeDel.Create(nullptr, 0, kOracleX, kOracleY, 60, 24, EditFactory()));
    auto* time = dynamic_cast<UTimeEditCtrl*>(made.get());
    ASSERT_NE(time, nullptr);
    EXPECT_FALSE(time->GetTransparentToParent());
    EXPECT_EQ(time->GetTimeFormat(), 0);
    EXPECT_TRUE(time->GetWithButtons());
    ScopedAssertRecorder asserts;
    // The call does two things at once: it reports an assertion and still returns a usable colour.
    // The recorder starts after the creation, so its single entry belongs to this call.
    EXPECT_EQ(timeDel.GetBkGroundColor(time), 0xB9D9EAu);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
}

TEST_F(EditDelegateTest, CreationSizesAndWidgetClasses)
{
    // Pins the minimum for the edits that have one: a request of 5 is raised to 22, while 30 is
    // kept.
    m_Skin.SetOnceKey("MinEditTextHeight", "22");
    struct
    {
        const char* name;
        std::unique_ptr<UAbstractUIDelegate> del;
        short requested;
        short height;
        // Compared with GetType() and also used below to choose the factory. Later checks pick
        // rows by index, namely 3, 5, 6, 7, 11 and 12, so the order of the rows matters.
        int type;
    } cases[] = {
        {"edit lower than the minimum", std::make_unique<UEditTextUIDelegate>(), 5, 22, 9},
        {"edit higher than the minimum", std::make_unique<UEditTextUIDelegate>(), 30, 30, 9},
        {"keyboard edit", std::make_unique<UKeyboardEditTextUIDel>(), 5, 22, 9},
        {"search edit", std::make_unique<USearchEditTextUIDelegate>(), 5, 22, 9},
        {"format edit has no minimum", std::make_unique<UFormatEditTextUIDel>(), 5, 5, 64},
        {"spin box has no minimum", std::make_unique<USpinBoxUIDel>(), 5, 5, 71},
        {"edit box", std::make_unique<UEditBoxUIDel>(), 10, 40, 21},
        {"combo box", std::make_unique<UComboBoxUIDel>(), 10, 24, 4},
        {"combo box higher", std::make_unique<UComboBoxUIDel>(), 30, 30, 4},
        {"panel", std::make_unique<UPanelCtrlUIDel>(), 5, 5, 52},
        {"time edit", std::make_unique<UTimeEditCtrlUIDel>(), 5, 5, 69},
        {"up-down", std::make_unique<UUpDownUIdel>(), 5, 5, 70},
        {"left-right", std::make_unique<ULeftRightUIDel>(), 5, 5, 73},
        {"calendar is a plain widget", std::make_unique<UCalendarUIDel>(), 5, 5, 2},
    };
    // The up-down control makes its two nodes through the factory it is
    // given, so it gets one that can be called and makes no nodes.
    class EditNodeFactory : public UCtrlAbstractFactory
    {
    public:
        EditNodeFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG) {}
        UClickNodeT* CreateClickNodeT(UObject*, int, short, short, short, short) override
        {
            // Counts the requests, so the test can see that a control really called the factory
            // and did not merely keep it.
            ++m_Nodes;
            return nullptr;
        }
        int m_Nodes = 0;
    } nodeFactory;
    for (auto& c : cases)
    {
        // Controls that call their factory while being built need a real object: types 70 and 73
        // get the counting one, 71 and 4 the nodeless one. The rest get the token, which would not
        // survive a call.
        UCtrlAbstractFactory* factory = c.type == 70 || c.type == 73 ? &nodeFactory
                                        : c.type == 71 || c.type == 4 ? NodelessFactory()
                                                                      : EditFactory();
        std::unique_ptr<UGraphObject> made(c.del->Create(nullptr, 0, 3, 4, 50, c.requested, factory));
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(made->GetHeight(), c.height) << c.name;
        EXPECT_EQ(made->GetWidth(), 50) << c.name;
        EXPECT_EQ(made->GetType(), c.type) << c.name;
    }
    // A null factory is accepted here, and the cast shows that the search delegate makes a
    // USearchEditText, which its type number 9 alone would not reveal since the plain edit has it
    // too.
    std::unique_ptr<UGraphObject> search(cases[3].del->Create(nullptr, 0, 3, 4, 50, 5, nullptr));
    EXPECT_NE(dynamic_cast<USearchEditText*>(search.get()), nullptr);
    // The factory goes to the controls that take one.
    std::unique_ptr<UGraphObject> spin(cases[5].del->Create(nullptr, 0, 3, 4, 50, 5, NodelessFactory()));
    EXPECT_EQ(dynamic_cast<USpinBox*>(spin.get())->GetFactory(), NodelessFactory());
    std::unique_ptr<UGraphObject> box(cases[6].del->Create(nullptr, 0, 3, 4, 50, 5, EditFactory()));
    EXPECT_EQ(dynamic_cast<UEditBox*>(box.get())->GetFactory(), EditFactory());
    std::unique_ptr<UGraphObject> combo(cases[7].del->Create(nullptr, 0, 3, 4, 50, 5, NodelessFactory()));
    EXPECT_EQ(dynamic_cast<UComboBox*>(combo.get())->GetFactory(), NodelessFactory());
    // The loop above has built both arrow controls with this factory, so the count must start
    // again before one control is measured alone.
    nodeFactory.m_Nodes = 0;
    std::unique_ptr<UGraphObject> upDown(cases[11].del->Create(nullptr, 0, 3, 4, 50, 5, &nodeFactory));
    EXPECT_EQ(dynamic_cast<UUpDown*>(upDown.get())->GetFactory(), &nodeFactory);
    EXPECT_EQ(nodeFactory.m_Nodes, 2);
    // The left-right control makes its two arrows through its factory too.
    nodeFactory.m_Nodes = 0;
    std::unique_ptr<UGraphObject> leftRight(cases[12].del->Create(nullptr, 0, 3, 4, 50, 5, &nodeFactory));
    EXPECT_EQ(dynamic_cast<ULeftRight*>(leftRight.get())->GetFactory(), &nodeFactory);
    EXPECT_EQ(nodeFactory.m_Nodes, 2);
    EXPECT_EQ(dynamic_cast<ULeftRight*>(leftRight.get())->GetInterval(), 0);
}

// A minimum height is read at the first creation and kept.
TEST_F(EditDelegateTest, MinimumHeightIsReadOnce)
{
    m_Skin.SetOnceKey("MinEditTextHeight", "22");
    UEditTextUIDelegate del;
    std::unique_ptr<UGraphObject> first(del.Create(nullptr, 0, 0, 0, 50, 5, nullptr));
    // Changes the key but leaves the value already read in place, so the second edit of requested
    // height 5 still gets 22.
    m_Skin.Keys().Set("MinEditTextHeight", "35");
    std::unique_ptr<UGraphObject> second(del.Create(nullptr, 0, 0, 0, 50, 5, nullptr));
    EXPECT_EQ(second->GetHeight(), 22);
    // Dropping the kept values makes the next creation read the key again, and the third edit
    // comes out 35 high. This shows that the new key was in force and that the earlier 22 came
    // from the kept value.
    UDelegateOnceValues::Instance()->ResetForTesting();
    std::unique_ptr<UGraphObject> third(del.Create(nullptr, 0, 0, 0, 50, 5, nullptr));
    EXPECT_EQ(third->GetHeight(), 35);
}
