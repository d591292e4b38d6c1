// The editable containers: edit mode by a long press only where editing is
// allowed, saving at once or on confirmation, the change state, the pop
// panel's Save and Cancel, pages built in the order of their numbers,
// refused drops, leaving edit mode when the pages are rebuilt, and the
// descriptions the containers and pages give of themselves.

#include "EditableContainerSupport.h"
#include "UAbstractPanelEditAssistant.h"
#include "UCommonAddPanelAssistant.h"

#include "UEditablePanelCtrl.h"
#include "UEditableTouchPadPagesPanel.h"
#include "UEditableTouchPadPagesPopPanel.h"
#include "UEditableTouchPadPerPage.h"
#include "UPagesPanelEditAssistantBase.h"
#include "UPanelCtrlEditAssistantBase.h"
#include "UTouchPadEditMaskPanel.h"
#include "UTouchPadPageEditAssistant.h"

#include "HaldenTestSupport.h"
#include "ScopedAssertRecorder.h"

#include "UChildMessage.h"
#include "UDragDropData.h"
#include "UNewTouchpadEditNullButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using edittest::ButtonAt;
using edittest::Buttons;
using edittest::ButtonNamed;
using edittest::Dump;
using edittest::PageDescription;
using edittest::PanelDescription;

namespace
{
class EditableContainersTest : public edittest::EditableScene
{
protected:
    void TearDown() override
    {
        delete panel;
        panel = nullptr;
        EditableScene::TearDown();
    }
    // A pages panel of the kind built from two pages: A and B on page 0, C
    // on page 1, with a recording storage assistant that holds the layout.
    template <class Panel> Panel* MakePanel(const char* type, UObject* parent = nullptr)
    {
        auto* made = new Panel(parent != nullptr ? parent : TouchAppLayer(), 0, 0, 0, 316, 160);
        storage = new haldentest::RecordingStorageAssistant;
        UNewWidgetInfo layout = PanelDescription(
            type, {PageDescription("0", {ButtonAt(0, 0, "A"), ButtonAt(158, 0, "B")}),
                   PageDescription("1", {ButtonAt(0, 0, "C")})});
        storage->SetOriginalData(layout);
        made->SetEditDataStorageAssistant(storage);
        made->GetEditAssistant()->SetAppGuiAdditionalInfo(SeatFacts());
        made->InitPanel();
        made->Show();
        panel = made;
        return made;
    }
    UGraphObject* Page(int index) { return pagesPanel()->GetIndexPage(index); }
    UEditableTouchPadPagesPanel* pagesPanel() { return dynamic_cast<UEditableTouchPadPagesPanel*>(panel); }
    // A long press on the widget, as the touch panel reports it.
    static void LongPress(UWidget* widget)
    {
        UMessage press{};
        widget->MouseLBLongPress(&press);
    }
    // A drop of dragged on target as the drag shadow makes it: the answer
    // of the target, and the source told when it was refused.
    static int Drop(UWidget* dragged, UWidget* target)
    {
        UDragDropData data(UString(UAbstractPanelEditAssistant::kDragType), dragged);
        data.SetDesObj(target);
        const UDropResult result = target->DragDrops(&data, UPoint(10, 10));
        if (result == DROP_MOVE || result == DROP_IGNORED)
            dragged->DragDrops(&data, result);
        return result;
    }

    UWidget* panel = nullptr;
    haldentest::RecordingStorageAssistant* storage = nullptr;
};
} // namespace

// A long press enters edit mode only where editing is allowed, on an
// editable widget not yet editing; entering publishes the mode once.
TEST_F(EditableContainersTest, LongPressEntersEditModeOnlyWhenAllowed)
{
    struct Row
    {
        const char* name;
        bool allowed;
        bool editable;
        bool alreadyEditing;
        bool enters;
    };
    const Row rows[] = {
        {"editing not allowed", false, true, false, false},
        {"widget not editable", true, false, false, false},
        {"widget already editing", true, true, true, false},
        {"editable widget", true, true, false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto* made = MakePanel<UEditableTouchPadPagesPanel>("UEditableTouchPadPagesPanel");
        UTouchPadButton* a = ButtonNamed(Page(0), "A");
        ASSERT_NE(a, nullptr);
        a->SetEditable(row.editable);
        if (row.alreadyEditing)
        {
            made->SetCanBeEdit(true);
            a->EnterEditMode();
            ASSERT_TRUE(a->IsEditing());
            made->SetCanBeEdit(false);
        }
        RudevUrudev::b_CanbeSupportEdit = row.allowed;
        touchtest::PublishRecorder published({UAbstractPanelEditAssistant::PUB_EDIT_MODE});
        LongPress(a);
        EXPECT_EQ(made->GetEditAssistant()->IsEditting(), row.enters);
        EXPECT_EQ(published.published.size(), row.enters ? 1u : 0u);
        if (row.enters)
        {
            EXPECT_TRUE(made->GetEditAssistant()->GetCanBeEdit());
            EXPECT_TRUE(ButtonNamed(Page(0), "B")->IsEditing());
            LongPress(ButtonNamed(Page(0), "B"));
            EXPECT_EQ(published.published.size(), 1u);
        }
        RudevUrudev::b_CanbeSupportEdit = true;
        delete panel;
        panel = nullptr;
    }
}

// Editing not allowed: nothing enters edit mode and no blank area appears.
TEST_F(EditableContainersTest, EditingNotAllowedDoesNothing)
{
    auto* made = MakePanel<UEditableTouchPadPagesPopPanel>("UEditableTouchPadPagesPopPanel");
    RudevUrudev::b_CanbeSupportEdit = false;
    touchtest::PublishRecorder published({UAbstractPanelEditAssistant::PUB_EDIT_MODE});
    LongPress(ButtonNamed(Page(0), "A"));
    ServeMail(made);
    EXPECT_TRUE(published.published.empty());
    EXPECT_FALSE(made->GetEditAssistant()->IsEditting());
    EXPECT_EQ(made->GetEditMaskPanel(), nullptr);
    EXPECT_FALSE(ButtonNamed(Page(0), "A")->IsEditing());
    EXPECT_FALSE(Page(0)->IsEditing());
}

// Need-to-confirm set (the pages panel's default) never saves by itself;
// cleared, each delete, switch and add saves once.
TEST_F(EditableContainersTest, ConfirmModeDecidesWhenChangesAreSaved)
{
    for (bool confirm : {true, false})
    {
        SCOPED_TRACE(confirm ? "need to confirm" : "save at once");
        auto* made = MakePanel<UEditableTouchPadPagesPanel>("UEditableTouchPadPagesPanel");
        EXPECT_TRUE(made->GetNeedToConfirmEditResult());
        made->SetNeedToConfirmEditResult(confirm);
        LongPress(ButtonNamed(Page(0), "A"));
        ServeMail(made);
        ASSERT_TRUE(ButtonNamed(Page(0), "A")->IsEditing());

        // Delete B: its page fills the seat with a blank area.
        UTouchPadButton* b = ButtonNamed(Page(0), "B");
        UChildMessage remove{b->GetId(), UEditableTouchPadPagesPanel::MAIL_DELETE, 0,
                             static_cast<long long>(reinterpret_cast<intptr_t>(b)), 0};
        made->HandleChildMessage(&remove);
        ServeMail(made);
        EXPECT_EQ(storage->saved.size(), confirm ? 0u : 1u);

        // Switch A with C across the pages.
        EXPECT_EQ(Drop(ButtonNamed(Page(0), "A"), ButtonNamed(Page(1), "C")), DROP_COPY);
        EXPECT_EQ(Buttons(Page(0)), (std::vector<std::string>{"C@0,0"}));
        EXPECT_EQ(storage->saved.size(), confirm ? 0u : 2u);
        EXPECT_EQ(made->IsEditChanged(), confirm);
        if (!confirm)
        {
            EXPECT_EQ(Dump(storage->GetOriginalData()), Dump(storage->saved.back()));
        }
        delete panel;
        panel = nullptr;
    }
}

// Unchanged saves nothing; changed and saved clears the change and keeps
// the saved description; a failed save keeps the change pending and the
// stored description as it was.
TEST_F(EditableContainersTest, ChangeStateMachine)
{
    auto* made = MakePanel<UEditableTouchPadPagesPanel>("UEditableTouchPadPagesPanel");
    const std::string original = Dump(storage->GetOriginalData());
    made->NoticeDataStorage();
    EXPECT_TRUE(storage->saved.empty());

    LongPress(ButtonNamed(Page(0), "A"));
    ServeMail(made);
    ASSERT_EQ(Drop(ButtonNamed(Page(0), "A"), ButtonNamed(Page(0), "B")), DROP_COPY);
    EXPECT_TRUE(made->IsEditChanged());
    storage->saveAnswer = false;
    made->NoticeDataStorage();
    EXPECT_EQ(storage->saved.size(), 1u);
    EXPECT_TRUE(made->IsEditChanged());
    EXPECT_EQ(Dump(storage->GetOriginalData()), original);

    storage->saveAnswer = true;
    made->NoticeDataStorage();
    ASSERT_EQ(storage->saved.size(), 2u);
    EXPECT_FALSE(made->IsEditChanged());
    EXPECT_NE(Dump(storage->GetOriginalData()), original);
    EXPECT_EQ(Dump(storage->GetOriginalData()), Dump(storage->saved[1]));
    made->NoticeDataStorage();
    EXPECT_EQ(storage->saved.size(), 2u);
}

// The pop panel: the long press shows the mask panel; "Cancel" with a
// storage that takes the cancel keeps the edited pages, without it the
// stored layout comes back; "Save" without the rebuild flag saves and
// keeps the pages. Each leaves edit mode and removes the mask panel.
TEST_F(EditableContainersTest, PopPanelSaveAndCancel)
{
    struct Row
    {
        const char* name;
        int choice;
        bool cancelAnswer;
        bool rebuild;
        size_t saves;
        bool rebuilt;
        std::vector<std::string> page0;
    };
    const Row rows[] = {
        {"cancel taken by the storage", 0, true, true, 0, false, {"A@158,0", "B@0,0"}},
        {"cancel back to the stored layout", 0, false, true, 0, true, {"A@0,0", "B@158,0"}},
        {"save without rebuild", 1, false, false, 1, false, {"A@158,0", "B@0,0"}},
        {"save and rebuild", 1, false, true, 1, true, {"A@158,0", "B@0,0"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto* made = MakePanel<UEditableTouchPadPagesPopPanel>("UEditableTouchPadPagesPopPanel");
        made->SetCanbeRebuildPanel(row.rebuild);
        storage->cancelAnswer = row.cancelAnswer;
        LongPress(ButtonNamed(Page(0), "A"));
        ServeMail(made);
        ASSERT_NE(made->GetEditMaskPanel(), nullptr);
        EXPECT_TRUE(made->GetEditMaskPanel()->IsVisible());
        ASSERT_EQ(Drop(ButtonNamed(Page(0), "A"), ButtonNamed(Page(0), "B")), DROP_COPY);
        UGraphObject* before = Page(0);
        UChildMessage click{row.choice == 1 ? UTouchPadEditMaskPanel::ID_SAVE : UTouchPadEditMaskPanel::ID_CANCEL,
                            UTouchPadEditMaskPanel::MAIL_BUTTON_CLICKED_ID, 0, 0, 0};
        made->GetEditMaskPanel()->HandleChildMessage(&click);
        ServeMail(made);
        EXPECT_EQ(made->GetEditMaskPanel(), nullptr);
        EXPECT_FALSE(made->GetEditAssistant()->IsEditting());
        EXPECT_EQ(storage->saved.size(), row.saves);
        EXPECT_EQ(storage->cancels, row.choice == 0 ? 1 : 0);
        EXPECT_EQ(Page(0) != before, row.rebuilt);
        EXPECT_EQ(made->GetPageCount(), 2);
        EXPECT_EQ(Buttons(Page(0)), row.page0);
        delete panel;
        panel = nullptr;
    }
}

// The mask panel stands in the touch screen's top layer while the pop panel
// may stand elsewhere: whichever goes first, the other is left sound and
// nothing is freed twice.
TEST_F(EditableContainersTest, PopPanelAndItsMaskPanelGoInEitherOrder)
{
    for (const bool screenFirst : {true, false})
    {
        SCOPED_TRACE(screenFirst ? "touch screen first" : "pop panel first");
        auto* made = MakePanel<UEditableTouchPadPagesPopPanel>("UEditableTouchPadPagesPopPanel",
                                                               mainScreen->GetLayer(Layer_App));
        LongPress(ButtonNamed(Page(0), "A"));
        ServeMail(made);
        UTouchPadEditMaskPanel* mask = made->GetEditMaskPanel();
        ASSERT_NE(mask, nullptr);
        UGraphObject* top = touchScreen->GetLayer(Layer_Topmost);
        ASSERT_EQ(mask->Parent(), static_cast<UObjectData*>(top));
        const int before = UObject::QueryUObjectCount();
        if (screenFirst)
        {
            touchScreen.reset();
            EXPECT_EQ(made->GetEditMaskPanel(), nullptr);
            // Leaving edit mode now has no mask panel left to remove.
            UChildMessage choice{0, UEditableTouchPadPagesPopPanel::MAIL_EDIT_CHOICE, 0, 0, 0};
            made->HandleChildMessage(&choice);
            EXPECT_FALSE(made->GetEditAssistant()->IsEditting());
            delete panel;
            panel = nullptr;
            touchScreen = std::make_unique<touchtest::TouchPadTestScreen>(touchtest::TouchPadTestScreen::SecondScreen,
                                                                          kTouchW, kTouchH);
        }
        else
        {
            delete panel;
            panel = nullptr;
            EXPECT_LT(UObject::QueryUObjectCount(), before);
            // The layer no longer holds the freed mask panel.
            EXPECT_EQ(top->FirstThat([](UObjectData* child, void* data) { return child == data; }, mask), nullptr);
        }
    }
}

// Pages go in by their numbers: 1, 0 builds page 0 first; 0, 2 builds one
// page; children that are no pages stand beside them and are described
// after the pages.
TEST_F(EditableContainersTest, PagesFollowTheirNumbers)
{
    struct Row
    {
        const char* name;
        const char* first;
        const char* second;
        int pages;
        std::vector<std::string> page0;
    };
    const Row rows[] = {
        {"numbers 1, 0", "1", "0", 2, {"Y@0,0"}},
        {"numbers 0, 2", "0", "2", 1, {"X@0,0"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        UEditableTouchPadPagesPanel made(TouchAppLayer(), 0, 0, 0, 316, 160);
        UNewWidgetInfo label = edittest::Described("EditTestLabel", "0 150 50 10");
        label.m_specialProperties.emplace_back(UString("caption"), UString("L"));
        made.ApplyWidgetInfo(PanelDescription("UEditableTouchPadPagesPanel",
                                              {PageDescription(row.first, {ButtonAt(0, 0, "X")}), label,
                                               PageDescription(row.second, {ButtonAt(0, 0, "Y")})}),
                             nullptr);
        ASSERT_EQ(made.GetPageCount(), row.pages);
        EXPECT_EQ(Buttons(made.GetIndexPage(0)), row.page0);
        auto* first = dynamic_cast<UEditableTouchPadPerPage*>(made.GetIndexPage(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetPageNumber(), 0);
        ASSERT_EQ(made.GetOtherWidgets().size(), 1u);
        UNewWidgetInfo described;
        made.GenerateWidgetInfo(described);
        ASSERT_EQ(described.m_children.size(), static_cast<size_t>(row.pages) + 1);
        EXPECT_EQ(described.GetWidgetType(), UString("UEditableTouchPadPagesPanel"));
        EXPECT_EQ(described.m_children.back().GetPropertyValue(UString("caption")), UString("L")) << Dump(described);
        EXPECT_EQ(described.m_children[0].GetPropertyValue(UString("page_number")), UString("0"));
        ASSERT_EQ(described.m_children[0].m_children.size(), 1u);
        EXPECT_EQ(described.m_children[0].m_children[0].GetPropertyValue(UString("caption")),
                  UString(row.page0[0].substr(0, 1).c_str()));
    }
}

// A page describes its number first and stands at its panel's origin; a
// number given as text is read as one.
TEST_F(EditableContainersTest, PageDescribesItsNumberAndPlace)
{
    UEditableTouchPadPerPage page(TouchAppLayer(), 0, 40, 30, 316, 160);
    EXPECT_EQ(page.GetPageNumber(), -1);
    page.SetPageNumber(UString("7"));
    EXPECT_EQ(page.GetPageNumber(), 7);
    UNewWidgetInfo described;
    page.GenerateWidgetInfo(described);
    EXPECT_EQ(described.GetWidgetType(), UString("UEditableTouchPadPerPage"));
    EXPECT_EQ(described.GetPosition(), UString("0 0 316 160"));
    ASSERT_FALSE(described.m_specialProperties.empty());
    EXPECT_EQ(described.m_specialProperties[0].first, UString("page_number"));
    EXPECT_EQ(described.m_specialProperties[0].second, UString("7"));

    UEditableTouchPadPerPage rebuilt(TouchAppLayer(), 0, 0, 0, 10, 10);
    rebuilt.ApplyWidgetInfo(described, nullptr);
    EXPECT_EQ(rebuilt.GetPageNumber(), 7);
}

// A drop whose target or dragged widget is not editing answers 3 and the
// dragged widget shows again at its place.
TEST_F(EditableContainersTest, RefusedDropAnswersThreeAndShowsTheWidgetAgain)
{
    auto* made = MakePanel<UEditableTouchPadPagesPanel>("UEditableTouchPadPagesPanel");
    LongPress(ButtonNamed(Page(0), "A"));
    ServeMail(made);
    UTouchPadButton* a = ButtonNamed(Page(0), "A");
    UTouchPadButton* b = ButtonNamed(Page(0), "B");
    ASSERT_TRUE(a->IsEditing() && b->IsEditing());
    struct Row
    {
        const char* name;
        bool targetEditing;
        bool draggedEditing;
    };
    const Row rows[] = {{"target not editing", false, true}, {"dragged not editing", true, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The drag shadow hides the dragged widget while it moves.
        UChildMessage shadow{a->GetId(), UEditableTouchPadPagesPanel::REQ_CREATE_SHADOW, 0,
                             static_cast<long long>(reinterpret_cast<intptr_t>(a)), 0};
        made->HandleChildRequest(&shadow);
        EXPECT_FALSE(a->GetCanBeVisible());
        if (!row.targetEditing)
            b->ExitEditMode();
        if (!row.draggedEditing)
            a->ExitEditMode();
        ASSERT_EQ(b->IsEditing(), row.targetEditing);
        ASSERT_EQ(a->IsEditing(), row.draggedEditing);
        EXPECT_EQ(Drop(a, b), DROP_IGNORED);
        EXPECT_TRUE(a->GetCanBeVisible());
        EXPECT_TRUE(a->IsVisible());
        EXPECT_EQ(Buttons(Page(0)), (std::vector<std::string>{"A@0,0", "B@158,0"}));
        a->EnterEditMode();
        b->EnterEditMode();
        ASSERT_TRUE(a->IsEditing() && b->IsEditing());
        RunDeleteLater();
    }
    UDragDropDataAndPosi none{nullptr, UPoint(0, 0)};
    UChildMessage drop{0, UEditableTouchPadPagesPanel::REQ_DROP, 0,
                       static_cast<long long>(reinterpret_cast<intptr_t>(&none)), 0};
    made->HandleChildRequest(&drop);
    EXPECT_EQ(drop.Result, DROP_IGNORED);
    EXPECT_FALSE(made->IsEditChanged());
    EXPECT_TRUE(storage->saved.empty());
}

// The pages manager's rebuild notice takes the panel out of edit mode;
// it is heard only while editing is switched on.
TEST_F(EditableContainersTest, RebuildNoticeLeavesEditMode)
{
    auto* made = MakePanel<UEditableTouchPadPagesPanel>("UEditableTouchPadPagesPanel");
    LongPress(ButtonNamed(Page(0), "A"));
    ASSERT_TRUE(made->GetEditAssistant()->IsEditting());
    touchtest::PublishRecorder published({UAbstractPanelEditAssistant::PUB_EDIT_MODE});
    UObject notifier(nullptr, 0);
    notifier.PublishMessage(UEditableTouchPadPagesPanel::PUB_PAGES_REBUILD, 0, 0);
    EXPECT_FALSE(made->GetEditAssistant()->IsEditting());
    ASSERT_EQ(published.published.size(), 1u);
    EXPECT_EQ(published.published[0].wParam, 0);
    EXPECT_FALSE(ButtonNamed(Page(0), "A")->IsEditing());
    notifier.PublishMessage(UEditableTouchPadPagesPanel::PUB_PAGES_REBUILD, 0, 0);
    EXPECT_EQ(published.published.size(), 1u);
}

// Building without a storage assistant is reported and builds nothing; a
// description of another kind is reported and still built.
TEST_F(EditableContainersTest, InitPanelNeedsAStorageAssistant)
{
    UEditableTouchPadPagesPanel made(TouchAppLayer(), 0, 0, 0, 316, 160);
    {
        ScopedAssertRecorder asserts;
        made.InitPanel();
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"NULL != m_pDataStorageAssistant"}));
        EXPECT_EQ(made.GetPageCount(), 0);
    }
    auto* kept = new haldentest::RecordingStorageAssistant;
    UNewWidgetInfo layout = PanelDescription("UTouchPadPagesPanel", {PageDescription("0", {ButtonAt(0, 0, "A")})});
    kept->SetOriginalData(layout);
    made.SetEditDataStorageAssistant(kept);
    ScopedAssertRecorder asserts;
    made.InitPanel();
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"IsValidWidgetType(widget_info.GetWidgetType())"}));
    EXPECT_EQ(made.GetPageCount(), 1);

    UEditablePanelCtrl plain(TouchAppLayer(), 0, 0, 0, 316, 160);
    ScopedAssertRecorder plainAsserts;
    plain.InitPanel();
    EXPECT_EQ(plainAsserts.Reported(), (std::vector<std::string>{"NULL != m_pDataStorageAssistant"}));
}

// The plain panel: built from its stored description, a long press on
// itself enters edit mode, its blank areas come once the mail is served,
// a drop and a delete save at once (its default), and it answers the
// editor's requests.
TEST_F(EditableContainersTest, PlainPanelEditsAndSavesAtOnce)
{
    auto* made = new UEditablePanelCtrl(TouchAppLayer(), 0, 0, 0, 316, 160);
    panel = made;
    EXPECT_FALSE(made->GetNeedToConfirmEditResult());
    storage = new haldentest::RecordingStorageAssistant;
    UNewWidgetInfo layout = PanelDescription("UEditablePanelCtrl", {ButtonAt(0, 0, "A"), ButtonAt(158, 0, "B")});
    storage->SetOriginalData(layout);
    made->SetEditDataStorageAssistant(storage);
    made->GetEditAssistant()->SetAppGuiAdditionalInfo(SeatFacts());
    made->InitPanel();
    made->SetEditable(true);
    made->Show();
    EXPECT_EQ(Buttons(made), (std::vector<std::string>{"A@0,0", "B@158,0"}));
    EXPECT_FALSE(made->CanEnterEditMode());

    LongPress(made);
    EXPECT_TRUE(made->GetEditAssistant()->IsEditting());
    EXPECT_TRUE(made->CanEnterEditMode());
    EXPECT_TRUE(made->IsEditing());
    ServeMail(made);
    int blanks = 0;
    made->ForEach(
        [](UObjectData* child, void* data) {
            if (dynamic_cast<UNewTouchpadEditNullButton*>(static_cast<UObject*>(child)) != nullptr)
                ++*static_cast<int*>(data);
        },
        &blanks);
    EXPECT_EQ(blanks, 1);

    UChildMessage inEdit{0, UEditablePanelCtrl::REQ_IN_EDIT_MODE, 0, 0, 0};
    made->HandleChildRequest(&inEdit);
    EXPECT_EQ(inEdit.Result, 1);
    UChildMessage container{0, UEditablePanelCtrl::REQ_EDITABLE_CONTAINER, 0, 0, 0};
    made->HandleChildRequest(&container);
    EXPECT_EQ(container.Result, static_cast<long long>(reinterpret_cast<intptr_t>(made)));
    UChildMessage templateName{0, UEditablePanelCtrl::REQ_TEMPLATE_NAME, 0, 0, 0};
    made->HandleChildRequest(&templateName);
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<intptr_t>(templateName.Result)), edittest::kSeats);

    ASSERT_EQ(Drop(ButtonNamed(made, "A"), ButtonNamed(made, "B")), DROP_COPY);
    ASSERT_EQ(storage->saved.size(), 1u);
    EXPECT_FALSE(made->IsEditChanged());
    UTouchPadButton* a = ButtonNamed(made, "A");
    UChildMessage remove{a->GetId(), UEditablePanelCtrl::MAIL_DELETE, 0,
                         static_cast<long long>(reinterpret_cast<intptr_t>(a)), 0};
    made->HandleChildMessage(&remove);
    ServeMail(made);
    ASSERT_EQ(storage->saved.size(), 2u);
    EXPECT_EQ(Buttons(made), (std::vector<std::string>{"B@0,0"}));
    UNewWidgetInfo described;
    made->GenerateWidgetInfo(described);
    EXPECT_EQ(Dump(described), Dump(storage->saved[1]));
    EXPECT_EQ(described.GetWidgetType(), UString("UEditablePanelCtrl"));
    EXPECT_EQ(made->DragDrops(nullptr, UPoint(0, 0)), DROP_IGNORED);
}

namespace
{
// Records which edit step a mail led to and answers as it is told.
class RecordingEditAssistant : public UAbstractPanelEditAssistant
{
public:
    bool DoDelete(UWidget* widget) override
    {
        calls.push_back("delete " + std::to_string(reinterpret_cast<intptr_t>(widget)));
        return answer;
    }
    bool ExecuteAddItem() override
    {
        calls.push_back("add");
        return answer;
    }
    void OpenAddPanel(UWidget* receiver) override
    {
        calls.push_back("open " + std::to_string(reinterpret_cast<intptr_t>(receiver)));
    }
    void RemoveAddPanel() override { calls.push_back("remove"); }

    bool answer = true;
    std::vector<std::string> calls;
};
} // namespace

// The add-panel and delete mails: which step each takes, when editing is
// allowed, and whether the content is reported changed.
TEST_F(EditableContainersTest, EditMailsOfTheAssistant)
{
    struct Row
    {
        const char* name;
        int message;
        bool canEdit;
        bool answer;
        bool addPanel;
        bool handled;
        bool changed;
        std::vector<std::string> calls;
    };
    const std::vector<Row> rows = {
        {"delete done", UAbstractPanelEditAssistant::MAIL_DELETE, true, true, false, true, true, {"delete 4096"}},
        {"delete refused", UAbstractPanelEditAssistant::MAIL_DELETE, true, false, false, true, false, {"delete 4096"}},
        {"delete while not editable", UAbstractPanelEditAssistant::MAIL_DELETE, false, true, false, true, false, {}},
        {"add done", UAbstractPanelEditAssistant::MAIL_EXECUTE_ADD, false, true, false, true, true, {"add"}},
        {"add refused", UAbstractPanelEditAssistant::MAIL_EXECUTE_ADD, true, false, false, true, false, {"add"}},
        {"open without an add panel", UAbstractPanelEditAssistant::MAIL_OPEN_ADD_PANEL, true, true, false, true, false, {}},
        {"open", UAbstractPanelEditAssistant::MAIL_OPEN_ADD_PANEL, true, true, true, true, false, {"open 4096"}},
        {"open while not editable", UAbstractPanelEditAssistant::MAIL_OPEN_ADD_PANEL, false, true, true, true, false, {}},
        {"remove", UAbstractPanelEditAssistant::MAIL_REMOVE_ADD_PANEL, false, true, false, true, false, {"remove"}},
        {"not an edit mail", UAbstractPanelEditAssistant::MAIL_GENERATE_BLANKS, true, true, false, false, false, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        RecordingEditAssistant assistant;
        assistant.SetCanBeEdit(row.canEdit);
        assistant.answer = row.answer;
        if (row.addPanel)
            assistant.SetAddPanelAssistant(new UCommonAddPanelAssistant);
        bool changed = !row.changed;
        EXPECT_EQ(assistant.HandleEditMail(row.message, 4096, changed), row.handled);
        EXPECT_EQ(changed, row.changed);
        EXPECT_EQ(assistant.calls, row.calls);
    }
}

// Replacing an assistant frees the old one and points the new one at the
// container.
TEST_F(EditableContainersTest, ReplacedAssistantsAreTakenOver)
{
    UEditableTouchPadPagesPanel made(TouchAppLayer(), 0, 0, 0, 316, 160);
    ASSERT_NE(made.GetEditAssistant(), nullptr);
    EXPECT_EQ(made.GetEditAssistant()->GetPanelWidget(), &made);
    auto* replacement = new UPagesPanelEditAssistantBase;
    made.SetEditAssistant(replacement);
    EXPECT_EQ(made.GetEditAssistant(), replacement);
    EXPECT_EQ(replacement->GetPanelWidget(), &made);

    UEditableTouchPadPerPage page(TouchAppLayer(), 0, 0, 0, 10, 10);
    ASSERT_NE(page.GetPageEditAssistant(), nullptr);
    auto* pageAssistant = new UTouchPadPageEditAssistant;
    page.SetPageEditAssistant(pageAssistant);
    EXPECT_EQ(page.GetPageEditAssistant(), pageAssistant);

    UEditablePanelCtrl plain(TouchAppLayer(), 0, 0, 0, 10, 10);
    ASSERT_NE(plain.GetEditAssistant(), nullptr);
    EXPECT_NE(plain.GetEditAssistant()->GetPageEditAssistant(), nullptr);
    auto* plainAssistant = new UPanelCtrlEditAssistantBase;
    plain.SetEditAssistant(plainAssistant);
    EXPECT_EQ(plainAssistant->GetPanelWidget(), &plain);
}
