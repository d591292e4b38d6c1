// Editing the main measurement page: deleting a button leaves a blank
// place, adding from the add panel builds the new button, switching two
// buttons moves the item in the edit data (to the end of the study when
// the place names none) and exchanges what the buttons show, entering and
// leaving edit mode are announced, the add panel is made once per
// opening, and saving and cancelling end in the edit data.

#include "EditDataScene.h"

#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "UChildMessage.h"
#include "UMeasMainEditAddPanel.h"
#include "UMeasMainEditAssistant.h"
#include "UMeasMainEditDataStorageAssistant.h"
#include "UMeasMainPagesPanelEditAssistant.h"
#include "UMeasMainPanelAddAssistant.h"
#include "UMeasTouchPadAssistantInterface.h"
#include "UMeasTouchWidgetInfo.h"
#include "UAppGuiAdditionalInfo.h"
#include "UTouchEditNullMeasButton.h"
#include "UTouchMeasItem.h"
#include "UTouchPadButton.h"
#include "UWidget.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetCreatorT.h"
#include "URegion.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace editdata_test
{
namespace
{
// ButtonPage answers this request with its own address, which is how a button that sends it learns
// the container it is edited in.
constexpr int kReqEditableContainer = 0x10020CE;

// The view side of the assistants: which containers are edit list pages,
// and the edit flag it was given.
class FakeAssistantView : public UMeasTouchPadAssistantInterface
{
public:
    // Notes the widget before answering, so a test can check which container was asked about and
    // how often. The answer does not depend on the widget.
    bool IsEditablePanelWidgetItem(UWidget* widget) override
    {
        asked.push_back(widget);
        return editable;
    }
    void SetEditing(bool on) override { editing.push_back(on); }

    // Editable unless a test clears it, which has to happen before DoSwitch, because the view is
    // asked during that call.
    bool editable = true;
    std::vector<UWidget*> asked;
    std::vector<bool> editing;
};

// A page of buttons: lets its children enter edit mode, names itself their
// editable container and notes the mails they send.
class ButtonPage : public UWidget
{
public:
    // Has no parent, so the fixture's unique_ptr owns it. The mail queue holds what children send
    // until the page handles a message; without that step the mails list stays empty.
    ButtonPage() : UWidget(nullptr, 0, 0, 0, 800, 400) { CreateChildMailQueue(8); }
    void HandleChildRequest(UChildMessage* request) override
    {
        // The answer goes back through Result. A request answered here returns at once, so the
        // base class cannot replace the answer.
        if (request->Message == REQ_CAN_ENTER_EDIT)
        {
            request->Result = 1;
            return;
        }
        if (request->Message == kReqEditableContainer)
        {
            // The pointer travels as an integer: intptr_t keeps the address whole and the widening
            // to long long then loses nothing.
            request->Result = static_cast<long long>(reinterpret_cast<intptr_t>(this));
            return;
        }
        UWidget::HandleChildRequest(request);
    }
    void HandleChildMessage(UChildMessage* mail) override
    {
        // Noted first and then passed on, so recording does not take the mail away from the base
        // class.
        mails.push_back(mail->Message);
        UWidget::HandleChildMessage(mail);
    }
    std::vector<int> mails;
};

std::string Special(UWidget* widget, const char* key)
{
    UNewWidgetInfo info;
    widget->GenerateWidgetInfo(info);
    for (const UNewWidgetInfo::Pair& pair : info.m_specialProperties)
        if (pair.first == key)
            return pair.second.CStr();
    return "<none>";
}

class EditingTest : public EditDataScene
{
protected:
    // The base scene comes first, since the panel assistant made at the end takes its edit data.
    void SetUp() override
    {
        EditDataScene::SetUp();
        UWidgetBuildFactory* p_factory = UWidgetBuildFactory::Instance();
        // The blank place and the alternative button are built from descriptions that carry a type
        // name, so the factory must know both names before a test deletes or adds.
        p_factory->RegisterWidgetCreator(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_NULL_BTN),
                                         new UWidgetCreatorT<UTouchEditNullMeasButton>);
        p_factory->RegisterWidgetCreator(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_ALTERNATIVE_BTN),
                                         new UWidgetCreatorT<UTouchPadButton>);
        page = std::make_unique<ButtonPage>();
        panel = std::make_unique<UMeasMainPagesPanelEditAssistant>(data.get(), &view);
    }
    void TearDown() override
    {
        // The panel goes before the page, because a test may have given it the page with
        // SetPanelWidget. The factory is shared by the whole process, so its two creators are
        // taken out again for the next test.
        panel.reset();
        page.reset();
        UWidgetBuildFactory* p_factory = UWidgetBuildFactory::Instance();
        p_factory->UnRegisterWidgetCreator(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_NULL_BTN));
        p_factory->UnRegisterWidgetCreator(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_ALTERNATIVE_BTN));
        EditDataScene::TearDown();
    }

    // A button of the page for the item, in edit mode.
    UTouchPadButton* Button(int32_t n_meas, const char* sz_caption, int n_index, short x, short w = 100)
    {
        // The page is the parent and the tests do not delete the button. The y of 20 and the
        // height of 60 are fixed here and are what the delete test expects of the blank place.
        auto* p_button = new UTouchPadButton(page.get(), 0, x, 20, w, 60);
        UNewWidgetInfo info;
        info.m_specialProperties.emplace_back(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_ID),
                                              UString(std::to_string(n_meas).c_str()));
        info.m_specialProperties.emplace_back(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_SHOW_CAPTION),
                                              UString(sz_caption));
        info.m_specialProperties.emplace_back(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_BTN_INDEX),
                                              UString(std::to_string(n_index).c_str()));
        // The properties are applied before edit mode begins, so the button already has its id,
        // caption and index when an edit call reaches it. Numbers travel as text: an index of 2
        // becomes "2".
        p_button->ApplyWidgetInfo(info, nullptr);
        p_button->SetEditable(true);
        p_button->EnterEditMode();
        return p_button;
    }
    // ForEach passes its context as a void pointer, so the lambda captures nothing and casts the
    // sink back to the vector. The dynamic_cast lets subclasses through too: asking for
    // UTouchPadButton also returns the blank places.
    template <class T> std::vector<T*> PageChildren()
    {
        std::vector<T*> out;
        page->ForEach(
            [](UObjectData* child, void* sink) {
                if (T* typed = dynamic_cast<T*>(child))
                    static_cast<std::vector<T*>*>(sink)->push_back(typed);
            },
            &out);
        return out;
    }

    ScopedClipRectPool pools{16384};
    ScopedLayoutKeys keys;
    // Recorders that receive messages under fixed object ids. The tests read back what the layer
    // and the centre received.
    IdRecorder manager{2471};
    IdRecorder layer{2469};
    IdRecorder centre{0x1000002};
    IdRecorder builder{2484};
    // Declared before the panel, which is given its address and calls it during a switch and when
    // edit mode changes.
    FakeAssistantView view;
    std::unique_ptr<ButtonPage> page;
    std::unique_ptr<UMeasMainPagesPanelEditAssistant> panel;
};

// The button stands at 30, 20 and measures 100 by 60; the blank must take over these four numbers.
// The button itself is hidden and not destroyed, so its pointer can still be read after the
// delete.
TEST_F(EditingTest, DeletingLeavesABlankPlaceOfTheSameSize)
{
    UTouchPadButton* p_button = Button(kMyOp, "My Op", 0, 30);
    p_button->SetVisible(true);
    ASSERT_TRUE(panel->DoDelete(p_button));
    EXPECT_FALSE(p_button->IsVisible());
    const std::vector<UTouchEditNullMeasButton*> blanks = PageChildren<UTouchEditNullMeasButton>();
    ASSERT_EQ(blanks.size(), 1U);
    UPoint at;
    blanks[0]->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 30);
    EXPECT_EQ(at.GetY(), 20);
    EXPECT_EQ(blanks[0]->GetWidth(), 100);
    EXPECT_EQ(blanks[0]->GetHeight(), 60);
    EXPECT_TRUE(blanks[0]->IsEditing());
    // Shown by its edit mode (the page itself stands on no screen here).
    EXPECT_TRUE(blanks[0]->GetCanBeVisible());
    // The deleted item was first in the list. Its slot now holds -1 and does not close up, so
    // Liver and the siblings after it keep their positions.
    EXPECT_EQ(SpecChildren(kPage), (Ids{-1, kLiver, kLenB, kSub, kLV}));
}

// Two different refusals: the plain button carries no measurement id, and the Len A button has
// one, but the edit data does not accept the delete. Neither may leave a blank behind or mark the
// data as modified.
TEST_F(EditingTest, NothingIsDeletedWithoutIdOrWhenTheEditDataRefuses)
{
    auto* p_plain = new UTouchPadButton(page.get(), 0, 0, 0, 100, 60);
    EXPECT_FALSE(panel->DoDelete(p_plain));
    UTouchPadButton* p_lv = Button(kLenA, "Len A", 0, 200);
    EXPECT_FALSE(panel->DoDelete(p_lv));
    EXPECT_TRUE(PageChildren<UTouchEditNullMeasButton>().empty());
    EXPECT_FALSE(data->IsModified());
}

TEST_F(EditingTest, AddingBuildsTheButtonOnThePlace)
{
    // The place must be editable and in edit mode before DoAdd; the idle place further down shows
    // that it is refused otherwise.
    auto* p_place = new UTouchEditNullMeasButton(page.get(), 0, 300, 20, 100, 60);
    p_place->SetEditable(true);
    p_place->EnterEditMode();
    UTouchMeasItem item(kRatio);
    UNewWidgetInfo description = UMeasMainPanelAddAssistant::AlternativeButtonInfo(item);
    ASSERT_TRUE(panel->DoAdd(p_place, description));
    // The edit data appends the new item at the end of the page's list, while the button appears
    // where the blank stands, at x 300.
    EXPECT_EQ(SpecChildren(kPage).back(), kRatio);
    std::vector<UTouchPadButton*> added;
    // Blank places are touch pad buttons too, so they are filtered out here; what remains is the
    // button DoAdd made.
    for (UTouchPadButton* p : PageChildren<UTouchPadButton>())
        if (dynamic_cast<UTouchEditNullMeasButton*>(p) == nullptr)
            added.push_back(p);
    ASSERT_EQ(added.size(), 1U);
    EXPECT_EQ(Special(added[0], UMeasTouchWidgetInfo::P_MEASTOUCH_ID), S(kRatio));
    // The new button is already in edit mode without a call from the test, so it can be moved or
    // deleted straight away.
    EXPECT_TRUE(added[0]->IsEditing());
    EXPECT_EQ(added[0]->GetEditMode(), TouchpadEditMode_List);
    UPoint at;
    added[0]->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 300);
    // The notice of a widget made by editing waits in the page's mail queue.
    UMessage idle{};
    page->HandleMessage(&idle);
    // Counts the one notice and does not compare the whole list, as other mails may have waited in
    // the same queue.
    EXPECT_EQ(std::count(page->mails.begin(), page->mails.end(), UMeasMainPagesPanelEditAssistant::MAIL_WIDGET_CREATED),
              1);
    // A second add of the same item is refused, and a place not in edit
    // mode takes nothing.
    EXPECT_FALSE(panel->DoAdd(p_place, description));
    auto* p_idle = new UTouchEditNullMeasButton(page.get(), 0, 420, 20, 100, 60);
    // A different item from the one added above, so the refusal comes from the place not being in
    // edit mode and not from a duplicate.
    UTouchMeasItem other(kMyCalc);
    UNewWidgetInfo other_description = UMeasMainPanelAddAssistant::AlternativeButtonInfo(other);
    EXPECT_FALSE(panel->DoAdd(p_idle, other_description));
}

// The two buttons stay where they are and swap id, caption and index. In the edit data it is a
// move and not a swap: Len B goes in front of My Op and the others close up behind it.
TEST_F(EditingTest, SwitchingTwoButtonsExchangesWhatTheyShow)
{
    UTouchPadButton* p_first = Button(kMyOp, "My Op", 0, 0);
    UTouchPadButton* p_second = Button(kLenB, "Len B", 2, 110);
    ASSERT_TRUE(panel->DoSwitch(p_first, p_second));
    // The view is asked once, about the page, because that is the container the page names for its
    // buttons.
    EXPECT_EQ(view.asked, (std::vector<UWidget*>{page.get()}));
    EXPECT_EQ(Special(p_first, UMeasTouchWidgetInfo::P_MEASTOUCH_ID), S(kLenB));
    EXPECT_EQ(Special(p_first, UMeasTouchWidgetInfo::P_MEASTOUCH_SHOW_CAPTION), "Len B");
    EXPECT_EQ(Special(p_first, UMeasTouchWidgetInfo::P_MEASTOUCH_BTN_INDEX), "2");
    EXPECT_EQ(Special(p_second, UMeasTouchWidgetInfo::P_MEASTOUCH_ID), S(kMyOp));
    EXPECT_EQ(Special(p_second, UMeasTouchWidgetInfo::P_MEASTOUCH_SHOW_CAPTION), "My Op");
    EXPECT_EQ(Special(p_second, UMeasTouchWidgetInfo::P_MEASTOUCH_BTN_INDEX), "0");
    // The dragged item took the place of the first in the edit data (a
    // standard one as an editable copy of it).
    const Ids vec_page = SpecChildren(kPage);
    ASSERT_EQ(vec_page.size(), 5U);
    // Read from the list and not fixed in advance, since the moved entry may be Len B itself or a
    // copy with a new id whose context id is Len B.
    const int32_t n_moved = vec_page[0];
    EXPECT_EQ(Ids(vec_page.begin() + 1, vec_page.end()), (Ids{kMyOp, kLiver, kSub, kLV}));
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetOpItemById(n_moved)->GetContextId() == kLenB || n_moved == kLenB,
              true);
    // The edit is written to the preset and the study service is told to reload, so the next check
    // reads the stored order and not the edit data.
    data->UpdateToPreset();
    Send(UMeasStudyDBService::MSG_RELOAD, nullptr);
    // The stored list has one more child, 10000050, which the page's own list does not show. It
    // keeps its place behind Liver while the moved item goes to the front.
    EXPECT_EQ(StoredChildren(kPage), (Ids{n_moved, kMyOp, kLiver, 10000050, kSub, kLV}));
}

TEST_F(EditingTest, APlaceTheEditDataLeavesEmptyIsTheEndOfTheStudy)
{
    UTouchPadButton* p_last = Button(kLV, "LV", 4, 0);
    UTouchPadButton* p_dragged = Button(kMyOp, "My Op", 0, 110);
    // The first argument is the place dropped on, the second the dragged button. LV is the last
    // sibling, so there is no item behind it to name the place.
    ASSERT_TRUE(panel->DoSwitch(p_last, p_dragged));
    // Dropped on the last sibling: the item goes to the study's end; the
    // page's own order stays.
    EXPECT_EQ(SpecChildren(kPage), (Ids{kMyOp, kLiver, kLenB, kSub, kLV}));
    data->UpdateToPreset();
    Send(UMeasStudyDBService::MSG_RELOAD, nullptr);
    // My Op has left the front and stands behind LV. The stored order therefore differs from the
    // page's list checked above, which still begins with My Op.
    EXPECT_EQ(StoredChildren(kPage), (Ids{kLiver, 10000050, kLenB, kSub, kLV, kMyOp}));
}

// The buttons are the same as in the switching test; the view's answer alone is different. The
// test looks at the edit data and not at what DoSwitch returns.
TEST_F(EditingTest, AContainerTheViewDoesNotEditMovesNothing)
{
    view.editable = false;
    UTouchPadButton* p_first = Button(kMyOp, "My Op", 0, 0);
    UTouchPadButton* p_second = Button(kLenB, "Len B", 2, 110);
    panel->DoSwitch(p_first, p_second);
    EXPECT_EQ(SpecChildren(kPage), (Ids{kMyOp, kLiver, kLenB, kSub, kLV}));
    EXPECT_FALSE(data->IsModified());
}

TEST_F(EditingTest, EnteringAndLeavingEditModeAreAnnounced)
{
    PublishRecorder announced({UMeasMainPagesPanelEditAssistant::PUB_EDIT_MODE_CHANGED});
    new UWidget(page.get(), 0, 0, 0, 10, 10);
    panel->SetPanelWidget(page.get());
    panel->SetEnterEditMode(true);
    // What the page's containers answer when they enter edit mode.
    panel->SetCanBeEdit(true);
    // The edit data can be reached under its object id while edit mode lasts and is gone from
    // there after leaving, so a lookup outside edit mode has to cope with null.
    EXPECT_EQ(UObject::GetDestObj(UTouchpadMeasSaveSpecManager::ID_EDIT_DATA), data.get());
    EXPECT_EQ(layer.Messages(), (std::vector<int>{5372}));
    panel->SetEnterEditMode(false);
    EXPECT_EQ(UObject::GetDestObj(UTouchpadMeasSaveSpecManager::ID_EDIT_DATA), nullptr);
    EXPECT_EQ(layer.Messages(), (std::vector<int>{5372, 5429}));
    ASSERT_EQ(announced.m_Received.size(), 2U);
    // The announcement carries 0 in lParam on entering and 1 on leaving, which is the reverse of
    // the flag given to SetEnterEditMode.
    EXPECT_EQ(announced.m_Received[0].lParam, 0);
    EXPECT_EQ(announced.m_Received[1].lParam, 1);
    EXPECT_EQ(announced.m_Received[1].wParam, 0);
    EXPECT_EQ(view.editing, (std::vector<bool>{true, false}));
}

TEST_F(EditingTest, OpeningTheAddPanelTwiceLeavesOne)
{
    // Two rows of four buttons. Four times 150 is 600 of the 700 in width, and twice 70 is 140 of
    // the 400 in height, so the grid fits the panel.
    keys.Set("UCommonAddPanel_Row_Num", "2");
    keys.Set("UCommonAddPanel_Col_Num", "4");
    keys.Set("UCommonAddPanel_Button_Width", "150");
    keys.Set("UCommonAddPanel_Button_Height", "70");
    keys.Set("UCommonAddPanel_Width", "700");
    keys.Set("UCommonAddPanel_Height", "400");
    UMeasMainPanelAddAssistant add(data.get());
    auto* p_place = new UTouchEditNullMeasButton(page.get(), 0, 300, 20, 150, 70);
    p_place->SetEditable(true);
    p_place->EnterEditMode();
    // The receiving place is set before the panel opens, in the same order as a user picks a place
    // first.
    add.SetReceiveWidget(p_place);
    UNewWidgetInfo description;
    add.OpenAddPanel(page.get(), description);
    auto* p_first = dynamic_cast<UMeasMainEditAddPanel*>(add.GetAddPanel());
    ASSERT_NE(p_first, nullptr);
    EXPECT_EQ(p_first->GetOpener(), page.get());
    // Opened again without closing. The first panel's pointer is not used from here on, since it
    // need not outlive the second opening.
    add.OpenAddPanel(page.get(), description);
    auto* p_second = dynamic_cast<UMeasMainEditAddPanel*>(add.GetAddPanel());
    ASSERT_NE(p_second, nullptr);
    // The panel offers one button per addable item of the region's package.
    std::vector<UNewWidgetInfo> addable;
    UMeasMainPanelAddAssistant::CollectAddableButtons(data.get(), addable);
    // Without this check an empty offer would let the comparison of the two sizes pass as 0 equals
    // 0.
    ASSERT_FALSE(addable.empty());
    EXPECT_EQ(p_second->GetPanelWidgets().size(), addable.size());

}

// The id 999999 has no caption to find. The whole property list is compared, which fixes the order
// and shows that the caption is left out and not written empty.
TEST_F(EditingTest, AnItemWithoutCaptionGetsNoCaptionProperty)
{
    UTouchMeasItem unknown(999999);
    unknown.SetChildIndex(3);
    const UNewWidgetInfo info = UMeasMainPanelAddAssistant::AlternativeButtonInfo(unknown);
    std::vector<std::string> keys;
    for (const UNewWidgetInfo::Pair& pair : info.m_specialProperties)
        keys.push_back(std::string(pair.first.CStr()) + "=" + pair.second.CStr());
    EXPECT_EQ(keys, (std::vector<std::string>{"MeasTouchId=999999", "ButtonIndex=3"}));
    EXPECT_EQ(info.GetWidgetType(), UMeasTouchWidgetInfo::P_MEASTOUCH_ALTERNATIVE_BTN);
    // The description names no place of its own. In the adding test the button still lands at x
    // 300, because the receiving place decides.
    EXPECT_EQ(info.GetPosition(), "0 0 0 0");
    // Applying it to a button, and to nothing.
    UTouchPadButton button(nullptr, 0, 0, 0, 10, 10);
    UMeasMainPanelAddAssistant::ApplyAlternativeButtonInfo(&button, &unknown);
    EXPECT_EQ(Special(&button, UMeasTouchWidgetInfo::P_MEASTOUCH_ID), "999999");
    // A null button or a null item must be accepted without effect; these two calls pass by
    // returning.
    UMeasMainPanelAddAssistant::ApplyAlternativeButtonInfo(nullptr, &unknown);
    UMeasMainPanelAddAssistant::ApplyAlternativeButtonInfo(&button, nullptr);
}

TEST_F(EditingTest, SavingAndCancellingEndInTheEditData)
{
    std::string str_new;
    // Gives the save something to write: Len B must be missing from the stored list after the
    // reload.
    ASSERT_TRUE(data->DeleteItem(S(kLenB)));
    UMeasMainEditDataStorageAssistant storage(data.get());
    UNewWidgetInfo description;
    UAppGuiAdditionalInfo facts;
    EXPECT_TRUE(storage.DoSaveData(description, facts));
    Send(UMeasStudyDBService::MSG_RELOAD, nullptr);
    EXPECT_EQ(StoredChildren(kPage), (Ids{kMyOp, kLiver, 10000050, kSub, kLV}));
    // Emptied so that messages from the save do not count; the list below then holds what
    // cancelling sent.
    centre.m_Received.clear();
    EXPECT_TRUE(storage.DoCancelData());
    EXPECT_EQ(centre.Messages(), (std::vector<int>{0x100101D}));
    // Without edit data there is nothing to save or drop, and both calls still report success.
    UMeasMainEditDataStorageAssistant without(nullptr);
    EXPECT_TRUE(without.DoSaveData(description, facts));
    EXPECT_TRUE(without.DoCancelData());
}

// The calls for blank areas have no effect for this assistant: the page starts without children
// and must end without any, and the region is empty.
TEST_F(EditingTest, ThePageEditAssistantMakesNoBlankAreas)
{
    UMeasMainEditAssistant assistant;
    assistant.GenerateBlankAreaWidget(page.get());
    assistant.ClearNeedlessBlankWidget(page.get());
    EXPECT_TRUE(assistant.GetBlankAreaRegion(page.get()).IsEmpty());
    // The caller owns the clone. The cast shows that it kept the derived class although Clone
    // hands it out as the base.
    std::unique_ptr<UPageEditAssistantBase> p_clone(assistant.Clone());
    EXPECT_NE(dynamic_cast<UMeasMainEditAssistant*>(p_clone.get()), nullptr);
    EXPECT_EQ(page->FirstChild(), nullptr);
}
} // namespace
} // namespace editdata_test
