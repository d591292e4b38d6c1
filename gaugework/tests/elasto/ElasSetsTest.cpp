// The application sets of the working database: QIMT and QAS sets, STQ
// groups, LST rows and attenuation parameters stored whole or not at all,
// the colour-perfusion export view, and the after-load checks.

#include "ElastoFixture.h"
#include "OSFunctions.h"
#include "UCPPExportData.h"
#include "UElasRptResultData.h"
#include "UElasSpcMeasGroupData.h"
#include "UMeasBasicUtils.h"
#include "UMeasDBCalcHandlerBase.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataInfo.h"

#include <cmath>
#include <thread>

using elasto_test::ElastoFixture;
using elasto_test::ElastoSample;

namespace
{
// A working database whose elastography table refuses rows of one Id.
class ElastoRefusingDB : public UDBMeasManage
{
public:
    explicit ElastoRefusingDB(int32_t n_refused_id) : UDBMeasManage(UMeasPatientInfoDataDef()), m_nRefused(n_refused_id)
    {
    }
    bool SaveSTQItemData(UElasSpcMeasItemData& item) override
    {
        if (item.Id == m_nRefused)
            return false;
        return UDBMeasManage::SaveSTQItemData(item);
    }

private:
    int32_t m_nRefused;
};

UElasRptResultData ElastoLSTRow(int32_t n_data_no)
{
    UElasRptResultData r;
    r.m_nCategory = 0;
    r.m_nDataNo = n_data_no;
    r.m_fDepth = 42.5f;
    r.m_fSize1 = 10.0f;
    r.m_fSize2 = 6.0f;
    r.m_fEValue = 7.25f;
    r.m_fCsValue = 1.5f;
    r.m_fAttenuation = 0.625f;
    r.m_bCalc = true;
    r.m_bRowValid = false;
    return r;
}

std::vector<int32_t> ElastoIds(const std::vector<UElasSpcMeasItemData>& rows)
{
    std::vector<int32_t> ids;
    for (const auto& row : rows)
        ids.push_back(row.Id);
    return ids;
}

// Every entry of a category, as "Id/Metric/DataNo=Value@Unit".
std::vector<std::string> ElastoTable(UDBMeasManage& db, int32_t n_category, int32_t n_mode, int32_t n_lesion)
{
    std::vector<std::string> out;
    for (int32_t n_id : {1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 21, 22})
    {
        for (int32_t n_metric = -1; n_metric <= 2; ++n_metric)
        {
            std::vector<UElasSpcMeasItemData> rows;
            db.GetElasSpcRptDataById(static_cast<ElasReportDataType>(n_category), n_id, n_mode, n_lesion, n_metric,
                                     rows);
            for (const auto& r : rows)
                out.push_back(std::to_string(r.Id) + "/" + std::to_string(r.Metric) + "/" + std::to_string(r.DataNo) +
                              "=" + r.Value + "@" + std::to_string(r.Unit) + (r.IsValid ? "" : "!"));
        }
    }
    return out;
}

// Records what the database asks of its handler.
class ElastoRecordingHandler : public UMeasDBCalcHandlerBase
{
public:
    static inline std::vector<bool> s_vMethodChecks;
    void HandleDBRelativeCalc(const UUnivMeasData*, int32_t, std::vector<int32_t>*) override {}
    bool HandlePatientInfoChanged(const UMeasPatientInfoDataDef*, const UMeasPatientInfoDataDef*) override
    {
        return false;
    }
    void HandleDataChanged(const UUnivMeasData*, int32_t) override {}
    void HandleFBPItemChanged(UMeasQualifier*) override {}
    void ReCalcItemValue(int32_t) override {}
    void CheckCalcMethodChange(bool b_with_relatives) override { s_vMethodChecks.push_back(b_with_relatives); }
};
UMeasDBCalcHandlerBase* ElastoMakeRecordingHandler() { return new ElastoRecordingHandler(); }
} // namespace

class ElasSetsTest : public ElastoFixture
{
protected:
    std::string ValueOf(const char* sz_name, const std::string& str_qualifier, int32_t* p_unit = nullptr,
                        int32_t* p_edit = nullptr)
    {
        const int32_t n_item = UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(sz_name);
        UMeasQualifier qualifier(str_qualifier);
        qualifier.ParseQualifierString();
        UMeasDBData row;
        if (!m_pDb->GetDataByIndex(row, n_item, &qualifier, 0))
            return "<none>";
        if (p_unit != nullptr)
            *p_unit = row.GetUnit();
        if (p_edit != nullptr)
            *p_edit = row.GetEdited();
        return row.GetValueStr();
    }
};

TEST_F(ElasSetsTest, QASSetWithoutQualifierIsFiledUnderTheEmptyQualifier)
{
    ASSERT_TRUE(m_pDb->SaveQASDispData(nullptr, {0.5f, -1.0f, 0.75f}, 0.625f, 0.125f, 12.0f, 1));
    int32_t n_unit = 0;
    int32_t n_edit = 0;
    std::vector<float> values;
    ASSERT_TRUE(UMeasBasicUtils::GetFloatArrFromStr(ValueOf("B.GEN.QAS.Disp.Array", "", &n_unit, &n_edit), values));
    EXPECT_EQ(values, (std::vector<float>{0.5f, -1.0f, 0.75f}));
    EXPECT_EQ(n_unit, 3005);
    EXPECT_EQ(n_edit, 1);
    EXPECT_FLOAT_EQ(std::stof(ValueOf("B.GEN.QAS.Disp.Mean", "", &n_unit, &n_edit)), 0.625f);
    EXPECT_EQ(n_unit, 3005);
    EXPECT_EQ(n_edit, 0);
    EXPECT_FLOAT_EQ(std::stof(ValueOf("B.GEN.QAS.Disp.Std", "")), 0.125f);
    EXPECT_FLOAT_EQ(std::stof(ValueOf("B.GEN.QAS.Disp.ROI.Length", "", &n_unit)), 12.0f);
    EXPECT_EQ(n_unit, 3002);

    UMeasQualifier left;
    left.SetValueByCategory(QUAL_LOC, 1);
    ASSERT_TRUE(m_pDb->SaveQASDiameterData(&left, {6.0f, 6.5f}, 6.25f, 0.25f, 10.0f, 0));
    EXPECT_FLOAT_EQ(std::stof(ValueOf("B.GEN.QAS.Diam.Mean", left.GetQualifier(), &n_unit)), 6.25f);
    EXPECT_EQ(n_unit, 3002);
    ASSERT_TRUE(m_pDb->SaveQIMTData(left.GetQualifier(), {0.6f, 0.7f}, 0.65f, 0.05f, 9.0f));
    EXPECT_FLOAT_EQ(std::stof(ValueOf("B.GEN.QIMT.Mean", left.GetQualifier(), &n_unit)), 0.65f);
    EXPECT_EQ(n_unit, 3002);
    EXPECT_EQ(Snapshot().size(), 12u);
}

TEST_F(ElasSetsTest, QASDeletesRemoveOneSideOrEverySide)
{
    UMeasQualifier left, right;
    left.SetValueByCategory(QUAL_LOC, 1);
    right.SetValueByCategory(QUAL_LOC, 2);
    ASSERT_TRUE(m_pDb->SaveQASDispData(&left, {1.0f}, 1.0f, 0.0f, 5.0f, 0));
    ASSERT_TRUE(m_pDb->SaveQASDispData(&right, {2.0f}, 2.0f, 0.0f, 5.0f, 0));
    ASSERT_TRUE(m_pDb->SaveQASDiameterData(&right, {3.0f}, 3.0f, 0.0f, 5.0f, 0));

    m_pDb->DeleteQASDispData(&left);
    EXPECT_EQ(ValueOf("B.GEN.QAS.Disp.Mean", left.GetQualifier()), "<none>");
    EXPECT_NE(ValueOf("B.GEN.QAS.Disp.Mean", right.GetQualifier()), "<none>");
    EXPECT_EQ(Snapshot().size(), 8u);

    m_pDb->DeleteQASDispData(nullptr);
    EXPECT_EQ(ValueOf("B.GEN.QAS.Disp.Array", right.GetQualifier()), "<none>");
    // The diameter set is another set.
    EXPECT_EQ(Snapshot().size(), 4u);
    m_pDb->DeleteQASDiamData(&right);
    EXPECT_TRUE(Snapshot().empty());
}

TEST_F(ElasSetsTest, STQGroupWritesItsRowsWithTheirUnits)
{
    UElasSpcMeasGroupData g = ElastoSample(2, 1, 3, 5, 10.0f, false, 3.0f, false, true);
    ASSERT_TRUE(m_pDb->SaveSTQGroupData(g));
    std::vector<float> v;
    EXPECT_EQ(ElastoTable(*m_pDb, 2, 1, 3),
              (std::vector<std::string>{"1/-1/5=35.0000000@3002", "2/-1/5=2:12.0000000,8.0000000,@3002",
                                        "3/0/5=4:10.0000000,14.0000000,8.0000000,0.5000000,@4004",
                                        "5/2/5=4:3.0000000,4.0000000,2.0000000,0.5000000,@4004", "6/-1/5=1@13000",
                                        "7/-1/5=0@13000"}));
    g = ElastoSample(2, 1, 3, 6, 10.0f, false, 3.0f, true, false);
    ASSERT_TRUE(m_pDb->SaveSTQGroupData(g));
    EXPECT_EQ(ElastoIds(Entries(2, 4, 1, 3, 1)), std::vector<int32_t>{4});
    EXPECT_EQ(Entries(2, 4, 1, 3, 1).front().Unit, 5000);
    EXPECT_EQ(Entries(2, 5, 1, 3, 2).size(), 1u);
}

// A set is stored whole or not at all: a refused row in the middle leaves
// the store as it was, rows of earlier sets included.
TEST_F(ElasSetsTest, RefusedRowInTheMiddleLeavesTheStoreAsItWas)
{
    struct Case
    {
        int32_t nRefusedId;
        const char* szWhat;
    };
    for (const Case c : {Case{1, "first"}, Case{2, "size"}, Case{3, "E"}, Case{5, "G"}})
    {
        SCOPED_TRACE(c.szWhat);
        ElastoRefusingDB db(c.nRefusedId);
        UElasSpcMeasGroupData kept = ElastoSample(2, 1, 0, 1, 10.0f, false, 3.0f, true, false);
        // The earlier set has no G row, so only the later set can be refused
        // on Id 5.
        if (c.nRefusedId != 5)
        {
            UElasSpcMeasItemData earlier{9, 2, 1, 0, -1, 1, "kept", 13000, true};
            ASSERT_TRUE(db.SaveSTQItemData(earlier));
        }
        else
        {
            ASSERT_TRUE(db.SaveSTQGroupData(kept));
        }
        const std::vector<std::string> before = ElastoTable(db, 2, 1, 0);
        UElasSpcMeasGroupData g = ElastoSample(2, 1, 0, 2, 10.0f, false, 3.0f, true, true);
        EXPECT_FALSE(db.SaveSTQGroupData(g));
        EXPECT_EQ(ElastoTable(db, 2, 1, 0), before);
    }
    for (int32_t n_refused : {11, 13, 17})
    {
        ElastoRefusingDB db(n_refused);
        UElasRptResultData row = ElastoLSTRow(4);
        EXPECT_FALSE(db.SaveLSTResultData(&row));
        EXPECT_TRUE(ElastoTable(db, 0, -1, -1).empty()) << n_refused;
    }
    ElastoRefusingDB db(21);
    EXPECT_FALSE(db.SaveLSTTovraParam(2, 0.5f));
    EXPECT_TRUE(ElastoTable(db, 0, -1, -1).empty());
    // Inside a caller's transaction the set nests and the caller's rows stay.
    db.StartTransaction();
    ASSERT_TRUE(db.SaveLSTTovraParam(1, 0.0f));
    EXPECT_FALSE(db.SaveLSTTovraParam(2, 0.5f));
    db.CommitTransaction();
    EXPECT_EQ(ElastoTable(db, 0, -1, -1), std::vector<std::string>{"22/-1/0=1@13000"});
}

TEST_F(ElasSetsTest, LSTRowsAndAttenuationParameters)
{
    EXPECT_FALSE(m_pDb->SaveLSTResultData(nullptr));
    const UElasRptResultData row = ElastoLSTRow(4);
    ASSERT_TRUE(m_pDb->SaveLSTResultData(&row));
    EXPECT_EQ(ElastoTable(*m_pDb, 0, -1, -1),
              (std::vector<std::string>{"11/-1/4=42.50000@3002", "12/-1/4=2:10.0000000,6.0000000,@3002",
                                        "13/-1/4=7.25000@4004", "14/-1/4=1.50000@4004", "15/-1/4=0.62500@13000",
                                        "16/-1/4=1@13000", "17/-1/4=0@13000"}));
    ASSERT_TRUE(m_pDb->SaveLSTTovraParam(2, 0.0f));
    EXPECT_TRUE(Entries(0, 21).empty());
    ASSERT_EQ(Entries(0, 22).size(), 1u);
    EXPECT_EQ(Entries(0, 22).front().Value, "2");
    ASSERT_TRUE(m_pDb->SaveLSTTovraParam(1, 0.12345f));
    ASSERT_EQ(Entries(0, 21).size(), 1u);
    EXPECT_EQ(Entries(0, 21).front().Value, "0.1235");
    EXPECT_EQ(Entries(0, 22).front().Value, "1");

    UElasSpcMeasGroupData g = ElastoSample(2, 1, 0, 1, 10.0f, false, 3.0f, false, false);
    ASSERT_TRUE(m_pDb->SaveSTQGroupData(g));
    ASSERT_TRUE(m_pDb->ClearAllLSTData());
    EXPECT_TRUE(ElastoTable(*m_pDb, 0, -1, -1).empty());
    EXPECT_FALSE(ElastoTable(*m_pDb, 2, 1, 0).empty());
}

TEST_F(ElasSetsTest, CPPExportViewReadsEachQualifierTypeAndIndex)
{
    std::vector<UCPPExportData> out;
    EXPECT_FALSE(m_pDb->GetCPPExportData(out));
    EXPECT_TRUE(out.empty());

    UMeasQualifier all_flags, no_flags, other;
    all_flags.SetValueByCategory(QUAL_CPP, 8);
    no_flags.SetValueByCategory(QUAL_CPP, 1);
    other.SetValueByCategory(QUAL_CPP, 8);
    other.SetValueByCategory(QUAL_LOC, 1);
    ASSERT_TRUE(Store(120231, all_flags.GetQualifier(), 2, 1.5f, 3001));
    ASSERT_TRUE(Store(120233, all_flags.GetQualifier(), 2, 2.5f, 5000));
    ASSERT_TRUE(Store(120239, all_flags.GetQualifier(), 2, 7.9f));
    ASSERT_TRUE(Store(120234, all_flags.GetQualifier(), 2, 0.25f));
    ASSERT_TRUE(Store(118656, no_flags.GetQualifier(), 0, 3.0f));
    // Another qualifier text is not the same qualifier.
    ASSERT_TRUE(Store(120232, other.GetQualifier(), 2, 9.0f));
    ASSERT_TRUE(m_pDb->GetCPPExportData(out));
    ASSERT_EQ(out.size(), 2u);
    const UCPPExportData& a = out[0];
    EXPECT_EQ(a.m_nType, 2);
    EXPECT_EQ(a.m_nIndex, 0);
    EXPECT_FLOAT_EQ(a.m_fValue4, 3.0f);
    EXPECT_EQ(a.m_nFlag1, 0);
    EXPECT_EQ(a.m_nFlag2, 0);
    EXPECT_EQ(a.m_nFlag3, 0);
    const UCPPExportData& b = out[1];
    EXPECT_EQ(b.m_nType, 0);
    EXPECT_EQ(b.m_nIndex, 2);
    EXPECT_FLOAT_EQ(b.m_fValue1, 1.5f);
    EXPECT_EQ(b.m_nUnit1, 3001);
    EXPECT_FLOAT_EQ(b.m_fValue2, 0.0f);
    EXPECT_FLOAT_EQ(b.m_fValue3, 2.5f);
    EXPECT_EQ(b.m_nUnit3, 5000);
    EXPECT_EQ(b.m_nInt1, 7);
    EXPECT_FLOAT_EQ(b.m_fValue4, 0.25f);
    EXPECT_EQ(b.m_nFlag1, 1);
    EXPECT_EQ(b.m_nFlag2, 1);
    EXPECT_EQ(b.m_nFlag3, 1);
}

TEST_F(ElasSetsTest, ShearWaveEValuesGetTheirCsAndG)
{
    // 115361: neither Cs nor G is defined (derived from E); 115356: its Cs
    // is a calculation item of its own (direct).
    ASSERT_TRUE(Store(115361, "", 0, 12.0f, 4004));
    ASSERT_TRUE(Store(115356, "", 1, 12.0f, 4004));
    m_pDb->CheckSWEIMeasDataValidity();
    UMeasDBData row;
    const UMeasQualifier empty;
    ASSERT_TRUE(m_pDb->GetDataByIndex(row, 115741, &empty, 0));
    EXPECT_FLOAT_EQ(std::stof(row.GetValueStr()), 2.0f);
    EXPECT_EQ(row.GetUnit(), 5000);
    ASSERT_TRUE(m_pDb->GetDataByIndex(row, 115743, &empty, 0));
    EXPECT_FLOAT_EQ(std::stof(row.GetValueStr()), 4.0f);
    EXPECT_EQ(row.GetUnit(), 4004);
    ASSERT_TRUE(m_pDb->GetDataByIndex(row, 115738, &empty, 1));
    EXPECT_NEAR(std::stof(row.GetValueStr()), std::sqrt(12.0f), 1e-5);
    EXPECT_EQ(row.GetUnit(), 4004);
    ASSERT_TRUE(m_pDb->GetDataByIndex(row, 115740, &empty, 1));
    EXPECT_FLOAT_EQ(std::stof(row.GetValueStr()), 4.0f);

    // One stored Cs or G result leaves the store alone.
    m_pDb = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
    ASSERT_TRUE(Store(115361, "", 0, 12.0f, 4004));
    ASSERT_TRUE(Store(115739, "", 0, 1.0f, 4004));
    const auto before = Snapshot();
    m_pDb->CheckSWEIMeasDataValidity();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ElasSetsTest, CheckDataRunsTheChecksAndTheHandlerInOrder)
{
    const auto saved = UDBMeasManage::m_pCalculatorCreator;
    UDBMeasManage::m_pCalculatorCreator = &ElastoMakeRecordingHandler;
    ElastoRecordingHandler::s_vMethodChecks.clear();
    {
        UDBMeasManage db(UMeasPatientInfoDataDef{});
        db.CheckData(true);
        db.CheckData(false);
    }
    UDBMeasManage::m_pCalculatorCreator = saved;
    EXPECT_EQ(ElastoRecordingHandler::s_vMethodChecks, (std::vector<bool>{true, false}));
    // Without a handler the other checks still run.
    ASSERT_TRUE(Store(115361, "", 0, 12.0f, 4004));
    m_pDb->CheckData(false);
    EXPECT_EQ(Snapshot().size(), 3u);
}

// The stored results of a custom item that the definitions no longer hold
// go when a store is loaded with checks on the main task; a custom item
// that still exists keeps them, and a load on another thread checks
// nothing.
TEST_F(ElasSetsTest, AfterLoadChecksFollowADefinitionChange)
{
    const int32_t kCustom = 100000001;
    ASSERT_TRUE(Store(kCustom, "", 0, 4.0f, 3001));
    ASSERT_TRUE(Store(115361, "", 0, 12.0f, 4004));
    const std::string str_file = meas_test::ScriptedDefinitionSuite::File("exam-meas.db");
    std::remove(str_file.c_str());
    ASSERT_TRUE(UMeasDBTransfer::SaveMeasData(m_pDb.get(), str_file.c_str()));

    auto load = [&](bool b_main) {
        auto p_db = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef{});
        if (b_main)
            EXPECT_TRUE(UMeasDBTransfer::LoadMeasData(p_db.get(), str_file.c_str(), true));
        else
            std::thread([&] { EXPECT_TRUE(UMeasDBTransfer::LoadMeasData(p_db.get(), str_file.c_str(), true)); }).join();
        return p_db;
    };
    // Unchanged definitions: the custom item keeps its result.
    auto p_loaded = load(true);
    EXPECT_TRUE(p_loaded->HasMeasDataById(kCustom));
    EXPECT_TRUE(p_loaded->HasMeasDataById(115741));

    // The fixture's definitions come back whatever happens below.
    struct PutBack
    {
        ~PutBack() { EXPECT_TRUE(MakeDefinitions("")); }
    } put_back;
    ASSERT_TRUE(MakeDefinitions("DELETE FROM DAGNodeType WHERE Id=100000001;\n"
                                "DELETE FROM MeasItem WHERE Id=100000001;\n"
                                "DELETE FROM MeasDAG WHERE ChildId=100000001 OR ParentId=100000001;\n"));
    ASSERT_EQ(UMeasDefManagerEx::GetInstance()->GetItemById(kCustom), nullptr);
    p_loaded = load(false);
    EXPECT_TRUE(p_loaded->HasMeasDataById(kCustom));
    EXPECT_FALSE(p_loaded->HasMeasDataById(115741));
    p_loaded = load(true);
    EXPECT_FALSE(p_loaded->HasMeasDataById(kCustom));
    EXPECT_TRUE(p_loaded->HasMeasDataById(115361));
}
