// The thumbnail list control over a list view: the grid layout with and
// without a usable frame picture, removals by row, rows and selection,
// selection by file name, the current selection, the focus moving the
// mouse cursor, descriptions, and the mended row and buffer limits.

#include "UAbstractThumbListAddtionInfoGenrator.h"
#include "UIconLib.h"
#include "UMouseResApplicant.h"
#include "UNewListView.h"
#include "UThumbCtrlBase.h"
#include "UThumbListModel.h"
#include "MouseResUserInfo.h"

#include "AnimationTestSupport.h"
#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "ThumbListRecorders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The view sits away from its parent's origin, so a cursor position that left out the view's own
// offset would differ from the expected one in the focus test.
constexpr int kCtrlViewX = 12, kCtrlViewY = 8;

// The mouse manager: records where the cursor is put.
class CursorRecordingManager : public UObject
{
public:
    // A test has to construct this before the control moves the focus, because only messages that
    // arrive during its lifetime are recorded.
    CursorRecordingManager() : UObject(nullptr, 0x100100A) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        // LParam is read as a MouseResUserInfo for this message only; other messages are ignored,
        // since their LParam may hold something else.
        if (msg->Message == MSG_MOUSE_SET_CURSOR_POSI)
        {
            const auto* info = reinterpret_cast<const MouseResUserInfo*>(msg->LParam);
            // The two coordinates are copied out, so the record doesn't depend on the message's
            // data after the call returns.
            cursor.push_back({info->m_nCursorX, info->m_nCursorY});
        }
    }
    std::vector<std::pair<int, int>> cursor;
};

// Fixture with a shown screen, a focusable parent, an 800 x 600 list view and the control under
// test on top of it. Each test starts with an empty list and the layout keys set in SetUp.
class ThumbCtrlTest : public animtest::AnimationClockTest
{
protected:
    void SetUp() override
    {
        AnimationClockTest::SetUp();
        // The keys are set before the screen, view and control are built, so values read during
        // construction are already the test's. The scroll bar width of 20 enters the cell widths
        // expected below.
        m_Keys.Set("ZUF_DefaultListItemHeight", "100");
        m_Keys.Set("ZUF_VSCROLLBAR_WIDTH", "20");
        m_Keys.Set("Thumb_Image_Circ_Angle_Handle", "10");
        m_pScreen = std::make_unique<TestMainScreen>(1024, 768);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pParent = RecordingParentWidget::MakeFocusable(m_pScreen.get());
        m_pView = new UNewListView(m_pParent, 5, kCtrlViewX, kCtrlViewY, 800, 600, nullptr);
        m_pView->Show();
        m_pCtrl = std::make_unique<UThumbCtrlBase>(m_pView);
    }
    void TearDown() override
    {
        // The control goes first because it works on the view, which hangs under the screen's
        // widgets; the screen follows, and the base class's clock support ends last.
        m_pCtrl.reset();
        m_pScreen.reset();
        AnimationClockTest::TearDown();
    }
    // Loads the files straight into the model, without DisplayThumbnails and its generator
    // argument. Rows follow the order of the given names.
    void Fill(const std::vector<const char*>& files)
    {
        UStringArray list;
        for (const char* f : files)
            list.insert(UString(f));
        m_pCtrl->GetModel()->InitFileList(list, false, nullptr, nullptr);
    }
    // Reads the list back through GetFileName, one name per row, so that a test can compare
    // content and order at once.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> names;
        for (int row = 0; row < m_pCtrl->GetCount(); ++row)
        {
            char name[256] = "<none>";
            m_pCtrl->GetFileName(row, name);
            names.emplace_back(name);
        }
        return names;
    }

    // Pictures (the thumbnail frame, the view's painting) take their pixels
    // from the pools.
    ScopedClipRectPool m_Pools{16384};
    ScopedThumbListPlayers m_Players;
    ScopedLayoutKeys m_Keys;
    std::unique_ptr<TestMainScreen> m_pScreen;
    UWidget* m_pParent = nullptr;
    // Plain pointer: the view is created under m_pParent and the fixture never deletes it itself.
    UNewListView* m_pView = nullptr;
    std::unique_ptr<UThumbCtrlBase> m_pCtrl;
};
} // namespace

TEST_F(ThumbCtrlTest, LayoutGivesCellsAndThumbnails)
{
    // Two rows and four columns with room for the vertical bar: (800 - 20) / 4 = 195 wide and 600
    // / 2 = 300 high. The indent of 5 comes off both sides, leaving a thumbnail of 185 x 290.
    m_pCtrl->SetLayout(2, 4, 5, 5, false, true);
    EXPECT_EQ(m_pView->ItemWidth(), 195);
    EXPECT_EQ(m_pView->ItemHeight(), 300);
    EXPECT_EQ(m_pView->GetThumbBorderXIndent(), 5);
    EXPECT_EQ(m_pCtrl->GetModel()->GetItemWidth(), 185);
    EXPECT_EQ(m_pCtrl->GetModel()->GetItemHeight(), 290);

    // Without the scroll bar's room, and both bars asked for.
    m_pCtrl->HideScrollBar();
    // With the bar hidden nothing is taken off even though both flags are true: 800 / 4 = 200 and
    // 600 / 3 = 200.
    m_pCtrl->SetLayout(3, 4, 0, 0, true, true);
    EXPECT_EQ(m_pView->ItemWidth(), 200);
    EXPECT_EQ(m_pView->ItemHeight(), 200);

    // Here the cell size is given directly and only the indents are subtracted: 120 - 2 * 10 = 100
    // and 90 - 2 * 4 = 82.
    m_pCtrl->SetLayoutImp(5, 120, 90, 10, 4);
    EXPECT_EQ(m_pView->ItemWidth(), 120);
    EXPECT_EQ(m_pCtrl->GetModel()->GetItemWidth(), 100);
    EXPECT_EQ(m_pCtrl->GetModel()->GetItemHeight(), 82);
}

TEST_F(ThumbCtrlTest, UsableFramePictureSetsTheIndents)
{
    // A 30 x 20 picture of the test skin.
    const std::string frame = std::string(TEST_DATA_DIR) + "/skin/icons/Dialog_Background_Small.png";
    m_pView->SetThumbnaiClipPasteImgName(frame.c_str(), 8);
    m_pCtrl->SetLayout(2, 4, 5, 5, false, true);
    // (300 - 20) / 2 + 10 % of 20, and (195 - 30) / 2 + 10 % of 30.
    EXPECT_EQ(m_pView->GetThumbBorderYIndent(), 142);
    // Integer division: 165 / 2 gives 82, plus 3 makes 85. The picture's indents replace the 5
    // passed to SetLayout, and twice each indent comes off the cell below.
    EXPECT_EQ(m_pView->GetThumbBorderXIndent(), 85);
    EXPECT_EQ(m_pCtrl->GetModel()->GetItemWidth(), 195 - 170);
    EXPECT_EQ(m_pCtrl->GetModel()->GetItemHeight(), 300 - 284);
    m_pCtrl->Init();
    // The icon library is a single shared instance, so it is reset to keep pictures loaded here
    // out of later tests.
    UIconLib::Instance()->ResetForTesting();
}

TEST_F(ThumbCtrlTest, RemovalsByRowsAndSelection)
{
    Fill({"/e/a.dcm", "/e/b.dcm", "/e/c.dcm", "/e/d.dcm", "/e/e.dcm"});
    // Both numbers refer to the list before the removal. Removing row 1 and then row 3 of the
    // shortened list would take e.dcm and leave d.dcm.
    std::vector<int> rows = {1, 3};
    m_pCtrl->DeleteItems(rows);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"/e/a.dcm", "/e/c.dcm", "/e/e.dcm"}));

    m_pCtrl->SetSelectionMode(UAbstractItemView::MultiSelection);
    // Rows 2 and 0 are now e.dcm and a.dcm, given in descending order; only c.dcm survives the
    // removal.
    m_pCtrl->SetThumbnailsSelected({2, 0}, true);
    EXPECT_EQ(m_pCtrl->GetSelItemsCount(), 2);
    m_pCtrl->RemoveSelThumbnails();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"/e/c.dcm"}));
    EXPECT_FALSE(m_pCtrl->HasItemSelected());

    // Removal by name ignores case.
    m_pCtrl->RemoveItem("/E/C.DCM");
    EXPECT_EQ(m_pCtrl->GetCount(), 0);
}

TEST_F(ThumbCtrlTest, RowAtTheCountIsRefused)
{
    ScopedAssertRecorder asserts;
    Fill({"/e/a.dcm", "/e/b.dcm"});
    // Valid rows run from 0 to count - 1. With two files, 2 is the first row past the end; each
    // refused row reports one assert and removes nothing.
    for (int row : {2, -1, 7})
        m_pCtrl->RemoveItem(row);
    EXPECT_EQ(asserts.Count(), 3u);
    EXPECT_EQ(m_pCtrl->GetCount(), 2);
    m_pCtrl->RemoveItem(1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"/e/a.dcm"}));
}

TEST_F(ThumbCtrlTest, SelectionByFileAndTheCurrentSelection)
{
    Fill({"/e/a.dcm", "/e/b.dcm", "/e/c.dcm"});
    m_pCtrl->SetSelectionMode(UAbstractItemView::MultiSelection);
    // The name differs from the listed one in case and still selects row 1.
    m_pCtrl->SetThumbnailSelected("/e/B.dcm", true);
    m_pCtrl->SetThumbnailSelected(2, true);
    std::vector<int> rows;
    // This overload returns the number of selected rows, while the one without arguments returns a
    // row or -1.
    EXPECT_EQ(m_pCtrl->GetCurSel(rows), 2);
    UStringArray files;
    m_pCtrl->GetCurSelFileFullPath(files);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(m_pCtrl->GetFileNameIndex("/e/c.DCM"), 2);
    EXPECT_EQ(m_pCtrl->GetFileNameIndex("/e/x.dcm"), -1);
    EXPECT_EQ(m_pCtrl->GetFileNameIndex(""), -1);

    // The current row, not selected, is no current selection.
    m_pView->SetCurrentItem(0);
    EXPECT_EQ(m_pCtrl->GetCurSel(), -1);
    // Row 1 is still selected from above, so making it current is enough for it to count as the
    // current selection.
    m_pView->SetCurrentItem(1);
    EXPECT_EQ(m_pCtrl->GetCurSel(), 1);

    // A file not listed clears every selection.
    m_pCtrl->SetThumbnailSelected("/e/none.dcm", true);
    EXPECT_EQ(m_pCtrl->GetSelItemsCount(), 0);
}

TEST_F(ThumbCtrlTest, FocusMovesTheCursorToTheRowsCentre)
{
    CursorRecordingManager manager;
    Fill({"/e/a.dcm", "/e/b.dcm", "/e/c.dcm"});
    m_pCtrl->SetLayout(2, 4, 5, 5, false, true);
    const URect rect = m_pView->RectToViewForIndex(m_pCtrl->GetModel()->Index(2, 0, m_pView->GetRootIndex()));
    // The manager must already exist here, as the cursor move reaches it as a message.
    m_pCtrl->SetThumbnailFocus("/e/c.dcm");
    ASSERT_EQ(manager.cursor.size(), 1u);
    // The cell's rectangle is relative to the view, so the view's position is added to the centre.
    EXPECT_EQ(manager.cursor[0].first, rect.Left() + rect.Width() / 2 + m_pView->GetPosi()->GetX());
    EXPECT_EQ(manager.cursor[0].second, rect.Top() + rect.Height() / 2 + m_pView->GetPosi()->GetY());
    EXPECT_EQ(m_pCtrl->GetCurrentItem(), 2);
    // An unlisted file sends no cursor message, so the count stays at one.
    m_pCtrl->SetThumbnailFocus("/e/none.dcm");
    EXPECT_EQ(manager.cursor.size(), 1u);
}

TEST_F(ThumbCtrlTest, LongFileNamesFitTheCallersBuffer)
{
    const std::string longName = "/e/" + std::string(400, 'n') + ".dcm";
    Fill({longName.c_str()});
    // The 16 extra bytes filled with 'x' are a guard behind the 256 that GetFileName may write.
    char buffer[256 + 16];
    std::memset(buffer, 'x', sizeof buffer);
    m_pCtrl->GetFileName(0, buffer);
    // The name has 407 characters: 255 are kept and the terminator takes index 255, so index 256
    // must still hold the guard. GetImagefullPath, which fills a std::string, returns the whole
    // name.
    EXPECT_EQ(std::string(buffer), longName.substr(0, 255));
    EXPECT_EQ(buffer[256], 'x');
    // A row without a file leaves the buffer alone.
    std::strcpy(buffer, "kept");
    m_pCtrl->GetFileName(5, buffer);
    EXPECT_STREQ(buffer, "kept");
    std::string path;
    EXPECT_TRUE(m_pCtrl->GetImagefullPath(0, path));
    EXPECT_EQ(path, longName);
}

TEST_F(ThumbCtrlTest, DescriptionsAndReportedArguments)
{
    ScopedAssertRecorder asserts;
    Fill({"/e/a.dcm"});
    m_pCtrl->ReplaceDescriptionItem(0, "left view");
    UVariant value;
    m_pCtrl->GetModel()->Data(m_pCtrl->GetModel()->Index(0, 0, m_pView->GetRootIndex()), value, ThumbDescriptionRole);
    EXPECT_STREQ(value.AsString(), "left view");
    m_pCtrl->ReplaceDescriptionItem(0, nullptr);
    m_pCtrl->DisplayThumbnails(UStringArray(), nullptr);
    // The null description and the null generator are each reported once, in call order, under the
    // text of the checked expression.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"description", "NULL != genrator"}));
    m_pCtrl->SetWaitingDlgEnable(true);
    m_pCtrl->SetExamImageRemote(true);
    EXPECT_TRUE(m_pCtrl->GetModel()->IsExamImageRemote());
}

namespace
{
// Reaches the control's clip mark lookup.
class ClipNameCtrl : public UThumbCtrlBase
{
public:
    using UThumbCtrlBase::GetClipFileName;
    using UThumbCtrlBase::UThumbCtrlBase;
};
} // namespace

TEST_F(ThumbCtrlTest, ClipNameIsTheFirstThatLoadsUntilInit)
{
    ClipNameCtrl ctrl(m_pView);
    const std::string frame = std::string(TEST_DATA_DIR) + "/skin/icons/Dialog_Background_Small.png";
    // Three names under the keys 2, 5 and 9: the file for 2 doesn't exist, so the lookup moves on
    // and stops at 5 without reaching 9.
    m_pView->SetThumbnaiClipPasteImgName((std::string(TEST_DATA_DIR) + "/none.png").c_str(), 2);
    m_pView->SetThumbnaiClipPasteImgName(frame.c_str(), 5);
    m_pView->SetThumbnaiClipPasteImgName(frame.c_str(), 9);
    ASSERT_NE(ctrl.GetClipFileName(), nullptr);
    EXPECT_EQ(std::string(ctrl.GetClipFileName()), frame);
    // Pointers are compared, not text: the control hands out the view's own string, and 5 rather
    // than 9 supplied it although both name the same picture.
    EXPECT_EQ(ctrl.GetClipFileName(), m_pView->GetThumbnaiClipPasteImgName(5));
    ctrl.Init();
    EXPECT_EQ(ctrl.GetClipFileName(), nullptr);
    UIconLib::Instance()->ResetForTesting();
}

TEST_F(ThumbCtrlTest, RemoteFilesGetTheExternalMediaTip)
{
    UStringArray files;
    for (const char* f : {"/e/a.dcm", "/e/b.dcm"})
        files.insert(UString(f));
    m_pCtrl->DisplayThumbnails(files, new UAbstractThumbListAddtionInfoGenrator());
    UVariant tip;
    m_pCtrl->GetModel()->Data(m_pCtrl->GetModel()->Index(0, 0, m_pView->GetRootIndex()), tip, TipRole);
    EXPECT_FALSE(tip.IsValid());
    // The flag is set before the files are displayed again, and the tips are checked on the rows
    // built by that second call.
    m_pCtrl->SetExamImageRemote(true);
    m_pCtrl->DisplayThumbnails(files, new UAbstractThumbListAddtionInfoGenrator());
    for (int row : {0, 1})
    {
        UVariant remote;
        m_pCtrl->GetModel()->Data(m_pCtrl->GetModel()->Index(row, 0, m_pView->GetRootIndex()), remote, TipRole);
        ASSERT_TRUE(remote.IsValid());
        EXPECT_STREQ(remote.AsString(), "The image/clip is storage in external media");
    }
}
