// The definition checks of the working database: the preset obstetric
// formulas written per exam and followed when they change, a stored exam
// keeping its own formulas, the report templates' default anatomy
// pictures and the vascular ratios' reference conditions.

#include "MeasDefFixture.h"
#include "NullMeasDBCalcHandler.h"
#include "ScopedAssertRecorder.h"
#include "UDBMeasManage.h"
#include "UEFWDefManager.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UHCCACCDefManager.h"
#include "UMeasDBCalcHandlerBase.h"
#include "UMeasDBChecker.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UMeasStudyDBService.h"
#include "UMessage.h"
#include "UObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kCheckerEFW = 100034;
constexpr int32_t kCheckerACc = 114884;
constexpr int32_t kCheckerGAItem = 6750;

// The items the database asked its handler to compute again, in order.
std::vector<int32_t>& CheckerRecalcLog()
{
    // The log is static because the handlers are made through a plain function pointer and cannot
    // be handed a test's own vector. All stores of a test therefore write to the same log, and it
    // has to be emptied between tests.
    static std::vector<int32_t> s_log;
    return s_log;
}

// Only the request is noted and nothing is computed, so a test sees which items the checker asked
// for, in which order and how often.
class CheckerRecordingHandler : public meas_test::NullMeasDBCalcHandler
{
public:
    void ReCalcItemValue(int32_t n_item_id) override { CheckerRecalcLog().push_back(n_item_id); }
};

// A free function, because its address is what goes into UDBMeasManage::m_pCalculatorCreator.
UMeasDBCalcHandlerBase* MakeCheckerHandler() { return new CheckerRecordingHandler(); }

// Stands in for the OB formula preset service with the answers a case needs.
class CheckerFormulaPresets : public UObject
{
public:
    // The base receives the id that the checker addresses its questions to. That is the only link
    // between the two: no test hands this object to a checker.
    CheckerFormulaPresets() : UObject(nullptr, UMeasDBChecker::s_nFormulaPresetId) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // Every question but the growth-percentile one is about a single item, whose id travels in
        // LParam.
        const auto n_item = static_cast<int32_t>(p_msg->LParam);
        switch (p_msg->Message)
        {
        case UMeasDBChecker::s_nMsgAskGADefaultFormula: p_msg->Result = Text(m_mapGA, n_item); break;
        case UMeasDBChecker::s_nMsgAskFWDefaultFormula: p_msg->Result = Text(m_mapFW, n_item); break;
        // The growth-percentile answer is one number for all items, so changing m_nGPFormula
        // changes every growth-percentile item at once.
        case UMeasDBChecker::s_nMsgAskFWGPFormula: p_msg->Result = m_nGPFormula; break;
        case UMeasDBChecker::s_nMsgAskFWItemDisplay: p_msg->Result = m_setDisplayed.count(n_item) != 0 ? 1 : 0; break;
        default: break;
        }
    }

    std::map<int32_t, std::string> m_mapGA;
    std::map<int32_t, std::string> m_mapFW;
    std::set<int32_t> m_setDisplayed;
    int32_t m_nGPFormula = 0;

private:
    // Passes a text through the integer Result as the address of its characters. The address
    // points into the map's own string, so it holds only until that entry is changed or erased. An
    // item without an entry gives 0, which is not the same as the address of an empty text.
    static long long Text(const std::map<int32_t, std::string>& map_texts, int32_t n_item)
    {
        auto it = map_texts.find(n_item);
        return it == map_texts.end() ? 0 : static_cast<long long>(reinterpret_cast<std::intptr_t>(it->second.c_str()));
    }
};

// Stands in for the measurement preset service's report templates.
class CheckerTemplates : public UObject
{
public:
    CheckerTemplates() : UObject(nullptr, UMeasDBChecker::s_nStudyServiceId) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // Here LParam is not an item id but the address of the asker's vector, which is
        // overwritten with a copy of the templates. A zero address is left alone.
        if (p_msg->Message == UMeasDBChecker::s_nMsgGetAnatomyInfo && p_msg->LParam != 0)
            *reinterpret_cast<std::vector<UMeasRptAnatomyInfo>*>(static_cast<std::intptr_t>(p_msg->LParam)) =
                m_vecTemplates;
    }
    std::vector<UMeasRptAnatomyInfo> m_vecTemplates;
};

class CheckerVasPreset : public UMeasPresetInfoAccessor
{
public:
    // The two items get different pairs, 3 and 4 against 5 and 6, so a mix-up of items or of first
    // and second condition shows in the values.
    void GetVasRatioRefItemCond(int32_t n_item, int32_t& n_first, int32_t& n_second) override
    {
        n_first = n_item == 112358 ? 3 : 5;
        n_second = n_item == 112358 ? 4 : 6;
    }
};

// Gives the qualifier text for one fetus, which Formula() parses again to look up that fetus's
// row.
std::string CheckerFetus(int n_fetus)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
    return qualifier.CreateQualifierString();
}

class DBCheckerTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first: AddRows and Manager() work on the definitions it sets
        // up.
        meas_test::MeasDefFixture::SetUp();
        AddRows("definition/recalc-items.sql");
        ASSERT_NE(Manager()->GetItemById(kCheckerEFW), nullptr);
        // Created after the definitions are loaded, so that the reported list covers what the test
        // itself causes.
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        CheckerRecalcLog().clear();
        // Set before a test builds its first UDBMeasManage, so that recalculation requests end in
        // the log.
        UDBMeasManage::m_pCalculatorCreator = &MakeCheckerHandler;
        // No built-in tables: the GA items are those of the built-in
        // formula list that the definitions hold.
        m_pCalculator = std::make_unique<UGACalculator>(nullptr, 0, 0);
        // The manager gets a bare pointer while the fixture keeps ownership, so TearDown has to
        // take the pointer back before the calculator is destroyed.
        UGACalculatorMng::GetInstance()->SetCalculator(m_pCalculator.get());
        // The GA item has only a GA formula, the AC correction only a fetal-weight text, and the
        // EFW item both. The cases can thus tell an answered question from one answered with 0.
        m_presets.m_mapGA = {{kCheckerGAItem, "BD-GA"}, {kCheckerEFW, "EFW-GA"}};
        m_presets.m_mapFW = {{kCheckerEFW, "Hadlock1"}, {kCheckerACc, "Chitty"}};
        // The AC correction is left out on purpose of the comparison: its display flag must come
        // out false while that of the EFW item comes out true.
        m_presets.m_setDisplayed = {kCheckerEFW};
        m_presets.m_nGPFormula = 2;
    }
    void TearDown() override
    {
        // The order matters: the singleton must let go of the calculator before the next line
        // deletes it.
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        m_pCalculator.reset();
        UDBMeasManage::m_pCalculatorCreator = nullptr;
        // Both managers are singletons that keep the formulas and display flags a test gave them.
        // Releasing them keeps one test's formulas out of the next.
        UEFWDefManager::ReleaseInstance();
        UHCCACCDefManager::ReleaseInstance();
        CheckerRecalcLog().clear();
        m_pAsserts.reset();
        meas_test::MeasDefFixture::TearDown();
    }

    // The stored formula of the kind for the fetus, "<none>" without one.
    static std::string Formula(UDBMeasManage& store, int32_t n_item, int n_fetus, int32_t n_kind)
    {
        // The qualifier is built from text and parsed before the lookup, as GetFormula is given
        // the object and not the string.
        UMeasQualifier qualifier(CheckerFetus(n_fetus));
        qualifier.ParseQualifierString();
        std::string str_formula;
        return store.GetFormula(str_formula, n_item, &qualifier, n_kind) ? str_formula : "<none>";
    }

    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<UGACalculator> m_pCalculator;
    CheckerFormulaPresets m_presets;
};
} // namespace

TEST_F(DBCheckerTest, PresetFormulasAreWrittenPerExamForEveryFetus)
{
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    // The checker is a temporary: what it writes stays in the store and in the managers after it
    // is gone. With false no item is to be recomputed.
    UMeasDBChecker(&store).SetOBGAFormula(false);
    const struct
    {
        int32_t item;
        int32_t kind;
        const char* formula;
    } expected[] = {
        {kCheckerGAItem, UMeasDBChecker::FORMULA_GA, "BD-GA"}, {kCheckerEFW, UMeasDBChecker::FORMULA_GA, "EFW-GA"},
        {kCheckerEFW, UMeasDBChecker::FORMULA_EFW, "Hadlock1"}, {kCheckerACc, UMeasDBChecker::FORMULA_HCCACC, "Chitty"},
        // The preset gives no GA formula for the AC correction: none stored.
        {kCheckerACc, UMeasDBChecker::FORMULA_GA, "<none>"}, {kCheckerGAItem, UMeasDBChecker::FORMULA_EFW, "<none>"}};
    for (const auto& e : expected)
    {
        // One call must have written the formula for each of the fetuses 1 to 4; fetus 5 below has
        // to stay without one.
        for (int n_fetus = 1; n_fetus <= 4; ++n_fetus)
        {
            SCOPED_TRACE(std::to_string(e.item) + " fetus " + std::to_string(n_fetus));
            EXPECT_EQ(Formula(store, e.item, n_fetus, e.kind), e.formula);
        }
        EXPECT_EQ(Formula(store, e.item, 5, e.kind), "<none>");
    }
    // The managers take the formulas with the display flags.
    ASSERT_NE(UEFWDefManager::GetInstance()->GetEFWAuthor(kCheckerEFW), nullptr);
    EXPECT_EQ(UEFWDefManager::GetInstance()->GetEFWAuthor(kCheckerEFW)->strFormula, "Hadlock1");
    EXPECT_TRUE(UEFWDefManager::GetInstance()->GetEFWAuthor(kCheckerEFW)->bDisplay);
    ASSERT_NE(UHCCACCDefManager::GetInstance()->GetHCCACCAuthor(kCheckerACc), nullptr);
    EXPECT_EQ(UHCCACCDefManager::GetInstance()->GetHCCACCAuthor(kCheckerACc)->strFormula, "Chitty");
    EXPECT_FALSE(UHCCACCDefManager::GetInstance()->GetHCCACCAuthor(kCheckerACc)->bDisplay);
    // Every formula was new to this store, yet nothing was requested, because the flag was false.
    EXPECT_TRUE(CheckerRecalcLog().empty());

    // A preset without a fetal-weight formula stores the empty text.
    m_presets.m_mapFW.erase(kCheckerEFW);
    // A second store is needed, since the first already holds "Hadlock1" for this item.
    UDBMeasManage other{UMeasPatientInfoDataDef()};
    UMeasDBChecker(&other).SetOBGAFormula(false);
    // The preset now answers 0. For the fetal-weight kind this leaves a row with an empty text,
    // whereas an unanswered GA question above left no row at all.
    EXPECT_EQ(Formula(other, kCheckerEFW, 1, UMeasDBChecker::FORMULA_EFW), "");
    EXPECT_TRUE(m_pAsserts->Reported().empty());
}

TEST_F(DBCheckerTest, ChangedPresetsAreFollowedAndOnlyChangedItemsRecomputed)
{
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    UMeasDBChecker checker(&store);
    // Each item is requested once although its formula is written for four fetuses. The GA
    // formulas are new as well, but item 6750, which has only a GA formula, is not requested.
    checker.SetOBGAFormula(true);
    // Nothing was stored: both formulas count as changed, in item order.
    EXPECT_EQ(CheckerRecalcLog(), (std::vector<int32_t>{kCheckerEFW, kCheckerACc}));
    CheckerRecalcLog().clear();
    // The same presets again match what is stored, so a repeated call must stay without effect.
    checker.SetOBGAFormula(true);
    EXPECT_TRUE(CheckerRecalcLog().empty());

    m_presets.m_mapFW[kCheckerACc] = "Hadlock";
    checker.SetOBGAFormula(true);
    // Only the item whose text differs from the stored one is requested; the unchanged EFW item is
    // not.
    EXPECT_EQ(CheckerRecalcLog(), std::vector<int32_t>{kCheckerACc});
    // Fetus 3 is read to show that a change reaches the rows of other fetuses than the first.
    EXPECT_EQ(Formula(store, kCheckerACc, 3, UMeasDBChecker::FORMULA_HCCACC), "Hadlock");
    EXPECT_EQ(UHCCACCDefManager::GetInstance()->GetHCCACCAuthor(kCheckerACc)->strFormula, "Hadlock");
    // Without recalc the new formula is stored and nothing computed.
    CheckerRecalcLog().clear();
    m_presets.m_mapFW[kCheckerEFW] = "Shepard";
    checker.SetOBGAFormula(false);
    EXPECT_TRUE(CheckerRecalcLog().empty());
    EXPECT_EQ(Formula(store, kCheckerEFW, 1, UMeasDBChecker::FORMULA_EFW), "Shepard");

    // The growth-percentile formula number, as decimal text.
    const std::vector<int32_t> growth = {112435, 112437, 112439, 112441};
    // SetUp chose formula 2 and nothing is stored yet, so all four growth-percentile items count
    // as changed, each requested once.
    checker.SetEFWGPFormula(true);
    EXPECT_EQ(CheckerRecalcLog(), growth);
    EXPECT_EQ(Formula(store, 112435, 4, UMeasDBChecker::FORMULA_EFW_GP), "2");
    CheckerRecalcLog().clear();
    // The combined call finds "Shepard", "Hadlock" and "2" already stored by the calls above and
    // so requests nothing.
    checker.SetObFormulasAccordingtoPreset(true);
    EXPECT_TRUE(CheckerRecalcLog().empty());
    // A number of two digits shows that it is written out whole, as "13".
    m_presets.m_nGPFormula = 13;
    checker.SetEFWGPFormula(false);
    EXPECT_TRUE(CheckerRecalcLog().empty());
    EXPECT_EQ(Formula(store, 112435, 1, UMeasDBChecker::FORMULA_EFW_GP), "13");
    // The stored "13" differs from 7, so all four items are requested again. The log was still
    // empty here, which makes the comparison exact.
    m_presets.m_nGPFormula = 7;
    checker.SetEFWGPFormula(true);
    EXPECT_EQ(CheckerRecalcLog(), growth);
    EXPECT_TRUE(m_pAsserts->Reported().empty());
}

TEST_F(DBCheckerTest, AStoredExamKeepsItsFormulas)
{
    UDBMeasManage stored{UMeasPatientInfoDataDef()};
    UMeasDBChecker(&stored).SetOBGAFormula(false);
    // The presets change; a new exam takes the new formulas.
    m_presets.m_mapFW = {{kCheckerEFW, "Shepard"}, {kCheckerACc, "Hadlock"}};
    // Both stores are alive together but share the managers, so the exam checked last decides what
    // the managers hold.
    UDBMeasManage current{UMeasPatientInfoDataDef()};
    UMeasDBChecker(&current).SetOBGAFormula(false);
    EXPECT_EQ(Formula(current, kCheckerEFW, 1, UMeasDBChecker::FORMULA_EFW), "Shepard");
    EXPECT_EQ(UEFWDefManager::GetInstance()->GetEFWAuthor(kCheckerEFW)->strFormula, "Shepard");

    // The stored exam still holds its own, and puts them back into the
    // managers when it is computed again.
    EXPECT_EQ(Formula(stored, kCheckerEFW, 2, UMeasDBChecker::FORMULA_EFW), "Hadlock1");
    EXPECT_EQ(Formula(stored, kCheckerACc, 2, UMeasDBChecker::FORMULA_HCCACC), "Chitty");
    // The opposite direction to SetOBGAFormula: the formulas go from the store to the managers,
    // and the presets, which now say "Shepard" and "Hadlock", are not followed.
    UMeasDBChecker(&stored).SetEFWManagerAccordingtoDB();
    UMeasDBChecker(&stored).SetHCCACCManagerAccordingtoDB();
    EXPECT_EQ(UEFWDefManager::GetInstance()->GetEFWAuthor(kCheckerEFW)->strFormula, "Hadlock1");
    EXPECT_TRUE(UEFWDefManager::GetInstance()->GetEFWAuthor(kCheckerEFW)->bDisplay);
    EXPECT_EQ(UHCCACCDefManager::GetInstance()->GetHCCACCAuthor(kCheckerACc)->strFormula, "Chitty");
    EXPECT_TRUE(CheckerRecalcLog().empty());

    // A checker without a database reports it and changes nothing.
    UMeasDBChecker(nullptr).SetEFWManagerAccordingtoDB();
    // The recorder keeps the text of the failed condition. Comparing the whole list also shows
    // that nothing was reported by the steps before.
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"NULL != m_pDataBase"});
    EXPECT_EQ(UEFWDefManager::GetInstance()->GetEFWAuthor(kCheckerEFW)->strFormula, "Hadlock1");
}

TEST_F(DBCheckerTest, TemplatesWithoutStoredPicturesTakeTheirDefaults)
{
    // Must exist before SetDefaultAnatomyImgs asks for the templates, and answers only within this
    // test.
    CheckerTemplates templates;
    templates.m_vecTemplates = {{{"fast.bmp"}, "EM OB Ultrasound Report", "EM_OB"},
                                {{}, "Abdomen", "T1"},
                                {{"imt.bmp"}, "IMT", "IMTReportTemplate"},
                                {{"new.bmp"}, "Thyroid", "T2"}};
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    std::vector<std::string> vec_old = {"old.bmp"};
    ASSERT_TRUE(store.SaveRptAnatomyPicList(&vec_old, "Abdomen"));
    std::vector<std::string> vec_keep = {"keep.bmp"};
    ASSERT_TRUE(store.SaveRptAnatomyPicList(&vec_keep, "IMTReportTemplate"));
    UMeasDBChecker(&store).SetDefaultAnatomyImgs();

    // The first and third template are found under their last field, the others under their name.
    // The list under "Abdomen" gives way to that template's empty default, while "keep.bmp" stays.
    const std::pair<const char*, std::vector<std::string>> expected[] = {
        {"EM_OB", {"fast.bmp"}}, {"Abdomen", {}}, {"IMTReportTemplate", {"keep.bmp"}}, {"Thyroid", {"new.bmp"}}};
    for (const auto& [sz_key, vec_names] : expected)
    {
        // Declared inside the loop so that a picture name read for one key cannot pass for the
        // result of the next.
        std::vector<std::string> vec_read;
        store.GetRptAnatomyPicList(&vec_read, sz_key);
        EXPECT_EQ(vec_read, vec_names) << sz_key;
    }
    // The pictures of "Thyroid" and "IMTReportTemplate" must not appear a second time under the
    // template's other field.
    EXPECT_FALSE(store.HasAnatomyPicData("T2"));
    EXPECT_FALSE(store.HasAnatomyPicData("IMT"));
}

TEST_F(DBCheckerTest, VascularRatioConditionsComeFromThePresetWhereNoneAreStored)
{
    // The holder owns the accessor; the fixture's tear-down drops it.
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new CheckerVasPreset());
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    UMeasQualifier left;
    left.SetValueByCategory(QUAL_LOC, QUAL_LOC_LEFT);
    const std::string str_left = left.CreateQualifierString();
    UMeasQualifier right;
    right.SetValueByCategory(QUAL_LOC, QUAL_LOC_RIGHT);
    const std::string str_right = right.CreateQualifierString();
    // Only the left side of 112358 is stored beforehand. Its 7 and 8 differ from the preset's 3
    // and 4, so an overwrite would be seen.
    ASSERT_TRUE(store.SaveVasRatioRefItemCond(112358, str_left, 7, 8, false));
    UMeasDBChecker(&store).SetVasRatioRefItemCondtoDB(false);

    // The right side of 112358 is filled from the preset although the left was stored, so the
    // check is made per item and side and not per item alone.
    const struct
    {
        int32_t item;
        const std::string* qualifier;
        int32_t first, second;
    } expected[] = {{112358, &str_left, 7, 8}, {112358, &str_right, 3, 4}, {118176, &str_left, 5, 6},
                    {118176, &str_right, 5, 6}};
    for (const auto& e : expected)
    {
        SCOPED_TRACE(std::to_string(e.item) + " " + *e.qualifier);
        // No expected value is -1, so an output that was never written fails the comparison.
        int32_t n_first = -1;
        int32_t n_second = -1;
        // The last argument picks the condition: true reads the first, false the second.
        ASSERT_TRUE(store.GetVasRatioRefItemCond(e.item, *e.qualifier, n_first, true));
        ASSERT_TRUE(store.GetVasRatioRefItemCond(e.item, *e.qualifier, n_second, false));
        EXPECT_EQ(n_first, e.first);
        EXPECT_EQ(n_second, e.second);
    }
}
