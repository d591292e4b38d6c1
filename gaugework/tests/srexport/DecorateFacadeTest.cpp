// The exam facade of outside report writers: the obstetric dates against a
// table worked out with Python's datetime (data/srexport/facade_dates.py),
// the validity guard, the GA cycle of the main task and of other threads,
// the EDC from the average ultrasound age with the pending age type put
// back, and the store it opens per exam.

#include "SrExportFixture.h"

#include "CaptureLogOutput.h"
#include "GACycleAccessor.h"
#include "UAvgGACalcManager.h"
#include "UFsObj.h"
#include "UMeasDecorateDcmInterface.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasZuvavirAccessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace srexport_test;

namespace
{
// One row of the date table.
struct FacadeDateRow
{
    // What nA, nB and nC hold depends on the op: a packed date for some, a number of days for
    // others, as FacadeOps passes them on. Columns an op does not use are ignored by its lambda.
    std::string strOp;
    int32_t nCycle = 0;
    int32_t nA = 0;
    int32_t nB = 0;
    int32_t nC = 0;
    int32_t nExpected = 0;
};

std::vector<FacadeDateRow> ReadFacadeDates()
{
    // A file that cannot be opened gives an empty list and no error here. The minimum row count in
    // the table test is what turns that into a failure.
    std::ifstream in(std::string(TEST_DATA_DIR) + "/srexport/facade-dates.tsv");
    std::vector<FacadeDateRow> rows;
    std::string str_line;
    while (std::getline(in, str_line))
    {
        if (str_line.empty() || str_line[0] == '#')
            continue;
        std::istringstream fields(str_line);
        FacadeDateRow row;
        // The columns are split at any white space. A row that ends early leaves its remaining
        // members at 0.
        fields >> row.strOp >> row.nCycle >> row.nA >> row.nB >> row.nC >> row.nExpected;
        rows.push_back(row);
    }
    return rows;
}

using FacadeOp = std::function<int32_t(const UMeasDecorateDcmInterface&, const FacadeDateRow&)>;

const std::map<std::string, FacadeOp>& FacadeOps()
{
    // Built once, on first use. The lambdas bring calls with one, two or three arguments to one
    // signature, so a test can pick the operation by the name in the table.
    static const std::map<std::string, FacadeOp> s_ops = {
        {"LMPfromEDC", [](const auto& f, const auto& r) { return f.CalcLMPfromEDC(r.nA); }},
        {"EDCfromBBT", [](const auto& f, const auto& r) { return f.CalcEDCfromBBT(r.nA); }},
        {"EDCfromGA", [](const auto& f, const auto& r) { return f.CalcEDCfromGA(r.nA, r.nB); }},
        {"GAfromLMP", [](const auto& f, const auto& r) { return f.CalcGAfromLMP(r.nA, r.nB); }},
        {"GAfromEDC", [](const auto& f, const auto& r) { return f.CalcGAfromEDC(r.nA, r.nB); }},
        {"GAfromIVF", [](const auto& f, const auto& r) { return f.CalcGAfromIVF(r.nA, r.nB); }},
        {"GAfromBBT", [](const auto& f, const auto& r) { return f.CalcGAfromBBT(r.nA, r.nB); }},
        {"GAfromPRV", [](const auto& f, const auto& r) { return f.CalcGAfromPRV(r.nA, r.nB, r.nC); }},
    };
    return s_ops;
}

// Reads the file anew at each call and returns the first match. nC is not compared, so this does
// not suit operations with three arguments. A missing row is reported as a failure, and the 0
// returned only lets the test go on.
int32_t TableAnswer(const std::string& str_op, int32_t n_cycle, int32_t n_a, int32_t n_b)
{
    for (const FacadeDateRow& row : ReadFacadeDates())
    {
        if (row.strOp == str_op && row.nCycle == n_cycle && row.nA == n_a && row.nB == n_b)
            return row.nExpected;
    }
    ADD_FAILURE() << "no table row " << str_op << " " << n_cycle << " " << n_a << " " << n_b;
    return 0;
}

constexpr int32_t Packed(int32_t n_year, int32_t n_month, int32_t n_day)
{
    // The year sits above the low 16 bits, the month in the next byte and the day in the lowest. 2
    // January 2024 gives 2024 * 65536 + 1 * 256 + 2 = 132645122. Packed dates therefore compare in
    // calendar order.
    return n_year * 65536 + n_month * 256 + n_day;
}

// The host's preset answers the cycle on the main task; the cache the other
// threads read holds its own value. Both are put back.
class ScopedGACycles
{
public:
    // The cached value is saved in the initializer, before the body overwrites it.
    ScopedGACycles(int32_t n_host, int32_t n_cached) : m_nSavedCache(UMeasPatientInfoDataDef::s_std_ga_cycle.load())
    {
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new meas_test::GACycleAccessor(n_host));
        UMeasPatientInfoDataDef::s_std_ga_cycle = n_cached;
    }
    ~ScopedGACycles()
    {
        // The cache gets its saved value back, but the accessor is set to nullptr and not to an
        // earlier one. Two of these scopes must therefore not be nested.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMeasPatientInfoDataDef::s_std_ga_cycle = m_nSavedCache;
    }
    ScopedGACycles(const ScopedGACycles&) = delete;
    ScopedGACycles& operator=(const ScopedGACycles&) = delete;

private:
    int32_t m_nSavedCache;
};

// The host's copy of its patient data: the record it was given.
class RecordCopyingAccessor : public UMeasZuvavirAccessor
{
public:
    explicit RecordCopyingAccessor(const UMeasPatientInfoDataDef& record) : m_Record(record) {}
    // The second argument is ignored, which is why the tests can call CopyPatientInfo with nullptr
    // and still get the record. The record is held by value, so it does not depend on the caller's
    // object.
    void CopyPatientInfoToMeas(UMeasPatientInfoDataDef* p_info, const UPatientInfo*) override { *p_info = m_Record; }

private:
    UMeasPatientInfoDataDef m_Record;
};

class ScopedHostPatient
{
public:
    explicit ScopedHostPatient(const UMeasPatientInfoDataDef& record)
    {
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new RecordCopyingAccessor(record));
    }
    // As with the cycles, the end of the scope leaves no accessor registered, so one host patient
    // has to end before the next begins.
    ~ScopedHostPatient() { UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr); }
    ScopedHostPatient(const ScopedHostPatient&) = delete;
    ScopedHostPatient& operator=(const ScopedHostPatient&) = delete;
};

UMeasPatientInfoDataDef PatientWithInputDate(OBEDDTYPE e_type, int32_t n_date, int32_t n_key)
{
    UMeasPatientInfoDataDef info;
    // The key decides whether the information counts as valid: the tests pass -1 for a host
    // without an exam.
    info.m_nPatientKey = n_key;
    info.m_eGAInputType = e_type;
    info.m_nGAInputDate = n_date;
    info.m_ExamDateTime = UDateTime(UDate(2024, 3, 1), UTime(9, 0, 0, 0));
    return info;
}

class DecorateFacadeTest : public SrExportTest
{
protected:
    // A store file of the rows, made by sqlite3.
    std::string StoreFile(const std::vector<StoreRow>& vec_rows)
    {
        // The running number is shared by the tests of this fixture, so two stores made in one
        // test, or in different tests using the same folder, get different file names.
        const std::string str_file = s_pFolder->File("facade-" + std::to_string(++s_nFacadeStores) + ".db");
        store_test::MakeStore(str_file, 10020, InsertRows(vec_rows));
        return str_file;
    }
    static inline int s_nFacadeStores = 0;
};
} // namespace

TEST_F(DecorateFacadeTest, DatesFollowTheDayArithmeticTable)
{
    const std::vector<FacadeDateRow> rows = ReadFacadeDates();
    ASSERT_GE(rows.size(), 60u);
    for (const FacadeDateRow& row : rows)
    {
        // The cache disagrees with the host: on the main task the host wins.
        const ScopedGACycles cycles(row.nCycle, row.nCycle == 280 ? 287 : 280);
        const UMeasDecorateDcmInterface facade;
        const auto op = FacadeOps().find(row.strOp);
        // An op name in the table without an entry in FacadeOps stops the test here, before the
        // iterator is dereferenced.
        ASSERT_NE(op, FacadeOps().end()) << row.strOp;
        EXPECT_EQ(op->second(facade, row), row.nExpected)
            << row.strOp << " cycle " << row.nCycle << " (" << row.nA << ", " << row.nB << ", " << row.nC << ")";
    }
}

// The date is an LMP, not an EDC: counted as an EDC it would be 280 days
// off.
TEST_F(DecorateFacadeTest, GAFromLMPCountsFromTheLMP)
{
    const ScopedGACycles cycles(280, 280);
    const UMeasDecorateDcmInterface facade;
    // From 2 January to 1 February are 30 days and to 1 March another 29, as 2024 is a leap year:
    // 59. Read as an EDC, the same date would mean an age of 280 + 59 = 339 days, which is
    // answered with -1.
    EXPECT_EQ(facade.CalcGAfromLMP(Packed(2024, 1, 2), Packed(2024, 3, 1)), 59);
    EXPECT_EQ(facade.CalcGAfromEDC(Packed(2024, 1, 2), Packed(2024, 3, 1)), -1);
}

TEST_F(DecorateFacadeTest, WorkerThreadTakesTheCachedCycle)
{
    const ScopedGACycles cycles(280, 287);
    const UMeasDecorateDcmInterface facade;
    const int32_t n_edc = Packed(2024, 10, 8);
    int32_t n_worker = 0;
    // The thread is joined in the same statement, so its write to n_worker is complete before the
    // main task reads it. Counting back from 8 October 2024, 287 days lead to 26 December 2023 and
    // 280 days to 2 January 2024.
    std::thread([&] { n_worker = facade.CalcLMPfromEDC(n_edc); }).join();
    EXPECT_EQ(n_worker, TableAnswer("LMPfromEDC", 287, n_edc, 0));
    EXPECT_EQ(facade.CalcLMPfromEDC(n_edc), TableAnswer("LMPfromEDC", 280, n_edc, 0));
    EXPECT_NE(n_worker, facade.CalcLMPfromEDC(n_edc));
}

TEST_F(DecorateFacadeTest, EnteredDatesOfTheirKindOnly)
{
    const ScopedGACycles cycles(280, 280);
    const int32_t n_lmp = Packed(2024, 1, 2);
    {
        const ScopedHostPatient host(PatientWithInputDate(OBEDD_LMP, n_lmp, 5));
        UMeasDecorateDcmInterface facade;
        facade.CopyPatientInfo(nullptr);
        EXPECT_EQ(facade.GetLMPInputDate(), UDate(2024, 1, 2));
        // 2 January plus 280 days is 8 October. The BBT of 16 January below reaches the same day
        // after 266 days, since it counts as day 14 of the cycle. The date of the kind that was
        // not entered stays a default UDate.
        EXPECT_EQ(facade.GetLMPEDDDate(), UDate(2024, 10, 8));
        EXPECT_EQ(facade.GetBBTInputDate(), UDate());
    }
    {
        const ScopedHostPatient host(PatientWithInputDate(OBEDD_BBT, Packed(2024, 1, 16), 5));
        UMeasDecorateDcmInterface facade;
        facade.CopyPatientInfo(nullptr);
        EXPECT_EQ(facade.GetBBTInputDate(), UDate(2024, 1, 16));
        EXPECT_EQ(facade.GetBBTEDDDate(), UDate(2024, 10, 8));
        EXPECT_EQ(facade.GetLMPInputDate(), UDate());
    }
}

// The host has no exam: nothing is dated, whatever the arguments.
TEST_F(DecorateFacadeTest, InvalidPatientInformationDatesNothing)
{
    const ScopedGACycles cycles(280, 280);
    const ScopedHostPatient host(PatientWithInputDate(OBEDD_LMP, Packed(2024, 1, 2), -1));
    UMeasDecorateDcmInterface facade;
    facade.CopyPatientInfo(nullptr);
    facade.InitMeasDB(std::string());
    // Checked first, because the -1 answers below would prove little if the information were valid
    // after all.
    ASSERT_FALSE(facade.GetPatientInfo().IsValid());
    EXPECT_EQ(facade.GetLMPInputDate(), UDate());
    EXPECT_EQ(facade.GetLMPEDDDate(), UDate());
    EXPECT_EQ(facade.GetBBTInputDate(), UDate());
    EXPECT_EQ(facade.GetBBTEDDDate(), UDate());
    // The rows hold arguments that give real dates in the table test, so the -1 comes from the
    // validity guard and not from the input.
    for (const FacadeDateRow& row : ReadFacadeDates())
        EXPECT_EQ(FacadeOps().at(row.strOp)(facade, row), -1) << row.strOp;
    EXPECT_EQ(facade.PrepareCalcEDCfromGA(Packed(2024, 5, 1)), -1);
}

// Fetus A has valid GAs of 100 (BPD) and 103 days (FL): an average of 101.
TEST_F(DecorateFacadeTest, EDCFromTheAverageUltrasoundAge)
{
    // The average age is computed from the stored measurements, so the calculator has to be in
    // place before the facade is asked for it.
    InstallCalculator();
    const ScopedGACycles cycles(280, 280);
    const std::string str_a = QualifierText(1);
    UMeasDecorateDcmInterface facade;
    facade.InitMeasDB(StoreFile({{kBPD, str_a, 0, "35", 0, 3002}, {kFL, str_a, 0, "36.5", 0, 3002}}));
    UDataBase* p_store = facade.GetDcmInterface()->GetDataSource();
    const UMeasQualifier fetus_a = Qualifier(str_a);
    // The age formulas are saved into the store the facade has opened, so this can only follow
    // InitMeasDB. Each formula is tied to its measurement and to fetus A's qualifier.
    ASSERT_TRUE(p_store->SaveFormula("OB.BPD_Hadlock", kBPD, &fetus_a, 1));
    ASSERT_TRUE(p_store->SaveFormula("OB.FL_Hadlock", kFL, &fetus_a, 1));

    const int32_t n_date = Packed(2024, 5, 1);
    // Whatever type is pending, the EDC is the average age's, and the
    // pending type (unset included) is as it was afterwards.
    for (const int32_t n_pending : {UOB_UA_NONE, UOB_UA_CUA, UOB_UA_AUA})
    {
        // The manager is a singleton and keeps this value beyond the test, so a test that depends
        // on the pending type sets it itself. The average of 100 and 103 is 101.5, cut to 101,
        // which leaves 179 of the 280 days until the EDC.
        UAvgGACalcManager::GetInstance()->SetUAType(n_pending);
        EXPECT_EQ(facade.PrepareCalcEDCfromGA(n_date), TableAnswer("EDCfromGA", 280, 101, n_date)) << n_pending;
        EXPECT_EQ(UAvgGACalcManager::GetInstance()->GetPendingUAType(), n_pending);
    }
}

TEST_F(DecorateFacadeTest, NoAverageAgeGivesNoEDC)
{
    InstallCalculator();
    const ScopedGACycles cycles(280, 280);
    UMeasDecorateDcmInterface facade;
    // Before any store, and over a store whose fetus 1 has no age.
    UAvgGACalcManager::GetInstance()->SetUAType(UOB_UA_CUA);
    EXPECT_EQ(facade.PrepareCalcEDCfromGA(Packed(2024, 5, 1)), -1);
    // The BPD belongs to fetus 2 and the length has no fetus at all, so there is nothing to
    // average for fetus 1.
    facade.InitMeasDB(StoreFile({{kBPD, QualifierText(2), 0, "35", 0, 3002}, {kLength, "", 0, "1.5", 0}}));
    EXPECT_EQ(facade.PrepareCalcEDCfromGA(Packed(2024, 5, 1)), -1);
    // The pending type is put back on the failing paths too, not only after a successful
    // calculation.
    EXPECT_EQ(UAvgGACalcManager::GetInstance()->GetPendingUAType(), UOB_UA_CUA);
}

TEST_F(DecorateFacadeTest, SecondExamReplacesTheFirst)
{
    UMeasDecorateDcmInterface facade;
    facade.InitMeasDB(StoreFile({{kLength, "", 0, "1.5", 0}}));
    std::vector<UDcmSRMeasInfo> first;
    facade.GetDcmInterface()->GetMeasDataForDicom(1, first);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].m_nItemId, kLength);

    facade.InitMeasDB(StoreFile({{kWidth, "", 0, "2", 0}}));
    std::vector<UDcmSRMeasInfo> second;
    // The interface is fetched again after the second InitMeasDB and not kept from the first,
    // since opening a store may replace it. A single record with the width shows that the stores
    // are not merged.
    facade.GetDcmInterface()->GetMeasDataForDicom(1, second);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].m_nItemId, kWidth);
}

// The patient information given after the store was opened reaches the
// store too.
TEST_F(DecorateFacadeTest, PatientInformationReachesAnOpenStore)
{
    UMeasDecorateDcmInterface facade;
    facade.InitMeasDB(StoreFile({{kLength, "", 0, "1.5", 0}}));
    const ScopedHostPatient host(PatientWithInputDate(OBEDD_LMP, Packed(2024, 1, 2), 42));
    facade.CopyPatientInfo(nullptr);
    // Read back from the data source itself and not from the facade, whose own copy would be
    // filled even if nothing had been passed on.
    UMeasPatientInfoDataDef in_store;
    facade.GetDcmInterface()->GetDataSource()->GetPatientInfo(in_store);
    EXPECT_EQ(in_store.m_nPatientKey, 42);
    EXPECT_EQ(in_store.m_nGAInputDate, Packed(2024, 1, 2));
}

TEST_F(DecorateFacadeTest, UnloadableFileLeavesAnEmptyStoreAndIsLogged)
{
    const std::string str_bad = s_pFolder->File("not-a-store.db");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the facade opens the file.
    std::ofstream(str_bad) << "this is no database";
    ScopedCaptureLog log;
    UMeasDecorateDcmInterface facade;
    facade.InitMeasDB(str_bad);
    ASSERT_NE(facade.GetDcmInterface(), nullptr);
    std::vector<UDcmSRMeasInfo> records;
    facade.GetDcmInterface()->GetMeasDataForDicom(1, records);
    EXPECT_TRUE(records.empty());
    int n_logged = 0;
    for (const CapturedLine& line : log.Lines())
    {
        // Only error lines that name this file are counted, so other messages do not disturb the
        // result. Exactly one is expected, which also rules out logging the same failure twice.
        if (line.level == "Error" && line.text.find(str_bad) != std::string::npos)
            ++n_logged;
    }
    EXPECT_EQ(n_logged, 1);
}

TEST_F(DecorateFacadeTest, HistoryStoreHasData)
{
    UMeasDecorateDcmInterface facade;
    EXPECT_TRUE(facade.IfHistMeasDBHasData(StoreFile({{kLength, "", 0, "1.5", 0}})));
    EXPECT_FALSE(facade.IfHistMeasDBHasData(StoreFile({})));
    const std::string str_missing = s_pFolder->File("missing-exam.db");
    EXPECT_FALSE(facade.IfHistMeasDBHasData(str_missing));
    // Opening a missing file with sqlite3 creates it by default, so this checks that merely asking
    // about a history leaves no empty store behind.
    EXPECT_FALSE(UFsObj().IsFileExist(str_missing.c_str()));
}

TEST_F(DecorateFacadeTest, BodySurfaceAreas)
{
    // 170 cm and 65 kg; 1.7 m and 65000 g give the same.
    const float f_human = static_cast<float>(std::pow(65.0, 0.425) * std::pow(170.0, 0.725) / 10000.0 * 73.58);
    EXPECT_NEAR(UMeasDecorateDcmInterface::CalculateHumanBSA(170.0f, 3001, 65.0f, 8000, BSA_FORMULA_73_58), f_human,
                1e-4f);
    EXPECT_NEAR(UMeasDecorateDcmInterface::CalculateHumanBSA(1.7f, 3000, 65000.0f, 8001, BSA_FORMULA_73_58), f_human,
                1e-3f);
    const float f_dog = static_cast<float>(0.112 * std::pow(20.0, 0.67));
    EXPECT_NEAR(UMeasDecorateDcmInterface::CalculateVetBSA(20.0f, 8000, VET_DOG), f_dog, 1e-4f);
    // A negative weight is answered with -1. Without that guard, raising a negative number to a
    // fractional power would give NaN, which compares unequal to everything.
    EXPECT_EQ(UMeasDecorateDcmInterface::CalculateVetBSA(-1.0f, 8000, VET_DOG), -1.0f);
}
