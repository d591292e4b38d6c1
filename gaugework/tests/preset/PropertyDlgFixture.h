/*
 * Gives the property dialog tests a definition graph with a standard study inside a custom one,
 * dialog forms built from row tables, and helpers to drive a dialog and read the outcome. A test
 * that needs definitions calls StartDefinitions first, then makes a dialog, and hands it to Run,
 * which queues the steps and the closing button before it enters the modal loop. The form members
 * bind the widgets under the ids fixed here, so steps can find them by id. What a dialog wrote is
 * read from the definition manager, not from its widgets.
 */
#pragma once

// The property dialog tests: the preset tree tests' service, screen and
// loop, the modal driver as the message manager, and the forms of the
// dialogs made from tables. The standard study 2201 (Cortex, Bladder,
// Pelvis, CCA, NT, Typed, Strain Text, Ratio, EFW) of tests/data/preset/preset.sql is put into the
// custom study 10000020 between its op 3001 and its pseudo op 10000050;
// it belongs to the standard package 1002.

#include "ModalDriver.h"
#include "PresetFormFixture.h"
#include "PresetTreeFixture.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCheckBoxListCell.h"
#include "UComboBox.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasComboBoxListCell.h"
#include "UMeasDicomAdvancedPropertyDlg.h"
#include "UMeasItemPropertyDlg.h"
#include "UMeasCalcItemPropertyDlg.h"
#include "UElasTextItemPropertyDlg.h"
#include "UMeasStudyPropertyDlg.h"
#include "UEditText.h"
#include "UCtrlAbstractFactory.h"
#include "RudevUrudev.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace preset_property
{
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;

constexpr int kNameLabelId = 0x7C01;
constexpr int kListId = 0x7C02;
constexpr int kOkId = 0x7C03;
constexpr int kCancelId = 0x7C04;
// The attribute combos use this id plus their key, and keys start at 1, so the first combo is
// 0x7C11. The range stays clear of the button ids below it.
constexpr int kFirstComboId = 0x7C10;
// Despite the close names, kBladderStd is the study 2201 and kBladder the op 3201 inside it.
// Mixing them up swaps the op and study arguments of a dialog, and both are plain integers.
constexpr int32_t kBladderStd = 2201;
constexpr int32_t kBladder = 3201;
constexpr int32_t kCortex = 3106;
constexpr int32_t kPelvis = 3107;
constexpr int32_t kCca = 3202;
constexpr int32_t kNt = 3203;
constexpr int32_t kTyped = 3204;
constexpr int32_t kElasText = 3205;
constexpr int32_t kRatioCalc = 4202;
constexpr int32_t kEfwCalc = 4201;

inline UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }

// Children are read in row order, so the edge to 10000050 is deleted and inserted again after the
// one to 2201. The custom study then lists 10000030, 3001, 2201, 10000050. The order of the
// inserts for 2201 likewise fixes the order of its ops, which the tests compare exactly.
inline const char* AttachRows()
{
    return R"SQL(
DELETE FROM MeasDAG WHERE ParentId=10000020 AND ChildId=10000050;
INSERT INTO MeasDAG VALUES(10000020,2201);
INSERT INTO MeasDAG VALUES(10000020,10000050);
INSERT INTO MeasDAG VALUES(2201,3202);
INSERT INTO MeasDAG VALUES(2201,3203);
INSERT INTO MeasDAG VALUES(2201,3204);
INSERT INTO MeasDAG VALUES(2201,3205);
INSERT INTO MeasDAG VALUES(2201,4202);
INSERT INTO MeasDAG VALUES(2201,4201);
INSERT INTO DAGNodeType VALUES(1002,1,'');
INSERT INTO MeasPackageStd VALUES(1002,'Bladder',0,0,'ABD.Bladder','');
INSERT INTO MeasDAG VALUES(-1,1002);
INSERT INTO MeasDAG VALUES(1002,2201);
INSERT INTO Pack2StudyEdge VALUES(1002,2201,0);
)SQL";
}

// The dialog control factory the combo cells ask: real combo boxes,
// counted.
class ComboCellFactory : public UCtrlAbstractFactory
{
public:
    ComboCellFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG) {}
    UComboBox* CreateComboBox(UObject* parent, int id, short x, short y, short w, short h) override
    {
        ++nMade;
        return new UComboBox(parent, id, x, y, w, h, this);
    }
    int nMade = 0;
};

class PropertyDlgTest : public preset_tree::PresetTreeTest
{
protected:
    void SetUp() override
    {
        PresetTreeTest::SetUp();
        // The old factory is remembered before the swap. The one set here is a member of the
        // fixture, so no pointer to it may stay behind once the test is over; TearDown puts the
        // old one back, in the reverse order of the set-up.
        m_pSavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_Factory);
    }
    void TearDown() override
    {
        RudevUrudev::SetDlgCtrlFactory(m_pSavedFactory);
        PresetTreeTest::TearDown();
    }
    // The extra rows come after the script because they delete from and insert into tables that it
    // fills.
    void StartDefinitions() { Start(meas_test::ReadTestScript("preset/preset.sql") + AttachRows()); }

    // A dialog on an op of the standard study inside the custom study.
    std::unique_ptr<UMeasItemPropertyDlg> OpenItemDlg(int32_t n_op, int32_t n_study = kBladderStd)
    {
        std::vector<int32_t> vec_path{n_op};
        // The path runs from the op upwards to the custom study. Op 3201 with the default study
        // gives 3201, 2201, 10000020; an op directly in the custom study, such as 3001, gives
        // 3001, 10000020, without the study twice.
        if (n_study != preset_tree::kCustomStudy)
            vec_path.push_back(n_study);
        vec_path.push_back(preset_tree::kCustomStudy);
        return std::make_unique<UMeasItemPropertyDlg>(0, 0, 1920, 880, n_op, n_study, preset_tree::kCustomStudy,
                                                      vec_path);
    }
    // Runs the dialog modally: the steps, then the button.
    unsigned long Run(UBaseDialog* p_dlg, std::vector<ModalDriver::Step> vec_steps, int n_button)
    {
        for (ModalDriver::Step& step : vec_steps)
            m_Driver.Then(std::move(step));
        // The button has to come last, since it ends the modal loop; steps queued after it would
        // find no open dialog.
        m_Driver.Then(ModalDriver::Press(n_button));
        return p_dlg->DoModal();
    }

    static std::vector<int32_t> RowIds(UListView* p_list)
    {
        // A row carries its item id as data, so the result shows both which items are listed and
        // in what order.
        std::vector<int32_t> ids;
        for (int i = 0; i < p_list->GetCount(); ++i)
            ids.push_back(static_cast<int32_t>(p_list->GetItem(i)->GetData()));
        return ids;
    }
    static UCheckBoxListCell* CheckCell(UListView* p_list, int n_row)
    {
        // Cell 1 holds the check box, cells 2 and 3 the unit and the method. The result is null if
        // the cell is of another type, and the row must exist.
        return dynamic_cast<UCheckBoxListCell*>(p_list->GetItem(n_row)->GetCell(1));
    }
    static std::vector<bool> Checks(UListView* p_list)
    {
        std::vector<bool> out;
        for (int i = 0; i < p_list->GetCount(); ++i)
            out.push_back(CheckCell(p_list, i)->GetChecked());
        return out;
    }
    // The user's click on a row's check box.
    static ModalDriver::Step Toggle(int n_row)
    {
        // The step runs later, inside the modal loop, so the row is captured by value and the list
        // is looked up by id only then.
        return [n_row](UBaseDialog* p_dlg) {
            auto* p_list = dynamic_cast<UListView*>(p_dlg->ChildWithId(kListId));
            ASSERT_NE(p_list, nullptr);
            CheckCell(p_list, n_row)->MouseLBDown(0, 0, 90, 20, nullptr);
        };
    }
    // The results of a measure op as (item, output type, shown, report).
    struct Result
    {
        int32_t nItem;
        int32_t nType;
        bool bShown;
        bool bRpt;
        // Lets the tests compare whole result lists, so order, type and both display flags are
        // checked at once.
        bool operator==(const Result&) const = default;
    };
    static std::vector<Result> ResultsOf(int32_t n_op)
    {
        std::vector<Result> out;
        UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op);
        // An unknown id or an op that isn't a measure op gives an empty list, which fails against
        // any expected rows without a crash.
        if (p_op == nullptr || !p_op->IsMeasOp())
            return out;
        UMeasOpDef::OpResult it(p_op);
        // The iterator stands before the first result until Next is called. A result without a
        // target item is listed as -1 and so stays visible in a comparison.
        while (it.Next())
            out.push_back({it.CurrTarget() != nullptr ? it.CurrTarget()->GetNodeId() : -1, it.CurrentType(),
                           it.CurrentIsDispaly(), it.CurrentRptIsDispaly()});
        return out;
    }

    // The "Property" form: name label, result list, OK and Cancel.
    template <class D>
    static std::vector<Row<D>> PropertyRows()
    {
        return {
            {Kind::Label, "ItemNameLabel", nullptr, kNameLabelId, {}},
            {Kind::Made, "rstlistView", nullptr, kListId,
             [](D* d, UGraphObject* w) {
                 // The label is looked up by id here, which is why its row stands before the
                 // list's row.
                 d->SetWidgets(dynamic_cast<UWidget*>(d->ChildWithId(kNameLabelId)), static_cast<UListView*>(w));
                 // Only the item dialog gets the check and combo handlers. For the other dialog
                 // types this branch is discarded at compile time, so they need not declare these
                 // names.
                 if constexpr (std::is_same_v<D, UMeasItemPropertyDlg>)
                 {
                     d->AppendChildReqHandler(kListId, D::REQ_CHECK_CHANGED, &D::OnResultCheckRequest);
                     d->AppendChildReqHandler(kListId, D::REQ_CELL_CHANGED, &D::OnResultComboRequest);
                 }
             },
             [](D* d) -> UGraphObject* { return new UListView(d, kListId, 10, 50, 640, 500, nullptr); }},
            {Kind::Button, "OkButton", "OK", kOkId,
             [](D* d, UGraphObject*) { d->AppendChildMsgHandler(kOkId, UWidget::MAIL_BUTTON_CLICKED, &D::OnOKButton); }},
            {Kind::Button, "CancelButton", "Cancel", kCancelId,
             [](D* d, UGraphObject*) {
                 d->AppendChildMsgHandler(kCancelId, UWidget::MAIL_BUTTON_CLICKED, &D::OnCancelButton);
             }},
        };
    }
    static std::vector<Row<UMeasStudyPropertyDlg>> StudyRows()
    {
        using S = UMeasStudyPropertyDlg;
        return {
            {Kind::Label, "StudyNamelabel", "Study Name", -2, {}},
            {Kind::Edit, "StudyNameEdit", nullptr, kNameLabelId, {}},
            {Kind::Label, "MeasOrderlabel", "Measure Sequence", -2, {}},
            {Kind::Made, "MeasOrderCbx", nullptr, kListId,
             [](S* d, UGraphObject* w) {
                 // The two ids are used again with other widget types: in this form the name is an
                 // edit and the list id belongs to a combo box.
                 d->SetWidgets(dynamic_cast<UEditText*>(d->ChildWithId(kNameLabelId)), static_cast<UComboBox*>(w));
             },
             [](S* d) -> UGraphObject* { return new UComboBox(d, kListId, 10, 10, 300, 30, nullptr); }},
            {Kind::Button, "OkBtn", "OK", kOkId,
             [](S* d, UGraphObject*) { d->AppendChildMsgHandler(kOkId, UWidget::MAIL_BUTTON_CLICKED, &S::OnOKButton); }},
            {Kind::Button, "CancelBtn", "Cancel", kCancelId,
             [](S* d, UGraphObject*) {
                 d->AppendChildMsgHandler(kCancelId, UWidget::MAIL_BUTTON_CLICKED, &S::OnCancelButton);
             }},
        };
    }
    static std::vector<Row<UMeasDicomAdvancedPropertyDlg>> AttributeRows()
    {
        using A = UMeasDicomAdvancedPropertyDlg;
        std::vector<Row<A>> rows;
        // Both lambdas capture the key by value, as the rows outlive the loop. The id made and the
        // key bound have to go together, or a choice would land under another attribute.
        for (int32_t n_key = 1; n_key <= A::kAttributeCount; ++n_key)
            rows.push_back({Kind::Made, "AttributeCbBx", nullptr, kFirstComboId + n_key,
                            [n_key](A* a, UGraphObject* w) { a->SetCombo(n_key, static_cast<UComboBox*>(w)); },
                            [n_key](A* a) -> UGraphObject* {
                                return new UComboBox(a, kFirstComboId + n_key, 10, 10, 300, 30, nullptr);
                            }});
        rows.push_back({Kind::Button, "OKButton", "OK", kOkId, [](A* a, UGraphObject*) {
                            a->AppendChildMsgHandler(kOkId, UWidget::MAIL_BUTTON_CLICKED, &A::OnBtnOK);
                        }});
        rows.push_back({Kind::Button, "CancelButton", "Cancel", kCancelId, [](A* a, UGraphObject*) {
                            a->AppendChildMsgHandler(kCancelId, UWidget::MAIL_BUTTON_CLICKED, &A::OnBtnCancel);
                        }});
        return rows;
    }

    ComboCellFactory m_Factory;
    UCtrlAbstractFactory* m_pSavedFactory = nullptr;
    ModalDriver m_Driver;
    // As members the forms are registered before SetUp runs and stay until after TearDown, so a
    // dialog made anywhere in a test finds its rows.
    ScopedPresetForm<UMeasItemPropertyDlg> m_ItemForm{PropertyRows<UMeasItemPropertyDlg>()};
    ScopedPresetForm<UMeasCalcItemPropertyDlg> m_CalcForm{PropertyRows<UMeasCalcItemPropertyDlg>()};
    ScopedPresetForm<UElasTextItemPropertyDlg> m_ElasForm{PropertyRows<UElasTextItemPropertyDlg>()};
    ScopedPresetForm<UMeasStudyPropertyDlg> m_StudyForm{StudyRows()};
    ScopedPresetForm<UMeasDicomAdvancedPropertyDlg> m_AttributeForm{AttributeRows()};
};
} // namespace preset_property
