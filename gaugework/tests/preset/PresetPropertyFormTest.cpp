// The forms of the package customisation dialog, the item, calculation
// item, elastography text and study property dialogs and the system
// preset page of general measurement parameters, built through their real
// classes: their listings, their focus orders, the dialogs' OK and Cancel
// ending the modal run, the item dialog's list requests, and the page's
// cardiac function group reporting a change of selection once.

#include "PresetFormsFixture.h"

#include "UMeasPresetPageTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace preset_forms;

namespace
{
// Notes which child requests a handler took, by sender.
template <class D>
class RequestRecording : public D
{
public:
    using D::D;
    // Notes the outcome of the handler lookup while keeping the dialog's behaviour. The base class
    // gets the request when the lookup did not take it; passing on a taken one as well could
    // handle it twice.
    void HandleChildRequest(UChildMessage* p_request) override
    {
        const bool b_taken = this->GetChildReqHandler(p_request);
        vecTaken.emplace_back(p_request->Message, b_taken);
        if (!b_taken)
            D::HandleChildRequest(p_request);
    }
    // One entry per request in order of arrival, so comparing the whole list also catches a
    // request delivered twice.
    std::vector<std::pair<int, bool>> vecTaken;
};

// Counts the cardiac function group's selection mail the page receives.
class CountingParamPage : public UMeasPresetParamConfigPage
{
public:
    explicit CountingParamPage(int n_page) : UMeasPresetParamConfigPage(n_page) {}
    // Counts first and then hands the mail on; without the base call the page would not store the
    // new choice that the test reads back.
    void HandleChildMessage(UChildMessage* p_mail) override
    {
        if (p_mail->Message == MSG_RADIO_SELECTION_CHANGED)
            ++nRadioMail;
        UMeasPresetParamConfigPage::HandleChildMessage(p_mail);
    }
    int nRadioMail = 0;
};

// The order matters: the layout test pairs these by position with two labels, a list view and two
// buttons made for comparison.
const std::vector<std::string> kItemWidgets = {"label", "ItemNameLabel", "rstlistView", "OkButton", "CancelButton"};

class PresetPropertyFormTest : public PresetFormsTest
{
protected:
    // Gives the dialogs a temporary empty path.
    static std::vector<int32_t> NoPath() { return {}; }
    // The dialogs on an op no definition has: each reports the missing op
    // as it is made and stays with an empty list.
    std::unique_ptr<UMeasItemPropertyDlg> ItemDlg()
    {
        // Made as the recording class although the return type hides it. The request test casts
        // back to that class, so the type made here must not change without it.
        auto p_dlg = std::make_unique<RequestRecording<UMeasItemPropertyDlg>>(0, 0, 10, 10, 0, 0, 0, NoPath());
        // Reading the reports also empties them, so tests that use this helper start with a clean
        // list and see later reports alone.
        EXPECT_EQ(Reports(), std::vector<std::string>{"pOpDef"});
        return p_dlg;
    }
    std::unique_ptr<UMeasCalcItemPropertyDlg> CalcDlg()
    {
        // The recording class is needed here too, for the cast back in the request test.
        auto p_dlg = std::make_unique<RequestRecording<UMeasCalcItemPropertyDlg>>(0, 0, 10, 10, 0);
        EXPECT_EQ(Reports(), std::vector<std::string>{"pOpDef"});
        return p_dlg;
    }
    std::unique_ptr<UElasTextItemPropertyDlg> ElasDlg()
    {
        // A plain dialog, as no test looks at the requests of this one.
        auto p_dlg = std::make_unique<UElasTextItemPropertyDlg>(0, 0, 10, 10, 0, 0, 0, NoPath());
        EXPECT_EQ(Reports(), std::vector<std::string>{"pOpDef"});
        return p_dlg;
    }
    std::unique_ptr<UMeasStudyPropertyDlg> StudyDlg()
    {
        // Works on no study, which is what the single report is about. The name list is a member
        // of the fixture, so its address stays valid for as long as a test keeps the dialog.
        auto p_dlg = std::make_unique<UMeasStudyPropertyDlg>(nullptr, 0, &m_vecNames);
        EXPECT_EQ(Reports(), std::vector<std::string>{"pStudyDef"});
        return p_dlg;
    }
    // Runs the dialog modally and presses the named button.
    unsigned long RunAndPress(UBaseDialog* p_dlg, const char* sz_button)
    {
        // Returns 0 for a button that does not exist, without starting the run, which would have
        // nothing queued to end it.
        UWidget* p_button = Named(p_dlg, sz_button);
        if (p_button == nullptr)
            return 0;
        // The press has to be queued first: DoModal does not return until the dialog ends, so a
        // press placed after it would never happen.
        m_Driver.Then(ModalDriver::Press(p_button->GetId()));
        return p_dlg->DoModal();
    }

    // Stays empty in these tests, so no study name counts as taken.
    std::vector<std::string> m_vecNames;
};

// ---- the package customisation dialog ------------------------------------------

TEST_F(PresetPropertyFormTest, ThePackageDialogMatchesItsListingAndFocusOrder)
{
    UPackageCustomDlg dlg(100, 100, nullptr);
    // The golden listing is worth comparing only if the form came from the real builder class, so
    // that is settled first.
    ASSERT_NE(dynamic_cast<UPackageCustomDlg_UIBuilder*>(dlg.GetUIBuilder()), nullptr);
    EXPECT_EQ(dlg.GetWidth(), 1920);
    EXPECT_EQ(dlg.GetHeight(), 1070);
    EXPECT_STREQ(dlg.GetTitle(), "Add New Package");
    ExpectGolden(&dlg, "UPackageCustomDlg");
    // Holds all 17 names, labels included. The expected order has 13: the four labels take no
    // focus and must drop out.
    const std::vector<std::string> vec_names = {
        "ExamModeCfg_label_3", "ExamModeCfg_label_4", "ExamModeCfg_label_5", "MoveUp_Button",  "MoveDown_Button",
        "SetToDefault_Button", "SigleRight_Button",   "AllRight_Button",     "SigleLeft_Button", "AllLeft_Button",
        "AddNew_Button",       "Delete_Button",       "PackagePrepare_List", "PackagePitched_List",
        "Ok_Button",           "Cancel_Button",       "ExamModeName_Label"};
    const std::vector<std::string> vec_order = {
        "PackagePrepare_List", "SigleRight_Button", "AllRight_Button", "SigleLeft_Button",  "AllLeft_Button",
        "AddNew_Button",       "Delete_Button",     "PackagePitched_List", "SetToDefault_Button", "MoveUp_Button",
        "MoveDown_Button",     "Ok_Button",         "Cancel_Button"};
    EXPECT_EQ(FocusOrder(&dlg, vec_names), vec_order);
    // The indexes run from 1 without gaps, from PackagePrepare_List at 1 to Cancel_Button at 13.
    // The order alone would not reveal a gap.
    for (size_t i = 0; i < vec_order.size(); ++i)
        EXPECT_EQ(Named(&dlg, vec_order[i].c_str())->GetFocusIndex(), static_cast<int>(i + 1)) << vec_order[i];
    // The list captions are the "#02" keys, the exam mode's name is left
    // for the dialog to fill.
    EXPECT_STREQ(Named(&dlg, "ExamModeCfg_label_4")->GetCaption(), "Available Items#02");
    EXPECT_STREQ(Named(&dlg, "ExamModeCfg_label_5")->GetCaption(), "Selected Items#02");
    const char* sz_name = Named(&dlg, "ExamModeName_Label")->GetCaption();
    // A caption never set may be null or an empty string; both count as left open.
    EXPECT_TRUE(sz_name == nullptr || *sz_name == '\0') << sz_name;
    // It is made last: the listing ends with it.
    const std::string str_dump = form_dump::Dump(&dlg);
    // The search starts before the closing line end and so finds the one ahead of the last line.
    // In "a\nb\n", of size 4, it starts at index 2 and finds index 1, and the last line begins at
    // 2.
    const size_t n_last = str_dump.rfind('\n', str_dump.size() - 2);
    // Compares 18 characters, the length of the name, so whatever follows the name on that line
    // does not matter.
    EXPECT_EQ(str_dump.compare(n_last + 1, 18, "ExamModeName_Label"), 0) << str_dump;
}

TEST_F(PresetPropertyFormTest, ThePackageDialogsListsRefreshItsButtonsOnSelectionAndClick)
{
    UPackageCustomDlg dlg(100, 100, nullptr);
    UWidget* p_add = Named(&dlg, "SigleRight_Button");
    for (const char* sz_list : {"PackagePrepare_List", "PackagePitched_List"})
        for (int n_message : {MSG_LIST_SELECTION_CHANGED, MSG_LIST_ITEM_CLICKED})
        {
            SCOPED_TRACE(std::string(sz_list) + " " + std::to_string(n_message));
            // Switched on again for every pair of list and message; otherwise the first mail would
            // leave it off and the other three would pass without doing anything.
            p_add->SetEnable(true);
            Mail(&dlg, Named(&dlg, sz_list), n_message);
            // Nothing is available: the add button goes off.
            EXPECT_TRUE(p_add->IsDisabled());
        }
    // The counterpart: a change of the current item leaves the button as it was, still on although
    // nothing is available.
    p_add->SetEnable(true);
    Mail(&dlg, Named(&dlg, "PackagePrepare_List"), MSG_CURRENT_ITEM_CHANGED);
    EXPECT_FALSE(p_add->IsDisabled());
}

TEST_F(PresetPropertyFormTest, ThePackageDialogsOkAndCancelEndItsModalRun)
{
    {
        // The inner scope destroys the cancelled dialog before the next one is made, so the two do
        // not exist together.
        UPackageCustomDlg dlg(100, 100, nullptr);
        EXPECT_EQ(RunAndPress(&dlg, "Cancel_Button"), UBaseDialog::RTN_ID_CANCEL);
    }
    UPackageCustomDlg dlg(100, 100, nullptr);
    EXPECT_EQ(RunAndPress(&dlg, "Ok_Button"), UBaseDialog::RTN_ID_OK);
}

// ---- the property dialogs --------------------------------------------------------

TEST_F(PresetPropertyFormTest, TheItemAndCalculationDialogsShareOneLayoutAndTheTextDialogItsNarrowVariant)
{
    std::unique_ptr<UMeasItemPropertyDlg> p_item = ItemDlg();
    std::unique_ptr<UMeasCalcItemPropertyDlg> p_calc = CalcDlg();
    std::unique_ptr<UElasTextItemPropertyDlg> p_elas = ElasDlg();
    ExpectGolden(p_item.get(), "UMeasItemPropertyDlg");
    // Compared with the item dialog's listing and not with a golden file of its own, so the two
    // layouts can change only together.
    EXPECT_EQ(form_dump::Dump(p_calc.get()), form_dump::Dump(p_item.get()));
    ExpectGolden(p_elas.get(), "UElasTextItemPropertyDlg");
    for (UBaseDialog* p_dlg : std::initializer_list<UBaseDialog*>{p_item.get(), p_calc.get(), p_elas.get()})
    {
        EXPECT_STREQ(p_dlg->GetTitle(), "Property");
        EXPECT_EQ(p_dlg->GetHeight(), 680);
        // No focus index is given on these forms: each widget keeps the one
        // the toolkit gives its kind as it is made.
        UBaseDialog plain(0, 0, 0, 10, 10, nullptr, true);
        // Supplies the reference values: widgets of the same kinds from the same factory show
        // which focus index the toolkit gives. This keeps its numbers out of the test.
        UCtrlAbstractFactory* p_factory = RudevUrudev::GetDlgCtrlFactory();
        UGraphObject* a_plain[] = {p_factory->CreateLabel(&plain, -2, 0, 0, 10, 10),
                                   p_factory->CreateLabel(&plain, -2, 0, 0, 10, 10),
                                   p_factory->CreateListView(&plain, -2, 0, 0, 10, 10),
                                   p_factory->CreateButton(&plain, -2, 0, 0, 10, 10),
                                   p_factory->CreateButton(&plain, -2, 0, 0, 10, 10)};
        // Walks names and reference widgets side by side, so adding a name means adding a widget
        // of the matching kind in the same place.
        for (size_t i = 0; i < kItemWidgets.size(); ++i)
            EXPECT_EQ(Named(p_dlg, kItemWidgets[i].c_str())->GetFocusIndex(), a_plain[i]->GetFocusIndex())
                << kItemWidgets[i];
        // OK left of Cancel at the bottom right; the name row above the list.
        UWidget* p_ok = Named(p_dlg, "OkButton");
        UWidget* p_cancel = Named(p_dlg, "CancelButton");
        UWidget* p_list = Named(p_dlg, "rstlistView");
        EXPECT_LT(At(p_ok).GetX(), At(p_cancel).GetX());
        // Cancel ends 10 short of the right edge, at 660 in a dialog 670 wide and at 560 in one
        // 570 wide.
        EXPECT_EQ(At(p_cancel).GetX() + p_cancel->GetWidth() + 10, p_dlg->GetWidth());
        EXPECT_LT(At(Named(p_dlg, "ItemNameLabel")).GetY(), At(p_list).GetY());
        // The list is 19 narrower than its dialog: 670 gives 651 and 570 gives 551, the figures
        // checked below.
        EXPECT_EQ(p_list->GetWidth(), p_dlg->GetWidth() - 19);
    }
    EXPECT_EQ(p_item->GetWidth(), 670);
    EXPECT_EQ(p_calc->GetWidth(), 670);
    EXPECT_EQ(p_elas->GetWidth(), 570);
    EXPECT_EQ(Named(p_item.get(), "rstlistView")->GetWidth(), 651);
    EXPECT_EQ(Named(p_elas.get(), "rstlistView")->GetWidth(), 551);
    // What the dialogs keep of their form.
    EXPECT_EQ(static_cast<UGraphObject*>(p_item->GetList()), Named(p_item.get(), "rstlistView"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_calc->GetList()), Named(p_calc.get(), "rstlistView"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_elas->GetList()), Named(p_elas.get(), "rstlistView"));
}

TEST_F(PresetPropertyFormTest, TheStudyDialogMatchesItsListingAndWalksOkCancelNameSequence)
{
    std::unique_ptr<UMeasStudyPropertyDlg> p_dlg = StudyDlg();
    EXPECT_EQ(p_dlg->GetWidth(), 450);
    EXPECT_EQ(p_dlg->GetHeight(), 270);
    EXPECT_STREQ(p_dlg->GetTitle(), "Study");
    ExpectGolden(p_dlg.get(), "UMeasStudyPropertyDlg");
    // The labels are passed in but must not come out. The focus reaches both buttons before the
    // name edit and the sequence box.
    EXPECT_EQ(FocusOrder(p_dlg.get(), {"OkBtn", "CancelBtn", "StudyNamelabel", "MeasOrderlabel", "MeasOrderCbx",
                                       "StudyNameEdit"}),
              (std::vector<std::string>{"OkBtn", "CancelBtn", "StudyNameEdit", "MeasOrderCbx"}));
    EXPECT_EQ(static_cast<UGraphObject*>(p_dlg->GetNameEdit()), Named(p_dlg.get(), "StudyNameEdit"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_dlg->GetSequenceCombo()), Named(p_dlg.get(), "MeasOrderCbx"));
}

TEST_F(PresetPropertyFormTest, OkAndCancelEndEachPropertyDialogsModalRun)
{
    using Make = std::function<std::unique_ptr<UBaseDialog>()>;
    // Holds makers and not dialogs, because a run ends its dialog and the second button needs a
    // fresh one.
    const std::pair<const char*, Make> a_dialogs[] = {
        {"item", [this] { return std::unique_ptr<UBaseDialog>(ItemDlg()); }},
        {"calculation item", [this] { return std::unique_ptr<UBaseDialog>(CalcDlg()); }},
        {"elastography text", [this] { return std::unique_ptr<UBaseDialog>(ElasDlg()); }},
    };
    for (const auto& [sz_dialog, make] : a_dialogs)
    {
        SCOPED_TRACE(sz_dialog);
        // The dialog made here is a temporary that lives to the end of the full expression, so it
        // outlasts its modal run.
        EXPECT_EQ(RunAndPress(make().get(), "OkButton"), UBaseDialog::RTN_ID_OK);
        // The item dialog looks its op up again on OK.
        for (const std::string& str : Reports())
            EXPECT_EQ(str, "pOpDef");
        EXPECT_EQ(RunAndPress(make().get(), "CancelButton"), UBaseDialog::RTN_ID_CANCEL);
        // Cancel looks nothing up, so not even the missing op is reported again.
        EXPECT_EQ(Reports(), std::vector<std::string>{});
    }
    EXPECT_EQ(RunAndPress(StudyDlg().get(), "CancelBtn"), UBaseDialog::RTN_ID_CANCEL);
    // A new name that is not taken passes.
    std::unique_ptr<UMeasStudyPropertyDlg> p_study = StudyDlg();
    // The name is filled in before the run, so that OK has something to accept; the list of
    // existing names is empty.
    p_study->GetNameEdit()->SetCaption("Abdomen Extra");
    EXPECT_EQ(RunAndPress(p_study.get(), "OkBtn"), UBaseDialog::RTN_ID_OK);
}

TEST_F(PresetPropertyFormTest, OnlyTheItemDialogsResultListHasRequestHandlers)
{
    std::unique_ptr<UMeasItemPropertyDlg> p_item = ItemDlg();
    std::unique_ptr<UMeasCalcItemPropertyDlg> p_calc = CalcDlg();
    // Valid because the two helpers make the recording classes; the cast itself checks nothing at
    // run time.
    auto* p_item_rec = static_cast<RequestRecording<UMeasItemPropertyDlg>*>(p_item.get());
    auto* p_calc_rec = static_cast<RequestRecording<UMeasCalcItemPropertyDlg>*>(p_calc.get());
    for (int n_request : {MSG_CHECKBOX_CHANGED, MSG_COMBO_SELECTION_CHANGED})
    {
        SCOPED_TRACE(n_request);
        // Cleared for each request, so the lists compared below hold the current one alone.
        p_item_rec->vecTaken.clear();
        p_calc_rec->vecTaken.clear();
        // A row outside the empty list: the handler takes it and changes nothing.
        Named(p_item.get(), "rstlistView")->RequestToParent(n_request, 1, (7LL << 16) | 1);
        Named(p_calc.get(), "rstlistView")->RequestToParent(n_request, 1, (7LL << 16) | 1);
        EXPECT_EQ(p_item_rec->vecTaken, (std::vector<std::pair<int, bool>>{{n_request, true}}));
        // The calculation dialog has the same list under the same name, yet the request finds no
        // handler there.
        EXPECT_EQ(p_calc_rec->vecTaken, (std::vector<std::pair<int, bool>>{{n_request, false}}));
        // Taking a request is not enough to mark a change: with no row behind it, both flags must
        // stay false.
        EXPECT_FALSE(p_item->m_bDisplayChanged);
        EXPECT_FALSE(p_item->m_bMethodChanged);
    }
    // The same requests from another child find no handler.
    p_item_rec->vecTaken.clear();
    // The message is one the dialog does handle from its list, so the refusal comes from the
    // sender.
    Named(p_item.get(), "OkButton")->RequestToParent(MSG_CHECKBOX_CHANGED, 1, 0);
    EXPECT_EQ(p_item_rec->vecTaken, (std::vector<std::pair<int, bool>>{{MSG_CHECKBOX_CHANGED, false}}));
}

// ---- the system preset page -------------------------------------------------------

TEST_F(PresetPropertyFormTest, TheSystemPresetPageHoldsEveryWidgetUnderItsParent)
{
    UMeasPresetParamConfigPage page(0x7A30);
    // The form is built by calling the creator directly on the page, with no dialog or panel
    // around it.
    UMeasPresetParamConfigPage::m_pViewCreator(&page);
    ASSERT_NE(dynamic_cast<USystemPresetMeasPage_UIBuilder*>(page.GetUIBuilder()), nullptr);
    EXPECT_EQ(page.GetWidth(), 1642);
    EXPECT_EQ(page.GetHeight(), 855);
    // The listing names each widget's parent: the font and arrow size
    // controls are there below the visible area of their group.
    ExpectGolden(&page, "UMeasPresetParamConfigPage");
    // A group box shows its caption in its title label.
    auto* p_abc = Named<UGroupBox>(&page, "groupBox_10");
    ASSERT_NE(p_abc, nullptr);
    ASSERT_NE(p_abc->GetTitleLabel(), nullptr);
    EXPECT_STREQ(p_abc->GetTitleLabel()->GetCaption(), "ABC");
    // Pairs widget names with the captions shown, as the names alone do not tell them: "groupBox"
    // shows "PW Measure".
    for (const auto& [sz_group, sz_caption] :
         {std::pair{"FollicleGroupBox", "Follicle"}, std::pair{"CubeTeichholzGibson", "LV Cube/Teichholz/Gibson"},
          std::pair{"MeasureRule_2", "Measure Parameter"}, std::pair{"groupBox", "PW Measure"},
          std::pair{"UrineBox", "Residual Urine"}, std::pair{"VasRatioBox", "ICA/CCA & RAR"},
          std::pair{"KeenIme", "Intelligent Input"}})
    {
        auto* p_group = Named<UGroupBox>(&page, sz_group);
        ASSERT_NE(p_group, nullptr);
        ASSERT_NE(p_group->GetTitleLabel(), nullptr) << sz_group;
        EXPECT_STREQ(p_group->GetTitleLabel()->GetCaption(), sz_caption);
    }
    // The exception among the groups looked at here: this one has no title label, so code reading
    // its caption must allow for null.
    EXPECT_EQ(Named<UGroupBox>(&page, "FontSize")->GetTitleLabel(), nullptr);
    UWidget* p_fonts = Named(&page, "FontSize");
    EXPECT_EQ(At(p_fonts).GetY(), 294);
    // At 294 it starts lower than groupBox_10 is high, which puts it outside the visible part.
    EXPECT_GT(At(p_fonts).GetY(), Named(&page, "groupBox_10")->GetHeight());
    // Ties each identifier to the name of its widget. Two entries swapped in the page would still
    // build a complete form, and this comparison is what shows it.
    const std::pair<UMeasPresetParamConfigPage::Ctrl, const char*> a_members[] = {
        {UMeasPresetParamConfigPage::CTRL_CURSOR_TYPE, "CursorTypes"},
        {UMeasPresetParamConfigPage::CTRL_CURSOR_SIZE, "CursorSizes"},
        {UMeasPresetParamConfigPage::CTRL_HEART_BEAT, "HeartPulseCircleNum"},
        {UMeasPresetParamConfigPage::CTRL_FOLLICLE_METHOD, "FollicleVolMethodComBox"},
        {UMeasPresetParamConfigPage::CTRL_URINE_METHOD, "UrinecombBox"},
        {UMeasPresetParamConfigPage::CTRL_ICA, "ICACombox"},
        {UMeasPresetParamConfigPage::CTRL_CCA, "CCACombox"},
        {UMeasPresetParamConfigPage::CTRL_RENAL, "RenalACombox"},
        {UMeasPresetParamConfigPage::CTRL_AORTA, "AortaACombox"},
        {UMeasPresetParamConfigPage::CTRL_SHOW_LINE, "ShowLineCheckBox"},
        {UMeasPresetParamConfigPage::CTRL_SHOW_ELLIPSE, "ShowEllipseCrossLineCheckBox"},
        {UMeasPresetParamConfigPage::CTRL_COHERENT, "ContentAndRulerCoherentChkBox"},
        {UMeasPresetParamConfigPage::CTRL_VELOCITY_ABS, "VelocityShowCheckBox"},
        {UMeasPresetParamConfigPage::CTRL_CLEAR_COMMENT, "ClearCommentCheckBox"},
        {UMeasPresetParamConfigPage::CTRL_CLEAR_BODYMARK, "ClearBodyMarkCheckBox"},
        {UMeasPresetParamConfigPage::CTRL_VOICE_COMMENT, "VoiceCommentCheckBox"},
        {UMeasPresetParamConfigPage::CTRL_IME_ASSOCIATION, "InputImeAssociation"},
        {UMeasPresetParamConfigPage::CTRL_LV_METHOD, "CubeTeichholzGibson"},
        {UMeasPresetParamConfigPage::CTRL_FONT_SIZE, "FontSize"},
        {UMeasPresetParamConfigPage::CTRL_ARROW_SIZE, "ArrowSize"},
        {UMeasPresetParamConfigPage::CTRL_FOLLICLE_GROUP, "FollicleGroupBox"},
        {UMeasPresetParamConfigPage::CTRL_URINE_GROUP, "UrineBox"},
        {UMeasPresetParamConfigPage::CTRL_UNIT_BUTTON, "BtnUnitSetting"},
    };
    for (const auto& [e_ctrl, sz_name] : a_members)
        EXPECT_EQ(static_cast<UGraphObject*>(page.GetWidget(e_ctrl)), Named(&page, sz_name)) << sz_name;
    // Each radio group numbers its buttons in creation order.
    auto* p_lv = Named<UGroupBox>(&page, "CubeTeichholzGibson");
    ASSERT_NE(p_lv, nullptr);
    // Checked before the loops, which rely on buttons numbered 1 to 4.
    EXPECT_EQ(p_lv->GetRadioBtnNum(), 4);
    for (int i = 1; i <= 4; ++i)
    {
        // Numbers start at 1. Choosing 2 must select CardiacFunction2 and clear 1, 3 and 4, so all
        // four are looked at after each choice.
        p_lv->SetCurSel(i);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(Named<URadioButton>(&page, ("CardiacFunction" + std::to_string(k)).c_str())->GetSelected(), k == i)
                << i << " " << k;
    }
}

TEST_F(PresetPropertyFormTest, ACardiacFunctionChoiceReachesThePageOncePerChange)
{
    CountingParamPage page(0x7A31);
    UMeasPresetParamConfigPage::m_pViewCreator(&page);
    // Lets a button act as if released and then gives the page a turn. A failed assertion inside
    // leaves this lambda, not the whole test.
    auto release = [&page](const char* sz_radio) {
        UWidget* p_radio = Named(&page, sz_radio);
        ASSERT_NE(p_radio, nullptr);
        // A radio button tells its group of its release.
        p_radio->RequestToParent(0x1002053, reinterpret_cast<long long>(static_cast<UGraphObject*>(p_radio)));
        // An empty message is put through the page before the counts are read, so mail waiting for
        // message handling gets its turn.
        UMessage idle{};
        page.HandleMessage(&idle);
    };
    release("CardiacFunction2");
    EXPECT_EQ(page.nRadioMail, 1);
    // The stored method is the button's number within its group, here 2.
    EXPECT_EQ(page.GetParamData().nLVMethod, 2);
    release("CardiacFunction2");
    // Releasing the button already chosen is no change, so the count stays at 1.
    EXPECT_EQ(page.nRadioMail, 1);
    release("CardiacFunction4");
    // A different button counts again: 2 mails after three releases.
    EXPECT_EQ(page.nRadioMail, 2);
    EXPECT_EQ(page.GetParamData().nLVMethod, 4);
    // The font size group is not the cardiac function group: its change
    // leaves the method as it is.
    release("radioButton_25");
    // Still 4, which shows that the page tells the groups apart by sender and does not take any
    // radio choice for a method.
    EXPECT_EQ(page.GetParamData().nLVMethod, 4);
}
} // namespace
