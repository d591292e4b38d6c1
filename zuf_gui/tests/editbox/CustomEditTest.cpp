/*
 * An editor subclass replaces the editing operations with ones that append a word to a log, and
 * the tests send keys, composed text, focus changes and a mouse press to it and compare the log as
 * one string. Since almost no operation reaches the base class, what is checked is which
 * operations the input handling picks and in what order, not any change to text. The log builds up
 * until it is taken, so a test empties it before the step it wants to measure. Events that go to
 * the parent widget are checked through the fixture's recording parent instead.
 */
#include "UCustomEdit.h"

#include "../edittext/EditTestSupport.h"

#include <string>

namespace
{
// An editor whose editing operations note their calls in order.
class RecordingEdit : public UCustomEdit
{
public:
    RecordingEdit(UObject* parent, int id, short x, short y, short width, short height)
        : UCustomEdit(parent, id, x, y, width, height, nullptr)
    {
        SetCanBeFocusTerminal(true);
    }
    int GetContentSizeX() override { return 0; }
    int GetContentSizeY() override { return 0; }
    using UCustomEdit::SetCaption;
    // Notes the text without storing it, so a clearing key shows up as "caption:" with nothing
    // after the colon.
    void SetCaption(const char* text) override { Note("caption:" + std::string(text)); }
    void ClearChars(int count) override
    {
        // Noted before the base class runs, so anything the base call logs in turn comes after
        // this entry.
        Note("clearchars:" + std::to_string(count));
        UCustomEdit::ClearChars(count);
    }
    void LimitBytes(int bytes) override { mLimitBytes = bytes; }
    void DoSetCursorToCaret(int x, int y, UPosiType type) override
    {
        Note("cursor:" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(type));
    }
    void DoInsertString(const char* text) override { Note("insert:" + std::string(text)); }
    void DoBackSpace() override { Note("back"); }
    void DoDelete() override { Note("delete"); }
    void DoMoveLeft() override { Note("left"); }
    void DoMoveRight() override { Note("right"); }
    void DoMoveUp() override { Note("up"); }
    void DoMoveDown() override { Note("down"); }
    void DoMoveFront() override { Note("front"); }
    void DoMoveBack() override { Note("back-end"); }
    void DoPageUp() override { Note("pageup"); }
    void DoPageDown() override { Note("pagedown"); }
    void DoEnter() override { Note("enter"); }
    // The answer steers the caller: true means a selection was removed, and backspace or delete
    // then stops there. The flag is not reset here, so it holds until a test changes it.
    bool DoDeleteSelection() override
    {
        Note("delsel");
        return m_Selected;
    }
    void DoSelect() override { Note("select"); }
    void DoDeselect() override { Note("deselect"); }
    void OnCopy() override { Note("copy"); }
    void OnPaste() override { Note("paste"); }
    void OnBlankDoubleClick() override { Note("blank"); }

    std::string TakeLog()
    {
        std::string log = m_Log;
        m_Log.clear();
        return log;
    }
    bool m_Selected = false;

private:
    // Entries are joined by one space with none in front: "delsel" followed by "back" reads
    // "delsel back".
    void Note(const std::string& what) { m_Log += (m_Log.empty() ? "" : " ") + what; }
    std::string m_Log;
};

class CustomEditTest : public EditInputTest
{
protected:
    // Every editor gets id 1 and the same place, so a test with two of them can't tell them apart
    // by id.
    RecordingEdit* MakeEdit() { return Make<RecordingEdit>(1, 20, 30, 200, 100); }
};

TEST_F(CustomEditTest, KeysCallTheEditingOperationsByTheTable)
{
    using namespace EditKeys;
    // Modifier bits, combined with OR: S | C is 5.
    constexpr unsigned S = 1, C = 4, A = 2;
    struct Case
    {
        unsigned code;
        unsigned modifiers;
        short count;
        bool selected;
        bool insertMode;
        const char* log;
        bool handled;
        long long result;
    };
    // A plain movement key deselects first, S selects first, and C does neither, even together
    // with S. Backspace and delete act on a neighbouring character only if no selection was
    // removed. With insert mode off, a typed character deletes the next one before it is inserted,
    // unless a selection has already made room. A logged operation doesn't imply a handled key:
    // copy, paste and the blank double click still return false.
    const Case cases[] = {
        {kLeft, 0, 0, false, true, "deselect left", true, 0},
        {kLeft, S, 0, false, true, "select left", true, 0},
        {kLeft, C, 0, false, true, "left", true, 0},
        {kLeft, S | C, 0, false, true, "left", true, 0},
        {kRight, S, 0, false, true, "select right", true, 0},
        {144, 0, 0, false, true, "deselect up", true, 0},
        {145, S, 0, false, true, "select down", true, 0},
        {148, A, 0, false, true, "pageup", true, 0},
        {149, 0, 0, false, true, "deselect pagedown", true, 0},
        {kHome, S, 0, false, true, "select front", true, 0},
        {kEnd, 0, 0, false, true, "deselect back-end", true, 0},
        {kBack, 0, 0, false, true, "delsel back", true, -1},
        {kBack, 0, 0, true, true, "delsel", true, -1},
        {kDelete, 0, 0, false, true, "delsel delete", true, 0},
        {kDelete, 0, 0, true, true, "delsel", true, 0},
        {kEnter, 0, 0, true, true, "delsel enter", true, 0},
        {kTab, 0, 0, false, true, "", false, 0},
        {'c', C, 0, false, true, "copy", false, 0},
        {'c', C | S, 0, false, true, "", false, 0},
        {'c', 0, 0, false, true, "delsel insert:c", true, 1},
        {'v', C, 0, false, true, "paste", false, 0},
        {'v', S, 0, false, true, "delsel insert:v", true, 1},
        {'x', 0, 0, false, false, "delsel delete insert:x", true, 1},
        {'x', 0, 0, true, false, "delsel insert:x", true, 1},
        {5, 0, 0, false, true, "delsel insert:\x05", true, 1},
        {1, 0, 0, false, true, "", false, 0},
        {kClear, 0, 3, false, true, "clearchars:3 caption:", true, 0},
        {kClear, 0, 0, false, true, "caption:", true, 0},
        {kBlankDouble, 0, 0, false, true, "blank", false, 0},
    };
    // One editor serves all rows, so insert mode carries over from row to row and is toggled only
    // where a row differs from the one before.
    RecordingEdit* edit = MakeEdit();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.code) + " with " + std::to_string(c.modifiers));
        edit->m_Selected = c.selected;
        if (edit->GetInsertMode() != c.insertMode)
        {
            UMessage toggle = WidgetMessages::Key(kInsert);
            EXPECT_TRUE(edit->OnKeyPress(&toggle));
        }
        ASSERT_EQ(edit->GetInsertMode(), c.insertMode);
        // Drops whatever the toggle logged, leaving only the row's own key.
        edit->TakeLog();
        UMessage key = WidgetMessages::Key(c.code, c.modifiers, c.count);
        EXPECT_EQ(edit->OnKeyPress(&key), c.handled);
        EXPECT_EQ(edit->TakeLog(), c.log);
        EXPECT_EQ(key.Result, c.result);
    }
}

TEST_F(CustomEditTest, ComposedTextReplacesTheSelectionOrOverwritesTheNextCharacter)
{
    RecordingEdit* edit = MakeEdit();
    ASSERT_TRUE(edit->RequestFocus());
    edit->TakeLog();
    UMessage text = WidgetMessages::Text("ab");
    edit->ProcessCharMsg(&text);
    EXPECT_EQ(edit->TakeLog(), "delsel insert:ab");
    UMessage toggle = WidgetMessages::Key(EditKeys::kInsert);
    edit->ProcessCharMsg(&toggle);
    EXPECT_FALSE(edit->GetInsertMode());
    edit->ProcessCharMsg(&text);
    // One delete for the two characters of "ab": overwriting removes a single character per
    // message, not per character. The exact match also shows that the toggle logged nothing, as
    // the log wasn't emptied after it.
    EXPECT_EQ(edit->TakeLog(), "delsel delete insert:ab");
    edit->m_Selected = true;
    edit->ProcessCharMsg(&text);
    EXPECT_EQ(edit->TakeLog(), "delsel insert:ab");
}

TEST_F(CustomEditTest, DisablingMakesTheEditorReadOnlyButKeepsItEnabled)
{
    RecordingEdit* edit = MakeEdit();
    EXPECT_EQ(edit->GetWidgetState(), UWidget::STATE_NORMAL);
    edit->SetEnable(false);
    EXPECT_TRUE(edit->GetReadOnly());
    EXPECT_FALSE(edit->IsDisabled());
    EXPECT_EQ(edit->GetWidgetState(), UWidget::STATE_READONLY);
    edit->SetEnable(true);
    EXPECT_FALSE(edit->GetReadOnly());
    EXPECT_EQ(edit->GetWidgetState(), UWidget::STATE_NORMAL);
}

TEST_F(CustomEditTest, FocusLossIsMailedAndThenRequested)
{
    RecordingEdit* edit = MakeEdit();
    RecordingEdit* other = MakeEdit();
    ASSERT_TRUE(edit->RequestFocus());
    // Discards the events of the first focus change, so that only those caused by the second
    // editor are counted.
    Take();
    ASSERT_TRUE(other->RequestFocus());
    m_pParent->DeliverMail();
    const auto mails = m_pParent->EventsOf(0x1002010);
    ASSERT_EQ(mails.size(), 2u);
    // The request is recorded first because the mail reaches the parent only when DeliverMail
    // runs.
    EXPECT_EQ(mails[0].kind, RecordingParentWidget::Request);
    EXPECT_EQ(mails[0].childId, 1);
    EXPECT_EQ(mails[1].kind, RecordingParentWidget::Mail);
}

TEST_F(CustomEditTest, APressOnAReadOnlyEditorTakesTheFocusAndPlacesTheCaret)
{
    RecordingEdit* edit = MakeEdit();
    edit->SetReadOnly(true);
    Take();
    edit->TakeLog();
    UMessage press = WidgetMessages::Mouse(0x1000011, 50, 70);
    m_pScreen->GetCursor()->SetPosi(50, 70);
    edit->MouseLBDown(&press);
    // The caret position is relative to the editor, which sits at (20, 30): 50 - 20 = 30 and 70 -
    // 30 = 40.
    EXPECT_EQ(edit->TakeLog(), "deselect cursor:30,40,0");
    EXPECT_TRUE(edit->IsFocusActive());
    EXPECT_EQ(m_pParent->EventsOf(0x1002007).size(), 1u);
    EXPECT_EQ(edit->GetWidgetState(), UWidget::STATE_READONLY);
}
} // namespace
