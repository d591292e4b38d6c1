/*
 * Drives an edit box through key, character, mouse and tick messages and checks its caption,
 * caret, byte count and the mails its parent receives. The seeded test applies each action to the
 * box and to a plain string model and compares the two after every step; the other tests use fixed
 * texts whose results can be worked out by hand. Where mails are counted, events from the setup
 * are taken away just before the action under test, so the order of setup, Take and action
 * matters.
 */
#include "UEditBox.h"
#include "UCursor.h"
#include "UEditCtrlVerifier.h"
#include "UEditDoc.h"
#include "UEditView.h"
#include "UIntVerifier.h"

#include "../edittext/EditTestSupport.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr unsigned kEditBoxShift = 1;
constexpr unsigned kEditBoxUp = 144, kEditBoxDown = 145;

// A verifier whose text check refuses paragraphs longer than a length.
class EditBoxLengthVerifier : public UEditCtrlVerifier
{
public:
    explicit EditBoxLengthVerifier(size_t most) : m_Most(most) {}
    // A null text is refused before its length is taken. The limit itself still passes: with a
    // limit of 5, five bytes are valid and six are not.
    bool IsValid(const char* text) const override { return text != nullptr && std::strlen(text) <= m_Most; }

private:
    size_t m_Most;
};

// The caret as a byte offset into the joined text.
int EditBoxCaretByte(const UEditBox& box)
{
    const UEditPlace caret = box.GetDoc()->GetCaret();
    int at = 0;
    for (int p = 0; p < caret.paragraph; ++p)
    {
        // The added one stands for the line break after each earlier paragraph. In "ab\ncd" the
        // place {1, 1} becomes 2 + 1 + 1 = 4.
        at += box.GetDoc()->GetParagraphLength(p) + 1;
    }
    return at + caret.offset;
}

class EditBoxTest : public EditInputTest
{
protected:
    // A focused box of the given size with the monospaced test font.
    UEditBox* MakeBox(short width, short height, bool focus = true)
    {
        auto* box = Make<UEditBox>(1, 10, 10, width, height);
        if (focus)
        {
            EXPECT_TRUE(box->RequestFocus());
        }
        Take();
        return box;
    }
    // Sends the whole text in a single character message, so a chunk with several characters and
    // line breaks arrives as one input.
    static void Input(UEditBox* box, const char* text)
    {
        UMessage m = WidgetMessages::Text(text);
        box->ProcessCharMsg(&m);
    }
    // A std::string must not be built from a null pointer, so a null caption is turned into an
    // empty text.
    std::string Caption(UEditBox* box) { return box->GetCaption() != nullptr ? box->GetCaption() : ""; }
    size_t Count(int id)
    {
        // Mail waits in a queue until it is delivered, so counting first would miss what the last
        // action sent.
        m_pParent->DeliverMail();
        return m_pParent->EventsOf(id).size();
    }
};

// --- a plain model of the text for seeded scripts -----------------------------------------

// The joined text with a caret and an anchor as byte offsets; GBK characters
// take two bytes, line breaks one.
struct EditBoxModel
{
    std::string text;
    int caret = 0;
    // Has a meaning only while selecting is true. It may lie on either side of the caret.
    int anchor = 0;
    bool selecting = false;

    int CharSize(int at) const
    {
        const auto lead = static_cast<unsigned char>(text[static_cast<size_t>(at)]);
        // A lead byte at the end of the text or right before a line break counts as one byte, so a
        // step can neither run past the end nor swallow the break.
        return lead >= 0x81 && at + 1 < static_cast<int>(text.size()) && text[static_cast<size_t>(at) + 1] != '\n'
                   ? 2
                   : 1;
    }
    int ParagraphStart(int at) const
    {
        // The search starts one byte before the offset, so a break at the offset itself does not
        // count: in "ab\ncd" offset 2 gives 0 and offset 3 gives 3. Offset 0 is handled apart
        // because subtracting one from an unsigned zero would wrap around.
        const size_t cut = at == 0 ? std::string::npos : text.rfind('\n', static_cast<size_t>(at) - 1);
        return cut == std::string::npos ? 0 : static_cast<int>(cut) + 1;
    }
    int ParagraphEnd(int at) const
    {
        // An offset that stands on a line break is already its paragraph's end and is returned
        // unchanged.
        const size_t cut = text.find('\n', static_cast<size_t>(at));
        return cut == std::string::npos ? static_cast<int>(text.size()) : static_cast<int>(cut);
    }
    void Left()
    {
        if (caret == 0)
        {
            return;
        }
        if (text[static_cast<size_t>(caret) - 1] == '\n')
        {
            --caret;
            return;
        }
        // The second byte of a character can look like a lead byte, so the start of the previous
        // character is found by walking forward from the paragraph start. With one letter and one
        // double-byte character before the caret at 3, the walk visits 0, 1 and 3 and the caret
        // goes to 1.
        int at = ParagraphStart(caret);
        int last = at;
        while (at < caret)
        {
            last = at;
            at += CharSize(at);
        }
        caret = last;
    }
    void Right()
    {
        if (caret < static_cast<int>(text.size()))
        {
            caret += text[static_cast<size_t>(caret)] == '\n' ? 1 : CharSize(caret);
        }
    }
    // Removes the character after the caret and leaves the caret in place. Backspace is built from
    // Left followed by this.
    void Delete()
    {
        if (caret < static_cast<int>(text.size()))
        {
            text.erase(static_cast<size_t>(caret),
                       static_cast<size_t>(text[static_cast<size_t>(caret)] == '\n' ? 1 : CharSize(caret)));
        }
    }
    bool DeleteSelection()
    {
        // An empty selection reports false, which lets the callers fall back to deleting a single
        // character. The selecting flag stays set in that case.
        if (!selecting || anchor == caret)
        {
            return false;
        }
        const int from = std::min(anchor, caret);
        text.erase(static_cast<size_t>(from), static_cast<size_t>(std::abs(anchor - caret)));
        // The caret ends at the lower end whichever way the selection was made.
        caret = from;
        selecting = false;
        return true;
    }
    void Insert(const std::string& s)
    {
        text.insert(static_cast<size_t>(caret), s);
        // A text with line breaks leaves the caret right after its last break, before the final
        // piece: inserting "x\nyz" at 0 puts it at 2, not at 4. The box does the same, and the
        // caret comparison depends on it.
        const size_t lastBreak = s.rfind('\n');
        caret += lastBreak == std::string::npos ? static_cast<int>(s.size()) : static_cast<int>(lastBreak) + 1;
    }
    void Select()
    {
        // Just the first Shift move sets the anchor; the following ones extend the same selection.
        if (!selecting)
        {
            selecting = true;
            anchor = caret;
        }
    }
};

// Builds one to six units: on average half are letters, a fifth spaces, a fifth double-byte
// characters and a tenth line breaks.
std::string EditBoxRandomChunk(std::mt19937& random)
{
    std::string chunk;
    const int n = std::uniform_int_distribution<int>(1, 6)(random);
    for (int i = 0; i < n; ++i)
    {
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        if (kind < 5)
        {
            chunk += static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(random));
        }
        else if (kind < 7)
        {
            chunk += ' ';
        }
        else if (kind < 9)
        {
            // Both bytes are drawn from ranges above the single-byte characters, so CharSize sees
            // a lead byte and the second byte can't be mistaken for a line break.
            chunk += static_cast<char>(std::uniform_int_distribution<int>(0xB0, 0xD7)(random));
            chunk += static_cast<char>(std::uniform_int_distribution<int>(0xA1, 0xFE)(random));
        }
        else
        {
            chunk += '\n';
        }
    }
    return chunk;
}
} // namespace

TEST_F(EditBoxTest, SeededEditingScriptsAgreeWithAPlainModel)
{
    // The engine's numbers are fixed by the standard but those of the distributions are not, so a
    // seed gives the same script again only with the same standard library.
    for (const unsigned seed : {1u, 7u, 99u})
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Nine character widths make the text wrap often, while the model knows paragraphs alone.
        // Wrapping must therefore have no effect on the text or on where these keys take the
        // caret.
        UEditBox* box = MakeBox(static_cast<short>(m_CharWidth * 9 + 2), 60);
        EditBoxModel model;
        auto press = [&](unsigned code, unsigned modifiers = 0) { Press(box, code, modifiers); };
        auto edit = [&](int kind) {
            switch (kind)
            {
            case 0: {
                const std::string chunk = EditBoxRandomChunk(random);
                Input(box, chunk.c_str());
                // Input replaces a selection, so the model deletes it before inserting. With no
                // selection the call does nothing.
                model.DeleteSelection();
                model.Insert(chunk);
                return "input " + chunk;
            }
            case 1:
                press(EditKeys::kEnter);
                model.DeleteSelection();
                model.Insert("\n");
                return std::string("enter");
            case 2:
                press(EditKeys::kDelete);
                if (!model.DeleteSelection())
                {
                    model.Delete();
                }
                return std::string("delete");
            default:
                press(EditKeys::kBack);
                // At offset 0 backspace has nothing to remove. Without the caret check Left would
                // stay put and Delete would take the character after the caret.
                if (!model.DeleteSelection() && model.caret > 0)
                {
                    model.Left();
                    model.Delete();
                }
                return std::string("backspace");
            }
        };
        auto move = [&](unsigned modifiers) {
            const int which = std::uniform_int_distribution<int>(0, 5)(random);
            if (modifiers == kEditBoxShift)
            {
                // The anchor has to be taken before the caret moves, or the first step would be
                // missing from the selection.
                model.Select();
            }
            else
            {
                model.selecting = false;
            }
            switch (which)
            {
            case 0:
            case 1: press(EditKeys::kLeft, modifiers); model.Left(); return std::string("left");
            case 2:
            case 3: press(EditKeys::kRight, modifiers); model.Right(); return std::string("right");
            case 4:
                press(EditKeys::kHome, modifiers);
                // Home and End go to the ends of the paragraph in the model, not to those of the
                // wrapped row.
                model.caret = model.ParagraphStart(model.caret);
                return std::string("home");
            default:
                press(EditKeys::kEnd, modifiers);
                model.caret = model.ParagraphEnd(model.caret);
                return std::string("end");
            }
        };
        for (int step = 0; step < 300; ++step)
        {
            std::string what;
            // Five values in ten give an edit, three a plain move and two a selection followed by
            // an edit.
            const int choice = std::uniform_int_distribution<int>(0, 9)(random);
            if (choice < 5)
            {
                what = edit(std::uniform_int_distribution<int>(0, 3)(random));
            }
            else if (choice < 8)
            {
                what = move(0);
            }
            else
            {
                // A selection made with Shift, then replaced or deleted.
                const int moves = std::uniform_int_distribution<int>(1, 4)(random);
                for (int i = 0; i < moves; ++i)
                {
                    what += move(kEditBoxShift) + " ";
                }
                what += edit(std::uniform_int_distribution<int>(0, 3)(random));
                // Shift moves can end where they began, and an edit may then leave a selection
                // active. A plain Home ends it in the box, and the next two lines do the same in
                // the model.
                press(EditKeys::kHome);
                model.selecting = false;
                model.caret = model.ParagraphStart(model.caret);
            }
            SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
            // Assertions stop the script at the first difference, because later steps would start
            // from states that no longer agree.
            ASSERT_EQ(Caption(box), model.text);
            ASSERT_EQ(EditBoxCaretByte(*box), model.caret);
            ASSERT_EQ(box->GetByteCount(), static_cast<int64_t>(model.text.size()));
        }
        delete box;
    }
}

TEST_F(EditBoxTest, LimitsRefuseWithARequestAndChangeNothing)
{
    struct Case
    {
        const char* name;
        int bytes;
        int lines;
        const char* text;
        unsigned key;
    };
    // Both texts fill their limit exactly, ten bytes and two lines, so the next key is the first
    // one too many. A limit of 0 means none: the second case holds five bytes with a byte limit of
    // 0.
    const Case cases[] = {
        {"a full byte limit", 10, 0, "abcdefghij", 'x'},
        {"a full line limit", 0, 2, "ab\ncd", EditKeys::kEnter},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UEditBox* box = MakeBox(200, 80);
        box->LimitBytes(c.bytes);
        box->LimitLines(c.lines);
        box->SetCaption(c.text);
        Press(box, EditKeys::kEnd);
        Take();
        Press(box, c.key);
        EXPECT_EQ(Caption(box), c.text);
        EXPECT_EQ(box->GetByteCount(), static_cast<int64_t>(std::strlen(c.text)));
        EXPECT_EQ(Count(UEditBox::REQ_LIMIT_REACHED), 1u);
        EXPECT_EQ(Count(UEditBox::MAIL_TEXT_CHANGED), 0u);
        delete box;
    }
}

TEST_F(EditBoxTest, TheTextCheckKeepsFiftyWhenAThirdDigitWouldMakeFiveHundred)
{
    UEditBox* box = MakeBox(200, 80);
    box->SetVerifier(new UIntVerifier(0, 100, true));
    // "5" and "50" lie in the range and each mails a change. The last digit would make 500, above
    // 100, so it brings the one refusal and leaves the caret after "50".
    Type(box, "500");
    EXPECT_EQ(Caption(box), "50");
    EXPECT_EQ(box->GetByteCount(), 2);
    EXPECT_EQ(box->GetCaretPosi(), 2);
    EXPECT_EQ(Count(UEditBox::MAIL_INPUT_REFUSED), 1u);
    EXPECT_EQ(Count(UEditBox::MAIL_TEXT_CHANGED), 2u);
    delete box;
}

TEST_F(EditBoxTest, ARefusedMultiLineInsertionLeavesEverythingAsBefore)
{
    UEditBox* box = MakeBox(200, 80);
    box->SetCaption("abc\ndef");
    box->SetVerifier(new EditBoxLengthVerifier(5));
    Press(box, EditKeys::kRight);
    // The caret now stands at {0, 2} with the anchor at {0, 1}, which selects "b".
    Press(box, EditKeys::kRight, kEditBoxShift);
    const UEditPlace caret = box->GetDoc()->GetCaret();
    const UEditPlace anchor = box->GetDoc()->GetAnchor();
    Take();
    // The paragraph that receives the text would become "abXYZWV".
    box->DoInsertString("XYZWV\nQ\nR");
    EXPECT_EQ(Caption(box), "abc\ndef");
    EXPECT_EQ(box->GetLineCount(), 2);
    EXPECT_EQ(box->GetByteCount(), 7);
    EXPECT_EQ(box->GetDoc()->GetCaret(), caret);
    EXPECT_EQ(box->GetDoc()->GetAnchor(), anchor);
    EXPECT_TRUE(box->GetDoc()->IsAnchorActive());
    EXPECT_EQ(box->GetDoc()->GetSelectedText(), "b");
    EXPECT_EQ(Count(UEditBox::MAIL_INPUT_REFUSED), 1u);
    // A text that passes goes in where the caret was.
    box->DoInsertString("Q\nR");
    // DoInsertString inserts at the caret and keeps the selected "b". The paragraphs "abQ" and
    // "Rc" stay within five bytes, and three new bytes on top of seven make ten.
    EXPECT_EQ(Caption(box), "abQ\nRc\ndef");
    EXPECT_EQ(box->GetByteCount(), 10);
    delete box;
}

TEST_F(EditBoxTest, ShiftDownOnTheLastRowRunsToItsEndAndPlainDownStays)
{
    UEditBox* box = MakeBox(200, 80);
    box->SetCaption("first\nlast row");
    Press(box, EditKeys::kRight);
    Press(box, kEditBoxDown);
    ASSERT_EQ(box->GetDoc()->GetCaret(), (UEditPlace{1, 1}));
    Press(box, kEditBoxDown);
    EXPECT_EQ(box->GetDoc()->GetCaret(), (UEditPlace{1, 1}));
    // With no row below, the selection runs from the caret at 1 to the paragraph's end at 8,
    // giving "ast row".
    Press(box, kEditBoxDown, kEditBoxShift);
    EXPECT_EQ(box->GetDoc()->GetCaret(), (UEditPlace{1, 8}));
    EXPECT_EQ(box->GetDoc()->GetSelectedText(), "ast row");
    Press(box, kEditBoxUp);
    EXPECT_EQ(box->GetDoc()->GetCaret().paragraph, 0);
    delete box;
}

TEST_F(EditBoxTest, ADoublePressSelectsTheWordAndAPasteReplacesIt)
{
    UEditBox* box = MakeBox(200, 80);
    box->SetCaption("one two");
    const URect& bound = box->GetBoundRect();
    // One pixel into the sixth character cell, the "w" of "two". The caret assertion further down
    // confirms that the press set it before that letter, at 5.
    const int x = bound.Left() + box->GetViewXMargin() + m_CharWidth * 5 + 1;
    const int y = bound.Top() + box->GetViewYMargin() + 2;
    UMessage down = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, static_cast<short>(x), static_cast<short>(y));
    box->MouseLBDown(&down);
    // The release ends the drag where the cursor is.
    UCursor* cursor = m_pScreen->GetCursor();
    ASSERT_NE(cursor, nullptr);
    cursor->SetPosi(x, y);
    UMessage up = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, static_cast<short>(x), static_cast<short>(y));
    box->MouseLBUp(&up);
    ASSERT_EQ(box->GetCaretPosi(), 5);
    UMessage twice = WidgetMessages::Mouse(MSG_MOUSE_LB_DOUBLE_CLICK, static_cast<short>(x), static_cast<short>(y));
    box->MouseLBDoubleClick(&twice);
    // The input methods' finder gives the word; a word followed by blanks
    // would take them along.
    EXPECT_EQ(box->GetDoc()->GetSelectedText(), "two");
    Press(box, 'c', WidgetMessages::kCtrl);
    EXPECT_EQ(EditClipboardText(), "two");
    EditClipboardPut("2\n22");
    Take();
    Press(box, 'v', WidgetMessages::kCtrl);
    EXPECT_EQ(Caption(box), "one 2\n22");
    EXPECT_EQ(box->GetByteCount(), 8);
    // The pasted text has two lines and replaces a word, yet it counts as a single change.
    EXPECT_EQ(Count(UEditBox::MAIL_TEXT_CHANGED), 1u);
    delete box;
}

TEST_F(EditBoxTest, AKeyThatChangesNothingMailsNothing)
{
    UEditBox* box = MakeBox(200, 80);
    box->SetCaption("ab");
    struct Case
    {
        const char* name;
        unsigned code;
        unsigned modifiers;
        size_t changed;
    };
    // The cases run in order on the same box: the letter makes "abx" and the backspace turns it
    // back into "ab".
    const Case cases[] = {
        {"arrow", EditKeys::kRight, 0, 0}, {"shift arrow", EditKeys::kLeft, kEditBoxShift, 0},
        {"letter", 'x', 0, 1},             {"delete at the end", EditKeys::kDelete, 0, 0},
        {"backspace", EditKeys::kBack, 0, 1},
    };
    Press(box, EditKeys::kEnd);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Press(box, EditKeys::kEnd);
        // The End press above is a typed key as well, so its request must be gone before the one
        // under test is counted.
        Take();
        Press(box, c.code, c.modifiers);
        EXPECT_EQ(Count(UEditBox::MAIL_TEXT_CHANGED), c.changed);
        EXPECT_EQ(Count(UEditBox::REQ_EDITOR_TYPED), 1u);
        m_pParent->Clear();
    }
    delete box;
}

TEST_F(EditBoxTest, TheCaretBlinksByTheIntervalOnlyWhileFocused)
{
    struct Case
    {
        const char* interval;
        bool focus;
        std::vector<bool> shown; // after each tick of 10 units
    };
    // The caret flips when the summed ticks exceed the interval. With 50, five ticks of 10 reach
    // it without passing it, the sixth hides the caret, and six more ticks bring it back at the
    // twelfth. With 0 each tick flips it, and without focus it stays shown.
    const Case cases[] = {
        {"50", true, {true, true, true, true, true, false, false, false, false, false, false, true}},
        {"50", false, std::vector<bool>(12, true)},
        {"0", true, {false, true, false, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.interval) + (c.focus ? " focused" : " unfocused"));
        m_Keys.Set("EditorShineInterval", c.interval);
        UEditBox* box = MakeBox(200, 80, c.focus);
        EXPECT_EQ(box->IsFocusActive(), c.focus);
        std::vector<bool> shown;
        for (size_t i = 0; i < c.shown.size(); ++i)
        {
            UMessage tick = WidgetMessages::Tick(10);
            box->HandleSyncMessage(&tick);
            shown.push_back(box->IsCaretShown());
        }
        EXPECT_EQ(shown, c.shown);
        delete box;
    }
}

TEST_F(EditBoxTest, TheConsoleAppendsUnderALineLimit)
{
    UEditBox* box = MakeBox(200, static_cast<short>(m_Font.LineHeight() * 2 + 2), false);
    box->LimitLines(3);
    for (const char* line : {"one", "two", "three", "four"})
    {
        // A line appended at the limit is refused, so the oldest one has to go first. "four" is
        // the line that pushes out "one".
        if (box->GetLineCount() >= 3)
        {
            box->DeleteLine(0);
        }
        box->AppendLine(line);
    }
    EXPECT_EQ(Caption(box), "two\nthree\nfour");
    EXPECT_EQ(box->GetByteCount(), static_cast<int64_t>(std::strlen("two\nthree\nfour")));
    // The newest line is the last one shown, the caret after it.
    const UEditView* view = box->GetView();
    ASSERT_EQ(view->GetMaxLineCount(), 2);
    EXPECT_EQ(view->GetLine(view->GetLineCount() - 1).paragraph, 2);
    EXPECT_EQ(box->GetDoc()->GetCaret(), (UEditPlace{2, 4}));
    // Over the limit a line is refused; so is one over the byte limit.
    box->AppendLine("five");
    EXPECT_EQ(box->GetLineCount(), 3);
    box->LimitBytes(16);
    box->DeleteLine(0);
    // "three\nfour" holds 10 bytes. "sixtyy" with its line break would make 17, over the limit of
    // 16, while "six" makes 14 and fits.
    box->AppendLine("sixtyy");
    EXPECT_EQ(Caption(box), "three\nfour");
    box->AppendLine("six");
    EXPECT_EQ(Caption(box), "three\nfour\nsix");
    EXPECT_EQ(box->GetByteCount(), 14);
    delete box;
}

TEST_F(EditBoxTest, LinesAreInsertedAndDeletedWithTheByteCountKept)
{
    UEditBox* box = MakeBox(200, 80);
    box->SetCaption("a\nb");
    Press(box, kEditBoxDown);
    // Without an index the new line goes before the caret's paragraph, here "b".
    box->InsertLine("x");
    EXPECT_EQ(Caption(box), "a\nx\nb");
    box->InsertLine(0, "y");
    EXPECT_EQ(Caption(box), "y\na\nx\nb");
    box->DeleteLine(3);
    EXPECT_EQ(Caption(box), "y\na\nx");
    EXPECT_LT(box->GetDoc()->GetCaret().paragraph, 3);
    EXPECT_EQ(box->GetByteCount(), 5);
    box->DeleteLine(0);
    box->DeleteLine(0);
    box->DeleteLine(0);
    EXPECT_EQ(Caption(box), "");
    // Deleting the last line leaves one empty paragraph, so the line count goes no lower than one.
    EXPECT_EQ(box->GetLineCount(), 1);
    EXPECT_EQ(box->GetByteCount(), 0);
    EXPECT_FALSE(box->InquireHasText());
    delete box;
}

TEST_F(EditBoxTest, TheCaptionIsIgnoredOverTheByteLimitAndThePointGoesToTheStart)
{
    UEditBox* box = MakeBox(200, 80);
    box->LimitBytes(6);
    // Seven bytes are over the limit of six, so the box stays empty. "ab\ncd" has five, and the
    // letter typed later fills the limit exactly.
    box->SetCaption("abcdefg");
    EXPECT_EQ(Caption(box), "");
    box->SetCaption("ab\ncd");
    EXPECT_EQ(Caption(box), "ab\ncd");
    EXPECT_EQ(box->GetDoc()->GetCaret(), (UEditPlace{0, 0}));
    EXPECT_EQ(box->GetCharInputPosi().GetX(), 0);
    // Typing goes where the caret is drawn.
    Type(box, "Z");
    EXPECT_EQ(Caption(box), "Zab\ncd");
    delete box;
}

TEST_F(EditBoxTest, ClearCharsDeletesTheCharactersBeforeTheCaret)
{
    struct Case
    {
        const char* text;
        short count;
        const char* left;
    };
    // The count covers characters and line breaks alike: three from the end of "ab\ncd" take "d",
    // "c" and the break. A count beyond the text's start stops there.
    const Case cases[] = {{"hello world", 3, "hello wo"}, {"ab\ncd", 3, "ab"}, {"abc", 3, ""}, {"abc", 9, ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        UEditBox* box = MakeBox(200, 80);
        box->SetCaption(c.text);
        // End would stop at the end of the first paragraph. One Right press per byte reaches the
        // end of the text, since these texts are single-byte and a line break takes one press.
        for (size_t i = 0; i < std::strlen(c.text); ++i)
        {
            Press(box, EditKeys::kRight);
        }
        Press(box, EditKeys::kClear, 0, c.count);
        EXPECT_EQ(Caption(box), c.left);
        EXPECT_EQ(box->GetByteCount(), static_cast<int64_t>(std::strlen(c.left)));
        delete box;
    }
}

TEST_F(EditBoxTest, NeedCapsFirstLetterAtTheStartOfASentence)
{
    struct Case
    {
        const char* text;
        bool caps;
    };
    // An empty text counts as a sentence start. Otherwise a full stop, exclamation mark or
    // question mark must come before the trailing blanks, which may include a tab.
    const Case cases[] = {{"", true}, {"Hi. ", true}, {"Hi! \t", true}, {"Hi? ", true}, {"Hi", false},
                          {"Hi, ", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        UEditBox* box = MakeBox(200, 80);
        box->SetCaption(c.text);
        Press(box, EditKeys::kEnd);
        EXPECT_EQ(box->NeedCapsFirstLetter(), c.caps);
        delete box;
    }
}
