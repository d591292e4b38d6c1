// The OB table dialog over the calculator's built-in tables of a block laid
// out by the test: the table data built for GA and FG tables (captions,
// cells in days, empty deviations without a range, "0d" for none), the
// widgets filled from them (titles, ranges and their texts, the "Daya"
// ranges, the range combo enabled only for several ranges), range
// switching, OK answering the chosen range and Cancel answering nothing.

#include "DialogTestSupport.h"
#include "ObPresetDlgFixture.h"
#include "PresetFormFixture.h"
#include "ScopedAssertRecorder.h"

#include "RudevUrudev.h"
#include "UComboBox.h"
#include "UEditText.h"
#include "UFGMeasItemDataInterface.h"
#include "UGAMeasItemDataInterface.h"
#include "UListItem.h"
#include "UListView.h"
#include "UOBTableDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;
using ob_model_test::kBPD;
using ob_model_test::kFL;
using ob_model_test::kHC;

// The ids serve twice: the rows create the widgets with them, and the tests find or press the same
// widgets through ChildWithId and ModalDriver::Press, so each id has to stay distinct within the
// dialog.
constexpr int kValueUnitId = 0x7A01;
constexpr int kGAUnitId = 0x7A02;
constexpr int kSdUnitId = 0x7A03;
constexpr int kAuthorId = 0x7A04;
constexpr int kSDTypeId = 0x7A05;
constexpr int kItemNameId = 0x7A06;
constexpr int kListId = 0x7A07;
constexpr int kOkId = 0x7A08;
constexpr int kCancelId = 0x7A09;
constexpr int kExitId = 0x7A0A;
constexpr int kExportId = 0x7A0B;

using ob_preset_dlg::ObModelScope;

UGraphObject* MakeCombo(UOBTableDlg* p, int n_id) { return new UComboBox(p, n_id, 10, 10, 160, 30); }

// Describes the form as rows of name, id, binder and maker. Order matters: some binders look up
// widgets of earlier rows with ChildWithId, so those rows have to stand first.
std::vector<Row<UOBTableDlg>> DialogRows()
{
    using D = UOBTableDlg;
    return {
        {Kind::Made, "MeasValueUnitComboBox", nullptr, kValueUnitId, {},
         [](D* p) { return MakeCombo(p, kValueUnitId); }},
        {Kind::Made, "GAUnitComboBox", nullptr, kGAUnitId, {}, [](D* p) { return MakeCombo(p, kGAUnitId); }},
        {Kind::Made, "MeasSdUnitComboBox", nullptr, kSdUnitId,
         [](D* p, UGraphObject* w) {
             // One setter takes the three unit combos together, so the call sits in the row of the
             // last one. The other two are fetched by id and would come out null if their rows
             // came later.
             p->SetUnitCombos(dynamic_cast<UComboBox*>(p->ChildWithId(kValueUnitId)),
                              dynamic_cast<UComboBox*>(p->ChildWithId(kGAUnitId)), static_cast<UComboBox*>(w));
         },
         [](D* p) { return MakeCombo(p, kSdUnitId); }},
        {Kind::Edit, "OBPresetAuthorNameLineEdit", nullptr, kAuthorId,
         [](D* p, UGraphObject* w) { p->SetAuthorEdit(static_cast<UEditText*>(w)); }},
        {Kind::Made, "SDTypeComboBox", nullptr, kSDTypeId,
         [](D* p, UGraphObject* w) {
             p->SetSDTypeCombo(static_cast<UComboBox*>(w));
             // Without this binding the mail sent by Choose would not reach OnSDTypeChanged, and
             // the range tests would keep seeing the rows of the first range.
             p->AppendChildMsgHandler(kSDTypeId, UComboBox::MAIL_ITEM_CHOSEN, &D::OnSDTypeChanged);
         },
         [](D* p) { return MakeCombo(p, kSDTypeId); }},
        {Kind::Label, "MeasItemNameLabel", nullptr, kItemNameId,
         [](D* p, UGraphObject* w) { p->SetItemNameLabel(static_cast<UWidget*>(w)); }},
        {Kind::Made, "OBTableListView", nullptr, kListId,
         [](D* p, UGraphObject* w) { p->SetTableList(static_cast<UListView*>(w)); },
         [](D* p) -> UGraphObject* { return new UListView(p, kListId, 10, 200, 900, 400, nullptr); }},
        {Kind::Button, "AddTableOkPushBtn", "OK", kOkId,
         [](D* p, UGraphObject*) { p->AppendChildMsgHandler(kOkId, UWidget::MAIL_BUTTON_CLICKED, &D::OnOkBtn); }},
        {Kind::Button, "AddTableCancelPushBtn", "Cancel", kCancelId,
         [](D* p, UGraphObject*) {
             p->AppendChildMsgHandler(kCancelId, UWidget::MAIL_BUTTON_CLICKED, &D::OnCancelBtn);
         }},
        {Kind::Button, "ExitBtn", "Exit", kExitId, {}},
        {Kind::Button, "ExportPushBtn", "Export", kExportId,
         [](D* p, UGraphObject* w) {
             // Exit and Export are also handed over in one call, which is why Exit has an empty
             // binder and comes before Export.
             p->SetHiddenButtons(dynamic_cast<UWidget*>(p->ChildWithId(kExitId)), static_cast<UWidget*>(w));
         }},
    };
}

using Rows = std::vector<std::vector<std::string>>;

// The rows of a GA table as the dialog must show them: number, value (mm),
// SD(-), GA (days), SD(+); deviations empty without a range, "0d" for none.
Rows ExpectedGARows(const std::vector<UGATableItem>& vec_items, bool b_range)
{
    // Builds the expectation independently of the dialog's own formatting. With a range, {20.0f,
    // 0, 90, 3} becomes "1", "20", "0d", "90d", "3d"; without one, both deviation cells are empty.
    Rows rows;
    int n_no = 1;
    // The missing range is tested before the number, so a deviation of 0 gives "" in a table
    // without a range and "0d" in a table with one.
    auto dev = [b_range](int16_t n) -> std::string {
        if (!b_range)
            return "";
        return n <= 0 ? "0d" : std::to_string(n) + "d";
    };
    for (const UGATableItem& item : vec_items)
    {
        std::ostringstream value;
        // Default stream formatting drops trailing zeros: 20.0f is written as "20" and 80.5f as
        // "80.5".
        value << item.fMeasValue;
        rows.push_back({std::to_string(n_no++), value.str(), dev(item.nSdMinus), std::to_string(item.nGA) + "d",
                        dev(item.nSdPlus)});
    }
    return rows;
}

// Built-in tables:
//   BPD Hadlock: FG (mm, 2SD, a minimum of 0) and GA (mm, 1SD, an SD(-) of 0);
//   FL Jeanty: GA without a range;
//   HC Daya: GA (2SD);
//   BPD Multi: GA 1SD in the single block, 2SD and 5%~95% in the multi block.
const std::vector<UGATableItem> kHadlockGA = {{20.0f, 0, 90, 3}, {80.5f, 7, 210, 7}};
// Both deviations are 0 here on purpose: the cells must still be empty rather than "0d", because
// the record is written with SD_TYPE_NONE.
const std::vector<UGATableItem> kJeantyGA = {{10.0f, 0, 100, 0}, {70.0f, 0, 250, 0}};
// The three tables of the Multi author have 2, 3 and 1 rows, so rows left over from a previous
// range would show up in a comparison.
const std::vector<UGATableItem> kMulti2SD = {{25.0f, 4, 95, 4}, {75.0f, 9, 205, 9}, {90.0f, 12, 240, 12}};
const std::vector<UGATableItem> kMulti5 = {{30.0f, 1, 100, 2}};
// The fields are GA in days, minimum, value and maximum, as the cells "80d", "0d", "20", "30"
// expected for the first row show.
const std::vector<UFGTableItem> kHadlockFG = {{80, 0.0f, 20.0f, 30.0f}, {180, 50.0f, 60.5f, 70.0f}};

class ObTableDlgTest : public DialogTest
{
protected:
    // The base fixture and the model scope come up first, then both blocks are written completely,
    // and only then does UseBlocks put them in place for the test.
    void SetUp() override
    {
        DialogTest::SetUp();
        m_Ob.Up();
        m_Ob.Start();
        // The second number matches the count of author entries written below: 4 here, and 1 for
        // the multi block.
        m_single.Int32(4, 4);
        // The last two numbers are the places of the author's FG and GA records, with -1 for none.
        // Hadlock has both, 1000 and 2000, and they must match the positions given to FGRecord and
        // GARecord.
        m_single.SingleAuthor(0, "OB.BPD", "Hadlock", 1000, 2000);
        m_single.SingleAuthor(1, "OB.FL", "Jeanty", -1, 3000);
        m_single.SingleAuthor(2, "OB.HC", "Daya", -1, 3500);
        m_single.SingleAuthor(3, "OB.BPD", "Multi", -1, 5000);
        m_single.FGRecord(1000, 0, 0, "mm", SD_TYPE_2SD, kHadlockFG);
        m_single.GARecord(2000, 20, 81, "mm", SD_TYPE_1SD, kHadlockGA, 2);
        m_single.GARecord(3000, 10, 70, "mm", SD_TYPE_NONE, kJeantyGA, 2);
        m_single.GARecord(3500, 20, 81, "mm", SD_TYPE_2SD, kHadlockGA, 2);
        m_single.GARecord(5000, 20, 81, "mm", SD_TYPE_1SD, kHadlockGA, 2);
        m_multi.Int32(4, 1);
        // The 2, 500 and 4000 describe two records, the first at 4000 and the next 500 further on,
        // so the GA records below must be written at 4000 and 4500.
        m_multi.MultiAuthor(0, "OB.BPD", "Multi", 0, 0, -1, 2, 500, 4000);
        m_multi.GARecord(4000, 25, 90, "mm", SD_TYPE_2SD, kMulti2SD, 3);
        m_multi.GARecord(4500, 30, 30, "mm", SD_TYPE_5_95, kMulti5, 1);
        m_Ob.UseBlocks(m_single, m_multi);
    }
    // Undoes SetUp in reverse: the model scope goes down while the base fixture is still up.
    void TearDown() override
    {
        m_Ob.Down();
        DialogTest::TearDown();
    }

    // The widgets are created from the rows of m_Form, so a dialog can only be made while that
    // member is alive. SetTableData then fills them, as the tests expect them filled without
    // DoModal.
    std::unique_ptr<UOBTableDlg> MakeDialog(const UOBTableDlgData& data)
    {
        auto p_dlg = std::make_unique<UOBTableDlg>(RudevUrudev::GetScreen(), 0, 0);
        p_dlg->SetTableData(data);
        return p_dlg;
    }
    // Reads the list back cell by cell in the shape of ExpectedGARows, so a whole table is
    // compared at once. A null cell counts as "", which means that an unset cell and an empty one
    // look the same here.
    static Rows ListRows(UListView* p_list)
    {
        Rows rows;
        for (int i = 0; i < p_list->GetCount(); ++i)
        {
            std::vector<std::string> row;
            for (short c = 0; c < UOBTableDlg::kColumnCount; ++c)
            {
                const char* sz = p_list->GetString(c, i);
                row.emplace_back(sz != nullptr ? sz : "");
            }
            rows.push_back(row);
        }
        return rows;
    }
    static std::vector<std::string> ComboTexts(UComboBox* p_combo)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < p_combo->GetCount(); ++i)
            texts.emplace_back(p_combo->GetString(i));
        return texts;
    }
    static std::vector<int64_t> ComboData(UComboBox* p_combo)
    {
        std::vector<int64_t> data;
        for (int i = 0; i < p_combo->GetCount(); ++i)
            data.push_back(p_combo->GetData(i));
        return data;
    }
    // The combo's choice, mailed and handled as a user's pick.
    static void Choose(UOBTableDlg* p_dlg, int n_index)
    {
        // Selecting in code is followed by the mail DialogRows binds to OnSDTypeChanged. The mail
        // is posted to the dialog, and the blank message gives it a turn to handle what is
        // waiting.
        p_dlg->GetSDTypeCombo()->SetCurSel(n_index);
        p_dlg->GetSDTypeCombo()->MailToParent(UComboBox::MAIL_ITEM_CHOSEN, 0);
        UMessage idle{};
        p_dlg->HandleMessage(&idle);
    }

    ObModelScope m_Ob;
    ob_test::BlockWriter m_single;
    ob_test::BlockWriter m_multi;
    // Declared last, so the form is registered after the other members are built and withdrawn
    // before they are destroyed.
    ScopedPresetForm<UOBTableDlg> m_Form{DialogRows()};
};
} // namespace

TEST(ObTableDlgFormat, ValuesByUnit)
{
    // Weeks and days come from the whole days: 280 = 40 * 7 + 0 gives "40w0d", and 286.9 is cut to
    // 286 = 40 * 7 + 6, so it gives "40w6d" and does not round up to 41 weeks. Plain days keep
    // their fraction, and other values have six significant digits.
    const struct
    {
        float fValue;
        UnitType eUnit;
        const char* szText;
    } cases[] = {
        {280.0f, 21004, "40w0d"}, {286.9f, 21004, "40w6d"}, {6.0f, 21004, "0w6d"}, {0.0f, 21004, "0w0d"},
        {90.0f, 21000, "90d"},    {12.5f, 21000, "12.5d"},  {3.0f, 13000, "3"},    {20.25f, 3002, "20.25"},
        {1234567.0f, 3002, "1.23457e+06"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.szText);
        EXPECT_EQ(UOBTableDlg::FormatTableValue(c.fValue, c.eUnit), c.szText);
    }
}

TEST(ObTableDlgFormat, RangeTextsAndUnitChoices)
{
    // The literals are split after \x06 because a hex escape takes in every hex digit that
    // follows: "\x061SD" would be read as \x061 and then "SD".
    const std::vector<std::string> texts = {"None", "\x06" "1SD", "\x06" "2SD", "3%~97%", "5%~95%", "10%~90%"};
    for (int32_t n = 0; n < SD_TYPE_COUNT; ++n)
    {
        EXPECT_EQ(UOBTableDlg::SDTypeText(n, false), texts[static_cast<size_t>(n)]);
        // With the flag set, the text is the same for each range type, so the number passed plays
        // no part.
        EXPECT_EQ(UOBTableDlg::SDTypeText(n, true), "2.5%~97.5%");
    }
    {
        // 6 is one past the last text and -1 lies below the first. Each call must answer an empty
        // text and raise one assert, hence the count of 2; the recorder keeps the asserts within
        // this block.
        ScopedAssertRecorder asserts;
        EXPECT_EQ(UOBTableDlg::SDTypeText(6, false), "");
        EXPECT_EQ(UOBTableDlg::SDTypeText(-1, false), "");
        EXPECT_EQ(asserts.Count(), 2);
    }
    // The choices come in a fixed order, whichever unit of the pair is asked for. The combo tests
    // build on this: 3002 is expected at index 1 and 21000 at index 0.
    EXPECT_EQ(UOBTableDlg::UnitChoices(3002), (std::vector<UnitType>{3001, 3002}));
    EXPECT_EQ(UOBTableDlg::UnitChoices(21004), (std::vector<UnitType>{21000, 21004}));
    EXPECT_EQ(UOBTableDlg::UnitChoices(13000), (std::vector<UnitType>{13000}));
}

TEST_F(ObTableDlgTest, GATableDataAreTheTableRowsInDays)
{
    UGAMeasItemDataInterface model;
    // The author text comes from the model's list of the item's tables.
    model.AddOneCustomObTable(kBPD, "OB.BPD_Hadlock", "Hadlock", UObTableItem::GA_TABLE);
    const UOBTableDlgData data = UOBTableDlg::BuildTableData(&model, kBPD, "OB.BPD_Hadlock");
    EXPECT_EQ(data.eTableType, UObTableItem::GA_TABLE);
    EXPECT_EQ(data.nMeasItemId, kBPD);
    EXPECT_EQ(data.strItemCaption, "BPD");
    EXPECT_EQ(data.strAuthorText, "Hadlock");
    EXPECT_EQ(data.eValueUnit, 3002);
    EXPECT_EQ(data.eGAUnit, 21000);
    EXPECT_EQ(data.nCurSDType, SD_TYPE_1SD);
    EXPECT_EQ(data.vecSDTypes, (std::vector<USDType>{SD_TYPE_1SD}));
    EXPECT_EQ(data.vecGAUnits, (std::vector<UnitType>{21000, 21004}));
    // The headers have the order of the cells in mapRows: number, value, SD(-), GA, SD(+). A
    // change to one needs the same change to the other.
    EXPECT_EQ(data.m_vTableHeaders, (std::vector<std::string>{"NO.", "MeasValue", "SD(-)", "GA#03", "SD(+)"}));
    // Hadlock also has an FG record with a 2SD range under the same id. A size of 1 shows that the
    // GA model does not mix it in.
    ASSERT_EQ(data.mapRows.size(), 1u);
    EXPECT_EQ(data.mapRows.at(SD_TYPE_1SD), ExpectedGARows(kHadlockGA, true));
}

TEST_F(ObTableDlgTest, ATableWithoutRangeShowsNoDeviations)
{
    UGAMeasItemDataInterface model;
    const UOBTableDlgData data = UOBTableDlg::BuildTableData(&model, kFL, "OB.FL_Jeanty");
    EXPECT_EQ(data.nCurSDType, SD_TYPE_NONE);
    ASSERT_EQ(data.mapRows.count(SD_TYPE_NONE), 1u);
    EXPECT_EQ(data.mapRows.at(SD_TYPE_NONE), ExpectedGARows(kJeantyGA, false));
    auto p_dlg = MakeDialog(data);
    EXPECT_EQ(ListRows(p_dlg->GetTableList()), ExpectedGARows(kJeantyGA, false));
    EXPECT_EQ(ComboTexts(p_dlg->GetSDTypeCombo()), std::vector<std::string>{"None"});
    // A single entry leaves nothing to switch to, so the combo shows "None" but is disabled.
    EXPECT_TRUE(p_dlg->GetSDTypeCombo()->IsDisabled());
}

TEST_F(ObTableDlgTest, FGTableDataPutTheGAFirstAndShowAMinimumOfZeroAsZeroDays)
{
    UFGMeasItemDataInterface model;
    // The item and author id are those of the GA test; the FG model alone makes BuildTableData
    // take the FG record and the FG headers.
    const UOBTableDlgData data = UOBTableDlg::BuildTableData(&model, kBPD, "OB.BPD_Hadlock");
    EXPECT_EQ(data.eTableType, UObTableItem::FG_TABLE);
    EXPECT_EQ(data.m_vTableHeaders, (std::vector<std::string>{"NO.", "GA#03", "Min", "MeasValue", "Max"}));
    EXPECT_EQ(data.nCurSDType, SD_TYPE_2SD);
    // Min and Max in the deviation unit of the table (mm here).
    const Rows expected = {{"1", "80d", "0d", "20", "30"}, {"2", "180d", "50", "60.5", "70"}};
    ASSERT_EQ(data.mapRows.count(SD_TYPE_2SD), 1u);
    EXPECT_EQ(data.mapRows.at(SD_TYPE_2SD), expected);
    auto p_dlg = MakeDialog(data);
    EXPECT_STREQ(p_dlg->GetCaption(), "OB FG Table");
    EXPECT_EQ(ListRows(p_dlg->GetTableList()), expected);
}

TEST_F(ObTableDlgTest, SeveralRangesAreOfferedAndSwitchTheRows)
{
    UGAMeasItemDataInterface model;
    const UOBTableDlgData data = UOBTableDlg::BuildTableData(&model, kBPD, "OB.BPD_Multi");
    // The 1SD table comes from the single block and the other two from the multi block, and they
    // are offered as one list. The first entry is also the range shown at the start.
    EXPECT_EQ(data.vecSDTypes, (std::vector<USDType>{SD_TYPE_1SD, SD_TYPE_2SD, SD_TYPE_5_95}));
    EXPECT_EQ(data.nCurSDType, SD_TYPE_1SD);
    auto p_dlg = MakeDialog(data);
    EXPECT_STREQ(p_dlg->GetCaption(), "OB GA Table");
    UComboBox* p_combo = p_dlg->GetSDTypeCombo();
    EXPECT_FALSE(p_combo->IsDisabled());
    EXPECT_EQ(ComboTexts(p_combo), (std::vector<std::string>{"\x06" "1SD", "\x06" "2SD", "5%~95%"}));
    // Each entry carries its range type as data, and the index is something else: the third entry
    // has index 2 but stands for type 4. Choose takes the index.
    EXPECT_EQ(ComboData(p_combo), (std::vector<int64_t>{1, 2, 4}));
    EXPECT_EQ(p_combo->GetCurSel(), 0);
    EXPECT_EQ(ListRows(p_dlg->GetTableList()), ExpectedGARows(kHadlockGA, true));

    // Going from two rows to one and then to three checks that the list is emptied before it is
    // refilled.
    Choose(p_dlg.get(), 2);
    EXPECT_EQ(ListRows(p_dlg->GetTableList()), ExpectedGARows(kMulti5, true));
    Choose(p_dlg.get(), 1);
    EXPECT_EQ(ListRows(p_dlg->GetTableList()), ExpectedGARows(kMulti2SD, true));
    // Browsing is no choice: the range changes with OK only.
    EXPECT_EQ(p_dlg->GetCurSDType(), SD_TYPE_1SD);
}

TEST_F(ObTableDlgTest, DayaRangesAndTheDisabledFields)
{
    UGAMeasItemDataInterface model;
    model.AddOneCustomObTable(kHC, "OB.HC_Daya", "Daya", UObTableItem::GA_TABLE);
    UOBTableDlgData data = UOBTableDlg::BuildTableData(&model, kHC, "OB.HC_Daya");
    EXPECT_EQ(data.strAuthorText, "Daya");
    auto p_dlg = MakeDialog(data);
    EXPECT_EQ(ComboTexts(p_dlg->GetSDTypeCombo()), std::vector<std::string>{"2.5%~97.5%"});
    EXPECT_TRUE(p_dlg->GetSDTypeCombo()->IsDisabled());
    EXPECT_STREQ(p_dlg->GetAuthorEdit()->GetCaption(), "Daya");
    EXPECT_TRUE(p_dlg->GetAuthorEdit()->IsDisabled());
    EXPECT_STREQ(p_dlg->GetItemNameLabel()->GetCaption(), "HC");
    for (UComboBox* p_unit : {p_dlg->GetValueUnitCombo(), p_dlg->GetGAUnitCombo(), p_dlg->GetSDUnitCombo()})
        EXPECT_TRUE(p_unit->IsDisabled());
    // Disabled unit combos still list their choices and select the unit of the table: days at
    // index 0 here and, below, 3002 at index 1.
    EXPECT_EQ(ComboData(p_dlg->GetGAUnitCombo()), (std::vector<int64_t>{21000, 21004}));
    EXPECT_EQ(p_dlg->GetGAUnitCombo()->GetCurSel(), 0);
    EXPECT_EQ(ComboData(p_dlg->GetValueUnitCombo()), (std::vector<int64_t>{3001, 3002}));
    EXPECT_EQ(p_dlg->GetValueUnitCombo()->GetCurSel(), 1);
    EXPECT_FALSE(dynamic_cast<UWidget*>(p_dlg->ChildWithId(kExportId))->IsVisible());
    EXPECT_FALSE(dynamic_cast<UWidget*>(p_dlg->ChildWithId(kExitId))->IsVisible());

    // The same author text on an FG table is no reason for the 2.5% texts.
    data.eTableType = UObTableItem::FG_TABLE;
    // The same dialog is filled a second time. A single text afterwards shows that the old entry
    // was replaced and not added to; the table is 2SD, which the Daya rule had shown as a
    // percentage.
    p_dlg->SetTableData(data);
    EXPECT_EQ(ComboTexts(p_dlg->GetSDTypeCombo()), std::vector<std::string>{"\x06" "2SD"});
}

TEST_F(ObTableDlgTest, OkAnswersTheChosenRangeAndCancelNothing)
{
    UGAMeasItemDataInterface model;
    const UOBTableDlgData data = UOBTableDlg::BuildTableData(&model, kBPD, "OB.BPD_Multi");
    {
        auto p_dlg = MakeDialog(data);
        // The steps are queued before DoModal because that call does not return until the dialog
        // ends. The first picks the third range, the second presses OK.
        m_Driver.Then([](UBaseDialog* d) { Choose(static_cast<UOBTableDlg*>(d), 2); })
            .Then(ModalDriver::Press(kOkId));
        EXPECT_EQ(p_dlg->DoModal(), UBaseDialog::RTN_ID_OK);
        EXPECT_EQ(p_dlg->GetCurSDType(), SD_TYPE_5_95);
        EXPECT_EQ(p_dlg->GetTableType(), UObTableItem::GA_TABLE);
    }
    {
        auto p_dlg = MakeDialog(data);
        m_Driver.Then([](UBaseDialog* d) { Choose(static_cast<UOBTableDlg*>(d), 1); })
            .Then(ModalDriver::Press(kCancelId));
        EXPECT_EQ(p_dlg->DoModal(), UBaseDialog::RTN_ID_CANCEL);
        // The list was switched to 2SD before Cancel, yet the answer is still the range the data
        // came with.
        EXPECT_EQ(p_dlg->GetCurSDType(), SD_TYPE_1SD);
    }
    // Checks that no queued step was left over, so both dialogs ended through the scripted
    // buttons.
    EXPECT_TRUE(m_Driver.ScriptDone());
}

TEST_F(ObTableDlgTest, AnUnsavedTableInWeeksAndDaysIsShownFromTheModel)
{
    UGAMeasItemDataInterface model;
    UOBTableInfo info;
    // This author id is in neither block, so the rows can only come from the table added to the
    // model below.
    info.strAuthorId = "OB.BPD_Mine";
    info.nMeasId = kBPD;
    info.eValueUnit = 3001;
    info.eSDType = SD_TYPE_3_97;
    info.eGAUnit = 21004;
    // 280 days are 40 weeks, and 300 = 42 * 7 + 6 gives "42w6d". The deviation of 16 stays "16d",
    // since only the GA column follows the weeks-and-days unit.
    const std::vector<UGATableItem> rows = {{1.5f, 0, 280, 7}, {2.5f, 10, 300, 16}};
    info.nItemNum = 2;
    info.fLowLimit = 1.5f;
    info.fHighLimit = 2.5f;
    // The table gets a bare pointer to the rows, so nItemNum in info has to agree with the size of
    // the vector.
    const UGATable table(info, rows.data());
    UCustomObTable* p_mine = UCustomObTableAllocator::Instance()->AllocateOneTable(kBPD, "OB.BPD_Mine", "Mine");
    p_mine->AddTable(&table, "OB.BPD_Mine");
    model.AddOneTable(p_mine);

    const UOBTableDlgData data = UOBTableDlg::BuildTableData(&model, kBPD, "OB.BPD_Mine");
    EXPECT_EQ(data.strAuthorText, "Mine");
    EXPECT_EQ(data.eGAUnit, 21004);
    EXPECT_EQ(data.vecValueUnits, (std::vector<UnitType>{3001, 3002}));
    EXPECT_EQ(data.vecSDTypes, std::vector<USDType>{SD_TYPE_3_97});
    const Rows expected = {{"1", "1.5", "0d", "40w0d", "7d"}, {"2", "2.5", "10d", "42w6d", "16d"}};
    ASSERT_EQ(data.mapRows.count(SD_TYPE_3_97), 1u);
    EXPECT_EQ(data.mapRows.at(SD_TYPE_3_97), expected);
    auto p_dlg = MakeDialog(data);
    EXPECT_EQ(ListRows(p_dlg->GetTableList()), expected);
    EXPECT_EQ(ComboTexts(p_dlg->GetSDTypeCombo()), std::vector<std::string>{"3%~97%"});
    // 21004 is the second of the two GA unit choices, hence index 1.
    EXPECT_EQ(p_dlg->GetGAUnitCombo()->GetCurSel(), 1);
}

TEST_F(ObTableDlgTest, WithoutATableOkAnswersNoRange)
{
    UGAMeasItemDataInterface model;
    const UOBTableDlgData data = UOBTableDlg::BuildTableData(&model, kBPD, "OB.BPD_Nobody");
    // An unknown author is no error: the range is -1 and there are no rows, but the five headers
    // are still set, so the list keeps its columns.
    EXPECT_EQ(data.nCurSDType, -1);
    EXPECT_TRUE(data.vecSDTypes.empty());
    EXPECT_TRUE(data.mapRows.empty());
    EXPECT_EQ(data.m_vTableHeaders.size(), 5u);
    auto p_dlg = MakeDialog(data);
    EXPECT_EQ(p_dlg->GetTableList()->GetCount(), 0);
    EXPECT_EQ(p_dlg->GetSDTypeCombo()->GetCount(), 0);
    m_Driver.Then(ModalDriver::Press(kOkId));
    EXPECT_EQ(p_dlg->DoModal(), UBaseDialog::RTN_ID_OK);
    // OK still returns RTN_ID_OK, so a caller has to check the range for -1 as well as the return
    // value.
    EXPECT_EQ(p_dlg->GetCurSDType(), -1);
}
