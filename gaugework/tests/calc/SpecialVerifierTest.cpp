// The verifiers with rules of their own, over the working database: the
// corrected HC standing in for HC as the OB presets allow, the RAP item as
// patient datum, the manual pelvic URA item, the pelvic-floor descent sign
// and scan mode, the aorta read without side and distance, elastography
// shells, the vessel-ratio reference positions, the fetal-weight percentile
// variables and the planes provider that is absent here.

#include "CalcTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UEFWPercentCalcVerifier.h"
#include "UElasAppCalcVerifier.h"
#include "UKeenPFCalcVerifier.h"
#include "UKeenPlanesEFWCalcVerifier.h"
#include "UMessage.h"
#include "UObject.h"
#include "UPelvicBNDCalcVerifier.h"
#include "URarPsCalcVerifier.h"
#include "UVasRatioCalcVerifierV2.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace calc_test;

namespace
{
constexpr int32_t kHC = 110515;
constexpr int32_t kHCc = 110559;
constexpr int32_t kRAPItem = 113310;
constexpr int32_t kKeenBSD = 6410;
constexpr int32_t kPelvicBSD = 6411;
constexpr int32_t kShellItem = 6412;
constexpr int32_t kAorta = 114767;

// The OB formula preset service (object 2475) as far as the verifiers ask
// it: whether an item is shown among the fetal-weight items (26427) and the
// selected growth-percentile formula (26421).
class FakeObFormulaService : public UObject
{
public:
    // Constructing the object is all a test does to put the service in place, so verifiers run
    // before that point find no service under 2475.
    FakeObFormulaService() : UObject(nullptr, 2475) {}
    // Answers by item identifier; an item without an entry counts as hidden (0).
    std::map<int64_t, int64_t> mapShown;
    int64_t nFormula = 0;
    // Items asked about through 26427, in order, so a test can prove that a question was asked or
    // was not needed.
    std::vector<int64_t> vecAsked;

    // Replies by writing into the message itself. For other message numbers Result is left as it
    // came.
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == 26427)
        {
            vecAsked.push_back(p_msg->LParam);
            const auto it = mapShown.find(p_msg->LParam);
            p_msg->Result = it != mapShown.end() ? it->second : 0;
        }
        else if (p_msg->Message == 26421)
        {
            p_msg->Result = nFormula;
        }
    }
};

// Prepare runs a verifier the way a calculator would, up to the filled variable table, so the
// tests can look at the variables before a formula uses them.
class SpecialVerifierTest : public CalcTest
{
protected:
    bool Prepare(UCalcConditionVerifier& verifier, int32_t n_item, UCalcDataParam& param,
                 const UMeasQualifier& qualifier = UMeasQualifier())
    {
        // The verifiers are mostly made without a strategy, so it must be set before the table is
        // prepared.
        verifier.SetDefaultStrategy(&m_strategy);
        m_vecSources.clear();
        // The condition takes the address of the qualifier. The default argument lives until the
        // call of Prepare has ended, which is long enough. The param is not cleared here, so the
        // tests pass a new one for each call.
        return verifier.PrepareVarTable(n_item, UCalcDataCond(-1, 0, &qualifier), param, m_vecSources);
    }
    // Saves a value with a companion entry of the given kind.
    void StoreWithCompanion(int32_t n_item, float f_value, int32_t n_scan_mode, int32_t n_kind, int32_t n_companion)
    {
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nUnit = kCm;
        value.m_nValueType = 0;
        value.m_nDataFlag = 2;
        value.m_value.fValue = f_value;
        UUnivMeasData data = MakeRecord(n_item, value, 0, UMeasQualifier(), n_scan_mode);
        // A negative kind means no companion, and the record then holds just the measured value.
        if (n_kind >= 0)
        {
            UResultDataItem companion;
            // The companion is an integer in the same record, placed after the measurement, and is
            // told apart by its kind.
            companion.m_nKind = n_kind;
            companion.m_nValueType = 1;
            companion.m_value.nValue = n_companion;
            data.m_vecData.push_back(companion);
        }
        // A failure here ends only this helper; the test that called it goes on.
        ASSERT_TRUE(m_pDb->SaveData(&data, false, nullptr));
    }

    std::vector<UGUID> m_vecSources;
};
} // namespace

TEST_F(SpecialVerifierTest, CorrectedHCStandsInOnlyWhileShownAmongFetalWeightItems)
{
    // Only the corrected value is stored at first, so each success before HC itself is stored must
    // come from the substitution.
    Store(kHCc, 30.0f, kCm);
    UCalcConditionVerifier verifier;
    UCalcDataParam absent;
    // No preset service: the corrected value is not used.
    EXPECT_FALSE(Prepare(verifier, 7450, absent));

    // The service now answers, but with an empty map it says hidden. The value is still refused,
    // and exactly one question about the corrected item shows that the preset was consulted.
    FakeObFormulaService service;
    UCalcDataParam hidden;
    EXPECT_FALSE(Prepare(verifier, 7450, hidden));
    EXPECT_EQ(service.vecAsked, std::vector<int64_t>{kHCc});

    service.mapShown[kHCc] = 1;
    UCalcDataParam shown;
    ASSERT_TRUE(Prepare(verifier, 7450, shown));
    EXPECT_FLOAT_EQ(VarValue(shown.varTable, "hc"), 30.0f);

    // A stored HC is used as it is, without asking.
    Store(kHC, 31.0f, kCm);
    // Forgets the questions of the earlier steps, so that the empty list at the end speaks for the
    // last call alone. The stored 31 wins over the corrected 30.
    service.vecAsked.clear();
    UCalcDataParam own;
    ASSERT_TRUE(Prepare(verifier, 7450, own));
    EXPECT_FLOAT_EQ(VarValue(own.varTable, "hc"), 31.0f);
    EXPECT_TRUE(service.vecAsked.empty());
}

TEST_F(SpecialVerifierTest, RAPItemIsThePatientsRAPAndDatum1054IsNeverRead)
{
    UMeasPatientInfoDataDef info;
    // The patient record says 8 and the stored item 12, so the value in the table shows which of
    // the two was read.
    info.m_nRAP = 8;
    info.m_eRAPUnit = 4002;
    OpenExam(info);
    Store(kRAPItem, 12.0f, 4002);
    UCalcConditionVerifier verifier;
    UCalcDataParam param;
    ASSERT_TRUE(Prepare(verifier, 7451, param));
    EXPECT_FLOAT_EQ(VarValue(param.varTable, "rap"), 8.0f);
    // A patient datum comes from no scan, so it adds no scan mode.
    EXPECT_TRUE(param.vecScanMode.empty());

    // Without a RAP in the patient record the stored item serves.
    OpenExam(UMeasPatientInfoDataDef());
    Store(kRAPItem, 12.0f, 4002);
    UCalcDataParam stored;
    ASSERT_TRUE(Prepare(verifier, 7451, stored));
    EXPECT_FLOAT_EQ(VarValue(stored.varTable, "rap"), 12.0f);

    // Item 7452 stays without a value even in this exam, where the stored RAP has just served
    // 7451.
    UCalcDataParam other;
    EXPECT_FALSE(Prepare(verifier, 7452, other));
}

TEST_F(SpecialVerifierTest, ManualPelvicURAIsComputedOnlyWhereSourcesAreCollected)
{
    Store(kD1, 2.0f, kCm);
    // Gets its strategy in the constructor, because the test calls both forms of PrepareVarTable
    // directly and not through Prepare.
    UCalcConditionVerifier verifier(&m_strategy, nullptr);
    UMeasQualifier q;
    UCalcDataParam three;
    // The form without a source list refuses this item and leaves the table empty, although its
    // distance is stored. The same request with a list succeeds below.
    EXPECT_FALSE(verifier.PrepareVarTable(115911, UCalcDataCond(-1, 0, &q), three));
    EXPECT_TRUE(three.varTable.IsEmpty());
    UCalcDataParam four;
    std::vector<UGUID> sources;
    EXPECT_TRUE(verifier.PrepareVarTable(115911, UCalcDataCond(-1, 0, &q), four, sources));
    EXPECT_FLOAT_EQ(VarValue(four.varTable, "a"), 2.0f);
}

TEST_F(SpecialVerifierTest, KeenDescentTakesItsStoredSignWithoutRangeCheck)
{
    struct Case
    {
        int32_t nKind; // -1: no companion
        int32_t nSign;
        // The stored 1.5 cm arrives as 15 mm. A companion of kind 16 with -1 turns it into -15;
        // the same -1 under kind 5 is ignored, as is a missing companion.
        float fTable;  // mm
    };
    // Kind 16 is the companion of append information 3.
    for (const Case& c : {Case{-1, 0, 15.0f}, Case{16, -1, -15.0f}, Case{16, 1, 15.0f}, Case{5, -1, 15.0f}})
    {
        SCOPED_TRACE(testing::Message() << c.nKind << " " << c.nSign);
        OpenExam(UMeasPatientInfoDataDef());
        StoreWithCompanion(kKeenBSD, 1.5f, 2, c.nKind, c.nSign);
        UKeenPFCalcVerifier verifier;
        UCalcDataParam param;
        ASSERT_TRUE(Prepare(verifier, 7460, param));
        EXPECT_FLOAT_EQ(VarValue(param.varTable, "bsd"), c.fTable);
        // The scan mode reported is the 2 the record was saved with.
        EXPECT_EQ(param.vecScanMode, std::vector<int>{2});
    }
    // The general rule checks the same value against the 0 to 10 mm limits.
    UCalcConditionVerifier general;
    UCalcDataParam checked;
    EXPECT_FALSE(Prepare(general, 7460, checked));
}

TEST_F(SpecialVerifierTest, PelvicDescentOfAVolumeScanIsNotUsed)
{
    // Scan mode 3 is the volume scan that must be turned away; the same value with mode 1 is
    // taken.
    for (const auto& [n_scan_mode, b_used] : {std::pair{3, false}, std::pair{1, true}})
    {
        SCOPED_TRACE(n_scan_mode);
        OpenExam(UMeasPatientInfoDataDef());
        StoreWithCompanion(kPelvicBSD, 1.5f, n_scan_mode, -1, 0);
        UPelvicBNDCalcVerifier verifier;
        UCalcDataParam param;
        EXPECT_EQ(Prepare(verifier, 7461, param), b_used);
        // Accepts the value in both rows, which shows that the refusal comes from the pelvic
        // verifier and not from the stored data.
        UCalcConditionVerifier general;
        UCalcDataParam plain;
        EXPECT_TRUE(Prepare(general, 7461, plain));
    }
}

TEST_F(SpecialVerifierTest, AortaIsReadWithoutSideAndDistance)
{
    // Side and distance of the request. The first distance is filed under both, the aorta under
    // neither.
    const UMeasQualifier left_far = Qualifier(1, 1);
    Store(kD1, 2.0f, kCm, 0, left_far);
    Store(kAorta, 1.2f, kMs);
    URarPsCalcVerifier verifier;
    UCalcDataParam param;
    // One request needs two lookups: the first distance with the full qualifier, the aorta with
    // side and distance removed.
    ASSERT_TRUE(Prepare(verifier, 7462, param, left_far));
    EXPECT_FLOAT_EQ(VarValue(param.varTable, "ra"), 2.0f);
    EXPECT_FLOAT_EQ(VarValue(param.varTable, "ao"), 1.2f);
    UCalcConditionVerifier general;
    UCalcDataParam plain;
    // Looks for the aorta under the side and distance of the request as well, finds no such row
    // and gives up.
    EXPECT_FALSE(Prepare(general, 7462, plain, left_far));
}

TEST_F(SpecialVerifierTest, ShellIsDroppedForItemsNotMeasuredPerShell)
{
    UMeasQualifier shell;
    ASSERT_TRUE(shell.SetValueByCategory(QUAL_SHELL, 5));
    // Filed without a shell, unlike the item after it, which is filed under shell 5. A request for
    // shell 5 must therefore drop the shell for the first and keep it for the second.
    Store(kD1, 2.0f, kCm);
    Store(kShellItem, 40.0f, 9001, 0, shell);
    UElasAppCalcVerifier verifier;
    UCalcDataParam param;
    ASSERT_TRUE(Prepare(verifier, 7463, param, shell));
    EXPECT_FLOAT_EQ(VarValue(param.varTable, "a"), 2.0f);
    EXPECT_FLOAT_EQ(VarValue(param.varTable, "b"), 40.0f);
    UCalcConditionVerifier general;
    UCalcDataParam plain;
    // Keeps the shell for both items and so misses the plain distance.
    EXPECT_FALSE(Prepare(general, 7463, plain, shell));
}

TEST_F(SpecialVerifierTest, VesselRatioReadsThePresetPositionsUntilTheExamStoresOthers)
{
    // The request names only the side. The verifier adds the distance itself, once per vessel,
    // from the reference position.
    const UMeasQualifier left = Qualifier(1, -1);
    Store(kIca, 0.8f, kMs, 0, Qualifier(1, 1));
    Store(kIca, -1.5f, kMs, 0, Qualifier(1, 2));
    Store(kCca, 0.5f, kMs, 0, Qualifier(1, 1));
    Store(kCca, 0.7f, kMs, 0, Qualifier(1, 2));
    UVasRatioCalcVerifierV2 verifier(112358);
    // Without system presets: ICA the maximum (5), CCA the first position.
    EXPECT_EQ(verifier.GetPresetData().nICAPosition, 5);
    EXPECT_EQ(verifier.GetPresetData().nCCAPosition, 1);
    UCalcDataParam preset;
    ASSERT_TRUE(Prepare(verifier, 112358, preset, left));
    // The maximum is taken by magnitude and the sign is kept: 1.5 beats 0.8, so the table receives
    // -1.5.
    EXPECT_FLOAT_EQ(VarValue(preset.varTable, "ica"), -1.5f);
    EXPECT_FLOAT_EQ(VarValue(preset.varTable, "cca"), 0.5f);
    // The map tells which position each value came from, here the second for ICA and the first for
    // CCA.
    EXPECT_EQ(preset.mapQualifier.at(kIca), Qualifier(1, 2));
    EXPECT_EQ(preset.mapQualifier.at(kCca), Qualifier(1, 1));

    // Files positions 1 for ICA and 2 for CCA for this item and side. They take precedence over
    // the presets, so the next run picks the other stored value of each vessel, 0.8 and 0.7.
    ASSERT_TRUE(m_pDb->SaveVasRatioRefItemCond(112358, left.GetQualifier(), 1, 2, false));
    UCalcDataParam stored;
    ASSERT_TRUE(Prepare(verifier, 112358, stored, left));
    EXPECT_FLOAT_EQ(VarValue(stored.varTable, "ica"), 0.8f);
    EXPECT_FLOAT_EQ(VarValue(stored.varTable, "cca"), 0.7f);
    EXPECT_EQ(verifier.GetRefItemCondFromDB(112358, kIca, left.GetQualifier()), 1);
    EXPECT_EQ(verifier.GetRefItemCondFromDB(112358, kCca, left.GetQualifier()), 2);

    ScopedAssertRecorder asserts;
    // An item that is neither vessel, and a calculation with no stored positions, both fall back
    // to position 1. Only one of the two calls reports an assert.
    EXPECT_EQ(verifier.GetRefItemCondFromDB(112358, kD1, left.GetQualifier()), 1);
    EXPECT_EQ(verifier.GetRefItemCondFromDB(7401, kIca, left.GetQualifier()), 1);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
}

TEST_F(SpecialVerifierTest, FetalWeightPercentileAddsTheSelectedFormulaAndUltrasoundAge)
{
    FakeObFormulaService service;
    // The number the fake service returns for 26421; it must reach the table unchanged as FORMULA.
    service.nFormula = 3;
    Store(kD1, 2.0f, kCm);
    UEFWPercentCalcVerifier verifier;
    UCalcDataParam formula;
    ASSERT_TRUE(Prepare(verifier, 112435, formula));
    EXPECT_FLOAT_EQ(VarValue(formula.varTable, "FORMULA"), 3.0f);
    // Item 112435 takes the formula alone; the ultrasound age belongs to 112437 below.
    EXPECT_FALSE(formula.varTable.CheckVar("US_GA"));
    // The common variables come before the item's own.
    UVarTable::Iterator it(&formula.varTable);
    ASSERT_TRUE(it.Next());
    EXPECT_FLOAT_EQ(it.Current()->fValue, 3.0f);

    // No biometry stored: no valid ultrasound age.
    UCalcDataParam age;
    ASSERT_TRUE(Prepare(verifier, 112437, age));
    // A missing age does not make the preparation fail. The formula receives -1 and has to treat
    // it as no age.
    EXPECT_FLOAT_EQ(VarValue(age.varTable, "US_GA"), -1.0f);
    EXPECT_FLOAT_EQ(VarValue(age.varTable, "w"), 2.0f);

    // The same verifier leaves an item outside the percentile group without the extra variables.
    UCalcDataParam plain;
    ASSERT_TRUE(Prepare(verifier, 7404, plain));
    EXPECT_FALSE(plain.varTable.CheckVar("FORMULA"));
}

TEST_F(SpecialVerifierTest, PlanesValuesFallBackToTheStoredOnesWithoutAProvider)
{
    // HC itself is stored, so the table can be filled from the exam alone, with neither a planes
    // provider nor the preset service present.
    Store(kHC, 31.0f, kCm);
    UKeenPlanesEFWCalcVerifier verifier;
    UCalcDataParam param;
    ASSERT_TRUE(Prepare(verifier, 7450, param));
    EXPECT_FLOAT_EQ(VarValue(param.varTable, "hc"), 31.0f);
}
