// The form of the wizard's calculation step: its two keypads, laid out and
// focused row by row and wired to the insert handler, which leaves a
// disabled formula alone; the function keys' brackets and caret; and the
// region choice that empties the formula.

#include "EditFormsFixture.h"

#include "UCustomMeasDataInterface.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace edit_forms;
using edit_forms::Probe;
using W = UCustomMeasWizardDlg;
using CalcPanel = UCustomMeasAddCalcPanel;


// A patient information item the formula may refer to.
const char* kBsaRow = R"SQL(
INSERT INTO DAGNodeType VALUES(1047,25,'');
INSERT INTO MeasDAG VALUES(-1,1047);
INSERT INTO PatInfoItemStd VALUES(1047,'BSA','','PAT.BSA',1,0,2000,0,0.0,10.0,'');
)SQL";

class CustomCalcFormTest : public edit_forms::EditFormsTest
{
protected:
    void SetUp() override
    {
        EditFormsTest::SetUp();
        Start(meas_test::ReadTestScript("preset/preset.sql") + kBsaRow);
        StartUp();
        m_pWizard = std::make_unique<W>(m_pScreen.get(), 0, 0, W::kWidth, W::kHeight, kParentStudy, kCardRegion,
                                        Select_Page, 0);
        // A calculation panel of the wizard's, beside its first step.
        m_pPanel = std::make_unique<Probe<CalcPanel>>(m_pWizard.get(), m_pWizard->GetData());
        m_pFormula = Named<UEditText>(m_pPanel.get(), "FormularStr");
        ASSERT_NE(m_pFormula, nullptr);
    }
    void TearDown() override
    {
        m_pPanel.reset();
        m_pWizard.reset();
        EditFormsTest::TearDown();
    }

    // A key press: the key mails the panel, which takes its mail at once.
    void Press(const char* sz_key) { Click(m_pPanel.get(), sz_key); }
    std::string Formula() const { return m_pFormula->GetCaption() != nullptr ? m_pFormula->GetCaption() : ""; }

    // The keys of a keypad's group, ordered by focus place.
    std::vector<std::string> CaptionsByFocus(const char* sz_group)
    {
        std::vector<UWidget*> vec_keys = Keys(sz_group);
        std::sort(vec_keys.begin(), vec_keys.end(),
                  [](UWidget* a, UWidget* b) { return a->GetFocusIndex() < b->GetFocusIndex(); });
        return Captions(vec_keys);
    }
    // The same keys ordered by place: top row first, left to right.
    std::vector<std::string> CaptionsByPlace(const char* sz_group)
    {
        std::vector<UWidget*> vec_keys = Keys(sz_group);
        std::sort(vec_keys.begin(), vec_keys.end(), [](UWidget* a, UWidget* b) {
            UPoint pa;
            UPoint pb;
            a->GetRelativePosi(pa);
            b->GetRelativePosi(pb);
            return pa < pb;
        });
        return Captions(vec_keys);
    }
    std::vector<UWidget*> Keys(const char* sz_group)
    {
        std::vector<UWidget*> vec_keys;
        auto* p_group = Named<UGroupBox>(m_pPanel.get(), sz_group);
        EXPECT_NE(p_group, nullptr) << sz_group;
        if (p_group == nullptr)
            return vec_keys;
        for (UObjectData* p_child = p_group->FirstChild(); p_child != nullptr;
             p_child = p_child->IsLastSibling() ? nullptr : p_child->Next())
            if (auto* p_key = dynamic_cast<UButton*>(p_child); p_key != nullptr && !form_dump::NameOf(p_key).empty())
                vec_keys.push_back(p_key);
        return vec_keys;
    }
    static std::vector<std::string> Captions(const std::vector<UWidget*>& vec_keys)
    {
        std::vector<std::string> out;
        for (UWidget* p_key : vec_keys)
            out.push_back(p_key->GetCaption());
        return out;
    }

    std::unique_ptr<W> m_pWizard;
    std::unique_ptr<Probe<CalcPanel>> m_pPanel;
    UEditText* m_pFormula = nullptr;
};

TEST_F(CustomCalcFormTest, BothKeypadsRunRowByRowInPlaceAndInFocus)
{
    const std::vector<std::string> vec_calculator = {"7", "8", "9", "/", "4", "5", "6", "*",
                                                     "1", "2", "3", "-", "0", ",", ".", "+"};
    const std::vector<std::string> vec_functions = {"sin", "cos", "tan",  "atan", "min", "max", "sqrt", "pow",
                                                    "exp", "ln",  "log",  "avg",  "(",   ")",   "abs",  "PI"};
    EXPECT_EQ(CaptionsByFocus("groupBox"), vec_calculator);
    EXPECT_EQ(CaptionsByPlace("groupBox"), vec_calculator);
    EXPECT_EQ(CaptionsByFocus("groupBox_2"), vec_functions);
    EXPECT_EQ(CaptionsByPlace("groupBox_2"), vec_functions);
    // The calculator's places run on from the formula box's, the functions'
    // from the calculator's.
    EXPECT_EQ(Named<UEditText>(m_pPanel.get(), "CalculateName")->GetFocusIndex(), 1);
    EXPECT_EQ(m_pFormula->GetFocusIndex(), 2);
    EXPECT_EQ(Named<UWidget>(m_pPanel.get(), "CalcButton_7")->GetFocusIndex(), 5);
    EXPECT_EQ(Named<UWidget>(m_pPanel.get(), "Calc_FuncSin")->GetFocusIndex(), 22);
    EXPECT_EQ(Named<UWidget>(m_pPanel.get(), "Calc_FuncPI")->GetFocusIndex(), 37);
    EXPECT_EQ(Named<UWidget>(m_pPanel.get(), "UnitCbx")->GetFocusIndex(), 38);
}

// A key, what it types into an empty formula and where the caret stays.
struct KeyCase
{
    const char* szKey;
    const char* szTyped;
    int nCaret;
};

TEST_F(CustomCalcFormTest, EveryKeyReachesTheInsertHandlerWithItsOwnText)
{
    const KeyCase a_cases[] = {
        {"CalcButton_7", "7", 1},          {"CalcButton_8", "8", 1},          {"CalcButton_9", "9", 1},
        {"CalcButton_Div", "/", 1},        {"CalcButton_4", "4", 1},          {"CalcButton_5", "5", 1},
        {"CalcButton_6", "6", 1},          {"CalcButton_Multi", "*", 1},      {"CalcButton_1", "1", 1},
        {"CalcButton_2", "2", 1},          {"CalcButton_3", "3", 1},          {"CalcButton_Dec", "-", 1},
        {"CalcButton_0", "0", 1},          {"CalcButton_Positive", ",", 1},   {"CalcButton_point", ".", 1},
        {"CalcButton_Add", "+", 1},        {"Calc_FuncSin", "sin()", 4},      {"Calc_FuncCos", "cos()", 4},
        {"Calc_FuncTan", "tan()", 4},      {"Calc_FuncAtan", "atan()", 5},    {"Calc_FuncFact", "min()", 4},
        {"Calc_FuncSqr", "max()", 4},      {"Calc_FuncSqrt", "sqrt()", 5},    {"Calc_FuncPwr", "pow()", 4},
        {"Calc_FuncExp", "exp()", 4},      {"Calc_FuncIn", "ln()", 3},        {"Calc_FuncLog", "log()", 4},
        {"Calc_FuncAvg", "avg()", 4},      {"Calc_FuncBracketLeft", "(", 1},  {"Calc_FuncBracketRight", ")", 1},
        {"Calc_FuncAbs", "abs()", 4},      {"Calc_FuncPI", "3.1415926", 9},
    };
    static_assert(std::size(a_cases) == 32);
    for (const KeyCase& c : a_cases)
    {
        SCOPED_TRACE(c.szKey);
        m_pFormula->SetCaption("");
        m_pFormula->SetCaretPos(0);
        const int n_key = IdOf(m_pPanel.get(), c.szKey);
        Press(c.szKey);
        EXPECT_TRUE(m_pPanel->Took(n_key));
        EXPECT_EQ(Formula(), c.szTyped);
        EXPECT_EQ(m_pFormula->GetCaretPosi(), c.nCaret);
    }
    // Typed at the caret: sqrt's brackets close around what follows.
    m_pFormula->SetCaption("2*5");
    m_pFormula->SetCaretPos(2);
    Press("Calc_FuncSqrt");
    EXPECT_EQ(Formula(), "2*sqrt()5");
    EXPECT_EQ(m_pFormula->GetCaretPosi(), 7);
    Press("CalcButton_9");
    EXPECT_EQ(Formula(), "2*sqrt(9)5");
}

TEST_F(CustomCalcFormTest, AKeyWhileTheFormulaIsDisabledIsNotTakenAndChangesNothing)
{
    m_pFormula->SetCaption("1+");
    m_pFormula->SetCaretPos(2);
    m_pFormula->SetEnable(false);
    const std::string str_before = form_dump::Dump(m_pPanel.get());
    for (const char* sz_key : {"CalcButton_3", "Calc_FuncSqrt", "Calc_FuncPI"})
    {
        SCOPED_TRACE(sz_key);
        const int n_key = IdOf(m_pPanel.get(), sz_key);
        Press(sz_key);
        EXPECT_TRUE(m_pPanel->Saw(n_key));
        EXPECT_FALSE(m_pPanel->Took(n_key));
        EXPECT_EQ(Formula(), "1+");
        EXPECT_EQ(m_pFormula->GetCaretPosi(), 2);
    }
    EXPECT_EQ(form_dump::Dump(m_pPanel.get()), str_before);
    m_pFormula->SetEnable(true);
    Press("CalcButton_3");
    EXPECT_TRUE(m_pPanel->Took(IdOf(m_pPanel.get(), "CalcButton_3")));
    EXPECT_EQ(Formula(), "1+3");
}

TEST_F(CustomCalcFormTest, AnotherApplicationRegionEmptiesTheFormula)
{
    auto* p_regions = Named<UComboBox>(m_pPanel.get(), "AppRegionCbBx");
    ASSERT_NE(p_regions, nullptr);
    ASSERT_GE(p_regions->GetCount(), 2);
    const int n_first = p_regions->GetCurSel();
    const int n_other = n_first == 0 ? 1 : 0;
    m_pFormula->SetCaption("[Dist]*2");
    Choose(m_pPanel.get(), "AppRegionCbBx", n_other);
    EXPECT_TRUE(m_pPanel->Took(p_regions->GetId()));
    EXPECT_EQ(Formula(), "");
    // The other boxes do not touch the formula.
    m_pFormula->SetCaption("[Dist]*2");
    auto* p_views = Named<UComboBox>(m_pPanel.get(), "ViewTypeCbx");
    ASSERT_GE(p_views->GetCount(), 2);
    Choose(m_pPanel.get(), "ViewTypeCbx", p_views->GetCurSel() == 0 ? 1 : 0);
    EXPECT_TRUE(m_pPanel->Took(p_views->GetId()));
    EXPECT_EQ(Formula(), "[Dist]*2");
}

TEST_F(CustomCalcFormTest, TheUnitLabelIsAlignedAsTheFormSays)
{
    auto* p_unit_label = Named<ULabel>(m_pPanel.get(), "label_4");
    ASSERT_NE(p_unit_label, nullptr);
    EXPECT_EQ(p_unit_label->GetTextHAlign(), Align_Right);
    EXPECT_EQ(p_unit_label->GetTextVAlign(), Align_VCenter);
}
} // namespace

namespace
{
TEST_F(CustomCalcFormTest, TheOtherWiringsReachTheirHandlers)
{
    ExpectTaken(m_pPanel.get(), m_pPanel.get(),
                {
                    {"ItemTypeCbx", MSG_COMBO_SELECTION_CHANGED},
                    {"MeasItemListView", MSG_LIST_SELECTION_CHANGED},
                    {"FormularStr", MSG_TEXT_CHANGED},
                    {"AdvancedButton", MSG_BUTTON_CLICKED, true},
                    {"Check", MSG_BUTTON_CLICKED},
                });
    // The check of the empty formula says so.
    ASSERT_FALSE(m_Prompts.Prompts().empty());
    EXPECT_EQ(m_Prompts.Prompts().back().strText, "Formula can not be blank");
}
} // namespace

namespace
{
TEST_F(CustomCalcFormTest, ADoubleClickOnAResultTypesItsReference)
{
    // The patient information view lists BSA among its items; its one
    // result is itself.
    auto* p_views = Named<UComboBox>(m_pPanel.get(), "ViewTypeCbx");
    int n_patient = -1;
    for (int i = 0; i < p_views->GetCount(); ++i)
        if (p_views->GetData(i) == CalcPanel::kPatientInfoView)
            n_patient = i;
    ASSERT_GE(n_patient, 0);
    Choose(m_pPanel.get(), "ViewTypeCbx", n_patient);
    auto* p_items = Named<UListView>(m_pPanel.get(), "MeasItemListView");
    int n_bsa = -1;
    for (int i = 0; i < p_items->GetCount(); ++i)
        if (p_items->GetItemData(i) == 1047)
            n_bsa = i;
    ASSERT_GE(n_bsa, 0);
    p_items->SetSelected(n_bsa, true);
    Mail(m_pPanel.get(), p_items, MSG_LIST_SELECTION_CHANGED);
    auto* p_results = Named<UListView>(m_pPanel.get(), "MeasResultListView");
    ASSERT_EQ(p_results->GetCount(), 1);
    m_pFormula->SetCaption("2*");
    m_pFormula->SetCaretPos(2);
    p_results->SetSelected(0, true);
    Mail(m_pPanel.get(), p_results, MSG_LIST_ITEM_DOUBLE_CLICKED, 0, 0);
    EXPECT_TRUE(m_pPanel->Took(p_results->GetId()));
    EXPECT_EQ(Formula(), "2*[BSA]");
}
} // namespace
