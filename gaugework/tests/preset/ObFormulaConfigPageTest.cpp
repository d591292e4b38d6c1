// The OB formula configuration page and its three OB pages over the real
// OB data interfaces and preset services: the widgets each page hides,
// saving with only the GA tab opened (the other pages' stored data
// untouched), the SD display always written true, the GA cycles, the
// fetal-weight page's not-displayed items, the formula edit on a posted
// record (a new one preset on the growth page, a copied one keeping its
// settings, a cancelled new one freed), a page constructed in the
// background saving nothing, and posted notifications reaching their page.

#include "ObPresetPanelFixture.h"

#include "UCheckBoxListCell.h"
#include "UCustomObFormulaInfo.h"
#include "UFGMeasItemDataInterface.h"
#include "UFWMeasItemDataInterface.h"
#include "UGAMeasItemDataInterface.h"
#include "UMail.h"
#include "UMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using ob_model_test::kBPD;
using ob_model_test::kHC;
using ConfigCtrl = UOBPresetPanelPage;

// Opens the whole configuration page on the test database and drives it by showing tabs, mailing
// clicks and handing it posted messages. The modal formula dialog is answered by steps queued
// beforehand.
class ObFormulaConfigPageTest : public ob_panel::ObPanelTestBase
{
protected:
    UObFormulaConfigPage* MakeConfig()
    {
        // The new page is created before the old one in m_pConfig is destroyed, and both have the
        // same object id. Tests that open the page twice therefore reset m_pConfig first.
        m_pConfig = std::make_unique<UObFormulaConfigPage>(UObFormulaConfigPage::kObjectId);
        m_pConfig->Construct();
        m_pConfig->SetConstructed();
        return m_pConfig.get();
    }
    // These three give null until the tab in question has been constructed, so call them after
    // MakeConfig for GA and after Show for the other two.
    UOBPresetPanelPage* GAPanel() const { return m_pConfig->GetGAPage()->GetPanel(); }
    UOBPresetPanelPage* FGPanel() const { return m_pConfig->GetFGPage()->GetPanel(); }
    UOBPresetPanelPage* FWPanel() const { return m_pConfig->GetFWPage()->GetPanel(); }
    void Show(UAbstractPage* p_page) { ASSERT_TRUE(m_pConfig->GetPageCtrl()->SetActivePage(p_page)); }
    std::string StoredMaps()
    {
        // Tags each row with its table and puts GA last, so a test can cut the text at the first
        // "GA|" and compare what stands before it.
        return m_Ob.Query("SELECT 'FG',* FROM OB_FGMap; SELECT 'FW',* FROM OB_FWMap; SELECT 'GA',* FROM OB_GAMap;");
    }
    // A message as the mailbox delivers it to the page.
    static UMessage Posted(int n_msg, short n_wparam, const void* p_payload)
    {
        UMessage msg{};
        msg.SetReceiverId(UObFormulaConfigPage::kObjectId);
        msg.Message = n_msg;
        msg.WParam = n_wparam;
        // The payload travels as a plain number holding the pointer, so its type is lost and the
        // receiver must know it from the message.
        msg.LParam = static_cast<int64_t>(reinterpret_cast<intptr_t>(p_payload));
        return msg;
    }
    UCustomObFormulaInfo* NewRecord(int32_t n_item, bool b_new, bool b_filled)
    {
        // Nothing here frees the record. It is meant to be posted: an accepted one is kept by the
        // data interface, and a new one that is cancelled is freed by the page.
        auto* p_record = new UCustomObFormulaInfo();
        p_record->nMeasItemId = n_item;
        p_record->bNewAdded = b_new;
        p_record->bImported = b_filled;
        return p_record;
    }
    // The formula dialog's widgets filled with a working formula and OK.
    void AcceptFormula(const char* sz_author, const char* sz_formula)
    {
        // Copies the texts, because the steps run later, when the dialog is open. Queue them
        // before the message that opens it: the dialog is modal and runs inside the message's
        // handling.
        const std::string str_author = sz_author;
        const std::string str_formula = sz_formula;
        m_Driver
            .Then([str_author, str_formula](UBaseDialog* d) {
                auto* p_author = dynamic_cast<UEditText*>(d->ChildWithId(ob_panel::kFormulaAuthorId));
                auto* p_main = dynamic_cast<UEditText*>(d->ChildWithId(ob_panel::kFormulaMainEditId));
                ASSERT_NE(p_author, nullptr);
                ASSERT_NE(p_main, nullptr);
                p_author->SetCaption(str_author.c_str());
                p_main->SetCaption(str_formula.c_str());
                // No range: the deviation formulas are not needed.
                if (auto* p_range = dynamic_cast<UComboBox*>(d->ChildWithId(ob_panel::kFormulaSDTypeId)))
                    p_range->SetCurSel(0);
                auto* p_unit = dynamic_cast<UComboBox*>(d->ChildWithId(ob_panel::kFormulaUnitId));
                // Chooses a unit only where none is selected, so a unit preset by the page is not
                // overwritten.
                if (p_unit != nullptr && p_unit->GetCurSel() < 0)
                    p_unit->SetCurSel(0);
            })
            .Then(ModalDriver::Press(ob_panel::kFormulaOkId));
    }
};
} // namespace

TEST_F(ObFormulaConfigPageTest, EachPageHidesWhatItDoesNotUse)
{
    StartOb(ob_panel::ObPanelRows(), ob_panel::ObFetalWeightDefinitions());
    MakeConfig();
    // The other two tabs are shown first because their panels are built that way; the table below
    // reads the panel pointers at once.
    Show(m_pConfig->GetFGPage());
    Show(m_pConfig->GetFWPage());
    const struct
    {
        const char* szPage;
        UOBPresetPanelPage* pPanel;
        std::vector<ConfigCtrl::Ctrl> vecHidden;
    } pages[] = {
        {"GA", GAPanel(),
         {ConfigCtrl::CTRL_FW_UNIT_LABEL, ConfigCtrl::CTRL_FW_UNIT, ConfigCtrl::CTRL_EFWGP_LABEL, ConfigCtrl::CTRL_EFWGP,
          ConfigCtrl::CTRL_CLINIC_PERCENT, ConfigCtrl::CTRL_DELETE_ITEM}},
        {"FG", FGPanel(),
         {ConfigCtrl::CTRL_EFWGP_LABEL, ConfigCtrl::CTRL_EFWGP, ConfigCtrl::CTRL_CLINIC_PERCENT,
          ConfigCtrl::CTRL_FW_UNIT_LABEL, ConfigCtrl::CTRL_FW_UNIT, ConfigCtrl::CTRL_MEAS_RESULT,
          ConfigCtrl::CTRL_GA_CYCLE, ConfigCtrl::CTRL_EFW_GA_DISPLAY, ConfigCtrl::CTRL_DELETE_ITEM}},
        {"FW", FWPanel(),
         {ConfigCtrl::CTRL_EXPORT, ConfigCtrl::CTRL_IMPORT, ConfigCtrl::CTRL_DELETE, ConfigCtrl::CTRL_MEAS_RESULT,
          ConfigCtrl::CTRL_GA_CYCLE, ConfigCtrl::CTRL_EFW_GA_DISPLAY, ConfigCtrl::CTRL_ADD_ITEM,
          ConfigCtrl::CTRL_BROWSE, ConfigCtrl::CTRL_DELETE_ITEM}},
    };
    for (const auto& page : pages)
    {
        ASSERT_NE(page.pPanel, nullptr) << page.szPage;
        for (int i = 0; i < ConfigCtrl::CTRL_COUNT; ++i)
        {
            const auto e_ctrl = static_cast<ConfigCtrl::Ctrl>(i);
            const bool b_hidden = std::find(page.vecHidden.begin(), page.vecHidden.end(), e_ctrl) != page.vecHidden.end();
            // Radio buttons sit in their box; they follow it.
            if (e_ctrl == ConfigCtrl::CTRL_NORMAL_CYCLE || e_ctrl == ConfigCtrl::CTRL_FRENCH_CYCLE)
                continue;
            // Asks whether the widget may be shown and not whether it is on screen, since two of
            // the three tabs are in the background by now.
            EXPECT_EQ(page.pPanel->GetCtrl(e_ctrl)->GetCanBeVisible(), !b_hidden) << page.szPage << " " << ConfigCtrl::CtrlName(e_ctrl);
        }
    }
    // Each page shows its own data interface; the FW list has the display
    // column.
    EXPECT_EQ(GAPanel()->GetMeasItemDataInterface()->GetDataType(), UOBPresetDataInterface::GADataInterface);
    EXPECT_EQ(FGPanel()->GetMeasItemDataInterface()->GetDataType(), UOBPresetDataInterface::FGDataInterface);
    EXPECT_EQ(FWPanel()->GetItemColumnCount(), 2);
    EXPECT_EQ(FWPanel()->GetCombo(ConfigCtrl::CTRL_EFWGP_TYPE)->GetCount(), 3);
}

TEST_F(ObFormulaConfigPageTest, SavingWithOnlyTheGATabOpenedLeavesTheOtherPagesStoredData)
{
    StartOb();
    // Set to false here and once more through the data interface below, so the true found after
    // saving can come from nothing but the save.
    m_Ob.Accessor()->m_bSd = false;
    MakeConfig();
    ASSERT_TRUE(m_pConfig->GetGAPage()->IsDataLoaded());
    EXPECT_FALSE(m_pConfig->GetFGPage()->BeConstructed());
    EXPECT_FALSE(m_pConfig->GetFWPage()->BeConstructed());
    // Taken before the changes, as the reference for what the save must leave alone.
    const std::string str_before = StoredMaps();
    const std::string str_values_before = m_Ob.Query("SELECT * FROM OB_SingleValue;");

    // The GA page's own widgets, and a new GA table for FL.
    auto* p_edd = dynamic_cast<UCheckBox*>(GAPanel()->GetCtrl(ConfigCtrl::CTRL_EDD_DISPLAY));
    ASSERT_NE(p_edd, nullptr);
    EXPECT_TRUE(p_edd->GetChecked());
    p_edd->SetChecked(false);
    auto* p_ga = dynamic_cast<UGAMeasItemDataInterface*>(m_pConfig->GetGAPage()->GetDataInterface());
    p_ga->SetSdDisplay(false);
    // FL is given a default formula and then deleted, so its row must be gone from the GA map and
    // 9101, which is BPD, is left.
    p_ga->SetDefaultFormulaId(ob_model_test::kFL, ob_model_test::kFLJeanty, false);
    p_ga->DeleteMeasItemById(ob_model_test::kFL);
    m_pConfig->OnSave();

    EXPECT_FALSE(m_Ob.Accessor()->m_bEdd);
    EXPECT_TRUE(m_Ob.Accessor()->m_bSd);
    EXPECT_EQ(m_Ob.Query("SELECT ItemId FROM OB_GAMap;"), "9101\n");
    // Everything not of the GA page as it was.
    const std::string str_after = StoredMaps();
    // Compares the FG and FW rows, which StoredMaps lists before the first GA row.
    EXPECT_EQ(str_after.substr(0, str_after.find("GA|")), str_before.substr(0, str_before.find("GA|")));
    EXPECT_EQ(m_Ob.Query("SELECT * FROM OB_SingleValue;"), str_values_before);
}

TEST_F(ObFormulaConfigPageTest, AnItemDeletedByItsButtonIsGoneOnceSavedAndReopened)
{
    StartOb();
    MakeConfig();
    UListView* p_items = GAPanel()->GetMeasItemListView();
    ASSERT_EQ(p_items->GetCount(), 2);
    SelectRow(p_items, 1);
    ASSERT_EQ(GAPanel()->GetSelectedMeasItemId(), ob_model_test::kFL);
    // The panel's child ids are the base id plus the control's place in the enumeration, so the
    // click can be sent without the widget.
    const int n_button = ob_panel::kCtrlBaseId + ConfigCtrl::CTRL_DELETE_ITEM;

    // No keeps the item.
    m_Boxes.Answer(false);
    PanelMail(GAPanel(), n_button, ob_panel::kButtonClicked);
    EXPECT_EQ(m_Boxes.Take(),
              std::vector<std::string>{"confirm|Do you want to delete the item?|Confirm|Yes#01|No#01"});
    EXPECT_EQ(p_items->GetCount(), 2);

    m_Boxes.Answer(true);
    PanelMail(GAPanel(), n_button, ob_panel::kButtonClicked);
    m_Boxes.Take();
    ASSERT_EQ(p_items->GetCount(), 1);
    EXPECT_EQ(GAPanel()->GetSelectedMeasItemId(), kBPD);
    // The button itself stays out of sight.
    EXPECT_FALSE(GAPanel()->GetCtrl(ConfigCtrl::CTRL_DELETE_ITEM)->GetCanBeVisible());
    m_pConfig->OnSave();
    EXPECT_EQ(m_Ob.Query("SELECT ItemId FROM OB_GAMap;"), "9101\n");

    // Opened again, the page lists BPD alone.
    m_pConfig.reset();
    MakeConfig();
    ASSERT_EQ(GAPanel()->GetMeasItemListView()->GetCount(), 1);
    EXPECT_EQ(GAPanel()->GetSelectedMeasItemId(), kBPD);
    // With nothing to delete, nothing is asked.
    m_Boxes.Answer(true);
    // This click removes BPD, the last item. Taking its question off the record leaves the second
    // click to show that it asks nothing.
    PanelMail(GAPanel(), n_button, ob_panel::kButtonClicked);
    m_Boxes.Take();
    PanelMail(GAPanel(), n_button, ob_panel::kButtonClicked);
    EXPECT_TRUE(m_Boxes.Take().empty());
    EXPECT_EQ(GAPanel()->GetMeasItemListView()->GetCount(), 0);
}

TEST_F(ObFormulaConfigPageTest, GACyclesAreShownAndSaved)
{
    StartOb();
    // Columns are the stored cycle, the choice shown (1 normal, 2 French), the choice made and the
    // cycle saved. 273 is neither of the two written values: it is shown as French and becomes 287
    // once saved.
    const struct
    {
        int32_t nHostCycle;
        int nShown;
        ConfigCtrl::Ctrl eChosen;
        int32_t nSaved;
    } cases[] = {
        {280, 1, ConfigCtrl::CTRL_FRENCH_CYCLE, 287},
        {287, 2, ConfigCtrl::CTRL_NORMAL_CYCLE, 280},
        {273, 2, ConfigCtrl::CTRL_FRENCH_CYCLE, 287},
    };
    for (const auto& c : cases)
    {
        // Stored before the page is opened, because the choice shown is taken from it at that
        // time.
        m_Ob.Accessor()->m_nGACycle = c.nHostCycle;
        MakeConfig();
        auto* p_group = dynamic_cast<UGroupBox*>(GAPanel()->GetCtrl(ConfigCtrl::CTRL_GA_CYCLE));
        ASSERT_NE(p_group, nullptr);
        EXPECT_EQ(p_group->GetCurSel(), c.nShown) << c.nHostCycle;
        p_group->SetCurSel(c.eChosen == ConfigCtrl::CTRL_NORMAL_CYCLE ? 1 : 2);
        m_pConfig->OnSave();
        EXPECT_EQ(m_Ob.Accessor()->m_nGACycle, c.nSaved) << c.nHostCycle;
        // Closes the page so that the next case opens a fresh one.
        m_pConfig.reset();
    }
}

TEST_F(ObFormulaConfigPageTest, FetalWeightSavesItsCombosAndTheItemsNotDisplayed)
{
    StartOb(ob_panel::ObPanelRows(), ob_panel::ObFetalWeightDefinitions());
    MakeConfig();
    Show(m_pConfig->GetFWPage());
    UOBPresetPanelPage* p_panel = FWPanel();
    UListView* p_items = p_panel->GetMeasItemListView();
    ASSERT_GE(p_items->GetCount(), 2);
    auto* p_fw = dynamic_cast<UFWMeasItemDataInterface*>(m_pConfig->GetFWPage()->GetDataInterface());
    ASSERT_NE(p_fw, nullptr);

    // One row unchecked: its id alone is not displayed.
    const int32_t n_hidden = static_cast<int32_t>(p_items->GetItemData(1));
    dynamic_cast<UCheckBoxListCell*>(p_items->GetCell(0, 1))->SetChecked(false);
    p_panel->GetCombo(ConfigCtrl::CTRL_FW_UNIT)->SetCurSel(2);
    p_panel->GetCombo(ConfigCtrl::CTRL_EFWGP)->SetCurSel(1);
    p_panel->GetCombo(ConfigCtrl::CTRL_EFWGP_TYPE)->SetCurSel(2);
    m_pConfig->OnSave();
    EXPECT_EQ(p_fw->GetFwUnitMode(), 2);
    EXPECT_EQ(p_fw->GetFwGpFormula(), 1);
    EXPECT_EQ(p_fw->GetFwGpType(), 2);
    UOBPresetDataInterface::ItemList vec_items;
    p_fw->GetMeasItemsInfo(vec_items);
    // Checks the rest of the items too: the one hidden id must be off and the others still on.
    for (const Ob_Formula_Item& item : vec_items)
        EXPECT_EQ(item.IsDisplay, item.nMeasId != n_hidden) << item.nMeasId;

    // All checked again: nothing hidden.
    dynamic_cast<UCheckBoxListCell*>(p_items->GetCell(0, 1))->SetChecked(true);
    m_pConfig->OnSave();
    p_fw->GetMeasItemsInfo(vec_items);
    for (const Ob_Formula_Item& item : vec_items)
        EXPECT_TRUE(item.IsDisplay) << item.nMeasId;
}

TEST_F(ObFormulaConfigPageTest, APageConstructedInTheBackgroundSavesNothing)
{
    StartOb();
    MakeConfig();
    UOBInfoPresetPageFG* p_fg = m_pConfig->GetFGPage();
    ASSERT_FALSE(p_fg->IsActive());
    // A host that builds every tab at once.
    p_fg->Construct();
    p_fg->SetConstructed();
    EXPECT_FALSE(p_fg->IsDataLoaded());
    const std::string str_fg = m_Ob.Query("SELECT * FROM OB_FGMap;");
    // The store must hold rows to begin with, or the unchanged text below would be empty on both
    // sides and prove nothing.
    ASSERT_FALSE(str_fg.empty());
    m_pConfig->OnSave();
    EXPECT_EQ(m_Ob.Query("SELECT * FROM OB_FGMap;"), str_fg);
    EXPECT_FALSE(p_fg->SaveData());

    // Shown later it stays unloaded: still nothing saved over the store.
    Show(p_fg);
    m_pConfig->OnSave();
    EXPECT_EQ(m_Ob.Query("SELECT * FROM OB_FGMap;"), str_fg);
}

TEST_F(ObFormulaConfigPageTest, AGrowthPageShownNormallyLoadsAndSaves)
{
    StartOb();
    MakeConfig();
    // Here the page is reached by choosing its tab, unlike the background case above, so it loads
    // its data and its save is written.
    Show(m_pConfig->GetFGPage());
    ASSERT_TRUE(m_pConfig->GetFGPage()->IsDataLoaded());
    EXPECT_EQ(FGPanel()->GetMeasItemListView()->GetCount(), 2);
    // Goes straight to the data interface. The saved map must then hold the two items it had and
    // HC, 9104.
    m_pConfig->GetFGPage()->GetDataInterface()->AddNewMeasItemById(kHC);
    m_pConfig->OnSave();
    EXPECT_EQ(m_Ob.Query("SELECT ItemId FROM OB_FGMap ORDER BY ItemId;"), "9101\n9102\n9104\n");
}

TEST_F(ObFormulaConfigPageTest, ANewGrowthPageGARecordIsPresetAndACopiedOneKeepsItsSettings)
{
    StartOb();
    MakeConfig();
    Show(m_pConfig->GetFGPage());
    UOBPresetDataInterface* p_fg = m_pConfig->GetFGPage()->GetDataInterface();

    // New: days, 5%~95%, days; saved into the data interface and listed.
    UCustomObFormulaInfo* p_new = NewRecord(kBPD, true, false);
    UnitType e_unit_shown = 0;
    int32_t n_range_shown = -1;
    // This step runs while the dialog is open, after the page has preset the record and before the
    // queued AcceptFormula steps change anything, so it sees the preset values.
    m_Driver.Then([&](UBaseDialog*) {
        e_unit_shown = p_new->eCalcUnitType;
        n_range_shown = p_new->eSDType;
    });
    AcceptFormula("Twice", "BPD*2");
    UMessage msg = Posted(UFGMeasItemDataInterface::s_nMsgShowFormula, 1, p_new);
    m_pConfig->HandleSyncMessage(&msg);
    EXPECT_EQ(e_unit_shown, 21000);
    EXPECT_EQ(n_range_shown, SD_TYPE_5_95);
    ASSERT_EQ(p_fg->GetCustomFormulas().size(), 1u);
    const UCustomObFormulaInfo* p_kept = p_fg->GetCustomFormulas()[0];
    // The very same object is kept and not a copy, so the data interface owns the record from
    // here.
    EXPECT_EQ(p_kept, p_new);
    EXPECT_EQ(p_kept->eTableType, UObTableItem::GA_TABLE);
    EXPECT_EQ(p_kept->eSDUnitType, 21000);
    // Accepting ends the record's state as new; a later cancel would otherwise count as cancelling
    // a new record and free it.
    EXPECT_FALSE(p_kept->bNewAdded);
    EXPECT_TRUE(p_fg->IsCustomTableChanged());
    EXPECT_STREQ(FGPanel()->GetSelectedFormulaId(), p_kept->strAuthorId.c_str());

    // Copied: its own settings stay.
    UCustomObFormulaInfo* p_copy = NewRecord(kBPD, true, true);
    p_copy->eTableType = UObTableItem::GA_TABLE;
    p_copy->eCalcUnitType = 21001;
    p_copy->eSDType = SD_TYPE_1SD;
    p_copy->eSDUnitType = 21001;
    p_copy->strAuthorName = "Copied";
    m_Driver.Then([&](UBaseDialog*) {
        e_unit_shown = p_copy->eCalcUnitType;
        n_range_shown = p_copy->eSDType;
    });
    m_Driver.Then(ModalDriver::Press(ob_panel::kFormulaCancelId));
    msg = Posted(UFGMeasItemDataInterface::s_nMsgShowFormula, 1, p_copy);
    m_pConfig->HandleSyncMessage(&msg);
    // Reads the values copied out by the step above. The record itself was freed by the cancel, so
    // p_copy must not be used any more.
    EXPECT_EQ(e_unit_shown, 21001);
    EXPECT_EQ(n_range_shown, SD_TYPE_1SD);
    // Cancelled while new: freed (ASan reports it otherwise), nothing added.
    EXPECT_EQ(p_fg->GetCustomFormulas().size(), 1u);
}

TEST_F(ObFormulaConfigPageTest, CancelOfAnExistingRecordChangesNothing)
{
    StartOb();
    MakeConfig();
    // Lives on the stack, so a page that freed a cancelled record without regard to bNewAdded
    // would crash here.
    UCustomObFormulaInfo record;
    record.nMeasItemId = kBPD;
    record.eTableType = UObTableItem::GA_TABLE;
    record.strAuthorName = "Kept";
    record.bNewAdded = false;
    m_Driver.Then(ModalDriver::Press(ob_panel::kFormulaCancelId));
    UMessage msg = Posted(UGAMeasItemDataInterface::s_nMsgShowFormula, 1, &record);
    m_pConfig->HandleSyncMessage(&msg);
    // Shows that the dialog did open and end, without which the unchanged record would mean
    // nothing.
    EXPECT_EQ(m_Driver.Ended().size(), 1u);
    EXPECT_EQ(record.strAuthorName, "Kept");
    EXPECT_TRUE(m_pConfig->GetGAPage()->GetDataInterface()->GetCustomFormulas().empty());
}

TEST_F(ObFormulaConfigPageTest, PostedNotificationsReachTheirPages)
{
    StartOb();
    MakeConfig();
    UOBPresetDataInterface* p_ga = m_pConfig->GetGAPage()->GetDataInterface();
    UCustomObTable* p_table = NewGATable(kBPD, "OB.BPD_Posted", "Posted", {{10.0f, 1, 60, 1}, {90.0f, 1, 240, 1}});
    p_ga->AddOneTable(p_table);
    // The table is already in the data interface, but the list still shows 1 row: it is refreshed
    // by the notification, which raises it to 2 below.
    ASSERT_EQ(GAPanel()->GetFormulaListView()->GetCount(), 1);

    // The GA data interface posts to 2464; the mailbox delivers it.
    UMail::TheMailBox.Clear();
    p_ga->PostOperationMessage(p_table);
    UMessage posted{};
    ASSERT_TRUE(UMail::TheMailBox.Get(posted));
    EXPECT_EQ(posted.ReceiverId(), UObFormulaConfigPage::kObjectId);
    // Finds the page by the id in the message, so the test covers the whole way from the data
    // interface to the page without a running loop.
    UObject* p_receiver = UObject::GetDestObj(posted.ReceiverId());
    ASSERT_EQ(p_receiver, m_pConfig.get());
    p_receiver->HandleSyncMessage(&posted);
    EXPECT_EQ(GAPanel()->GetFormulaListView()->GetCount(), 2);

    // A posted GA formula record opens the GA dialog on the GA page.
    auto* p_formula = NewRecord(kBPD, true, false);
    p_formula->eTableType = UObTableItem::GA_TABLE;
    // Must be queued before the message is delivered, since the dialog runs inside
    // HandleSyncMessage.
    AcceptFormula("Posted formula", "BPD*2+10");
    UMail::TheMailBox.Clear();
    p_ga->PostOperationFormulaMessage(p_formula);
    ASSERT_TRUE(UMail::TheMailBox.Get(posted));
    p_receiver->HandleSyncMessage(&posted);
    ASSERT_EQ(p_ga->GetCustomFormulas().size(), 1u);
    EXPECT_EQ(p_ga->GetCustomFormulas()[0]->strAuthorName, "Posted formula");
    // One table from the start, the posted table and now the formula.
    EXPECT_EQ(GAPanel()->GetFormulaListView()->GetCount(), 3);
    EXPECT_STREQ(GAPanel()->GetSelectedFormulaId(), p_ga->GetCustomFormulas()[0]->strAuthorId.c_str());

    // Not an OB notification, and a record-less one: nothing opens.
    UMessage empty = Posted(UGAMeasItemDataInterface::s_nMsgShowFormula, 1, nullptr);
    // Taken before the delivery, so that an unchanged number shows no dialog was opened.
    const size_t n_ended = m_Driver.Ended().size();
    m_pConfig->HandleSyncMessage(&empty);
    EXPECT_EQ(m_Driver.Ended().size(), n_ended);
    const std::vector<std::string>& vec_asserts = m_Asserts.Reported();
    // The missing record is reported exactly once, so the message did reach the check and was not
    // simply ignored.
    EXPECT_EQ(std::count(vec_asserts.begin(), vec_asserts.end(), "p_custom_ob_formula"), 1);
}
