// The growth-curve data provider over a report of the two-fetus exam: band
// kinds, rows of the "Edge" table (GA flags, trimmed band rows), captions,
// shown items per fetus, value changes, the exam value of earlier exams by
// method and group, their units and GAs, and the limits that are mended.

#include "GrowthFixture.h"
#include "MeasValueSaver.h"
#include "Ob_Formula_Item.h"
#include "OB_GROW_TABLE.h"
#include "ReportMgrSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"
#include "UBaseMeasItemDefEx.h"
#include "UDBMeasManage.h"
#include "UGrowCurveDataProvider.h"
#include "UMeasDBTransfer.h"
#include "UMeasDefManagerEx.h"
#include "UMeasZuvavirAccessor.h"
#include "UMessage.h"
#include "UObAuthorList.h"
#include "UObject.h"
#include "UReportDataManagerV2.h"
#include "UReportHistValue.h"
#include "UTrendData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace growth_test;

namespace
{
using ProviderIds = std::vector<int32_t>;

// Copies the values out in history order. pHist is dereferenced without a check, so the entry must
// carry a history.
std::vector<float> HistoryValues(const UTrendData::FetusData& entry)
{
    std::vector<float> out;
    for (int32_t i = 0; i < entry.pHist->GetLength(); ++i)
        out.push_back((*entry.pHist)[i].value);
    return out;
}

class GrowCurveDataProviderTest : public GrowthReportFixture
{
protected:
    // Owns the provider; Open hands out a plain reference to it, which is valid only until the
    // next Open or the end of the test.
    std::unique_ptr<UGrowCurveDataProvider> m_pProvider;

    void TearDown() override
    {
        // The provider works on the report opened by the base fixture, so it has to go before the
        // base class takes that down.
        m_pProvider.reset();
        GrowthReportFixture::TearDown();
    }

    // The report on the open exam with the fetus given current, and its
    // provider.
    UGrowCurveDataProvider& Open(int32_t n_fetus = 1)
    {
        // The old provider is dropped before OpenReport runs. With the assignment below alone, it
        // would live on until the new report and provider had been made.
        m_pProvider.reset();
        m_pProvider = std::make_unique<UGrowCurveDataProvider>(OpenReport(n_fetus));
        return *m_pProvider;
    }

    // Returns the first curve with this id, or null. The curves belong to the provider, so the
    // pointer must not be deleted or kept across a rebuild. An id may occur twice, once for a
    // fetus and once without one.
    const UTrendData* Curve(int32_t n_id) const
    {
        for (const UTrendData* p_curve : m_pProvider->GetCurves())
            if (p_curve->m_nItemId == n_id)
                return p_curve;
        return nullptr;
    }
};
} // namespace

TEST(GrowCurveDataProviderStaticTest, BandKindsAndTheExamValueByMethod)
{
    // The position in the list is the band kind, so the order must not change. Kind 6 has an empty
    // text.
    const std::vector<std::string> vec_texts = {"none", "+1SD/-1SD", "+2SD/-2SD", "97%/3%", "95%/5%", "90%/10%", ""};
    for (int32_t k = 0; k <= 6; ++k)
        EXPECT_EQ(UGrowCurveDataProvider::GetSDDesc(k), vec_texts[static_cast<size_t>(k)]) << k;

    // Values 3, 5, 4 with sequence numbers 0, 1, 2, the method given.
    const std::vector<std::pair<int32_t, float>> values = {{0, 3.0f}, {1, 5.0f}, {2, 4.0f}};
    struct MethodCase
    {
        int32_t nMethod;
        bool bPoint;
        float fValue;
    };
    // For 3, 5 and 4 the mean is 12 / 3 = 4, the smallest 3 and the largest 5. A method of zero or
    // more picks a value by sequence number: 1 gives 5, and 7 matches none, so there is no point.
    // 4 is both the mean and the last value, so -1 and -2 expect the same number.
    for (const MethodCase& c : {MethodCase{-1, true, 4.0f}, MethodCase{-2, true, 4.0f}, MethodCase{-6, true, 3.0f},
                                MethodCase{-7, true, 5.0f}, MethodCase{1, true, 5.0f}, MethodCase{7, false, 0.0f},
                                MethodCase{-3, false, 0.0f}})
    {
        float f_value = 0.0f;
        EXPECT_EQ(UGrowCurveDataProvider::CalcExamValue(c.nMethod, kFL, values, true, f_value), c.bPoint) << c.nMethod;
        // The output is compared only where a point is expected; what it holds after a false
        // return is left open.
        if (c.bPoint)
        {
            EXPECT_FLOAT_EQ(f_value, c.fValue) << c.nMethod;
        }
    }
    // Zero values give no point whatever the method; no values neither.
    for (int32_t n_method : {-1, -2, -6, -7, 0, 1})
    {
        float f_value = 0.0f;
        // Both values are zero, so the mean, the smallest, the largest and the picks by number all
        // come to zero, which counts as not measured. The empty list below must also be turned
        // down before anything is divided by its count.
        EXPECT_FALSE(UGrowCurveDataProvider::CalcExamValue(n_method, kFL, {{0, 0.0f}, {1, 0.0f}}, true, f_value));
        EXPECT_FALSE(UGrowCurveDataProvider::CalcExamValue(n_method, kFL, {}, true, f_value));
    }
}

TEST(GrowCurveDataProviderStaticTest, GABasisCaptionsAreCutTo39Characters)
{
    ScopedNlsTable nls;
    // With no texts loaded a key serves as its own caption, so the keys can be compared directly.
    // The bases 5 and 9 share the LMP caption with 0.
    for (auto [n_basis, sz_key] : {std::pair{0, "LMP"}, {1, "IVF"}, {2, "PRV"}, {3, "BBT"}, {4, "EDD"}, {5, "LMP"},
                                   {6, "DOC"}, {9, "LMP"}})
        EXPECT_EQ(UGrowCurveDataProvider::GetGAMethodCaption(n_basis), sz_key) << n_basis;
    static const char block[] = "IVF\0In vitro fertilisation transfer date, day 0\0";
    // The block is a run of key and text pairs, each closed by a zero byte. The literal writes its
    // last zero itself, so the one the language adds is left out of the length.
    NLSSetup(block, sizeof(block) - 1);
    const std::string str_caption = UGrowCurveDataProvider::GetGAMethodCaption(1);
    // The text has 43 characters, so four are cut and the caption ends in "date, d".
    EXPECT_EQ(str_caption.size(), 39u);
    EXPECT_EQ(str_caption, std::string("In vitro fertilisation transfer date, day 0").substr(0, 39));
}

TEST_F(GrowCurveDataProviderTest, TheEdgeTableGivesFlagsAndTrimmedBandRows)
{
    ASSERT_TRUE(Live(kFL, Qualifier(1), 20.0f));
    UGrowCurveDataProvider& provider = Open();
    UTrendData curve;
    // Fills a curve made by the test itself, which allows an author other than the preset one.
    provider.InitCurve(&curve, kFL, "OB.FL_Edge", "");
    ASSERT_EQ(curve.m_nRowCount, 10);
    EXPECT_EQ(curve.m_nItemId, kFL);
    EXPECT_TRUE(curve.m_bHasSD);
    // The first two rows have no band; the fourth's missing band does not
    // count, as a row with a band came before it.
    EXPECT_EQ(curve.m_nSDRowCount, 8);
    // The flag follows from the age: -1 gives 0, the ages 0 and 316 give 1, and 1 to 315 give 2.
    // Rows 1 to 4 sit right on both sides of these limits.
    const int32_t expected_flags[] = {0, 1, 1, 2, 2, 2, 2, 2, 2, 2};
    const int32_t expected_ages[] = {-1, 0, 316, 1, 315, 100, 110, 120, 130, 140};
    for (int32_t j = 0; j < 10; ++j)
    {
        EXPECT_EQ(curve.m_pTableRows[j].ga.GetFlag(), expected_flags[j]) << j;
        EXPECT_EQ(curve.m_pTableRows[j].ga.GetValue(), expected_ages[j]) << j;
        // The middle values rise by one per row while the ages do not, so this shows that the rows
        // keep the table's order and are not sorted by age.
        EXPECT_FLOAT_EQ(curve.m_pTableRows[j].fMiddle, 5.0f + static_cast<float>(j)) << j;
    }
    EXPECT_FLOAT_EQ(curve.m_pTableRows[2].fUpper, 3.0f);
    EXPECT_EQ(curve.m_strAuthor, "OB.FL_Edge");
    EXPECT_EQ(curve.m_strSDDesc, "+2SD/-2SD");
    EXPECT_EQ(curve.m_vecSDNames, (std::vector<std::string>{"+2SD/-2SD"}));
    // The current value of fetus 1 is read from the open store.
    EXPECT_TRUE(curve.m_FetusData[0].bHasCur);
    EXPECT_FLOAT_EQ(curve.m_FetusData[0].CurPoint.value, 20.0f);
    EXPECT_EQ(curve.m_FetusData[0].CurPoint.valueUnit, 3002);
}

TEST_F(GrowCurveDataProviderTest, TwoFetusesWithOnlyTheSecondSelected)
{
    ASSERT_TRUE(Live(kBPD, Qualifier(1)));
    ASSERT_TRUE(Live(kFL, Qualifier(2)));
    ASSERT_TRUE(Live(kBPD, Qualifier(2, 2)));
    ASSERT_TRUE(Live(kFL, Qualifier(0, 1)));
    ASSERT_TRUE(Live(kBPD, Qualifier(0, 2)));
    UGrowCurveDataProvider& provider = Open(2);
    ASSERT_EQ(provider.GetFetusCount(), 2);
    ASSERT_EQ(provider.GetItemLists().size(), 3u);
    // Fetus 1 has a BPD value but is not selected. Its list stays in place and is empty, so the
    // other lists keep their index.
    EXPECT_TRUE(provider.GetItemLists()[0].empty());
    EXPECT_EQ(provider.GetItemLists()[1], (ProviderIds{kFL, SideId(kBPD, 2)}));
    EXPECT_EQ(provider.GetItemLists()[2], (ProviderIds{SideId(kBPD, 2), SideId(kFL, 1)}));
    // Fetus 2's items, then the fetus-independent ones; each run of side ids
    // ascending.
    EXPECT_EQ(provider.GetItems(), (ProviderIds{kFL, -11051701, -11051402, -11051402}));
    // Items, definitions and curves are parallel by position; code that adds or drops an entry in
    // one has to do so in all three. The right BPD is listed twice here, once for fetus 2 and once
    // without a fetus, and so has two entries in each.
    ASSERT_EQ(provider.GetCurveDefs().size(), provider.GetItems().size());
    ASSERT_EQ(provider.GetCurves().size(), provider.GetItems().size());
    EXPECT_EQ(provider.GetCurves()[0]->m_strAuthor, "OB.FL_Hadlock");
    EXPECT_EQ(provider.GetCurves()[0]->m_nRowCount, 3);
    EXPECT_EQ(provider.GetCurves()[0]->m_nFetusCount, 1);
    EXPECT_EQ(provider.GetCurves()[0]->m_strSDDesc, "+2SD/-2SD");
    // The data is indexed by fetus number less one and not by place in the selection: the curve
    // counts one fetus, yet fetus 2 is at index 1.
    EXPECT_TRUE(provider.GetCurves()[0]->m_FetusData[1].bHasCur);

    UFetusList both;
    both.AddFetus(1);
    both.AddFetus(2);
    provider.SetFetusList(&both, false);
    EXPECT_EQ(provider.GetItemLists()[0], (ProviderIds{kBPD}));
    EXPECT_EQ(provider.GetFetusList()->GetFetusNum(), 2);
}

TEST_F(GrowCurveDataProviderTest, SideCaptionsAndAuthorOptions)
{
    ScopedNlsTable nls;
    ASSERT_TRUE(Live(kBPD, Qualifier(1)));
    UGrowCurveDataProvider& provider = Open();
    // The expected caption is taken from the item definitions, so the test holds whatever text
    // they give; only the side prefix is fixed here.
    const std::string str_caption = UMeasDefManagerEx::GetInstance()->GetItemById(kBPD)->GetCaption();
    std::string str_out;
    ASSERT_TRUE(UGrowCurveDataProvider::GetItemCaption(SideId(kBPD, 2), str_out, false));
    EXPECT_EQ(str_out, "Rt " + str_caption);
    ASSERT_TRUE(UGrowCurveDataProvider::GetItemCaption(SideId(kBPD, 1), str_out, false));
    EXPECT_EQ(str_out, "Lt " + str_caption);
    ASSERT_TRUE(UGrowCurveDataProvider::GetItemCaption(kBPD, str_out, false));
    EXPECT_EQ(str_out, str_caption);
    str_out = "kept";
    // For an item without a definition the function returns false and leaves the output alone, so
    // the caller must look at the result before using the text.
    EXPECT_FALSE(UGrowCurveDataProvider::GetItemCaption(123, str_out, false));
    EXPECT_EQ(str_out, "kept");

    std::vector<UGrowCurveDataProvider::CaptionPair> vec_list;
    provider.GetItemCaptionList(vec_list);
    // One entry per shown item, then the "None" choice, so with one item shown "None" is at
    // position 1. The last part of the test relies on that position.
    EXPECT_EQ(vec_list, (std::vector<UGrowCurveDataProvider::CaptionPair>{{str_caption, str_caption},
                                                                          {"None", "None"}}));

    std::vector<UGrowCurveDataProvider::CaptionPair> vec_options;
    std::string str_selected;
    // The options follow the item id passed in and not the item shown at position 0, which is BPD
    // here. Each option pairs a caption with an author id, and the author given as the last
    // argument decides the selected caption.
    provider.GetAuthorOptions(0, SideId(kFL, 1), 1, vec_options, str_selected, "OB.FL_Hadlock");
    auto it = std::find_if(vec_options.begin(), vec_options.end(),
                           [](const UGrowCurveDataProvider::CaptionPair& option) { return option.second == "OB.FL_Hadlock"; });
    ASSERT_NE(it, vec_options.end());
    EXPECT_FALSE(it->first.empty());
    EXPECT_EQ(str_selected, it->first);
    EXPECT_EQ(provider.GetCurAuthorCaption(), it->first);
    // The position of the "None" choice appends nothing.
    vec_options.clear();
    // The author list is appended to and not replaced, hence the clear before this call; an option
    // left from the first call would hide that nothing is added.
    provider.GetAuthorOptions(1, kFL, 1, vec_options, str_selected, "OB.FL_Edge");
    EXPECT_TRUE(vec_options.empty());
    EXPECT_EQ(provider.GetCurAuthorCaption(), "None");
}

TEST_F(GrowCurveDataProviderTest, OnlyChangesOfShownSideItemsRebuild)
{
    ASSERT_TRUE(Live(kBPD, Qualifier(0, 1)));
    UGrowCurveDataProvider& provider = Open();
    ASSERT_EQ(provider.GetItems(), (ProviderIds{SideId(kBPD, 1)}));
    ASSERT_TRUE(Live(kFL, Qualifier(1)));
    // FL now has a value but is not among the shown items, so the message is ignored and the list
    // stays as it was.
    provider.OnMeasValueChange({kFL});
    EXPECT_EQ(provider.GetItems(), (ProviderIds{SideId(kBPD, 1)}));
    // The message carries the plain id, which matches the shown left BPD. The rebuild then reads
    // all items again and so also picks up FL, stored before but not shown until now.
    provider.OnMeasValueChange({kBPD});
    EXPECT_EQ(provider.GetItems(), (ProviderIds{kFL, SideId(kBPD, 1)}));
    EXPECT_EQ(provider.GetCurves().size(), 2u);

    // A plain id shown alone never rebuilds.
    m_pLive->ClearAllData();
    ASSERT_TRUE(Live(kBPD, Qualifier(1)));
    // Open destroys the provider used so far, so the reference from the first half must not be
    // used from here on.
    UGrowCurveDataProvider& plain = Open();
    ASSERT_EQ(plain.GetItems(), (ProviderIds{kBPD}));
    ASSERT_TRUE(Live(kFL, Qualifier(1)));
    // BPD is shown here as a plain id, so the same message has no effect and FL stays out although
    // it has a value.
    plain.OnMeasValueChange({kBPD});
    EXPECT_EQ(plain.GetItems(), (ProviderIds{kBPD}));
}

TEST_F(GrowCurveDataProviderTest, EarlierExamsAreGroupedConvertedAndPlacedByTheClinicalGA)
{
    LmpDaysBefore(150);
    ASSERT_TRUE(Live(kFL, Qualifier(1), 30.0f));
    // The LMP lies 150 days before the exam, so 40 days earlier is a GA of 110 and 20 days earlier
    // one of 130.
    const UDate first = m_info.m_ExamDateTime.Date().AddDays(-40);
    const UDate second = m_info.m_ExamDateTime.Date().AddDays(-20);
    // Exams A, A, B, A: three groups; the first in cm, the later ones in mm.
    m_pReports->vecCanned = {HistRow(3, first, 1.5f, 0, 3001), HistRow(3, first, 1.7f, 1, 3001),
                             HistRow(4, second, 22.0f, 0), HistRow(3, first, 19.0f, 0)};
    // The method is kept per exam. Both use -1, the mean, so the two values of the first group
    // give (1.5 + 1.7) / 2 = 1.6.
    m_pReports->mapMethods = {{3, -1}, {4, -1}};
    UGrowCurveDataProvider& provider = Open();
    const UTrendData* p_curve = Curve(kFL);
    ASSERT_NE(p_curve, nullptr);
    const UTrendData::FetusData& entry = p_curve->m_FetusData[0];
    ASSERT_TRUE(entry.bHasHist);
    const std::vector<float> values = HistoryValues(entry);
    // Only neighbouring rows of one exam are joined. The last row belongs to exam 3 again but
    // comes after exam 4, so it makes a third group and is not averaged into the first.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 1.6f);
    EXPECT_FLOAT_EQ(values[1], 2.2f);
    EXPECT_FLOAT_EQ(values[2], 1.9f);
    // The first group sets the unit of the whole history, here cm; the later values are converted
    // to it, 22 mm to 2.2 and 19 mm to 1.9.
    EXPECT_EQ((*entry.pHist)[0].valueUnit, 3001);
    EXPECT_EQ((*entry.pHist)[0].ga.GetValue(), 110);
    EXPECT_EQ((*entry.pHist)[1].ga.GetValue(), 130);
    EXPECT_EQ((*entry.pHist)[2].ga.GetValue(), 110);
    EXPECT_EQ((*entry.pHist)[0].ga.GetFlag(), 2);
    // The current point sits at the patient's GA.
    EXPECT_EQ(entry.CurPoint.ga.GetValue(), 150);
    EXPECT_TRUE(p_curve->m_bHasGA);
    (void)provider;
}

TEST_F(GrowCurveDataProviderTest, UltrasoundGAMissingForAnExamGivesZero)
{
    // The GA type is static and not part of a provider, so it is set before Open builds the
    // curves.
    UGrowCurveDataProvider::SetGAType(1);
    ASSERT_TRUE(Live(kFL, Qualifier(1), 30.0f));
    m_pReports->vecCanned = {HistRow(3, m_info.m_ExamDateTime.Date().AddDays(-30), 20.0f, 0)};
    m_pReports->mapMethods = {{3, -2}};
    Open();
    const UTrendData* p_curve = Curve(kFL);
    ASSERT_NE(p_curve, nullptr);
    // An exam without a GA still keeps its point. Its age becomes 0, which is below the usable
    // range and so gets flag 1, as in the band table above.
    ASSERT_EQ(p_curve->m_FetusData[0].pHist->GetLength(), 1);
    EXPECT_EQ((*p_curve->m_FetusData[0].pHist)[0].ga.GetValue(), 0);
    EXPECT_EQ((*p_curve->m_FetusData[0].pHist)[0].ga.GetFlag(), 1);
}

TEST_F(GrowCurveDataProviderTest, UltrasoundGAOfEarlierExamsIsReadFromTheirFiles)
{
    UGrowCurveDataProvider::SetGAType(1);
    ASSERT_TRUE(Live(kFL, Qualifier(1), 30.0f));
    // Biparietal diameters of 30.5 mm and 50 mm lie at 91 and 130 days;
    // the exam in between has none.
    const float diameters[] = {30.5f, -1.0f, 50.0f};
    std::vector<UReportHistValue> vec_rows;
    for (int32_t k = 0; k < 3; ++k)
    {
        // The exams lie 60, 40 and 20 days back and have the numbers 3, 4 and 5.
        const UDateTime earlier(m_info.m_ExamDateTime.Date().AddDays(-60 + 20 * k), UTime(9, 0, 0, 0));
        const std::string str_file = m_folder.File("exam" + std::to_string(3 + k) + ".db");
        // Each file gets a copy of the patient data with its own exam number and time; m_info
        // itself must keep describing the open exam.
        UMeasPatientInfoDataDef info = m_info;
        info.m_nExamIndex = 3 + k;
        info.m_ExamDateTime = earlier;
        UDBMeasManage store(info);
        store.SavePatientInfo(info);
        UMeasQualifier fetus;
        fetus.SetValueByCategory(QUAL_FETUS, 1);
        if (diameters[k] > 0.0f)
        {
            // The diameter is stored together with the author of its formula, from which the
            // ultrasound GA can be worked out. The exam marked -1 gets neither.
            ASSERT_TRUE(meas_value_saver::SaveOneValue(store, kBPD, 0, 3002, diameters[k], 2, Qualifier(1)));
            ASSERT_TRUE(store.SaveFormula("OB.BPD_Hadlock", kBPD, &fetus, 1));
        }
        ASSERT_TRUE(UMeasDBTransfer::SaveMeasData(&store, str_file.c_str()));
        // The exam number ties the three parts together: the file with the diameter, this entry
        // that names the file, and the history row with the femur value. The files must be written
        // before Open, which reads them.
        m_pReports->vecExams.push_back({kPatient, 3 + k, earlier, str_file});
        vec_rows.push_back(HistRow(3 + k, earlier.Date(), 20.0f + static_cast<float>(k), 0));
    }
    m_pReports->vecCanned = vec_rows;
    Open();
    const UTrendData* p_curve = Curve(kFL);
    ASSERT_NE(p_curve, nullptr);
    const UDeque<UHistPlot>& history = *p_curve->m_FetusData[0].pHist;
    ASSERT_EQ(history.GetLength(), 3);
    EXPECT_EQ(history[0].ga.GetValue(), 91);
    EXPECT_EQ(history[0].ga.GetFlag(), 2);
    // The exam without a diameter stays in the history, so the third point keeps its index. Its
    // age just does not count as usable.
    EXPECT_NE(history[1].ga.GetFlag(), 2);
    EXPECT_EQ(history[2].ga.GetValue(), 130);
    EXPECT_EQ(history[2].ga.GetFlag(), 2);
}

TEST_F(GrowCurveDataProviderTest, SideValuesWithNoExamOpenLeaveNoExamOut)
{
    LmpDaysBefore(150);
    ASSERT_TRUE(m_pReports->MakeExam(kPatient, 3, UDateTime(m_info.m_ExamDateTime.Date().AddDays(-30), UTime(9, 0, 0, 0)),
                                     m_folder.File("exam3.db"), {{kFL, Qualifier(0, 1), 0, 3002, 20.0f}}));
    m_pReports->bValidSeries = true;
    // With no store registered there is no open exam, so the side value can come only from the
    // file made above.
    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
    m_pLive = nullptr;
    UGrowCurveDataProvider& provider = Open();
    ASSERT_EQ(provider.GetItems(), (ProviderIds{SideId(kFL, 1)}));
    ASSERT_FALSE(m_pReports->vecLeftOut.empty());
    // The accessor notes which exam each history query leaves out. With an exam open that one is
    // skipped to avoid counting it twice; with none open the query must pass -1, so that no exam
    // is skipped.
    EXPECT_EQ(m_pReports->vecLeftOut.back(), -1);
    ASSERT_EQ(provider.GetCurves().size(), 1u);
    EXPECT_EQ(HistoryValues(provider.GetCurves()[0]->m_FetusData[0]), (std::vector<float>{20.0f}));
}

TEST_F(GrowCurveDataProviderTest, WithoutAReportAccessorTheOpenStoreAloneIsRead)
{
    ASSERT_TRUE(Live(kFL, Qualifier(1), 30.0f));
    // The current point is read from the open store and remains; the history needs the accessor
    // and is therefore missing.
    UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
    UGrowCurveDataProvider& provider = Open();
    EXPECT_EQ(provider.GetItems(), (ProviderIds{kFL}));
    ASSERT_EQ(provider.GetCurves().size(), 1u);
    EXPECT_TRUE(provider.GetCurves()[0]->m_FetusData[0].bHasCur);
    EXPECT_FALSE(provider.GetCurves()[0]->m_FetusData[0].bHasHist);
}

namespace
{
// A gestational-age calculator whose femur table has a mean list shorter
// than its GA list.
class DisagreeingTableCalculator : public UObject
{
public:
    // Takes the object id of the GA calculator and so receives the messages meant for it; nothing
    // else has to be registered.
    DisagreeingTableCalculator() : UObject(nullptr, UGACalculator::s_nObjectId) {}

    void HandleSyncMessage(UMessage* p_msg) override
    {
        // LParam carries the address of the caller's structure as a number. Its type depends on
        // the message, so each case casts it to the type that belongs to that message.
        void* p_payload = reinterpret_cast<void*>(static_cast<intptr_t>(p_msg->LParam));
        // The result starts as 0, so a message that is not handled below reads as failed or not
        // found.
        p_msg->Result = 0;
        switch (p_msg->Message)
        {
        case UGACalculator::MSG_GET_FG_TABLE_LIST:
        {
            auto* p_list = static_cast<UObAuthorList*>(p_payload);
            // Only the femur gets an author; the lists of other items stay as the caller passed
            // them.
            if (p_list->nMeasId == kFL)
                UObAuthorList::Append(p_list->nCount, p_list->arrAuthors, "OB.FL_Bad", "Bad");
            break;
        }
        case UGACalculator::MSG_INIT_PRESVR_TABLE:
            // The growth items of the OB formula presets.
            if (p_msg->WParam == 1)
            {
                Ob_Formula_Item item;
                item.nMeasId = kFL;
                item.strAuthorId = "OB.FL_Bad";
                static_cast<std::vector<Ob_Formula_Item>*>(p_payload)->push_back(item);
            }
            break;
        case UGACalculator::MSG_IS_AUTHOR_TABLE_EXIST: p_msg->Result = 1; break;
        case UGACalculator::MSG_GET_GROW_TABLE:
        {
            auto* p_table = static_cast<OB_GROW_TABLE*>(p_payload);
            p_table->eUnit = 3002;
            // Three ages stand against two values, while the result still reports success. The
            // provider has to notice the mismatch itself, or it would read past the end of the
            // shorter list.
            p_table->vGA = {100, 110, 120};
            p_table->vValues = {10.0f, 11.0f};
            p_msg->Result = 1;
            break;
        }
        default: break;
        }
    }
};
} // namespace

TEST_F(GrowCurveDataProviderTest, ATableWhoseListsDisagreeIsNotLoaded)
{
    ASSERT_TRUE(Live(kFL, Qualifier(1), 30.0f));
    // The real calculator is first unregistered and then destroyed, both before the new one is
    // made, as the two would otherwise answer to the same object id.
    UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
    m_pCalc.reset();
    DisagreeingTableCalculator calculator;
    // The recorder has to exist before Open, because the curves are built there and the failed
    // check may be reported already at that point.
    ScopedAssertRecorder recorder;
    UGrowCurveDataProvider& provider = Open();
    EXPECT_EQ(provider.GetItems(), (ProviderIds{kFL}));
    // The item is shown, but its curve has no table to draw.
    EXPECT_TRUE(provider.GetCurves().empty());
    UTrendData curve;
    provider.InitCurve(&curve, kFL, "OB.FL_Bad", "");
    // A curve without a table has a row count of -1 and no rows, so drawing code can tell it from
    // a table with zero rows.
    EXPECT_EQ(curve.m_nRowCount, -1);
    EXPECT_EQ(curve.m_pTableRows, nullptr);
    // This is the text of the provider's check, compared character for character, so a change to
    // that expression has to be made here too. It is the second condition that fails, with 3 ages
    // against 2 values.
    const std::string str_check = "grow_table.sd_minus_list.size() == grow_table.sd_plus_list.size() && "
                                  "grow_table.ga_list.size() == grow_table.value_list.size() && "
                                  "(!b_has_sd || grow_table.sd_minus_list.size() == grow_table.ga_list.size())";
    EXPECT_NE(std::find(recorder.Reported().begin(), recorder.Reported().end(), str_check), recorder.Reported().end());
}
