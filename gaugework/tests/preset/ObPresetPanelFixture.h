/*
 * Builds the OB preset screens in memory from tables of rows, each row giving a widget's kind,
 * name and id and, where needed, the code that makes it and hooks it into its owner. A test
 * derived from ObPanelTestBase calls StartOb to load the database rows, then MakePanel to put a
 * panel over a data interface. After that it selects list rows and sends widget mail through
 * PanelMail, while steps queued beforehand in the modal driver and the prompt queue answer the
 * dialogs that open. The panel borrows the data interface, which works on the started OB model, so
 * TearDown takes the three apart in that order.
 */
#pragma once

// The OB preset panel and the OB pages on the GUI's memory screen: the file
// dialogs' test set-up with drive E mapped to a folder, the OB model's
// services, definitions and calculator, the confirmations answered from a
// queue, and the forms of the panel, its "More OB Items" dialog, the table
// dialog, the two formula dialogs, the three OB pages and the
// configuration page made from tables.

#include "FileAppTestSupport.h"
#include "ObPresetDlgFixture.h"
#include "PresetFormFixture.h"
#include "ScopedAssertRecorder.h"
#include "ScriptedPrompts.h"

#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UCustomObTable.h"
#include "UCustomObTableAllocator.h"
#include "UEditObFGFormulaDlg.h"
#include "UEditObGAFormulaDlg.h"
#include "UEditText.h"
#include "UFileDialog.h"
#include "UFGTable.h"
#include "UGATable.h"
#include "UGroupBox.h"
#include "UListItem.h"
#include "UListView.h"
#include "UOBInfoPresetPageFG.h"
#include "UOBInfoPresetPageFW.h"
#include "UOBInfoPresetPageGA.h"
#include "UOBPresetDataInterface.h"
#include "UOBPresetAddMeasItemDlg.h"
#include "UOBPresetPanelPage.h"
#include "UOBTableDlg.h"
#include "UObFormulaConfigPage.h"
#include "UPageCtrl.h"
#include "URadioButton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ob_panel
{
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;
using P = UOBPresetPanelPage;

constexpr int kPanelId = 0x7C00;
constexpr int kFormulaListId = 0x7C01;
constexpr int kItemListId = 0x7C02;
// Widget ids: the base plus the panel's Ctrl.
constexpr int kCtrlBaseId = 0x7C10;
// The radios get their ids from kCtrlBaseId like the other panel widgets. Ctrl values up to 0x2F
// stay clear of kAddListId: 0x7C10 + 0x2F is 0x7C3F, and the next value would give 0x7C40.
constexpr int kNormalRadioId = kCtrlBaseId + P::CTRL_NORMAL_CYCLE;
constexpr int kFrenchRadioId = kCtrlBaseId + P::CTRL_FRENCH_CYCLE;
constexpr int kAddListId = 0x7C40;
constexpr int kAddOkId = 0x7C41;
// The id after this one, 0x7C43, is taken as well: AddItemRows gives it to the dialog's label.
constexpr int kAddCancelId = 0x7C42;
constexpr int kTableSDTypeId = 0x7C50;
constexpr int kTableListId = 0x7C51;
constexpr int kTableOkId = 0x7C52;
constexpr int kTableCancelId = 0x7C53;
// FormulaDlgRows also adds 0x20 and 0x21 to this id for the two deviation edits, so 0x7C80 and
// 0x7C81 are taken, beyond the configuration page ids that end at 0x7C73.
constexpr int kFormulaMainEditId = 0x7C60;
constexpr int kFormulaAuthorId = 0x7C61;
constexpr int kFormulaUnitId = 0x7C62;
constexpr int kFormulaSDTypeId = 0x7C63;
constexpr int kFormulaSDUnitId = 0x7C64;
constexpr int kFormulaListViewId = 0x7C65;
constexpr int kFormulaOkId = 0x7C66;
constexpr int kFormulaCancelId = 0x7C67;
constexpr int kConfigPagesId = 0x7C70;
constexpr int kGAPageId = 0x7C71;
constexpr int kFGPageId = 0x7C72;
constexpr int kFWPageId = 0x7C73;
// The form rows bind handlers under these mail codes and the tests send the same codes through
// PanelMail. A handler runs only when both sides use the same one.
constexpr int kButtonClicked = 0x1002004;
constexpr int kListSelected = 0x100200A;
constexpr int kListClickNothing = 0x1002014;

// Button and Label turn into the form kinds of the same name in PanelRows. The other kinds become
// Kind::Made there and need a case in MakePanelWidget, which returns null for a kind it does not
// list.
enum class WidgetKind
{
    Button,
    Label,
    Combo,
    Check,
    Group,
    Radio,
};

// One entry of the panel's widget table. nMail counts only together with a handler: PanelRows
// binds nothing when handler is null, whatever nMail holds.
struct PanelWidget
{
    P::Ctrl eCtrl;
    WidgetKind eKind;
    int nMail; // the handler's child mail; 0 for none
    bool (P::*handler)(UChildMessage*);
};

// The table is built on the first call and shared from then on. CTRL_GA_CYCLE stands ahead of the
// two radio entries because MakePanelWidget looks the group up to be their parent. The radios
// carry no handler, since OnGaCycleChanged is bound to the group's id and not to theirs.
inline const std::vector<PanelWidget>& PanelWidgets()
{
    static const std::vector<PanelWidget> s_widgets = {
        {P::CTRL_SET_DEFAULT, WidgetKind::Button, kButtonClicked, &P::OnSetDefaultBtn},
        {P::CTRL_FORMULA_LABEL, WidgetKind::Label, 0, nullptr},
        {P::CTRL_ITEM_LABEL, WidgetKind::Label, 0, nullptr},
        {P::CTRL_FW_UNIT, WidgetKind::Combo, 0, nullptr},
        {P::CTRL_FW_UNIT_LABEL, WidgetKind::Label, 0, nullptr},
        {P::CTRL_MEAS_RESULT, WidgetKind::Group, 0, nullptr},
        {P::CTRL_EDD_DISPLAY, WidgetKind::Check, P::kMailCheckChanged, &P::OnDisplayCheckChanged},
        {P::CTRL_GA_CYCLE, WidgetKind::Group, P::kMailRadioChanged, &P::OnGaCycleChanged},
        {P::CTRL_NORMAL_CYCLE, WidgetKind::Radio, 0, nullptr},
        {P::CTRL_FRENCH_CYCLE, WidgetKind::Radio, 0, nullptr},
        {P::CTRL_EFWGP_LABEL, WidgetKind::Label, 0, nullptr},
        {P::CTRL_EFWGP, WidgetKind::Combo, P::kMailComboChanged, &P::OnFWParamChanged},
        {P::CTRL_EFWGP_TYPE, WidgetKind::Combo, P::kMailComboChanged, &P::OnFWParamChanged},
        {P::CTRL_CLINIC_PERCENT, WidgetKind::Group, 0, nullptr},
        {P::CTRL_IMPORT, WidgetKind::Button, kButtonClicked, &P::OnImportBtn},
        {P::CTRL_EXPORT, WidgetKind::Button, kButtonClicked, &P::OnExportBtn},
        {P::CTRL_DELETE, WidgetKind::Button, kButtonClicked, &P::OnDeleteFormulaBtn},
        {P::CTRL_EFW_GA_DISPLAY, WidgetKind::Check, P::kMailCheckChanged, &P::OnDisplayCheckChanged},
        {P::CTRL_ADD_ITEM, WidgetKind::Button, kButtonClicked, &P::OnAddItemBtn},
        {P::CTRL_DELETE_ITEM, WidgetKind::Button, kButtonClicked, &P::OnDeleteItemBtn},
        {P::CTRL_BROWSE, WidgetKind::Button, kButtonClicked, &P::OnBrowseBtn},
    };
    return s_widgets;
}

// Makes the widget of a Kind::Made row. The id must be computed as in PanelRows, which binds the
// handler to it. Positions matter little here, because the tests reach the widgets by id or by
// Ctrl; the combos and check boxes all sit at 10, 10.
inline UGraphObject* MakePanelWidget(P* p, const PanelWidget& w)
{
    const int n_id = kCtrlBaseId + w.eCtrl;
    switch (w.eKind)
    {
    case WidgetKind::Combo: return new UComboBox(p, n_id, 10, 10, 200, 30);
    case WidgetKind::Check: return new UCheckBox(p, n_id, 10, 10, 200, 30);
    case WidgetKind::Group: return new UGroupBox(p, n_id, 10, 10, 300, 100);
    case WidgetKind::Radio:
    {
        // A radio becomes a child of the GA cycle group if SetCtrl has already registered the
        // group, and a child of the panel otherwise.
        UObject* p_group = p->GetCtrl(P::CTRL_GA_CYCLE);
        auto* p_radio = new URadioButton(p_group != nullptr ? p_group : p, n_id, 10,
                                         static_cast<short>(w.eCtrl == P::CTRL_NORMAL_CYCLE ? 20 : 50), 120, 24);
        p_radio->InitFocus();
        // The normal cycle at y 20 gets focus index 1 and the French cycle at y 50 gets 2, so the
        // indexes follow the places from top to bottom.
        p_radio->SetFocusIndex(w.eCtrl == P::CTRL_NORMAL_CYCLE ? 1 : 2);
        return p_radio;
    }
    default: return nullptr;
    }
}

// Turns PanelWidgets into form rows and adds the two lists. The last two arguments of a row are
// its bind step, which registers the widget with the panel and hooks up the handler, and its
// maker. The lists stay out of PanelWidgets because the panel takes both in one SetListViews call
// instead of through SetCtrl.
inline std::vector<Row<P>> PanelRows()
{
    std::vector<Row<P>> rows;
    for (const PanelWidget& w : PanelWidgets())
    {
        const int n_id = kCtrlBaseId + w.eCtrl;
        // Captures by value, because the rows are returned and their functions run later, when the
        // loop's n_id no longer exists.
        auto bind = [w, n_id](P* p, UGraphObject* g) {
            p->SetCtrl(w.eCtrl, dynamic_cast<UWidget*>(g));
            if (w.handler != nullptr)
                p->AppendChildMsgHandler(n_id, w.nMail, w.handler);
        };
        const Kind e_kind = w.eKind == WidgetKind::Button  ? Kind::Button
                            : w.eKind == WidgetKind::Label ? Kind::Label
                                                           : Kind::Made;
        rows.emplace_back(e_kind, P::CtrlName(w.eCtrl), nullptr, n_id, bind,
                          [w](P* p) { return MakePanelWidget(p, w); });
    }
    // This row has to stay ahead of the item list's row, whose bind step looks the formula list up
    // by its id.
    rows.emplace_back(Kind::Made, "OBPresetFormulaListView", nullptr, kFormulaListId,
                      [](P* p, UGraphObject*) {
                          p->AppendChildMsgHandler(kFormulaListId, kListSelected, &P::OnFormulaListSelected);
                          p->AppendChildMsgHandler(kFormulaListId, kListClickNothing, &P::OnFormulaListClickNothing);
                      },
                      [](P* p) -> UGraphObject* { return new UListView(p, kFormulaListId, 600, 10, 700, 500, nullptr); });
    rows.emplace_back(Kind::Made, "OBPresetMeasItemListView", nullptr, kItemListId,
                      [](P* p, UGraphObject* g) {
                          // The formula list is searched for among the panel's children, so its
                          // type is checked. The item list is the widget this row has just made,
                          // so a static cast is enough.
                          p->SetListViews(dynamic_cast<UListView*>(p->ChildWithId(kFormulaListId)),
                                          static_cast<UListView*>(g));
                          p->AppendChildMsgHandler(kItemListId, kListSelected, &P::OnItemListSelected);
                          p->AppendChildMsgHandler(kItemListId, kListClickNothing, &P::OnItemListClickNothing);
                      },
                      [](P* p) -> UGraphObject* { return new UListView(p, kItemListId, 10, 10, 500, 500, nullptr); });
    return rows;
}

inline std::vector<Row<UOBPresetAddMeasItemDlg>> AddItemRows()
{
    using D = UOBPresetAddMeasItemDlg;
    // The list is hooked up only for a click that hits no row; a selection has no handler here.
    // The dialog receives its list and OK button as pointers, and a test can read both through the
    // dialog's getters while it is open.
    return {
        {Kind::Made, "OBPresetRemainedItemListView", nullptr, kAddListId,
         [](D* d, UGraphObject* g) {
             d->SetItemListView(static_cast<UListView*>(g));
             d->AppendChildMsgHandler(kAddListId, kListClickNothing, &D::OnClickNothing);
         },
         [](D* d) -> UGraphObject* { return new UListView(d, kAddListId, 10, 40, 380, 250, nullptr); }},
        {Kind::Button, "OBPresetOkBtn", "OK", kAddOkId,
         [](D* d, UGraphObject* g) {
             d->SetOkButton(static_cast<UWidget*>(g));
             d->AppendChildMsgHandler(kAddOkId, kButtonClicked, &D::OnOkBtn);
         }},
        {Kind::Button, "OBPresetCancelBtn", "Cancel", kAddCancelId,
         [](D* d, UGraphObject*) { d->AppendChildMsgHandler(kAddCancelId, kButtonClicked, &D::OnCancelBtn); }},
        {Kind::Label, "label", "Select one item to add", kAddCancelId + 1},
    };
}

inline std::vector<Row<UOBTableDlg>> TableDlgRows()
{
    using D = UOBTableDlg;
    // The static casts in these bind steps rely on the maker in the same row returning a UComboBox
    // or a UListView. Change a maker's type and its cast together.
    return {
        {Kind::Made, "SDTypeComboBox", nullptr, kTableSDTypeId,
         [](D* d, UGraphObject* g) {
             d->SetSDTypeCombo(static_cast<UComboBox*>(g));
             // This combo is bound under the combo class's own mail code, whereas the panel's
             // combos are bound under P::kMailComboChanged.
             d->AppendChildMsgHandler(kTableSDTypeId, UComboBox::MAIL_ITEM_CHOSEN, &D::OnSDTypeChanged);
         },
         [](D* d) -> UGraphObject* { return new UComboBox(d, kTableSDTypeId, 10, 10, 160, 30); }},
        {Kind::Made, "OBTableListView", nullptr, kTableListId,
         [](D* d, UGraphObject* g) { d->SetTableList(static_cast<UListView*>(g)); },
         [](D* d) -> UGraphObject* { return new UListView(d, kTableListId, 10, 60, 900, 400, nullptr); }},
        {Kind::Button, "AddTableOkPushBtn", "OK", kTableOkId,
         [](D* d, UGraphObject*) { d->AppendChildMsgHandler(kTableOkId, kButtonClicked, &D::OnOkBtn); }},
        {Kind::Button, "AddTableCancelPushBtn", "Cancel", kTableCancelId,
         [](D* d, UGraphObject*) { d->AppendChildMsgHandler(kTableCancelId, kButtonClicked, &D::OnCancelBtn); }},
    };
}

// Either formula dialog with its main formula, author and unit widgets.
template <class Dlg>
std::vector<Row<Dlg>> FormulaDlgRows()
{
    // Returns a maker for one combo. The id is copied into it because the maker runs after this
    // function has returned.
    auto combo = [](int n_id) {
        return [n_id](Dlg* d) -> UGraphObject* { return new UComboBox(d, n_id, 10, 10, 160, 30); };
    };
    // The same rows serve the GA and the growth dialog, so Dlg must offer the setters and button
    // handlers used below under the same names. The edits, the list and the first two combos have
    // no bind step of their own; the DeviationUnitComboBox row wires them all.
    return {
        {Kind::Edit, "GAFormulaEdit", nullptr, kFormulaMainEditId},
        {Kind::Edit, "DeviationPositiveEdit", nullptr, kFormulaMainEditId + 0x20},
        {Kind::Edit, "DeviationNegativeEdit", nullptr, kFormulaMainEditId + 0x21},
        {Kind::Edit, "AuthorNameEdit", nullptr, kFormulaAuthorId},
        {Kind::Made, "GAUnitComboBox", nullptr, kFormulaUnitId, {}, combo(kFormulaUnitId)},
        {Kind::Made, "SDTypeComboBox", nullptr, kFormulaSDTypeId, {}, combo(kFormulaSDTypeId)},
        {Kind::Made, "MeasItemNameListView", nullptr, kFormulaListViewId, {},
         [](Dlg* d) -> UGraphObject* { return new UListView(d, kFormulaListViewId, 10, 10, 200, 200, nullptr); }},
        {Kind::Made, "DeviationUnitComboBox", nullptr, kFormulaSDUnitId,
         [](Dlg* d, UGraphObject* g) {
             // Runs when the last of the edits, lists and combos is bound, so the earlier ones can
             // be looked up by id. Moving this row up would leave the dialog without the widgets
             // whose rows then follow it.
             auto edit = [d](int n_id) { return dynamic_cast<UEditText*>(d->ChildWithId(n_id)); };
             // The order is main formula, positive deviation, negative deviation, with the ids
             // 0x7C60, 0x7C80 and 0x7C81.
             d->SetFormulaEdits(edit(kFormulaMainEditId), edit(kFormulaMainEditId + 0x20),
                                edit(kFormulaMainEditId + 0x21));
             d->SetVariableList(dynamic_cast<UListView*>(d->ChildWithId(kFormulaListViewId)));
             d->SetAuthorEdit(dynamic_cast<UEditText*>(d->ChildWithId(kFormulaAuthorId)));
             // The order is formula unit, SD type, deviation unit. The last is the widget of this
             // row and needs no lookup.
             d->SetCombos(dynamic_cast<UComboBox*>(d->ChildWithId(kFormulaUnitId)),
                          dynamic_cast<UComboBox*>(d->ChildWithId(kFormulaSDTypeId)), static_cast<UComboBox*>(g));
         },
         combo(kFormulaSDUnitId)},
        {Kind::Button, "OkBtn", "OK", kFormulaOkId,
         [](Dlg* d, UGraphObject*) { d->AppendChildMsgHandler(kFormulaOkId, kButtonClicked, &Dlg::OnOkBtn); }},
        {Kind::Button, "CancelBtn", "Cancel", kFormulaCancelId,
         [](Dlg* d, UGraphObject*) { d->AppendChildMsgHandler(kFormulaCancelId, kButtonClicked, &Dlg::OnCancelBtn); }},
    };
}

// An OB page's form: the panel under the page.
template <class Page>
std::vector<Row<Page>> ObPageRows(int n_panel_id)
{
    // The caller supplies the id, so that the panels of the three pages differ from one another
    // and from the panel that MakePanel creates under kPanelId.
    return {{Kind::Made, "OBPresetConfigPanel", nullptr, n_panel_id,
             [](Page* g, UGraphObject* w) { g->SetPanel(static_cast<UOBPresetPanelPage*>(w)); },
             [n_panel_id](Page* g) -> UGraphObject* { return new UOBPresetPanelPage(g, n_panel_id); }}};
}

inline std::vector<Row<UObFormulaConfigPage>> ConfigRows()
{
    using C = UObFormulaConfigPage;
    // The page control's row comes before those of its pages. The pages need no bind step, and
    // their makers ignore the owner because a page's constructor takes just an id.
    return {
        {Kind::PageCtrl, "OBPresetPages", nullptr, kConfigPagesId,
         [](C* c, UGraphObject* w) { c->SetPageCtrl(static_cast<UPageCtrl*>(w)); }},
        {Kind::Page, "OBPresetGAPage", "Fetal Gestational Age", kGAPageId, {},
         [](C*) -> UGraphObject* { return new UOBInfoPresetPageGA(kGAPageId); }},
        {Kind::Page, "OBPresetFGPage", "Fetal Growth", kFGPageId, {},
         [](C*) -> UGraphObject* { return new UOBInfoPresetPageFG(kFGPageId); }},
        {Kind::Page, "OBPresetFWPage", "Fetal Calc", kFWPageId, {},
         [](C*) -> UGraphObject* { return new UOBInfoPresetPageFW(kFWPageId); }},
    };
}

// Stored OB presets: BPD and FL on the GA page with their built-in
// tables, BPD and FL on the growth page (BPD with its built-in growth
// table), the fetal-weight items, the cycle and display values.
inline const char* ObPanelRows()
{
    // The first column counts up from 0 within each map table, so a row that a test appends has to
    // carry on from there; kObPanelHCRow continues OB_FGMap with 2. Each statement ends in a
    // semicolon because the text is one string and further statements are joined straight onto it.
    return "INSERT INTO OB_GAMap VALUES(0,9101,'OB.BPD_Hadlock',1,1);"
           "INSERT INTO OB_GAMap VALUES(1,9104,'OB.FL_Jeanty',1,1);"
           "INSERT INTO OB_FGMap VALUES(0,9101,'OB.BPD_Hadlock',1,1);"
           "INSERT INTO OB_FGMap VALUES(1,9104,'',1,1);"
           "INSERT INTO OB_FWMap VALUES(0,100034,'OB.EFW_Tokyo',1,0);"
           "INSERT INTO OB_FWMap VALUES(1,112434,'OB.EFW_Tokyo',1,0);"
           "INSERT INTO OB_FWMap VALUES(2,114884,'OB.ACc_Chitty',1,0);"
           "INSERT INTO OB_FWMap VALUES(3,110559,'OB.HCc_Chitty',1,0);"
           "INSERT INTO OB_SingleValue VALUES(-1,280,1,3,0);";
}

// The fetal-weight and corrected-circumference items as definitions.
inline const char* ObFetalWeightDefinitions()
{
    // Each of the four ids has a row in DAGNodeType, MeasDAG and MeasItemStd, and they are the
    // same four that ObPanelRows puts into OB_FWMap. An item added to that map for a test needs
    // its rows in all three tables here.
    return "INSERT INTO DAGNodeType VALUES(100034,20,'');"
           "INSERT INTO DAGNodeType VALUES(112434,20,'');"
           "INSERT INTO DAGNodeType VALUES(110559,20,'');"
           "INSERT INTO DAGNodeType VALUES(114884,20,'');"
           "INSERT INTO MeasDAG VALUES(3101,100034);"
           "INSERT INTO MeasDAG VALUES(3101,112434);"
           "INSERT INTO MeasDAG VALUES(3101,110559);"
           "INSERT INTO MeasDAG VALUES(3101,114884);"
           "INSERT INTO MeasItemStd VALUES(100034,'EFW','','OB.EFW.Panel',7,0,8001,0,0.0,9000.0,'');"
           "INSERT INTO MeasItemStd VALUES(112434,'EFW2','','OB.EFW2.Panel',7,0,8001,0,0.0,9000.0,'');"
           "INSERT INTO MeasItemStd VALUES(110559,'HCc','','OB.HCc.Panel',7,0,3002,0,0.0,500.0,'');"
           "INSERT INTO MeasItemStd VALUES(114884,'ACc','','OB.ACc.Panel',7,0,3002,0,0.0,500.0,'');";
}

// Calls come in the order StartOb, MakePanel, then selections and mail. Dialog steps and prompt
// answers must be queued before the mail that opens the dialog, because PanelMail does not return
// until the handler has run.
class ObPanelTestBase : public FileAppTest
{
protected:
    void SetUp() override
    {
        FileAppTest::SetUp();
        // The view creator is a static member and outlives the test, so it is saved here and put
        // back in TearDown for the tests that follow.
        m_pSavedFileView = UFileDialog::m_pViewCreator;
        UFileDialog::m_pViewCreator = &FileDialogView;
        // Map returns the host folder behind the drive: a file written to m_strE + "/mine.csv" is
        // the one the file dialog finds as E:\mine.csv.
        m_strE = m_Drives.Map('E', MEDIUM_USB);
        MappedDrives::SetDefaultPath("E:\\");
        MappedDrives::SetInitPath("E:\\");
    }
    void TearDown() override
    {
        // The panel goes first because it still holds the bare pointer given to
        // SetMeasItemDataInterface. Deleting a null pointer does nothing, so a test that made no
        // panel can pass through here too.
        delete m_pPanel;
        m_pPanel = nullptr;
        m_pConfig.reset();
        m_pData.reset();
        // Down is called only after an Up, so a test that stopped before StartOb leaves the model
        // alone.
        if (m_bObUp)
            m_Ob.Down();
        UFileDialog::m_pViewCreator = m_pSavedFileView;
        FileAppTest::TearDown();
    }
    // Definitions have to be added before Up, while the stored preset rows go to Start afterwards.
    // The flag is set between the two, so that TearDown still brings the model down if Start
    // fails.
    void StartOb(const std::string& str_sql = ObPanelRows(), const std::string& str_defs = "")
    {
        m_Ob.AddDefinitions(str_defs);
        m_Ob.Up();
        m_bObUp = true;
        m_Ob.Start(str_sql);
    }
    // A panel over a loaded data interface of the kind, filled as its page
    // fills it.
    template <class Data>
    Data* MakePanel()
    {
        // Needs StartOb first, and is meant for one call per test, as TearDown deletes just the
        // panel that m_pPanel holds then. m_pData takes ownership as the base type; the caller
        // gets the same object back with its own type, valid until TearDown.
        auto p_data = std::make_unique<Data>();
        Data* p_kept = p_data.get();
        m_pData = std::move(p_data);
        m_pData->LoadData();
        m_pPanel = new UOBPresetPanelPage(m_pParent, kPanelId);
        m_pPanel->SetMeasItemDataInterface(m_pData.get());
        // The formula list depends on the selected item, the default can be selected only once
        // formulas are listed, and the button states follow from both selections. Hence this
        // order.
        m_pPanel->RefreshMeasItemList();
        m_pPanel->RefreshFormulaList();
        m_pPanel->SelectDefaultFormula();
        m_pPanel->UpdateButtonState();
        return p_kept;
    }
    // The widget's child mail, handled by its owner at once.
    void PanelMail(UObject* p_owner, int n_id, int n_message)
    {
        auto* p_widget = dynamic_cast<UWidget*>(p_owner->ChildWithId(n_id));
        // A failed ASSERT leaves only this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_NE(p_widget, nullptr) << n_id;
        p_widget->MailToParent(n_message, 0);
        // The zeroed message stands for no event. Passing it to HandleMessage makes the owner take
        // up the waiting mail without a running message loop.
        UMessage idle{};
        p_owner->HandleMessage(&idle);
    }
    // The Ctrl must be one that PanelWidgets lists, since the widget is used without a null check.
    bool Enabled(P::Ctrl e_ctrl) const { return !m_pPanel->GetCtrl(e_ctrl)->IsDisabled(); }
    UListView* Formulas() const { return m_pPanel->GetFormulaListView(); }
    UListView* Items() const { return m_pPanel->GetMeasItemListView(); }
    // Reads one column from top to bottom. Column 0 holds the default mark and column 1 the
    // formula name; an empty list gives an empty vector.
    std::vector<std::string> FormulaTexts(short n_column) const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < Formulas()->GetCount(); ++i)
            texts.emplace_back(Formulas()->GetString(n_column, i));
        return texts;
    }
    // Sets both the selection and the current row but sends no mail itself. To make the panel
    // follow, send the mail or call UpdateButtonState afterwards.
    void SelectRow(UListView* p_list, int n_row)
    {
        p_list->SetSelected(n_row, true);
        p_list->SetCurItem(n_row);
    }
    // Types the name into the file dialog and confirms it.
    void ChooseFile(const std::string& str_name)
    {
        // Only queues two steps, which run when a later click opens the dialog. The name is copied
        // into the step because this function has returned by then.
        m_Driver
            .Then([str_name](UBaseDialog* d) {
                auto* p_dialog = dynamic_cast<UFileDialog*>(d);
                ASSERT_NE(p_dialog, nullptr);
                p_dialog->GetFileNameEdit()->SetCaption(str_name.c_str());
            })
            .Then(ModalDriver::Press(kOkButton));
    }
    // A custom GA table of the item, as the calculator would hold it.
    static UCustomObTable* NewGATable(int32_t n_item, const char* sz_author, const char* sz_name,
                                      std::vector<UGATableItem> rows)
    {
        UCustomObTable* p_table = UCustomObTableAllocator::Instance()->AllocateOneTable(n_item, sz_author, sz_name);
        const UGATable table = ob_model_test::ModelGATable(n_item, sz_author, SD_TYPE_1SD, std::move(rows));
        p_table->AddTable(&table);
        // Names the SD type the table above was built with, so the two have to change together.
        p_table->SetDefaultSDType(UObTableItem::GA_TABLE, SD_TYPE_1SD);
        return p_table;
    }
    // A custom growth table of the item: GA (days) -> value (mm), +-1SD.
    static UCustomObTable* NewFGTable(int32_t n_item, const char* sz_author, const char* sz_name,
                                      std::vector<UFGTableItem> rows)
    {
        // In a row such as {200, 55, 66, 77} the first number is the day, 66 is the value that
        // GetMeasValue returns, and 55 and 77 are the bounds around it.
        UCustomObTable* p_table = UCustomObTableAllocator::Instance()->AllocateOneTable(n_item, sz_author, sz_name);
        UOBTableInfo info;
        info.strAuthorId = sz_author;
        info.nMeasId = n_item;
        info.eValueUnit = 3002;
        info.eSDType = SD_TYPE_1SD;
        // The table's constructor receives a bare pointer to the rows and relies on this count for
        // their number.
        info.nItemNum = static_cast<int32_t>(rows.size());
        const UFGTable table(info, rows.data());
        p_table->AddTable(&table, sz_author);
        return p_table;
    }
    static std::string FileText(const std::string& str_path)
    {
        // Binary mode keeps line ends as they are, so two files can be compared byte for byte. A
        // file that cannot be opened gives an empty string, so a caller comparing two files should
        // also check that the text is not empty.
        std::ifstream in(str_path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // Declared first and therefore destroyed last, after the prompts, forms and data below.
    ob_preset_dlg::ObModelScope m_Ob;
    // Made after the model's recorder, so the confirmations are scripted.
    ScriptedPrompts m_Boxes;
    ScopedAssertRecorder m_Asserts;
    // The forms are set up with the fixture object, before SetUp, and go after TearDown. They are
    // therefore in place for as long as the panel exists and for each dialog it opens.
    ScopedPresetForm<UOBPresetPanelPage> m_PanelForm{PanelRows()};
    ScopedPresetForm<UOBPresetAddMeasItemDlg> m_AddForm{AddItemRows()};
    ScopedPresetForm<UOBTableDlg> m_TableForm{TableDlgRows()};
    ScopedPresetForm<UEditObGAFormulaDlg> m_GAFormulaForm{FormulaDlgRows<UEditObGAFormulaDlg>()};
    ScopedPresetForm<UEditObFGFormulaDlg> m_FGFormulaForm{FormulaDlgRows<UEditObFGFormulaDlg>()};
    ScopedPresetForm<UOBInfoPresetPageGA> m_GAPageForm{ObPageRows<UOBInfoPresetPageGA>(kPanelId + 1)};
    ScopedPresetForm<UOBInfoPresetPageFG> m_FGPageForm{ObPageRows<UOBInfoPresetPageFG>(kPanelId + 2)};
    ScopedPresetForm<UOBInfoPresetPageFW> m_FWPageForm{ObPageRows<UOBInfoPresetPageFW>(kPanelId + 3)};
    ScopedPresetForm<UObFormulaConfigPage> m_ConfigForm{ConfigRows()};
    UFileDialog::ViewCreator m_pSavedFileView = nullptr;
    std::string m_strE;
    bool m_bObUp = false;
    // Owns the data interface; the panel and the pointer returned by MakePanel only refer to it.
    std::unique_ptr<UOBPresetDataInterface> m_pData;
    UOBPresetPanelPage* m_pPanel = nullptr;
    std::unique_ptr<UObFormulaConfigPage> m_pConfig;
};
} // namespace ob_panel
