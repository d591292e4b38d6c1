// Item delegates: editors made by the dialog control factory, the cell's
// text loaded into them and committed back, verifiers and clones.

#include "UAbstractDelegate.h"
#include "UEditCtrlVerifier.h"
#include "UEditText.h"
#include "UItemDelegate.h"
#include "URect.h"
#include "UViewItemStyleOption.h"

#include "ModelRecordLog.h"
#include "ModelViewScreenTest.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

namespace
{
// Adds a shortcut for opening editors to the screen fixture, which supplies the parent, the model
// and the cells.
class DelegateTest : public ModelViewScreenTest
{
protected:
    // The result is null if no editor was made or if it is not a UEditText, so callers assert on
    // it before use. The rectangle is given by its edges: the default is 60 wide and 20 high.
    UEditText* Open(UItemDelegate& delegate, const UModelIndex& index, const URect& rect = URect(5, 6, 65, 26))
    {
        return dynamic_cast<UEditText*>(delegate.OpenEditor(m_pParent, 0, rect, index));
    }
};
} // namespace

// The base class is usable as it stands: each operation is a harmless default, and the clone
// belongs to the caller.
TEST_F(DelegateTest, TheBaseDelegatePaintsAndMakesNothing)
{
    UAbstractDelegate base;
    EXPECT_FALSE(base.Paint(nullptr, Cell(0, 0), UViewItemStyleOption()));
    EXPECT_FALSE(base.EditorEditable());
    EXPECT_EQ(base.OpenEditor(m_pParent, 0, URect(0, 0, 10, 10), Cell(0, 0)), nullptr);
    UAbstractDelegate* copy = base.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->EditorEditable());
    delete copy;
    // A null editor: nothing committed.
    ModelRecordLog log;
    EXPECT_FALSE(base.CloseEditor(Cell(0, 0), nullptr));
    base.SetEditorData(Cell(0, 0), nullptr);
    EXPECT_TRUE(log.m_Records.empty());

    const UViewItemStyleOption option;
    EXPECT_TRUE(option.m_bTextCut);
    EXPECT_EQ(option.m_nState, 0u);
    EXPECT_EQ(option.m_pFont, nullptr);
    EXPECT_EQ(option.m_nOption1, 1);
    EXPECT_EQ(option.m_nOption2, 2);
    EXPECT_EQ(option.m_nOption3, 0);
    EXPECT_EQ(option.m_nOption4, 1);
}

// The cell starts with the integer 12, is shown as "12" and comes back as the text "13":
// committing changes the stored type as well as the value.
TEST_F(DelegateTest, ANumberIsEditedAndCommittedAsText)
{
    ASSERT_TRUE(m_pModel->SetData(Cell(1, 0), UVariant(int64_t{12}), TextRole, false));
    UItemDelegate delegate;
    EXPECT_TRUE(delegate.EditorEditable());
    UEditText* editor = Open(delegate, Cell(1, 0));
    ASSERT_NE(editor, nullptr);
    delegate.SetEditorData(Cell(1, 0), editor);
    EXPECT_STREQ(editor->GetCaption(), "12");
    editor->SetCaption("13");
    // Created after the cell was filled and the caption changed, so the single DataChanged record
    // can come only from the commit.
    ModelRecordLog log;
    EXPECT_TRUE(delegate.CloseEditor(Cell(1, 0), editor)); // deletes the editor
    UVariant stored;
    m_pModel->Data(Cell(1, 0), stored, TextRole);
    EXPECT_EQ(stored.GetType(), TextRole);
    EXPECT_STREQ(stored.AsString(), "13");
    ASSERT_EQ(log.Of(ModelMessages::DataChanged).size(), 1u);
    EXPECT_EQ(log.Of(ModelMessages::DataChanged)[0].index, Cell(1, 0));
}

TEST_F(DelegateTest, ACellWithoutTextLeavesTheCaption)
{
    // A model with one cell that has never been given data. Loading it must leave the caption
    // alone and not clear it.
    UTreeModel empty;
    empty.SetColumnCount(1);
    empty.InsertRows(0, 1, UModelIndex(), false);
    UItemDelegate delegate;
    UEditText* editor = Open(delegate, empty.Index(0, 0, UModelIndex()));
    ASSERT_NE(editor, nullptr);
    editor->SetCaption("before");
    delegate.SetEditorData(empty.Index(0, 0, UModelIndex()), editor);
    EXPECT_STREQ(editor->GetCaption(), "before");
    // Without a model the index names no cell: nothing loaded or stored.
    delegate.SetEditorData(UModelIndex(), editor);
    EXPECT_STREQ(editor->GetCaption(), "before");
    // Closing reports success even without a cell to store into, and it disposes of the editor, so
    // no delete follows.
    EXPECT_TRUE(delegate.CloseEditor(UModelIndex(), editor));
}

TEST_F(DelegateTest, TheEditorTakesTheRectangleTheLimitAndAVerifierClone)
{
    UItemDelegate delegate;
    auto* verifier = new UEditCtrlVerifier;
    delegate.SetEditorVerifier(verifier);
    delegate.SetEditorVerifier(verifier); // the one held stays
    delegate.SetByteLimited(10);
    // 65 - 5 gives the width of 60 and 36 - 6 the height of 30, as checked below.
    UEditText* editor = Open(delegate, Cell(0, 0), URect(5, 6, 65, 36));
    ASSERT_NE(editor, nullptr);
    UPoint at;
    editor->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 5);
    EXPECT_EQ(at.GetY(), 6);
    EXPECT_EQ(editor->GetWidth(), 60);
    EXPECT_EQ(editor->GetHeight(), 30);
    EXPECT_EQ(editor->GetLimitBytes(), 10);
    ASSERT_NE(editor->GetVerifier(), nullptr);
    // The editor works with its own copy, so the delegate's verifier is neither shared with the
    // editor nor freed along with it.
    EXPECT_NE(editor->GetVerifier(), verifier);
    EXPECT_FALSE(editor->GetCornerEnable(MaxCornerDirectionNum));
    EXPECT_EQ(delegate.GetEditorVerifier(), verifier);
    // CloseEditor is not called in this test, so the editor has to be deleted here.
    delete editor;
}

TEST_F(DelegateTest, ClonesOwnTheirVerifier)
{
    auto* first = new UItemDelegate;
    first->SetEditorVerifier(new UEditCtrlVerifier);
    first->SetByteLimited(7);
    UAbstractDelegate* clone = first->Clone();
    auto* item = dynamic_cast<UItemDelegate*>(clone);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->GetEditorVerifier(), first->GetEditorVerifier());
    // The original goes first on purpose, so that the checks below run on a clone whose source no
    // longer exists.
    delete first;
    // The clone's verifier is still its own (the address checker would
    // stop at a freed one).
    ASSERT_NE(item->GetEditorVerifier(), nullptr);
    EXPECT_TRUE(item->GetEditorVerifier()->IsValid("abc"));
    EXPECT_EQ(item->GetByteLimited(), 7);
    delete clone;

    // Copying a delegate without a verifier must cope with null and leave the copy without one; 64
    // is the limit when none has been set.
    UItemDelegate plain;
    UItemDelegate copy(plain);
    EXPECT_EQ(copy.GetEditorVerifier(), nullptr);
    EXPECT_EQ(copy.GetByteLimited(), 64);
}
