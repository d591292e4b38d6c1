// The conversions a read applies to stored results: the key of a changed
// user-defined item, the value-range marks and obstetric percentiles of the
// current definitions and patient, the derived shear-wave items and
// histograms of old files, and the measurement ids of elastography
// histogram records.

#include "FakeMeasImgInterface.h"
#include "FrmDataSupport.h"
#include "MeasRecorder.h"
#include "ScopedAssertRecorder.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"

#include <climits>
#include <cmath>
#include <thread>

namespace
{
// Builds small result rows, items, groups and controllers in memory and runs the conversions on
// them, partly one function at a time through UFrmMeasDataVisitorTestAccess and partly through a
// whole save and load. The conversions lean on surrounding state: the current measurement
// definitions, the calling thread, the stored version and the fake image interface's elastography
// settings. m_nValueRangeTag has two uses here: a range verdict on an ordinary item, and on a
// group's first item the sign by which a histogram is recognised. Range flag 3 keeps that tag as
// stored, so the histogram items carry it.
class FrmConversionTest : public frm_test::FrmDataFixture
{
};

// A row holding a key and, when given, the stored unique name.
std::unique_ptr<UGroupParaNode> ConversionRow(const std::string& str_key, const char* sz_guid)
{
    auto row = std::make_unique<UGroupParaNode>("result_row0");
    // The length counts the terminating zero, so the reader finds a complete C string.
    row->AddNode(new USingleParaNode("id_str", reinterpret_cast<const unsigned char*>(str_key.c_str()),
                                     static_cast<int32_t>(str_key.size() + 1)));
    if (sz_guid != nullptr)
        row->AddNode(new USingleParaNode("item_guid", reinterpret_cast<const unsigned char*>(sz_guid),
                                         static_cast<int32_t>(std::strlen(sz_guid) + 1)));
    return row;
}

// Splits the key at its first underscore: "7_6001" becomes SetKey(7, 6001). The key has to be two
// integers joined that way, since std::stoi throws on text that does not start with a number. A
// null key leaves m_szKey null.
UMeasResultItem ConversionItem(const char* sz_key, UMeasValue* p_value, int32_t n_unit, int32_t n_flag,
                               int32_t n_mark)
{
    UMeasResultItem item;
    item.m_szKey = nullptr;
    if (sz_key != nullptr)
    {
        const std::string key = sz_key;
        const size_t n_split = key.find('_');
        item.SetKey(std::stoi(key.substr(0, n_split)), std::stoi(key.substr(n_split + 1)));
    }
    item.m_bValid = true;
    item.SetValue(p_value);
    item.m_nUnit = n_unit;
    item.m_validRange.m_nFlag = n_flag;
    item.m_nValueRangeTag = n_mark;
    return item;
}

UFrmRulerData* ConversionRuler(int32_t n_meas_id)
{
    auto* p_ruler = new UFrmRulerData();
    p_ruler->m_nMeasId = n_meas_id;
    p_ruler->m_nRulerType = 1;
    return p_ruler;
}
} // namespace

// The key changes when a user-defined item's stored name differs from the current one or is
// absent. The current name of item 345 is USER.Item345, so OLD.Name turns "12_345" into "12_-345"
// while the matching name leaves it alone. "12_6001" and "12_999999" keep their keys in spite of
// the same OLD.Name.
TEST_F(FrmConversionTest, KeyOfAChangedUserDefinedItemGetsANegativeItemId)
{
    struct Case
    {
        const char* szKey;
        const char* szStoredGuid;
        const char* szExpected;
    };
    const Case cases[] = {
        {"12_345", "OLD.Name", "12_-345"},
        {"12_345", "USER.Item345", "12_345"},
        {"12_345", nullptr, "12_-345"},
        {"12_100000001", "USER.Other", "12_-100000001"},
        // A standard item keeps its key whatever its stored name says.
        {"12_6001", "OLD.Name", "12_6001"},
        // No "_": item -1, which has no definition.
        {"12345", "OLD.Name", "12345"},
        {"12_999999", "OLD.Name", "12_999999"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.szKey) + " " + (c.szStoredGuid ? c.szStoredGuid : "(none)"));
        auto row = ConversionRow(c.szKey, c.szStoredGuid);
        UMeasResultItem item;
        // A changed name is no read error: the load reports success whether or not the key was
        // rewritten.
        EXPECT_TRUE(UFrmMeasDataVisitorTestAccess::LoadResultItem(item, row.get()));
        ASSERT_NE(item.m_szKey, nullptr);
        EXPECT_STREQ(item.m_szKey, c.szExpected);
    }
    // A key of 1023 characters or more is left as it is.
    const std::string str_long = "12_345" + std::string(1017, '0');
    // Six characters and 1017 zeros make 1023, right at the limit, so the mismatched OLD.Name has
    // no effect.
    auto row = ConversionRow(str_long, "OLD.Name");
    UMeasResultItem item;
    UFrmMeasDataVisitorTestAccess::LoadResultItem(item, row.get());
    EXPECT_EQ(std::string(item.m_szKey), str_long);
}

// The unit's range outranks the item's limits: 40 breaks the limits and gives 1, while 1e14 lies
// beyond them too and still gives 2. Past 1e15 in either direction the number is not judged and
// the mark is cleared to 0, as it is for text, a missing value and the smallest int as a heart
// rate. Flag 3 skips the judgement altogether.
TEST_F(FrmConversionTest, ValueRangeMarksFollowTheCurrentRanges)
{
    struct Case
    {
        const char* szWhat;
        UMeasValue* pValue;
        int32_t nFlag;
        // Differs from nExpected in each case but the flag 3 one, so a mark that was merely left
        // alone cannot pass there.
        int32_t nStoredMark;
        int32_t nExpected;
    };
    const Case cases[] = {
        {"flag 3 keeps the stored mark", new UFloatMeasValue(1e16f), 3, 2, 2},
        {"float beyond 1e15", new UFloatMeasValue(1e16f), 1, 1, 0},
        {"float below -1e15", new UFloatMeasValue(-1e16f), 1, 2, 0},
        {"float inside the clinical range", new UFloatMeasValue(1.5f), 1, 2, 0},
        {"float outside the item's limits", new UFloatMeasValue(40.0f), 1, 0, 1},
        {"float outside the unit's range", new UFloatMeasValue(1e14f), 1, 0, 2},
        {"int outside the item's limits", new UIntMeasValue(40), 1, 0, 1},
        {"int inside", new UIntMeasValue(4), 1, 2, 0},
        {"heart rate of the smallest int", new UHRValueMeasValue(INT32_MIN, 1), 1, 1, 0},
        {"negative heart rate", new UHRValueMeasValue(-5, 1), 1, 0, 2},
        {"text", new UStrMeasValue("x"), 1, 1, 0},
        {"no value", nullptr, 1, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szWhat);
        UMeasResultItem item = ConversionItem("7_6001", c.pValue, 3001, c.nFlag, c.nStoredMark);
        ScopedAssertRecorder quiet;
        UFrmMeasDataVisitorTestAccess::UpdateResultItem(item);
        EXPECT_EQ(item.m_nValueRangeTag, c.nExpected);
    }
}

// StorePercent writes a computed value even when it is out of range, but nFlag becomes 0 just for
// one strictly between 0 and 100. So 100 is stored as 100 with flag 1, and an uncomputed 40
// becomes -1 with flag 1. The type changes to the given 3 when the flag goes from 1 to 0; with a
// flag that was 0 already the old type 9 stays.
TEST_F(FrmConversionTest, PercentileIsStoredOnlyWhenComputedInsideTheOpenRange)
{
    struct Case
    {
        bool bComputed;
        float fPercent;
        int32_t nFlagBefore;
        float fExpected;
        int32_t nFlagAfter;
        int32_t nTypeAfter;
    };
    const Case cases[] = {
        {false, 40.0f, 0, -1.0f, 1, 9},  {true, 50.0f, 1, 50.0f, 0, 3}, {true, 100.0f, 1, 100.0f, 1, 9},
        {true, 0.0f, 1, 0.0f, 1, 9},     {true, 50.0f, 0, 50.0f, 0, 9}, {true, 99.9f, 1, 99.9f, 0, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bComputed) + " " + std::to_string(c.fPercent));
        // The order is value, type, flag, extra; 9 and 4 are start values that differ from the
        // type 3 passed in.
        UOBPercentData percent{7.0f, 9, c.nFlagBefore, 4};
        UFrmMeasDataVisitorTestAccess::StorePercent(percent, c.bComputed, c.fPercent, 3);
        EXPECT_FLOAT_EQ(percent.fValue, c.fExpected);
        EXPECT_EQ(percent.nFlag, c.nFlagAfter);
        EXPECT_EQ(percent.nType, c.nTypeAfter);
        EXPECT_EQ(percent.nExtra, 4);
    }
}

// Range flag 3 keeps the value-range mark out of this test, yet the percentile is still worked out
// again, so that step does not hang on the flag. With back application the stored 33 survives and
// the formula service is not asked.
TEST_F(FrmConversionTest, ObstetricValueAsksTheFormulaServiceUnlessBackApplication)
{
    // Static storage keeps the text alive for as long as the recorder can hand out its address.
    static const char kFormula[] = "Hadlock";
    for (const bool b_back_app : {false, true})
    {
        SCOPED_TRACE(b_back_app);
        meas_test::MeasRecorder formulas(2475, reinterpret_cast<int64_t>(kFormula));
        meas_test::MeasRecorder manager(2471, b_back_app ? 1 : 0);
        auto* p_ob = new UOBDataValue();
        UFloatMeasValue inner(40.5f);
        UOBPercentData percent{33.0f, 2, 0, 0};
        p_ob->SetValue(&inner, UOBGaData{120, 0}, UOBEddData{}, UOBSdData{}, UOBSdData{}, percent);
        UMeasResultItem item = ConversionItem("7_6001", p_ob, 3001, 3, 0);
        ScopedAssertRecorder quiet;
        UFrmMeasDataVisitorTestAccess::UpdateResultItem(item);
        // Taken from the item after the update and not through p_ob, so the checks see the value
        // the item now holds.
        const auto* p_after = static_cast<const UOBDataValue*>(item.m_pValue);
        if (b_back_app)
        {
            EXPECT_TRUE(formulas.Of(26418).empty());
            EXPECT_FLOAT_EQ(p_after->GetPercentData().fValue, 33.0f);
            EXPECT_EQ(p_after->GetPercentData().nFlag, 0);
            continue;
        }
        ASSERT_EQ(formulas.Of(26418).size(), 1u);
        EXPECT_EQ(formulas.Of(26418)[0].nLParam, 6001);
        // No patient store: no gestational age, nothing computed.
        EXPECT_FLOAT_EQ(p_after->GetPercentData().fValue, -1.0f);
        EXPECT_EQ(p_after->GetPercentData().nFlag, 1);
        // The other parts are written back unchanged.
        EXPECT_EQ(p_after->GetGaData().nDays, 120);
        float f_inner = 0.0f;
        ASSERT_NE(p_after->GetInnerValue(), nullptr);
        p_after->GetInnerValue()->GetFloatValue(f_inner);
        EXPECT_FLOAT_EQ(f_inner, 40.5f);
    }
}

// 1e16 with flag 1 is a value whose mark the update clears to 0, so a mark still at 1 proves that
// the worker's load skipped the update. The same node read on the test's own thread then gives 0.
TEST_F(FrmConversionTest, ReadOnAWorkerThreadChangesNothing)
{
    UMeasResultGroup group;
    group.m_vecItem.push_back(ConversionItem("7_6001", new UFloatMeasValue(1e16f), 3001, 1, 1));
    UGroupParaNode node("Measurement_Result_Group");
    UFrmMeasDataVisitorTestAccess::SaveResultGroup(node, group);
    UMeasResultGroup on_worker;
    std::thread worker([&] { UFrmMeasDataVisitorTestAccess::LoadResultGroup(&node, on_worker, 5); });
    worker.join();
    ASSERT_EQ(on_worker.m_vecItem.size(), 1u);
    EXPECT_EQ(on_worker.m_vecItem[0].m_nValueRangeTag, 1);
    UMeasResultGroup on_main;
    UFrmMeasDataVisitorTestAccess::LoadResultGroup(&node, on_main, 5);
    EXPECT_EQ(on_main.m_vecItem[0].m_nValueRangeTag, 0);
}

// Versions 0 and 1 with a valid source gain two items; versions 2 and 5 and an invalid source gain
// none. In unit 4004 the speed is the root of a third of the modulus and the shear modulus is that
// third: 27 gives sqrt(27 / 3) = 3 and 27 / 3 = 9. In the other unit the number is copied without
// arithmetic.
TEST_F(FrmConversionTest, OldShearWaveModulusGetsItsSpeedAndShearModulus)
{
    struct Case
    {
        int32_t nVersion;
        bool bValid;
        int32_t nUnit;
        size_t nItems;
    };
    const Case cases[] = {{1, true, 4004, 3}, {0, true, 4004, 3}, {2, true, 4004, 1}, {1, false, 4004, 1},
                          {5, true, 4004, 1}, {1, true, 3001, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nVersion) + " " + std::to_string(c.bValid) + " " + std::to_string(c.nUnit));
        UMeasResultGroup group;
        group.m_vecResultList = {115355};
        group.m_vecItem.push_back(ConversionItem("12_115355", new UFloatMeasValue(27.0f), c.nUnit, 3, 0));
        group.m_vecItem.back().m_bValid = c.bValid;
        UGroupParaNode node("Measurement_Result_Group");
        UFrmMeasDataVisitorTestAccess::SaveResultGroup(node, group);
        UMeasResultGroup read;
        UFrmMeasDataVisitorTestAccess::LoadResultGroup(&node, read, c.nVersion);
        ASSERT_EQ(read.m_vecItem.size(), c.nItems);
        if (c.nItems == 1)
        {
            EXPECT_EQ(read.m_vecResultList, (std::vector<int32_t>{115355}));
            continue;
        }
        EXPECT_EQ(read.m_vecResultList, (std::vector<int32_t>{115355, 115737, 115739}));
        const UMeasResultItem& speed = read.m_vecItem[1];
        const UMeasResultItem& shear = read.m_vecItem[2];
        EXPECT_STREQ(speed.m_szKey, "12_115737");
        EXPECT_STREQ(shear.m_szKey, "12_115739");
        float f_speed = 0.0f;
        float f_shear = 0.0f;
        speed.m_pValue->GetFloatValue(f_speed);
        shear.m_pValue->GetFloatValue(f_shear);
        if (c.nUnit == 4004)
        {
            EXPECT_EQ(speed.m_nUnit, 5000);
            EXPECT_EQ(shear.m_nUnit, 4004);
            EXPECT_FLOAT_EQ(f_speed, 3.0f);
            EXPECT_FLOAT_EQ(f_shear, 9.0f);
        }
        else
        {
            // Copies of the source in other units.
            EXPECT_EQ(speed.m_nUnit, 3001);
            EXPECT_FLOAT_EQ(f_speed, 27.0f);
            EXPECT_FLOAT_EQ(f_shear, 27.0f);
        }
    }
    // Every row of the table: modulus, speed and shear modulus ids.
    const int32_t rows[12][3] = {
        {115355, 115737, 115739}, {115356, 115738, 115740}, {115361, 115741, 115743}, {115362, 115742, 115744},
        {115344, 115745, 115746}, {115347, 115747, 115748}, {115348, 115749, 115750}, {115349, 115751, 115752},
        {115350, 115753, 115754}, {115351, 115755, 115756}, {115352, 115757, 115758}, {115353, 115759, 115760}};
    // Called directly, the function adds the two derived ids without the source's own, unlike the
    // load above, whose list already held it. The ids follow no single offset: 115355 goes to
    // 115737 and 115739, but 115344 to 115745 and 115746.
    for (const auto& row : rows)
    {
        UMeasResultGroup group;
        const std::string str_key = "4_" + std::to_string(row[0]);
        UFrmMeasDataVisitorTestAccess::AddSWEICsGMetricResult(
            ConversionItem(str_key.c_str(), new UFloatMeasValue(12.0f), 4004, 3, 0), group);
        EXPECT_EQ(group.m_vecResultList, (std::vector<int32_t>{row[1], row[2]})) << row[0];
    }
    // A derived item itself gets nothing, nor an item without a value.
    UMeasResultGroup group;
    UFrmMeasDataVisitorTestAccess::AddSWEICsGMetricResult(
        ConversionItem("4_115737", new UFloatMeasValue(12.0f), 4004, 3, 0), group);
    UFrmMeasDataVisitorTestAccess::AddSWEICsGMetricResult(ConversionItem("4_115355", nullptr, 4004, 3, 0), group);
    EXPECT_TRUE(group.m_vecItem.empty());
}

// Two conditions must meet: the first item's tag is 11 or 12, and the kind is 1 or 2. Kind 1 gives
// sqrt(12 / 3) = 2 and kind 2 gives 12 / 3 = 4; with tag 10, or with kind 0 or 3, the 12 stays. A
// plain float in the same group is not converted.
TEST_F(FrmConversionTest, HistogramConvertsToTheShownQuantity)
{
    struct Case
    {
        int32_t nFirstMark;
        int32_t nKind;
        float fExpected;
    };
    const Case cases[] = {{11, 1, 2.0f}, {11, 2, 4.0f}, {12, 1, 2.0f}, {12, 2, 4.0f},
                          {12, 3, 12.0f}, {10, 1, 12.0f}, {12, 0, 12.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nFirstMark) + " kind " + std::to_string(c.nKind));
        UMeasResultGroup group;
        const std::vector<float> values(2000, 12.0f);
        group.m_vecItem.push_back(ConversionItem("1_2", new UFloatArrMeasValue(values.data(), 2000), 0, 3,
                                                 c.nFirstMark));
        group.m_vecItem.push_back(ConversionItem("1_3", new UFloatMeasValue(12.0f), 0, 3, 0));
        UFrmMeasDataVisitorTestAccess::ConvertSWEIHistResultGroup(group, c.nKind);
        const auto* p_array = static_cast<const UFloatArrMeasValue*>(group.m_vecItem[0].m_pValue);
        // Arrays of any length, the 1024th element and beyond included.
        ASSERT_EQ(p_array->GetValues().size(), 2000u);
        EXPECT_FLOAT_EQ(p_array->GetValues()[0], c.fExpected);
        EXPECT_FLOAT_EQ(p_array->GetValues()[1999], c.fExpected);
        float f_plain = 0.0f;
        group.m_vecItem[1].m_pValue->GetFloatValue(f_plain);
        EXPECT_FLOAT_EQ(f_plain, 12.0f);
    }
}

// The last three cases each break one condition: elastography type 1, version 1 and root type 2
// must hold together before nSWEIElasType picks the quantity, 2 for a third of the value and 1 for
// the root of that third.
TEST_F(FrmConversionTest, VersionOneStrainHistogramRecordIsConvertedWhenShearWaveIsShown)
{
    struct Case
    {
        int32_t nVersion;
        int32_t nRootType;
        int nElastoType;
        int nSWEIType;
        float fExpected;
    };
    const Case cases[] = {{1, 2, 1, 2, 4.0f}, {1, 2, 1, 1, 2.0f}, {1, 2, 0, 2, 12.0f},
                          {2, 2, 1, 2, 12.0f}, {1, 1000, 1, 2, 12.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nVersion) + " " + std::to_string(c.nRootType) + " " +
                     std::to_string(c.nElastoType));
        meas_test::ScopedImgInterface img;
        img->nElastoType = c.nElastoType;
        img->nSWEIElasType = c.nSWEIType;
        UFrmMeasData data;
        auto* p_c = new UFrmControllerData();
        p_c->m_nRootControllerType = c.nRootType;
        const float values[] = {12.0f, 12.0f};
        // Flag 3 brings tag 11 through the read unchanged; the conversion looks at that tag.
        p_c->m_resultGroup.m_vecItem.push_back(ConversionItem("1_2", new UFloatArrMeasValue(values, 2), 0, 3, 11));
        data.m_vecController.push_back(p_c);
        UGroupParaNode root("");
        UFrmMeasDataVisitorTestAccess::WriteMeasToFrm(&root, data);
        UGroupParaNode* p_measure = static_cast<UGroupParaNode*>(root.FindNode("Measure"));
        // The writer has put its own version there, so that leaf goes first; the group then holds
        // one version leaf, the case's.
        p_measure->RemoveANode("Measurement_Version");
        p_measure->AddNode(new USingleParaNode("Measurement_Version", c.nVersion));
        UFrmMeasData read;
        ScopedAssertRecorder quiet;
        ASSERT_TRUE(UFrmMeasDataVisitor::ReadMeasFromFrm(&root, read, ""));
        const auto* p_array =
            static_cast<const UFloatArrMeasValue*>(read.m_vecController.at(0)->m_resultGroup.m_vecItem.at(0).m_pValue);
        EXPECT_FLOAT_EQ(p_array->GetValues()[1], c.fExpected);
    }
}

// With root type 2 and a ruler, the id is settled by version and operation. An unknown operation
// such as 9999 takes the rounded ROI width when that names a histogram operation: 3800.6 becomes
// 3801, while 12, and 0.2 which rounds to 0, change nothing. A custom operation keeps its id while
// its stored name matches. A standard one moves to the ruler's id when that is its pseudo
// operation, as 3001 to 3002. Versions 1 and 2 go by tag 12 and the elastography type instead.
TEST_F(FrmConversionTest, ElastographyHistogramRecordsGetTheirMeasurementId)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const int32_t n_strain_text = p_defs->GetIdByUniqueName("B.MOPID.GEN.Strain.Gen.Strain.Text.OP");
    const int32_t n_elas_text = p_defs->GetIdByUniqueName("B.MOPID.GEN.Elas.Gen.Elas.Text.OP");
    // The table below spells out these ids, so changed definitions stop the test here and not as
    // puzzling case failures.
    ASSERT_EQ(n_strain_text, 3802);
    ASSERT_EQ(n_elas_text, 3803);
    ASSERT_TRUE(UMeasDefFacade::IsStrainHistOp(3801));
    struct Case
    {
        const char* szWhat;
        int32_t nVersion;
        int32_t nRootType;
        int32_t nMeasId;
        const char* szGuid;
        float fROIWidth;
        int32_t nRulerMeasId; // 0: no ruler
        int32_t nFirstMark;
        bool bElastoOn;
        int nElastoType;
        int32_t nExpectedId;
        // Changes along with the id just in the pseudo operation case; an id taken from the ROI
        // width leaves the stored name as it was.
        const char* szExpectedGuid;
    };
    const Case cases[] = {
        {"other root type", 5, 1000, 9999, "", 3801.0f, 1, 0, false, 0, 9999, ""},
        {"no ruler", 5, 2, 9999, "", 3801.0f, 0, 0, false, 0, 9999, ""},
        {"no operation: by ROI width", 5, 2, 9999, "", 3800.6f, 1, 0, false, 0, 3801, ""},
        {"no operation, width of no histogram", 5, 2, 9999, "", 12.0f, 1, 0, false, 0, 9999, ""},
        {"no operation, width 0", 5, 2, 9999, "", 0.2f, 1, 0, false, 0, 9999, ""},
        {"custom op of the same name", 3, 2, 10000030, "USER.MOP.MyOp", 3801.0f, 1, 0, false, 0, 10000030,
         "USER.MOP.MyOp"},
        {"custom op renamed: by ROI width", 3, 2, 10000030, "USER.MOP.Old", 3801.0f, 1, 0, false, 0, 3801,
         "USER.MOP.Old"},
        {"standard op, same ruler id", 5, 2, 3001, "g", 3801.0f, 3001, 0, false, 0, 3001, "g"},
        {"standard op, its pseudo op on the ruler", 5, 2, 3001, "g", 3801.0f, 3002, 0, false, 0, 3002,
         "ABD.MOP.LiverIMT"},
        {"standard op, another ruler id", 5, 2, 3001, "g", 3801.0f, 6001, 0, false, 0, 3001, "g"},
        {"old strain text", 2, 2, 9999, "", 0.0f, 1, 12, true, 0, 3802, ""},
        {"old elastography text", 1, 2, 9999, "", 0.0f, 1, 12, true, 1, 3803, ""},
        {"old, other elastography type", 2, 2, 9999, "", 0.0f, 1, 12, true, 2, 9999, ""},
        {"old, elastography off", 2, 2, 9999, "", 0.0f, 1, 12, false, 0, 9999, ""},
        {"old, other mark", 2, 2, 9999, "", 0.0f, 1, 11, true, 0, 9999, ""},
        {"old, no ruler", 2, 2, 9999, "", 0.0f, 0, 12, true, 0, 9999, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szWhat);
        meas_test::ScopedImgInterface img;
        img->bElastoOn = c.bElastoOn;
        img->nElastoType = c.nElastoType;
        UFrmControllerData controller;
        controller.m_nVersion = c.nVersion;
        controller.m_nRootControllerType = c.nRootType;
        controller.m_nMeasId = c.nMeasId;
        controller.m_strGuid = c.szGuid;
        controller.m_fROIWidth = c.fROIWidth;
        if (c.nRulerMeasId != 0)
            controller.m_vecRuler.push_back(ConversionRuler(c.nRulerMeasId));
        controller.m_resultGroup.m_vecItem.push_back(ConversionItem("1_2", nullptr, 0, 3, c.nFirstMark));
        ScopedAssertRecorder quiet;
        UFrmMeasDataVisitorTestAccess::CheckMeasIdForElasOp(controller);
        EXPECT_EQ(controller.m_nMeasId, c.nExpectedId);
        EXPECT_EQ(controller.m_strGuid, c.szExpectedGuid);
    }
}
