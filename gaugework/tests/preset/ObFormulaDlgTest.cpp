// The OB GA formula dialog over the real controller and the OB model's
// definitions and calculator: the widgets filled from the record, text
// inserted at the remembered caret of the last focused formula edit (and
// nowhere without one), unit cells read by the check, a formula longer
// than the record holds refused, an export after a failed check writing
// nothing, and a saved formula computing through the calculator the
// values worked out by hand from its text.

#include "DialogTestSupport.h"
#include "ObPresetDlgFixture.h"
#include "PresetFormFixture.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UCustomObFormulaInfo.h"
#include "UEditObFGFormulaDlg.h"
#include "UEditObGAFormulaDlg.h"
#include "UEditText.h"
#include "UListItem.h"
#include "UListView.h"
#include "UUnitListCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using ob_model_test::kBPD;
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;

constexpr int kMainEditId = 0x7B01;
constexpr int kPlusEditId = 0x7B02;
constexpr int kMinusEditId = 0x7B03;
constexpr int kMainVerifyId = 0x7B04;
constexpr int kPlusVerifyId = 0x7B05;
constexpr int kMinusVerifyId = 0x7B06;
constexpr int kGAListId = 0x7B07;
constexpr int kItemLabelId = 0x7B08;
constexpr int kGAAuthorId = 0x7B09;
constexpr int kUnitId = 0x7B0A;
constexpr int kGASDTypeId = 0x7B0B;
constexpr int kSDUnitId = 0x7B0C;
constexpr int kGAOkId = 0x7B0D;
constexpr int kGACancelId = 0x7B0E;
constexpr int kGAExportId = 0x7B0F;
constexpr int kKeyMultiplyId = 0x7B10;
constexpr int kKeyOneId = 0x7B11;

using GADlg = UEditObGAFormulaDlg;
using FGDlg = UEditObFGFormulaDlg;


template <class Dlg>
Row<Dlg> EditRow(const char* sz_name, int n_id)
{
    return {Kind::Edit, sz_name, nullptr, n_id, [n_id](Dlg* p, UGraphObject*) {
                p->AppendChildMsgHandler(n_id, 0x1002011, &Dlg::OnFormulaFocus);
                p->AppendChildMsgHandler(n_id, 0x1002010, &Dlg::OnFormulaFocusLost);
            }};
}
template <class Dlg>
Row<Dlg> ComboRow(const char* sz_name, int n_id)
{
    return {Kind::Made, sz_name, nullptr, n_id, {},
            [n_id](Dlg* p) -> UGraphObject* { return new UComboBox(p, n_id, 10, 10, 160, 30); }};
}
template <class Dlg>
Row<Dlg> ClickRow(const char* sz_name, const char* sz_caption, int n_id, bool (Dlg::*handler)(UChildMessage*))
{
    return {Kind::Button, sz_name, sz_caption, n_id,
            [n_id, handler](Dlg* p, UGraphObject*) { p->AppendChildMsgHandler(n_id, UWidget::MAIL_BUTTON_CLICKED, handler); }};
}
template <class Dlg>
Row<Dlg> KeyRow(const char* sz_name, const char* sz_caption, int n_id)
{
    return {Kind::Button, sz_name, sz_caption, n_id, [n_id](Dlg* p, UGraphObject* w) {
                p->AddKeypadKey(static_cast<UWidget*>(w));
                p->AppendChildMsgHandler(n_id, UWidget::MAIL_BUTTON_CLICKED, &Dlg::OnKeypadButton);
            }};
}

// The form of either dialog; the names are the GA dialog's.
template <class Dlg>
std::vector<Row<Dlg>> FormulaRows()
{
    return {
        EditRow<Dlg>("GAFormulaEdit", kMainEditId),
        EditRow<Dlg>("DeviationPositiveEdit", kPlusEditId),
        EditRow<Dlg>("DeviationNegativeEdit", kMinusEditId),
        ClickRow<Dlg>("GAFormulaBtn", "Verify#01", kMainVerifyId, &Dlg::OnVerifyButton),
        ClickRow<Dlg>("DeviationPositiveBtn", "Verify#01", kPlusVerifyId, &Dlg::OnVerifyButton),
        ClickRow<Dlg>("DeviationNegativeBtn", "Verify#01", kMinusVerifyId, &Dlg::OnVerifyButton),
        {Kind::Made, "MeasItemNameListView", nullptr, kGAListId,
         [](Dlg* p, UGraphObject*) {
             p->AppendChildMsgHandler(kGAListId, UListView::MAIL_ITEM_CONFIRMED, &Dlg::OnVariableListDoubleClick);
         },
         [](Dlg* p) -> UGraphObject* { return new UListView(p, kGAListId, 10, 10, 200, 200, nullptr); }},
        {Kind::Label, "ItemNameLabel", nullptr, kItemLabelId, {}},
        {Kind::Edit, "AuthorNameEdit", nullptr, kGAAuthorId, {}},
        ComboRow<Dlg>("GAUnitComboBox", kUnitId),
        ComboRow<Dlg>("SDTypeComboBox", kGASDTypeId),
        {Kind::Made, "DeviationUnitComboBox", nullptr, kSDUnitId,
         [](Dlg* p, UGraphObject* w) {
             auto edit = [p](int n_id) { return dynamic_cast<UEditText*>(p->ChildWithId(n_id)); };
             p->SetFormulaEdits(edit(kMainEditId), edit(kPlusEditId), edit(kMinusEditId));
             p->SetVerifyButtonIds(kMainVerifyId, kPlusVerifyId, kMinusVerifyId);
             p->SetVariableList(dynamic_cast<UListView*>(p->ChildWithId(kGAListId)));
             p->SetItemNameLabel(dynamic_cast<UWidget*>(p->ChildWithId(kItemLabelId)));
             p->SetAuthorEdit(edit(kGAAuthorId));
             p->SetCombos(dynamic_cast<UComboBox*>(p->ChildWithId(kUnitId)),
                          dynamic_cast<UComboBox*>(p->ChildWithId(kGASDTypeId)), static_cast<UComboBox*>(w));
         },
         [](Dlg* p) -> UGraphObject* { return new UComboBox(p, kSDUnitId, 10, 10, 160, 30); }},
        ClickRow<Dlg>("OkBtn", "OK", kGAOkId, &Dlg::OnOkBtn),
        ClickRow<Dlg>("CancelBtn", "Cancel", kGACancelId, &Dlg::OnCancelBtn),
        ClickRow<Dlg>("ExportBtn", "Export", kGAExportId, &Dlg::OnExportBtn),
        KeyRow<Dlg>("CalcuBtn_Multiply", "*", kKeyMultiplyId),
        KeyRow<Dlg>("CalcuBtn_1", "1", kKeyOneId),
    };
}

class ObFormulaDlgTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_Ob.Up();
        m_Ob.Start();
        m_Record.eTableType = UObTableItem::GA_TABLE;
        m_Record.nMeasItemId = kBPD;
        m_Record.bNewAdded = true;
    }
    void TearDown() override
    {
        m_pDlg.reset();
        m_Ob.Down();
        DialogTest::TearDown();
    }
    GADlg* MakeDialog()
    {
        m_pDlg = std::make_unique<GADlg>(0, 0, &m_Record);
        return m_pDlg.get();
    }
    // Child mail of a widget, handled by the dialog at once.
    void Mail(int n_id, int n_message)
    {
        auto* p_widget = dynamic_cast<UWidget*>(m_pDlg->ChildWithId(n_id));
        ASSERT_NE(p_widget, nullptr);
        p_widget->MailToParent(n_message, 0);
        UMessage idle{};
        m_pDlg->HandleMessage(&idle);
    }
    UEditText* Edit(int n_index) { return m_pDlg->GetFormulaEdit(n_index); }
    std::vector<std::string> PromptTexts()
    {
        std::vector<std::string> texts;
        for (const auto& p : m_Ob.Prompts().Prompts())
            texts.push_back(p.strText);
        return texts;
    }

    ob_preset_dlg::ObModelScope m_Ob;
    UCustomObFormulaInfo m_Record;
    ScopedPresetForm<GADlg> m_Form{FormulaRows<GADlg>()};
    ScopedPresetForm<FGDlg> m_FGForm{FormulaRows<FGDlg>()};
    std::unique_ptr<GADlg> m_pDlg;
};
} // namespace

TEST_F(ObFormulaDlgTest, TheWidgetsShowTheRecord)
{
    m_Record.strAuthorName = "Mine";
    m_Record.eCalcUnitType = 21000;
    m_Record.eSDUnitType = 21001;
    m_Record.eSDType = SD_TYPE_5_95;
    MakeDialog();
    EXPECT_STREQ(m_pDlg->GetAuthorEdit()->GetCaption(), "Mine");
    EXPECT_STREQ(m_pDlg->GetItemNameLabel()->GetCaption(), "BPD");
    EXPECT_EQ(m_pDlg->GetResultUnitCombo()->GetCurSel(), 0);
    EXPECT_EQ(m_pDlg->GetSDUnitCombo()->GetCurSel(), 1);
    EXPECT_EQ(m_pDlg->GetResultUnitCombo()->GetData(1), 21001);
    EXPECT_EQ(m_pDlg->GetSDTypeCombo()->GetCount(), 6);
    EXPECT_EQ(m_pDlg->GetSDTypeCombo()->GetData(m_pDlg->GetSDTypeCombo()->GetCurSel()), SD_TYPE_5_95);
    ASSERT_EQ(m_pDlg->GetVariableList()->GetCount(), 1);
    const auto params = m_pDlg->CollectParamList();
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].strName, "BPD");
    EXPECT_EQ(params[0].nItemId, kBPD);
    EXPECT_EQ(params[0].eUnitType, 3002);
    EXPECT_EQ(Edit(0)->GetLimitBytes(), 512);
    EXPECT_EQ(m_pDlg->GetAuthorEdit()->GetLimitBytes(), 31);
}

TEST_F(ObFormulaDlgTest, InsertionGoesToTheRememberedCaretOfTheLastFocusedEdit)
{
    MakeDialog();
    m_pDlg->GetVariableList()->SetCurItem(0);
    // No formula edit focused yet: nothing anywhere.
    Mail(kGAListId, UListView::MAIL_ITEM_CONFIRMED);
    Mail(kKeyMultiplyId, UWidget::MAIL_BUTTON_CLICKED);
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(Edit(i)->GetCaption(), "") << i;

    Edit(1)->SetCaption("2+3");
    Mail(kPlusEditId, 0x1002011);
    Edit(1)->SetCaretPos(1);
    Mail(kPlusEditId, 0x1002010);
    // The caret moved elsewhere since: the remembered place counts.
    Edit(1)->SetCaretPos(3);
    Mail(kKeyMultiplyId, UWidget::MAIL_BUTTON_CLICKED);
    EXPECT_STREQ(Edit(1)->GetCaption(), "2*+3");
    Mail(kPlusEditId, 0x1002010);
    Mail(kGAListId, UListView::MAIL_ITEM_CONFIRMED);
    EXPECT_STREQ(Edit(1)->GetCaption(), "2*BPD+3");
    EXPECT_STREQ(Edit(0)->GetCaption(), "");
    EXPECT_STREQ(Edit(2)->GetCaption(), "");
}

TEST_F(ObFormulaDlgTest, ASavedFormulaComputesTheValuesWorkedOutFromItsText)
{
    MakeDialog();
    m_pDlg->GetAuthorEdit()->SetCaption("Twice");
    Edit(0)->SetCaption("BPD*2+10");
    m_pDlg->GetResultUnitCombo()->SetCurSel(0);
    m_pDlg->GetSDTypeCombo()->SetCurSel(0);
    m_Driver.Then(ModalDriver::Press(kGAOkId));
    ASSERT_EQ(m_pDlg->DoModal(), UBaseDialog::RTN_ID_OK);
    EXPECT_FALSE(m_Record.strAuthorId.empty());
    EXPECT_EQ(m_Record.strAuthorName, "Twice");
    EXPECT_EQ(m_Record.eCalcUnitType, 21000);
    EXPECT_EQ(m_Record.calcFormula.m_nVariableNum, 1);
    EXPECT_EQ(m_Record.calcFormula.nItemId1, kBPD);
    EXPECT_EQ(m_Record.calcFormula.eUnit1, 3002);
    EXPECT_EQ(m_Record.calcFormula.strExpression.find("BPD"), std::string::npos);

    m_Ob.Calculator()->GetObTableLib()->RegisterCustomFormula(&m_Record);
    const struct
    {
        float fMm;
        int nDays;
    } cases[] = {{20.0f, 50}, {45.0f, 100}, {100.0f, 210}};
    for (const auto& c : cases)
        EXPECT_EQ(m_Ob.GA(kBPD, m_Record.strAuthorId.c_str(), c.fMm), c.nDays) << c.fMm;
}

TEST_F(ObFormulaDlgTest, TheUnitCellIsWhatTheCheckAndSaveUse)
{
    MakeDialog();
    m_pDlg->GetAuthorEdit()->SetCaption("InCm");
    Edit(0)->SetCaption("BPD*20+10");
    UUnitListCell* p_cell = m_pDlg->GetUnitCell(0);
    ASSERT_NE(p_cell, nullptr);
    p_cell->SetUnit(3001);
    EXPECT_EQ(m_pDlg->CollectParamList()[0].eUnitType, 3001);
    ASSERT_TRUE(m_pDlg->SaveFormula());
    EXPECT_EQ(m_Record.calcFormula.eUnit1, 3001);
}

TEST_F(ObFormulaDlgTest, AFormulaLongerThanTheRecordHoldsIsRefusedWhole)
{
    MakeDialog();
    m_pDlg->GetAuthorEdit()->SetCaption("Long");
    // A right formula but for its length: "BPD*2.000...0+10".
    auto padded = [](size_t n_size) {
        std::string str_text = "BPD*2.";
        str_text += std::string(n_size - str_text.size() - 3, '0');
        return str_text + "+10";
    };
    std::string str_long = padded(200);
    ASSERT_EQ(str_long.size(), 200u);
    Edit(0)->SetCaption(str_long.c_str());
    ASSERT_STREQ(Edit(0)->GetCaption(), str_long.c_str());
    EXPECT_FALSE(m_pDlg->SaveFormula());
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{"Formula is ERROR!"});
    EXPECT_TRUE(m_Record.strAuthorId.empty());
    EXPECT_TRUE(m_Record.calcFormula.strExpression.empty());
    EXPECT_STREQ(Edit(0)->GetCaption(), str_long.c_str());
    // 199 characters fit.
    str_long = padded(199);
    Edit(0)->SetCaption(str_long.c_str());
    m_Ob.Prompts().Clear();
    EXPECT_TRUE(m_pDlg->SaveFormula()) << ::testing::PrintToString(PromptTexts());
    // Stored whole, its variable written as M0.
    EXPECT_EQ(m_Record.calcFormula.strExpression, "M0" + str_long.substr(3));
}

TEST_F(ObFormulaDlgTest, ExportAfterAFailedCheckOpensNoFileDialog)
{
    MakeDialog();
    Edit(0)->SetCaption("BPD*2");
    Mail(kGAExportId, UWidget::MAIL_BUTTON_CLICKED);
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{"Please input author name."});
    EXPECT_TRUE(m_Driver.Ended().empty());
    m_Ob.Prompts().Clear();
    m_pDlg->GetAuthorEdit()->SetCaption("Bad");
    Edit(0)->SetCaption("BPD*");
    Mail(kGAExportId, UWidget::MAIL_BUTTON_CLICKED);
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{"GA formula is ERROR!"});
    EXPECT_TRUE(m_Driver.Ended().empty());
    EXPECT_TRUE(m_Record.strAuthorId.empty());
}

TEST_F(ObFormulaDlgTest, CancelLeavesTheRecordAlone)
{
    MakeDialog();
    m_pDlg->GetAuthorEdit()->SetCaption("Gone");
    Edit(0)->SetCaption("BPD*2");
    m_Driver.Then(ModalDriver::Press(kGACancelId));
    EXPECT_EQ(m_pDlg->DoModal(), UBaseDialog::RTN_ID_CANCEL);
    EXPECT_TRUE(m_Record.strAuthorName.empty());
    EXPECT_TRUE(m_Record.calcFormula.strExpression.empty());
}

TEST_F(ObFormulaDlgTest, FGLimitsNotRequiredAreClearedAndTheGARowInserts)
{
    m_Record.eTableType = UObTableItem::FG_TABLE;
    m_Record.eCalcUnitType = 3001;
    auto p_fg = std::make_unique<FGDlg>(0, 0, &m_Record);
    // GA first, then the item; units by the item's category (mm).
    ASSERT_EQ(p_fg->GetVariableList()->GetCount(), 2);
    const auto params = p_fg->CollectParamList();
    EXPECT_EQ(params[0].strName, "GA");
    EXPECT_EQ(params[0].nItemId, UCustomObFormula::s_nGAItemId);
    EXPECT_EQ(params[0].eUnitType, 21000);
    EXPECT_EQ(params[1].nItemId, kBPD);
    EXPECT_EQ(p_fg->GetResultUnitCombo()->GetData(0), 3002);
    EXPECT_EQ(p_fg->GetResultUnitCombo()->GetData(p_fg->GetResultUnitCombo()->GetCurSel()), 3001);

    p_fg->GetFormulaEdit(0)->SetCaption("2*");
    auto* p_main = p_fg->GetFormulaEdit(0);
    p_main->MailToParent(0x1002011, 0);
    p_main->SetCaretPos(2);
    p_main->MailToParent(0x1002010, 0);
    UMessage idle{};
    p_fg->HandleMessage(&idle);
    p_fg->GetVariableList()->SetCurItem(0);
    p_fg->GetVariableList()->MailToParent(UListView::MAIL_ITEM_CONFIRMED, 0);
    p_fg->HandleMessage(&idle);
    EXPECT_STREQ(p_main->GetCaption(), "2*GA");

    // Without a range the limits may stay empty; given texts are checked.
    p_fg->GetAuthorEdit()->SetCaption("Growth");
    p_fg->GetSDTypeCombo()->SetCurSel(0);
    EXPECT_TRUE(p_fg->SaveFormula()) << ::testing::PrintToString(PromptTexts());
    EXPECT_EQ(m_Record.calcFormula.m_nVariableNum, 1);
    EXPECT_EQ(m_Record.calcFormula.nItemId1, UCustomObFormula::s_nGAItemId);
    EXPECT_TRUE(m_Record.upperFormula.strExpression.empty());
    p_fg->GetFormulaEdit(1)->SetCaption("GA*");
    m_Ob.Prompts().Clear();
    EXPECT_FALSE(p_fg->CheckInput());
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{"Max value formula is ERROR!"});
}

TEST_F(ObFormulaDlgTest, AuthorNamesTakenElsewhereAreRefusedAndAnUnchangedOneKept)
{
    const struct
    {
        const char* szCase;
        bool bNew;
        const char* szOldName;
        const char* szTyped;
        bool bSaved;
    } cases[] = {
        {"a new formula under another formula's name", true, "", "Taken", false},
        {"a new formula under a free name", true, "", "Fresh", true},
        {"an edited formula keeping its name", false, "Mine", "Mine", true},
        {"an edited formula taking another formula's name", false, "Mine", "Taken", false},
        {"the taken formula itself, unchanged", false, "Taken", "Taken", true},
    };
    // A stored custom GA table of BPD holds the name "Taken".
    UCustomObTable* p_taken = UCustomObTableAllocator::Instance()->AllocateOneTable(kBPD, "OB.BPD_GA_Taken", "Taken");
    const UGATable taken_rows =
        ob_model_test::ModelGATable(kBPD, "OB.BPD_GA_Taken", SD_TYPE_1SD, {{10.0f, 1, 60, 1}, {90.0f, 1, 240, 1}});
    p_taken->AddTable(&taken_rows);
    m_Ob.Calculator()->GetObTableLib()->RegisterGACustomTable(p_taken);
    for (const auto& c : cases)
    {
        m_Record = UCustomObFormulaInfo();
        m_Record.eTableType = UObTableItem::GA_TABLE;
        m_Record.nMeasItemId = kBPD;
        m_Record.bNewAdded = c.bNew;
        m_Record.strAuthorName = c.szOldName;
        m_Record.strAuthorId = c.bNew ? "" : std::string("BPD_GA_") + c.szOldName;
        MakeDialog();
        m_pDlg->GetAuthorEdit()->SetCaption(c.szTyped);
        Edit(0)->SetCaption("BPD*2");
        m_pDlg->GetSDTypeCombo()->SetCurSel(0);
        m_pDlg->GetResultUnitCombo()->SetCurSel(0);
        m_Ob.Prompts().Clear();
        EXPECT_EQ(m_pDlg->SaveFormula(), c.bSaved) << c.szCase;
        if (c.bSaved)
        {
            EXPECT_TRUE(PromptTexts().empty()) << c.szCase << ::testing::PrintToString(PromptTexts());
            EXPECT_EQ(m_Record.strAuthorName, c.szTyped) << c.szCase;
            EXPECT_FALSE(m_Record.strAuthorId.empty()) << c.szCase;
        }
        else
        {
            EXPECT_EQ(PromptTexts(), std::vector<std::string>{"Repeated author name!"}) << c.szCase;
            EXPECT_EQ(m_Record.strAuthorName, c.szOldName) << c.szCase;
            EXPECT_TRUE(m_Record.calcFormula.strExpression.empty()) << c.szCase;
        }
        m_pDlg.reset();
    }
}
