// The edit list pages: the grid cells PreLayout gives (full pages, wide
// buttons, an empty list), DoLayout's pages and sizes, the page of a list
// index, the edge zones of the page turning on the stepped clock, the
// list's own requests, and an edit from a long press to "Save".

#include "EditableContainerSupport.h"

#include "UEditableTouchPadPagesPopPanel.h"
#include "UPagesPanelEditAssistantBase.h"
#include "UTouchPadEditListPageTurningTimer.h"
#include "UTouchPadEditListPages.h"
#include "UTouchPadEditMaskPanel.h"

#include "HaldenTestSupport.h"
#include "ScopedAssertRecorder.h"

#include "UChildMessage.h"
#include "UDragDropData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// "page:x,y" of each list index.
std::vector<std::string> Cells(const UTouchPadEditListPages& list)
{
    std::vector<std::string> out;
    for (const auto& [index, at] : list.GetButtonPositions())
        out.push_back(std::to_string(at.page) + ":" + std::to_string(at.x) + "," + std::to_string(at.y));
    return out;
}

class EditListPagesTest : public edittest::EditableScene
{
protected:
    void SetUp() override
    {
        EditableScene::SetUp();
        list = new UTouchPadEditListPages(TouchAppLayer(), 0, 0, 0, 300, 100);
        list->SetLayoutParam(2, 3, 0, 0, 0, 0, 100, 50);
    }
    void TearDown() override
    {
        delete list;
        list = nullptr;
        EditableScene::TearDown();
    }
    UTouchPadButton* Add(const std::string& caption, int width = 100, int height = 50)
    {
        auto* button = new UTouchPadButton(nullptr, 0, 0, 0, width, height);
        button->SetCaption(caption.c_str());
        button->RecordBeSetPropertyKey(UString("caption"));
        button->SetEditable(true);
        list->AddSpec(button);
        return button;
    }
    UEditableTouchPadPagesPopPanel* Panel() { return list->GetPagesPanel(); }

    UTouchPadEditListPages* list = nullptr;
};
} // namespace

// 2 x 3 with 7 buttons: six on page 0, one on page 1 and 5 free cells;
// after 5 fillers DoLayout makes two full pages.
TEST_F(EditListPagesTest, SevenButtonsAndFiveFillers)
{
    for (int i = 0; i < 7; ++i)
        Add("B" + std::to_string(i));
    EXPECT_EQ(list->PreLayout(), 5);
    EXPECT_EQ(Cells(*list), (std::vector<std::string>{"0:0,0", "0:100,0", "0:200,0", "0:0,50", "0:100,50", "0:200,50",
                                                      "1:0,0", "1:100,0", "1:200,0", "1:0,50", "1:100,50",
                                                      "1:200,50"}));
    for (int i = 0; i < 5; ++i)
        Add("F" + std::to_string(i));
    list->DoLayout();
    ASSERT_EQ(Panel()->GetPageCount(), 2);
    EXPECT_EQ(list->GetPageButtonCounts(), (std::vector<int32_t>{6, 6}));
    EXPECT_EQ(edittest::Buttons(Panel()->GetIndexPage(1)),
              (std::vector<std::string>{"B6@0,0", "F0@100,0", "F1@200,0", "F2@0,50", "F3@100,50", "F4@200,50"}));
    EXPECT_EQ(list->GetSpec(6)->GetEditMode(), TouchpadEditMode_List);
    // The map is only added to: a second pass changes nothing.
    EXPECT_EQ(list->PreLayout(), 0);
    EXPECT_EQ(Cells(*list).size(), 12u);
}

// A wide button takes the cells it covers; a button too large for the
// widget still takes cell 0 of a page.
TEST_F(EditListPagesTest, WideButtonsCoverCells)
{
    Add("Wide", 200, 50);
    Add("Next");
    Add("Huge", 400, 200);
    Add("Last");
    EXPECT_EQ(list->PreLayout(), 5);
    const std::vector<std::string> cells = Cells(*list);
    ASSERT_GE(cells.size(), 4u);
    EXPECT_EQ(cells[0], "0:0,0");
    EXPECT_EQ(cells[1], "0:200,0");
    // "Huge" fits no later cell of page 0, so it opens page 1 at cell 0.
    EXPECT_EQ(cells[2], "1:0,0");
    // It covers all of page 1; "Last" goes to page 2.
    EXPECT_EQ(cells[3], "2:0,0");
}

// An empty list: one page of free cells under indices 0 onward; nothing
// is laid out.
TEST_F(EditListPagesTest, EmptyListGivesOnePageOfFreeCells)
{
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(list->PreLayout(), 6);
    EXPECT_EQ(Cells(*list), (std::vector<std::string>{"0:0,0", "0:100,0", "0:200,0", "0:0,50", "0:100,50",
                                                      "0:200,50"}));
    list->DoLayout();
    EXPECT_EQ(Panel()->GetPageCount(), 0);
    ScopedAssertRecorder asserts;
    EXPECT_EQ(list->GetSpec(0), nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"index >= 0 && index < mButtons.size()"}));
}

// Counts (6, 6, 2): index 6 shows page 1, index 14 changes nothing; zero
// sized buttons take the layout's size.
TEST_F(EditListPagesTest, PageOfAnIndexAndZeroSizes)
{
    for (int i = 0; i < 14; ++i)
        Add("B" + std::to_string(i), i == 13 ? 0 : 100, 50);
    list->PreLayout();
    list->DoLayout();
    EXPECT_EQ(list->GetPageButtonCounts(), (std::vector<int32_t>{6, 6, 2}));
    list->SetCurrentPageByPos(6);
    EXPECT_EQ(list->GetCurrentPage(), 1);
    list->SetCurrentPageByPos(14);
    EXPECT_EQ(list->GetCurrentPage(), 1);
    list->SetCurrentPageByPos(13);
    EXPECT_EQ(list->GetCurrentPage(), 2);
    UTouchPadButton* zero = list->GetSpec(13);
    EXPECT_EQ(zero->GetWidth(), 100);
    EXPECT_EQ(zero->GetHeight(), 50);
}

// The edge zones within the dragged button's height of the panel's left
// and right edges, strictly between its top and bottom lines; the timer
// turns a page each second while the direction holds.
TEST_F(EditListPagesTest, EdgeZonesTurnPages)
{
    for (int i = 0; i < 14; ++i)
        Add("B" + std::to_string(i));
    list->PreLayout();
    list->DoLayout();
    list->SetCurrentPage(1);
    struct Row
    {
        const char* name;
        int x, y;
        int direction;
    };
    const Row rows[] = {
        {"left zone", 49, 50, -1},  {"left line", 50, 50, 0},   {"right zone", 251, 50, 1},
        {"right line", 250, 50, 0}, {"top line", 10, 0, 0},     {"bottom line", 10, 100, 0},
        {"middle", 150, 50, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        list->DoButtonMove(UPoint(static_cast<short>(row.x), static_cast<short>(row.y)), 100, 50);
        EXPECT_EQ(list->GetTurningDirection(), row.direction);
        EXPECT_EQ(list->GetTurningTimer()->BeRegistered(), row.direction != 0);
    }
    EXPECT_EQ(list->GetCurrentPage(), 1);
    list->DoButtonMove(UPoint(260, 50), 100, 50);
    Ticks(19, 50000);
    EXPECT_EQ(list->GetCurrentPage(), 1);
    Ticks(1, 50000);
    EXPECT_EQ(list->GetCurrentPage(), 2);
    list->DoButtonMove(UPoint(10, 50), 100, 50);
    Ticks(40, 50000);
    EXPECT_EQ(list->GetCurrentPage(), 0);
    list->DoButtonMove(UPoint(150, 50), 100, 50);
    Ticks(40, 50000);
    EXPECT_EQ(list->GetCurrentPage(), 0);
}

// The list's requests: append at -1 (entering edit mode), an indexed
// insert reported, remove, and a move that sets the turning zone.
TEST_F(EditListPagesTest, InsertRemoveAndMoveRequests)
{
    for (int i = 0; i < 3; ++i)
        Add("B" + std::to_string(i));
    list->PreLayout();
    list->DoLayout();
    auto* extra = new UTouchPadButton(nullptr, 0, 0, 0, 100, 50);
    extra->SetCaption("X");
    UChildMessage append{0, UTouchPadEditListPages::MSG_INSERT, -1,
                         static_cast<long long>(reinterpret_cast<intptr_t>(extra)), 0};
    list->HandleChildRequest(&append);
    EXPECT_EQ(append.Result, 1);
    ASSERT_EQ(list->GetSpecCount(), 4);
    EXPECT_EQ(list->GetSpec(3), extra);
    EXPECT_EQ(edittest::Buttons(Panel()->GetIndexPage(0)),
              (std::vector<std::string>{"B0@0,0", "B1@100,0", "B2@200,0", "X@0,50"}));

    UChildMessage remove{0, UTouchPadEditListPages::REQ_REMOVE, 0,
                         static_cast<long long>(reinterpret_cast<intptr_t>(extra)), 0};
    list->HandleChildRequest(&remove);
    EXPECT_EQ(list->GetSpecCount(), 3);
    delete extra;

    ScopedAssertRecorder asserts;
    auto* indexed = new UTouchPadButton(nullptr, 0, 0, 0, 100, 50);
    UChildMessage insert{0, UTouchPadEditListPages::MSG_INSERT, 2,
                         static_cast<long long>(reinterpret_cast<intptr_t>(indexed)), 0};
    list->HandleChildRequest(&insert);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"0"}));
    EXPECT_EQ(insert.Result, 0);
    EXPECT_EQ(list->GetSpecCount(), 3);
    delete indexed;

    UChildMessage swallowed{0, UTouchPadEditListPages::REQ_LIST_GESTURE, 0, 0, -3};
    list->HandleChildRequest(&swallowed);
    EXPECT_EQ(swallowed.Result, -3);
    EXPECT_TRUE(list->IsEditablePanelWidgetItem(Panel()));
    EXPECT_FALSE(list->IsEditablePanelWidgetItem(list));
}

// End to end: a long press enters edit mode with the mask panel, a button
// dropped on one of the next page changes places with it, and "Save"
// hands the new order to the storage assistant without rebuilding.
TEST_F(EditListPagesTest, EditMoveAcrossPagesAndSave)
{
    for (int i = 0; i < 8; ++i)
        Add("B" + std::to_string(i));
    list->PreLayout();
    list->DoLayout();
    auto* storage = new haldentest::RecordingStorageAssistant;
    list->SetEditDataStorageAssistant(storage);
    list->SetEditAssistant(new UPagesPanelEditAssistantBase);
    UMessage press{};
    list->GetSpec(0)->MouseLBLongPress(&press);
    ServeMail(list);
    ASSERT_NE(Panel()->GetEditMaskPanel(), nullptr);
    ASSERT_TRUE(list->GetSpec(0)->IsEditing());
    UGraphObject* firstPage = Panel()->GetIndexPage(0);

    // Drag B1 to the right edge until the next page comes, and drop it on B7.
    UTouchPadButton* moved = list->GetSpec(1);
    UDragDropData data(UString(UAbstractPanelEditAssistant::kDragType), moved);
    data.SetMoveXDirection(UDragDropData::MOVE_RIGHT);
    moved->DragMove(&data, UPoint(290, 50));
    Ticks(20, 50000);
    moved->DragMove(&data, UPoint(290, 50));
    ASSERT_EQ(Panel()->GetCurrentPage(), 1);
    UTouchPadButton* target = list->GetSpec(7);
    data.SetDesObj(target);
    EXPECT_EQ(target->DragDrops(&data, UPoint(150, 25)), DROP_COPY);
    EXPECT_EQ(edittest::Buttons(Panel()->GetIndexPage(1)), (std::vector<std::string>{"B1@100,0", "B6@0,0"}));

    UChildMessage save{UTouchPadEditMaskPanel::ID_SAVE, UTouchPadEditMaskPanel::MAIL_BUTTON_CLICKED_ID, 0, 0, 0};
    Panel()->GetEditMaskPanel()->HandleChildMessage(&save);
    ServeMail(list);
    EXPECT_EQ(Panel()->GetEditMaskPanel(), nullptr);
    ASSERT_EQ(storage->saved.size(), 1u);
    EXPECT_EQ(Panel()->GetIndexPage(0), firstPage);
    const UNewWidgetInfo& saved = storage->saved[0];
    ASSERT_EQ(saved.m_children.size(), 2u);
    std::vector<std::string> secondPage;
    for (const UNewWidgetInfo& page : saved.m_children)
        if (page.GetPropertyValue(UString("page_number")) == "-1" && page.m_children.size() == 2)
            for (const UNewWidgetInfo& button : page.m_children)
                secondPage.push_back(std::string(button.GetPropertyValue(UString("caption")).CStr()) + "@" +
                                     button.GetPosition().CStr());
    std::sort(secondPage.begin(), secondPage.end());
    EXPECT_EQ(secondPage, (std::vector<std::string>{"B1@100 0 100 50", "B6@0 0 100 50"}));
}
