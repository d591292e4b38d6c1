// The layout edit assistants against a test container that answers the
// editor's requests as an editable container does: edit mode on and off
// with the function mask, delete and add through the add panel, switch
// refusals, the page-turning zones and the one-second delay on the stepped
// clock, the storage assistants, the plain panel's page work and the edit
// mask panel's mails.

#include "UAbstractAddPanelAssistant.h"
#include "UAbstractEditDataStorageAssistant.h"
#include "UPagesPanelEditAssistantBase.h"
#include "UPanelCtrlEditAssistantBase.h"
#include "UPanelPageTurningTimer.h"
#include "UTouchPadEditMaskPanel.h"
#include "UTouchPadPageEditAssistant.h"

#include "HaldenTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"

#include "UChildMessage.h"
#include "UColorChangableWidget.h"
#include "UDragDropData.h"
#include "UMail.h"
#include "UMaskFuncReqParam.h"
#include "UNewWidgetInfo.h"
#include "UTouchPadButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Answers the editor's requests as an editable container: the can-be-edit
// hand-over to its assistant, itself as the container, the page turns and
// the edit permission; notes its child mail.
class EditTestContainer : public UWidget
{
public:
    EditTestContainer(UObject* parent, int x, int y, int width, int height)
        : UWidget(parent, 0, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                  static_cast<short>(height))
    {
        CreateChildMailQueue(16);
    }
    void HandleChildRequest(UChildMessage* request) override
    {
        switch (request->Message)
        {
        case UAbstractPanelEditAssistant::REQ_SET_CAN_BE_EDIT:
            if (assistant != nullptr)
                assistant->SetCanBeEdit(request->LParam != 0);
            return;
        case UAbstractPanelEditAssistant::REQ_EDITABLE_CONTAINER:
            request->Result = static_cast<long long>(reinterpret_cast<intptr_t>(this));
            return;
        case UPagesPanelEditAssistantBase::REQ_NEXT_PAGE:
            ++nextPages;
            return;
        case UPagesPanelEditAssistantBase::REQ_PREVIOUS_PAGE:
            ++previousPages;
            return;
        case REQ_CAN_ENTER_EDIT:
            request->Result = 1;
            return;
        default:
            UWidget::HandleChildRequest(request);
        }
    }
    void HandleChildMessage(UChildMessage* mail) override { mails.push_back(mail->Message); }

    UAbstractPanelEditAssistant* assistant = nullptr;
    int nextPages = 0;
    int previousPages = 0;
    std::vector<int> mails;
};

// Stands at the GUI centre's id and reads the mask request while it lasts.
class GuiCentreProbe : public UObject
{
public:
    GuiCentreProbe() : UObject(nullptr, UPagesPanelEditAssistantBase::ID_GUI_CENTRE) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message != UPagesPanelEditAssistantBase::MSG_MASK_FUNCS)
            return;
        const auto* mask = reinterpret_cast<const UMaskFuncReqParam*>(static_cast<intptr_t>(msg->LParam));
        masks.push_back({mask->Requester(), mask->FuncNum(), mask->BEnable()});
    }
    struct Mask
    {
        UObject* requester;
        int count;
        bool enable;
    };
    std::vector<Mask> masks;
};

// Notes what the panel assistant asks of its add panel; chosen is what the
// user picks.
class RecordingAddPanelAssistant : public UAbstractAddPanelAssistant
{
public:
    void RemoveAddPanel() override { ++removed; }
    UNewWidgetInfo GetAddItemWidgetInfo() override { return chosen; }
    UWidget* Receiver() const { return m_pReceiveWidget; }

    UNewWidgetInfo chosen;
    int removed = 0;
    std::vector<UWidget*> openedOn;

protected:
    void GetAddableWidgetInfoForApp(std::vector<UNewWidgetInfo>& addable, std::vector<UNewWidgetInfo>& candidates) override
    {
        addable = candidates;
    }
    void OnOpenAddPanel(UWidget* panel, std::vector<UNewWidgetInfo>&) override { openedOn.push_back(panel); }
};

// A control that notes its end.
class NotedButton : public UTouchPadButton
{
public:
    NotedButton(UObject* parent, int x, int y, bool* gone) : UTouchPadButton(parent, 0, x, y, 40, 40), m_pGone(gone)
    {
        SetEditable(true);
        Show();
    }
    ~NotedButton() override { *m_pGone = true; }

private:
    bool* m_pGone;
};

std::vector<long long> TakeRelinquished()
{
    std::vector<long long> out;
    UMessage msg{};
    while (UMail::TheMailBox.Get(msg))
        if (msg.Message == UPagesPanelEditAssistantBase::MSG_RELINQUISH_MASK &&
            msg.ReceiverId() == UPagesPanelEditAssistantBase::ID_GUI_CENTRE)
            out.push_back(msg.LParam);
    return out;
}

class PanelEditAssistantTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        UMail::TheMailBox.Clear();
        panel = new EditTestContainer(TouchAppLayer(), 0, 0, 200, 120);
        panel->Show();
        firstChild = new UTouchPadButton(panel, 0, 0, 0, 40, 40);
        firstChild->SetEditable(true);
        firstChild->Show();
        assistant = std::make_unique<UPagesPanelEditAssistantBase>();
        assistant->SetPanelWidget(panel);
        panel->assistant = assistant.get();
    }
    void TearDown() override
    {
        assistant.reset();
        delete panel;
        panel = nullptr;
        UMail::TheMailBox.Clear();
        TouchPadScene::TearDown();
    }
    static void ServeMail(UObject* object)
    {
        UMessage idle{};
        object->HandleMessage(&idle);
    }

    EditTestContainer* panel = nullptr;
    UTouchPadButton* firstChild = nullptr;
    std::unique_ptr<UPagesPanelEditAssistantBase> assistant;
};
} // namespace

// Entering twice publishes the edit mode once and masks the functions once
// in the messenger's name; leaving publishes 0 and hands the mask back.
TEST_F(PanelEditAssistantTest, EnterEditModeOnceMasksOnce)
{
    GuiCentreProbe centre;
    touchtest::PublishRecorder published({UAbstractPanelEditAssistant::PUB_EDIT_MODE});
    assistant->SetEnterEditMode(true);
    assistant->SetEnterEditMode(true);
    ASSERT_EQ(published.published.size(), 1u);
    EXPECT_EQ(published.published[0].wParam, 1);
    EXPECT_TRUE(assistant->IsEditting());
    EXPECT_TRUE(assistant->GetCanBeEdit());
    ASSERT_EQ(centre.masks.size(), 1u);
    EXPECT_EQ(centre.masks[0].requester, assistant->GetMessenger());
    EXPECT_EQ(centre.masks[0].count, 0);
    EXPECT_TRUE(centre.masks[0].enable);
    EXPECT_TRUE(TakeRelinquished().empty());

    assistant->SetEnterEditMode(false);
    assistant->SetEnterEditMode(false);
    ASSERT_EQ(published.published.size(), 2u);
    EXPECT_EQ(published.published[1].wParam, 0);
    EXPECT_FALSE(assistant->IsEditting());
    EXPECT_FALSE(assistant->GetCanBeEdit());
    EXPECT_EQ(TakeRelinquished(),
              (std::vector<long long>{static_cast<long long>(reinterpret_cast<intptr_t>(assistant->GetMessenger()))}));
    EXPECT_EQ(centre.masks.size(), 1u);
}

// A container without children cannot be told; it is reported.
TEST_F(PanelEditAssistantTest, ContainerWithoutChildrenIsReported)
{
    auto* empty = new EditTestContainer(TouchAppLayer(), 0, 0, 50, 50);
    UAbstractPanelEditAssistant plain;
    plain.AddEditablePanelWidgetItem(empty);
    ScopedAssertRecorder asserts;
    plain.SetEnterEditMode(true);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"NULL != first_child"}));
    EXPECT_FALSE(plain.GetCanBeEdit());
    EXPECT_TRUE(plain.IsEditting());
    delete empty;
}

// The turning zones: strictly inside the panel's rows, within one source
// width of an edge, moving towards that edge.
TEST_F(PanelEditAssistantTest, TurningZones)
{
    UTouchPadButton* source = firstChild;
    struct Row
    {
        const char* name;
        int x;
        int y;
        int direction;
        int zone;
    };
    const Row rows[] = {
        {"left zone moving left", 39, 60, UDragDropData::MOVE_LEFT, 2},
        {"left boundary line", 40, 60, UDragDropData::MOVE_LEFT, 0},
        {"right zone moving right", 161, 60, UDragDropData::MOVE_RIGHT, 1},
        {"right boundary line", 160, 60, UDragDropData::MOVE_RIGHT, 0},
        {"top line", 161, 0, UDragDropData::MOVE_RIGHT, 0},
        {"bottom line", 161, 120, UDragDropData::MOVE_RIGHT, 0},
        {"left zone, last move right", 20, 60, UDragDropData::MOVE_RIGHT, 0},
        {"left zone, no move yet", 20, 60, UDragDropData::MOVE_NONE, 0},
        {"middle", 100, 60, UDragDropData::MOVE_LEFT, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        UDragDropData data(UString(UAbstractPanelEditAssistant::kDragType), source);
        data.SetMoveXDirection(row.direction);
        UPoint at(static_cast<short>(row.x), static_cast<short>(row.y));
        assistant->DragMove(&data, at);
        EXPECT_EQ(assistant->GetTurningZone(), row.zone);
        EXPECT_EQ(assistant->GetTurningTimer()->BeRegistered(), row.zone != 0);
        EXPECT_FALSE(assistant->GetCanTurnPage());
        UPoint middle(100, 60);
        assistant->DragMove(&data, middle);
        EXPECT_FALSE(assistant->GetTurningTimer()->BeRegistered());
    }
    EXPECT_EQ(panel->nextPages + panel->previousPages, 0);
}

// A drag resting a second in the left zone turns one page back at the next
// move, and one more a second later; leaving the zone stops it.
TEST_F(PanelEditAssistantTest, PageTurnsAfterTheTimerPeriod)
{
    UDragDropData data(UString(UAbstractPanelEditAssistant::kDragType), firstChild);
    data.SetMoveXDirection(UDragDropData::MOVE_LEFT);
    UPoint at(10, 60);
    assistant->DragMove(&data, at);
    Ticks(19, 50000);
    assistant->DragMove(&data, at);
    EXPECT_EQ(panel->previousPages, 0);
    Ticks(1, 50000);
    EXPECT_TRUE(assistant->GetCanTurnPage());
    assistant->DragMove(&data, at);
    EXPECT_EQ(panel->previousPages, 1);
    EXPECT_FALSE(assistant->GetCanTurnPage());
    Ticks(20, 50000);
    assistant->DragMove(&data, at);
    EXPECT_EQ(panel->previousPages, 2);
    // A second without a move takes the turn back.
    Ticks(20, 50000);
    ASSERT_TRUE(assistant->GetCanTurnPage());
    Ticks(20, 50000);
    EXPECT_FALSE(assistant->GetCanTurnPage());
    UPoint away(100, 60);
    assistant->DragMove(&data, away);
    EXPECT_FALSE(assistant->GetTurningTimer()->BeRegistered());
    EXPECT_EQ(panel->nextPages, 0);
}

// Delete: nothing outside edit mode; in edit mode the page is told to fill
// the seat and the control goes.
TEST_F(PanelEditAssistantTest, DeleteInEditModeOnly)
{
    bool gone = false;
    auto* button = new NotedButton(panel, 50, 0, &gone);
    EXPECT_FALSE(assistant->DoDelete(button));
    EXPECT_FALSE(gone);
    button->EnterEditMode();
    ASSERT_TRUE(button->IsEditing());
    EXPECT_TRUE(assistant->DoDelete(button));
    EXPECT_TRUE(gone);
    ServeMail(panel);
    EXPECT_EQ(panel->mails, (std::vector<int>{UAbstractPanelEditAssistant::MAIL_GENERATE_BLANKS}));
}

// The add panel opens on the panel with the tapped receiver; a chosen
// description that is not valid adds nothing and closes the panel; no
// receiver is reported and closes it too.
TEST_F(PanelEditAssistantTest, ExecuteAddItemWithAnInvalidDescriptionCloses)
{
    auto* adds = new RecordingAddPanelAssistant;
    assistant->SetAddPanelAssistant(adds);
    bool gone = false;
    auto* receiver = new NotedButton(panel, 50, 0, &gone);
    receiver->EnterEditMode();
    assistant->OpenAddPanel(receiver);
    EXPECT_EQ(adds->openedOn, (std::vector<UWidget*>{panel}));
    EXPECT_EQ(adds->Receiver(), receiver);
    EXPECT_FALSE(assistant->ExecuteAddItem());
    EXPECT_EQ(adds->removed, 1);
    EXPECT_EQ(adds->Receiver(), nullptr);
    EXPECT_FALSE(gone);

    ScopedAssertRecorder asserts;
    adds->chosen.m_globalProperties[UString("type")] = UString("UTouchPadButton");
    EXPECT_FALSE(assistant->ExecuteAddItem());
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"NULL != m_pReceiveWidget"}));
    EXPECT_EQ(adds->removed, 2);
    EXPECT_FALSE(gone);
}

// A switch needs both in edit mode and the dragged widget's container
// among the assistant's.
TEST_F(PanelEditAssistantTest, SwitchRefusals)
{
    bool targetGone = false;
    bool draggedGone = false;
    auto* target = new NotedButton(panel, 50, 0, &targetGone);
    auto* foreign = new EditTestContainer(TouchAppLayer(), 0, 60, 100, 50);
    auto* dragged = new NotedButton(foreign, 0, 0, &draggedGone);
    EXPECT_FALSE(assistant->DoSwitch(target, dragged));
    target->EnterEditMode();
    dragged->EnterEditMode();
    ASSERT_TRUE(target->IsEditing() && dragged->IsEditing());
    EXPECT_FALSE(assistant->DoSwitch(target, dragged));
    EXPECT_EQ(dragged->Parent(), static_cast<UObjectData*>(foreign));
    EXPECT_EQ(target->Parent(), static_cast<UObjectData*>(panel));
    EXPECT_FALSE(targetGone || draggedGone);
    delete foreign;
}

// The base storage keeps the edit in memory: saving answers true and stores
// nothing, cancelling answers false; an application's assistant is asked
// through the same slots.
TEST_F(PanelEditAssistantTest, StorageAssistants)
{
    UAbstractEditDataStorageAssistant base;
    EXPECT_FALSE(base.GetOriginalData().IsValid());
    UNewWidgetInfo original;
    original.m_globalProperties[UString("type")] = UString("UTouchPadPerPage");
    base.SetOriginalData(original);
    original.m_globalProperties[UString("type")] = UString("Changed");
    EXPECT_EQ(base.GetOriginalData().GetWidgetType(), UString("UTouchPadPerPage"));
    UNewWidgetInfo edited;
    edited.m_globalProperties[UString("type")] = UString("Edited");
    UAppGuiAdditionalInfo facts;
    EXPECT_TRUE(base.DoSaveData(edited, facts));
    EXPECT_EQ(base.GetOriginalData().GetWidgetType(), UString("UTouchPadPerPage"));
    EXPECT_FALSE(base.DoCancelData());

    haldentest::RecordingStorageAssistant recording;
    UAbstractEditDataStorageAssistant* storage = &recording;
    facts.m_InfoMap[UString("Name")] = UString("Page");
    recording.saveAnswer = false;
    EXPECT_FALSE(storage->DoSaveData(edited, facts));
    EXPECT_FALSE(storage->DoCancelData());
    ASSERT_EQ(recording.saved.size(), 1u);
    EXPECT_EQ(recording.saved[0].GetWidgetType(), UString("Edited"));
    EXPECT_EQ(recording.savedFacts[0].m_InfoMap.at(UString("Name")), UString("Page"));
    EXPECT_EQ(recording.cancels, 1);
}

// An editable panel's save: the edit assistant's facts go with the
// description; only a kept save replaces the description to go back to;
// without an assistant the facts are empty.
TEST_F(PanelEditAssistantTest, SaveEditedDataKeepsOnlyWhatWasSaved)
{
    haldentest::RecordingStorageAssistant storage;
    UNewWidgetInfo original;
    original.m_globalProperties[UString("type")] = UString("UTouchPadPerPage");
    storage.SetOriginalData(original);
    assistant->GetAppGuiAdditionalInfo().m_InfoMap[UString("Name")] = UString("Page");
    UNewWidgetInfo edited;
    edited.m_globalProperties[UString("type")] = UString("Edited");

    storage.saveAnswer = false;
    EXPECT_FALSE(storage.SaveEditedData(edited, assistant.get()));
    EXPECT_EQ(storage.GetOriginalData().GetWidgetType(), UString("UTouchPadPerPage"));

    storage.saveAnswer = true;
    EXPECT_TRUE(storage.SaveEditedData(edited, assistant.get()));
    EXPECT_EQ(storage.GetOriginalData().GetWidgetType(), UString("Edited"));
    ASSERT_EQ(storage.savedFacts.size(), 2u);
    for (const UAppGuiAdditionalInfo& facts : storage.savedFacts)
        EXPECT_EQ(facts.m_InfoMap.at(UString("Name")), UString("Page"));

    EXPECT_TRUE(storage.SaveEditedData(edited, nullptr));
    ASSERT_EQ(storage.savedFacts.size(), 3u);
    EXPECT_TRUE(storage.savedFacts[2].m_InfoMap.empty());
}

// A plain panel's page work goes to its page assistant; without one each
// call is reported and gives nothing.
TEST_F(PanelEditAssistantTest, PlainPanelForwardsToItsPageAssistant)
{
    UPanelCtrlEditAssistantBase plain;
    {
        ScopedAssertRecorder asserts;
        EXPECT_EQ(plain.GetBlankAreaWidgetType(), UString(""));
        EXPECT_EQ(plain.CreatBlankAreaWidget(panel, 0, 0, 0, 10, 10), nullptr);
        EXPECT_TRUE(plain.GetBlankAreaRegion(panel).IsEmpty());
        EXPECT_EQ(asserts.Count(), 3u);
    }
    plain.SetPageEditAssistant(new UTouchPadPageEditAssistant);
    EXPECT_EQ(plain.GetBlankAreaWidgetType(), UString("UTouchpadEditNullButton"));
    std::unique_ptr<UWidget> blank(plain.CreatBlankAreaWidget(panel, 0, 60, 0, 40, 40));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->GetWidgetType(), UString("UTouchpadEditNullButton"));
    plain.SetPageEditAssistant(new UTouchPadPageEditAssistant);
}

// The mask panel stands on the touch panel's topmost layer where the keys
// say; "Save" mails 1 and "Cancel" 0 to its logical parent, other clicks
// nothing.
TEST_F(PanelEditAssistantTest, MaskPanelSaveAndCancel)
{
    keys.Set("UTouchpadEditMaskPanel_X", "20");
    keys.Set("UTouchpadEditMaskPanel_Y", "30");
    keys.Set("UTouchpadEditMaskPanel_Width", "160");
    keys.Set("UTouchpadEditMaskPanel_Height", "60");
    keys.Set("UTouchpadEditMaskPanel_Background_Width", "50");
    keys.Set("UTouchpadEdit_confirm_btn_X", "5");
    keys.Set("UTouchpadEdit_confirm_btn_Y", "6");
    keys.Set("UTouchpadEdit_confirm_btn_W", "70");
    keys.Set("UTouchpadEdit_confirm_btn_H", "40");
    keys.Set("UTouchpadEdit_cancel_btn_X", "80");
    keys.Set("UTouchpadEdit_cancel_btn_Y", "6");
    keys.Set("UTouchpadEdit_cancel_btn_W", "70");
    keys.Set("UTouchpadEdit_cancel_btn_H", "40");
    auto* logical = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 10, 10);
    std::unique_ptr<UTouchPadEditMaskPanel> mask(assistant->CreateEditMaskPanel(logical));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Parent(), static_cast<UObjectData*>(touchScreen->GetLayer(Layer_Topmost)));
    UPoint at;
    mask->GetRelativePosi(at);
    EXPECT_EQ((std::vector<int>{at.GetX(), at.GetY(), mask->GetWidth(), mask->GetHeight()}),
              (std::vector<int>{20, 30, 160, 60}));
    EXPECT_EQ(mask->GetLogicalparent(), logical);
    ASSERT_NE(mask->GetBackground(), nullptr);
    UPoint backAt;
    mask->GetBackground()->GetRelativePosi(backAt);
    EXPECT_EQ(backAt.GetX(), 110);
    EXPECT_EQ(mask->GetBackground()->GetWidth(), 50);
    auto* save = dynamic_cast<UTouchPadButton*>(mask->ChildWithId(UTouchPadEditMaskPanel::ID_SAVE));
    auto* cancel = dynamic_cast<UTouchPadButton*>(mask->ChildWithId(UTouchPadEditMaskPanel::ID_CANCEL));
    ASSERT_NE(save, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_STREQ(save->GetCaption(), "Save");
    EXPECT_STREQ(cancel->GetCaption(), "Cancel");
    UPoint saveAt;
    save->GetRelativePosi(saveAt);
    EXPECT_EQ((std::vector<int>{saveAt.GetX(), saveAt.GetY(), save->GetWidth(), save->GetHeight()}),
              (std::vector<int>{5, 6, 70, 40}));

    for (int child : {static_cast<int>(UTouchPadEditMaskPanel::ID_SAVE), static_cast<int>(UTouchPadEditMaskPanel::ID_CANCEL), 0x1004003})
    {
        UChildMessage click{child, UTouchPadEditMaskPanel::MAIL_BUTTON_CLICKED_ID, 0, 0, 0};
        mask->HandleChildMessage(&click);
    }
    logical->DeliverMail();
    const std::vector<RecordingParentWidget::Event> choices = logical->EventsOf(UTouchPadEditMaskPanel::MAIL_EDIT_CHOICE);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].wParam, 1);
    EXPECT_EQ(choices[1].wParam, 0);
    mask.reset();
    delete logical;
}

// The recording data model of the tests notes the hooks the model runs on
// entering, cancelling and leaving edit mode, and refuses editing when it
// does not support it.
TEST_F(PanelEditAssistantTest, RecordingDataModelNotesItsHooks)
{
    haldentest::RecordingDataModal model;
    model.EnterEditMode();
    EXPECT_TRUE(model.IsEditMode());
    EXPECT_EQ(model.TakeHooks(), (std::vector<std::string>{"BeforeEnterEdit", "AfterEnterEdit"}));
    model.CancelEdit();
    EXPECT_FALSE(model.IsEditMode());
    EXPECT_EQ(model.TakeHooks(), (std::vector<std::string>{"UpdateUI"}));
    model.EnterEditMode();
    model.ExitEditMode(true);
    EXPECT_EQ(model.TakeHooks(), (std::vector<std::string>{"BeforeEnterEdit", "AfterEnterEdit", "BeforeExitEdit"}));
    model.supportsEdit = false;
    model.EnterEditMode();
    EXPECT_FALSE(model.IsEditMode());
    EXPECT_TRUE(model.TakeHooks().empty());
}
