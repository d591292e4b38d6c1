// The abstract result store's defaults and a controller's data access on a
// store: what the base answers, what the database strategy forwards, and
// what it answers without a data source.

#include "ScopedAssertRecorder.h"
#include "UDataBase.h"
#include "UDataBaseDataStrategy.h"
#include "UDataStrategyBase.h"
#include "UMeasDataInfo.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A store that keeps nothing: only the operations every store must have.
class EmptyStore : public UDataBase
{
public:
    // These six overrides make the class instantiable. Everything else is inherited, so a call on
    // an EmptyStore reaches the defaults of UDataBase.
    bool IsTempDB() override { return false; }
    void StartTransaction() override {}
    void CommitTransaction() override {}
    void RollBack() override {}
    bool IsDBInTransaction() override { return false; }
    void ClearAllData() override {}
};

// A store that notes each forwarded call with its arguments and answers
// what the test sets.
class RecordingStore : public EmptyStore
{
public:
    // Makes the store count as one of passing values, from which the strategy does not read
    // patient information.
    bool bTemp = false;
    // The answer of each bool operation that goes through Note. Setting it to false shows whether
    // a strategy passes the answer on or makes up its own.
    bool bAnswer = true;
    // One entry for each call: the method's name, then its recorded arguments, separated by
    // spaces.
    std::vector<std::string> vecCalls;
    UMeasPatientInfoDataDef info;
    // Answer of GetRptDisplayMethod; GetFinalData has to hand it on to GetDataByMethod.
    UMeasMeanMethod eDisplayMethod = MEAN_USE_MAX;

    bool IsTempDB() override { return bTemp; }
    void GetPatientInfo(UMeasPatientInfoDataDef& out) override
    {
        vecCalls.push_back("GetPatientInfo");
        out = info;
    }
    // The output list is neither filled nor noted, so an entry shows the item id alone.
    bool GetDataById(int32_t n_item, std::vector<UMeasDBData>*) override
    {
        return Note("GetDataById " + std::to_string(n_item));
    }
    // The id is read from the record, so p_data must not be null. The flag is written as 0 or 1:
    // item 77 with recalculation gives "SaveData 77 1".
    bool SaveData(UUnivMeasData* p_data, bool b_recalc, std::vector<int32_t>*) override
    {
        return Note("SaveData " + std::to_string(p_data->m_nItemId) + " " + std::to_string(b_recalc));
    }
    void UpdateDBDisplayState(int32_t n_op) override { Note("UpdateDBDisplayState " + std::to_string(n_op)); }
    bool GetFormula(std::string& str, int32_t n_item, const UMeasQualifier* p_q, int32_t n_type) override
    {
        // The text is filled in whatever bAnswer says; the answer and the text are independent of
        // each other here.
        str = "F";
        return Note("GetFormula " + std::to_string(n_item) + " " + Text(p_q) + " " + std::to_string(n_type));
    }
    bool GetDataList(std::vector<UMeasDBData>&, int32_t n_item, const UMeasQualifier* p_q) override
    {
        return Note("GetDataList " + std::to_string(n_item) + " " + Text(p_q));
    }
    UMeasMeanMethod GetRptDisplayMethod(int32_t n_item, const UMeasQualifier* p_q) override
    {
        // The value returned by Note is dropped, because this operation answers with a method and
        // not with success or failure.
        Note("GetRptDisplayMethod " + std::to_string(n_item) + " " + Text(p_q));
        return eDisplayMethod;
    }
    bool GetDataByMethod(UMeasDBData&, int32_t n_item, const UMeasQualifier* p_q, UMeasMeanMethod e) override
    {
        // The method is written as its number, so MEAN_USE_MIN appears as 3 in the entry.
        return Note("GetDataByMethod " + std::to_string(n_item) + " " + Text(p_q) + " " + std::to_string(e));
    }
    bool GetDataByIndex(UMeasDBData&, int32_t n_item, const UMeasQualifier* p_q, int32_t n_index) override
    {
        return Note("GetDataByIndex " + std::to_string(n_item) + " " + Text(p_q) + " " + std::to_string(n_index));
    }
    DATA_TYPE GetDataType(int32_t n_item) override
    {
        Note("GetDataType " + std::to_string(n_item));
        // Differs from 16, the answer given without a source, so a 3 seen by a test has to come
        // from this store.
        return static_cast<DATA_TYPE>(3);
    }
    // The qualifier arrives as plain text here and is appended directly, so it must not be null,
    // unlike the qualifier pointers that go through Text.
    bool GetSpecialData(std::string&, int32_t n_item, const char* sz_q, int32_t n_index, UMeasAppendInfo e) override
    {
        return Note("GetSpecialData " + std::to_string(n_item) + " " + sz_q + " " + std::to_string(n_index) + " " +
                    std::to_string(e));
    }

private:
    // Records the call and gives the preset answer in one step, so the record and the answer
    // cannot get out of step between overrides.
    bool Note(const std::string& str_call)
    {
        vecCalls.push_back(str_call);
        return bAnswer;
    }
    // A missing qualifier becomes the word "null", which keeps the entry readable and avoids a
    // call through a null pointer.
    static std::string Text(const UMeasQualifier* p_q) { return p_q != nullptr ? p_q->GetQualifier() : "null"; }
};

// One operation of a strategy together with the entry the store has to record for it. The call
// takes the base type, so it goes through the virtual interface and can also be made on a strategy
// without a source.
struct StrategyCase
{
    const char* szName;
    std::function<bool(UDataStrategyBase&)> call;
    const char* szForwarded;
};

// The seven bool operations that lead to a single call on the source, shared by the forwarding
// test and the test without a source. GetFinalData is left out because it makes two calls, and
// GetDataType, UpdateDBDisplayState and GetPatientInfo because they do not answer with a bool.
std::vector<StrategyCase> StrategyCases()
{
    // Both objects are static because the lambdas are run after this function has returned. Static
    // locals can be used in a lambda without being captured, and they stay alive.
    static UMeasQualifier s_left("Loc=Left");
    static UUnivMeasData s_record = [] {
        UUnivMeasData d;
        d.m_nItemId = 77;
        return d;
    }();
    // GetMeasDataById reaches the store as GetDataById; in this table it is the one operation
    // whose name changes on the way.
    return {
        {"GetMeasDataById", [](UDataStrategyBase& s) { return s.GetMeasDataById(5, nullptr); }, "GetDataById 5"},
        {"SaveData", [](UDataStrategyBase& s) { return s.SaveData(&s_record, true, nullptr); }, "SaveData 77 1"},
        {"GetFormula",
         [](UDataStrategyBase& s) {
             std::string str;
             return s.GetFormula(str, 6, &s_left, 2);
         },
         "GetFormula 6 Loc=Left 2"},
        {"GetDataList",
         [](UDataStrategyBase& s) {
             std::vector<UMeasDBData> v;
             return s.GetDataList(v, 7, nullptr);
         },
         "GetDataList 7 null"},
        {"GetDataByMethod",
         [](UDataStrategyBase& s) {
             UMeasDBData d;
             return s.GetDataByMethod(d, 8, &s_left, MEAN_USE_MIN);
         },
         "GetDataByMethod 8 Loc=Left 3"},
        {"GetDataByIndex",
         [](UDataStrategyBase& s) {
             UMeasDBData d;
             return s.GetDataByIndex(d, 9, &s_left, 4);
         },
         "GetDataByIndex 9 Loc=Left 4"},
        {"GetSpecialData",
         [](UDataStrategyBase& s) {
             std::string str;
             // The last two arguments are both written as numbers, so the entry ends in "1 2": the
             // index first, then MEAS_APPEND_INFO_2.
             return s.GetSpecialData(str, 10, "q", 1, MEAS_APPEND_INFO_2);
         },
         "GetSpecialData 10 q 1 2"},
    };
}
} // namespace

TEST(DataStoreDefaultsTest, TheBaseAnswersAsAStoreThatHoldsNothing)
{
    EmptyStore store;
    UMeasDBData row;
    // "kept", 42 and, further down, the patient key 9 are marks: a default that wrote to its
    // output would destroy one of them, and the checks at the end would show it.
    row.m_strValue = "kept";
    std::vector<UMeasDBData> rows(1, row);
    std::vector<int32_t> ids{42};
    std::string str_text = "kept";
    int32_t n_condition = 42;
    UMeasDataInfo info;
    UUnivMeasData record;
    std::vector<std::string> names{"kept"};
    std::vector<RptTemplateData> templates;
    std::vector<UMeasDBAssignData> assigned;
    std::vector<UMeasDBAnalysis> analysis;
    std::vector<UGUID> guids;
    std::vector<UElasSpcMeasItemData> elas;
    UElasSpcMeasItemData elas_item;
    std::vector<UCPPExportData> cpp;

    // Operations whose default answer is false. The lambdas capture the locals above by reference,
    // so the same marked row, lists and text pass through one call after another and the marks
    // need checking just once, after the last call.
    const std::vector<std::pair<const char*, std::function<bool()>>> falses = {
        {"HasDataInDB", [&] { return store.HasDataInDB(); }},
        {"GetDataList", [&] { return store.GetDataList(rows, 1, nullptr); }},
        {"GetDataByGuid", [&] { return store.GetDataByGuid(rows, UGUID(0)); }},
        {"GetDataByMethod", [&] { return store.GetDataByMethod(row, 1, nullptr, MEAN_USE_LATEST); }},
        {"GetDataByIndex", [&] { return store.GetDataByIndex(row, 1, nullptr, 0); }},
        {"GetDataById", [&] { return store.GetDataById(1, &rows); }},
        {"GetAllDataById", [&] { return store.GetAllDataById(1, &rows, 0); }},
        {"GetAllMeasData", [&] { return store.GetAllMeasData(&rows); }},
        {"SaveData", [&] { return store.SaveData(&record, true, &ids); }},
        {"HasData(int)", [&] { return store.HasData(1); }},
        {"HasData(info)", [&] { return store.HasData(&info); }},
        {"HasMeasDataById", [&] { return store.HasMeasDataById(1); }},
        {"ClearDataItem", [&] { return store.ClearDataItem(&info); }},
        {"ClearFindDataList_Int", [&] { return store.ClearFindDataList_Int(&info); }},
        {"GetSpecialData", [&] { return store.GetSpecialData(str_text, 1, "", 0, MEAS_APPEND_INFO_0); }},
        {"SaveSpecialData", [&] { return store.SaveSpecialData("x", 1, "", 0, MEAS_APPEND_INFO_0); }},
        {"ClearSpecialData", [&] { return store.ClearSpecialData(1, ""); }},
        {"GetVasRatioRefItemCond", [&] { return store.GetVasRatioRefItemCond(1, "", n_condition, true); }},
        {"SaveVasRatioRefItemCond", [&] { return store.SaveVasRatioRefItemCond(1, "", 1, 2, true); }},
        {"SaveMeasMethod", [&] { return store.SaveMeasMethod(1, nullptr, MEAN_USE_MAX); }},
        {"GetAllRptDiagnoseData", [&] { return store.GetAllRptDiagnoseData(templates); }},
        {"GetDiagnoseData", [&] { return store.GetDiagnoseData(&names, "t"); }},
        {"SaveDiagnoseData", [&] { return store.SaveDiagnoseData(&record); }},
        {"ClearDiagnoseDataItem", [&] { return store.ClearDiagnoseDataItem(&info); }},
        {"SaveAssignedData", [&] { return store.SaveAssignedData(UMeasDBAssignData()); }},
        {"GetAssignedData", [&] { return store.GetAssignedData("k", assigned); }},
        {"ClearAssignedData", [&] { return store.ClearAssignedData("k"); }},
        {"GetAllAssignedData", [&] { return store.GetAllAssignedData(assigned); }},
        {"SaveAnalysisData", [&] { return store.SaveAnalysisData("v", "1", "q"); }},
        {"GetAnalysisData", [&] { return store.GetAnalysisData(str_text, "1", "q"); }},
        {"ClearAnalysisData(item)", [&] { return store.ClearAnalysisData("1"); }},
        {"ClearAnalysisData(item, q)", [&] { return store.ClearAnalysisData("1", "q"); }},
        {"GetAllFindData", [&] { return store.GetAllFindData(&analysis); }},
        {"HasFindData_Int", [&] { return store.HasFindData_Int(1, "q"); }},
        {"GetFormula", [&] { return store.GetFormula(str_text, 1, nullptr, 0); }},
        {"SaveFormula", [&] { return store.SaveFormula("f", 1, nullptr, 0); }},
        {"SaveRptUltraPicList", [&] { return store.SaveRptUltraPicList(&names, "t"); }},
        {"SaveRptAnatomyPicList", [&] { return store.SaveRptAnatomyPicList(&names, "t"); }},
        {"GetRptUltraPicList", [&] { return store.GetRptUltraPicList(&names, "t"); }},
        {"GetRptAnatomyPicList", [&] { return store.GetRptAnatomyPicList(&names, "t"); }},
        {"HasAnatomyPicData", [&] { return store.HasAnatomyPicData("t"); }},
        {"GetRptTallywayFile", [&] { return store.GetRptTallywayFile(names, names, "t"); }},
        {"SaveRptTallywayFile", [&] { return store.SaveRptTallywayFile(names, names, "t"); }},
        {"GetMeasGuidList", [&] { return store.GetMeasGuidList(1, nullptr, 0, guids); }},
        {"GetElasSpcRptDataById", [&] { return store.GetElasSpcRptDataById(ELAS_REPORT_STQ, 1, 0, 0, 0, elas); }},
        {"GetElasSpcRptDataByIndex",
         [&] { return store.GetElasSpcRptDataByIndex(ELAS_REPORT_STQ, 1, 0, 0, 0, 0, elas); }},
        {"SaveSTQItemData", [&] { return store.SaveSTQItemData(elas_item); }},
        {"ClearElasSpecRptData", [&] { return store.ClearElasSpecRptData(ELAS_REPORT_LST, 1, 0, 0, 0, 0); }},
        {"GetCPPExportData", [&] { return store.GetCPPExportData(cpp); }},
    };
    // EXPECT does not stop the loop, so each wrong default is reported under its own name in a
    // single run.
    for (const auto& [sz_name, call] : falses)
        EXPECT_FALSE(call()) << sz_name;

    // The default that says yes: an item counts as displayed in the report unless a store decides
    // otherwise.
    EXPECT_TRUE(store.IsItemDisplayInReport(1));
    EXPECT_EQ(store.GetDataType(1), DATA_TYPE_NONE);
    // Pins the number behind DATA_TYPE_NONE; the strategy tests below compare with a plain 16.
    EXPECT_EQ(store.GetDataType(1), 16);
    EXPECT_EQ(store.GetRptDisplayMethod(1, nullptr), MEAN_USE_LATEST);
    // From here on the calls just have to run and leave their arguments alone: afterwards ids
    // still has to be {42} and the patient key 9.
    store.GetAllDataId(&ids);
    UMeasPatientInfoDataDef patient;
    patient.m_nPatientKey = 9;
    store.GetPatientInfo(patient);
    store.SavePatientInfo(patient);
    store.ReCalcItemValue(1);
    store.HandleDataChanged(&record, 1);
    store.UpdateDBDisplayState(1);
    store.UpdateItemDisplayState(1);

    // Nothing the caller handed in was touched.
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].m_strValue, "kept");
    EXPECT_EQ(row.m_strValue, "kept");
    EXPECT_EQ(ids, std::vector<int32_t>{42});
    EXPECT_EQ(str_text, "kept");
    EXPECT_EQ(n_condition, 42);
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
    EXPECT_EQ(patient.m_nPatientKey, 9);
    // The list went in empty, so it shows an unwanted entry without needing a mark.
    EXPECT_TRUE(cpp.empty());
}

TEST(DataStrategyTest, TheBaseAnswersItsDefaults)
{
    // A strategy with only the operations every strategy must have.
    class MinimalStrategy : public UDataStrategyBase
    {
    public:
        // The test calls none of these overrides; they exist so that the class can be
        // instantiated. What is checked below is inherited from UDataStrategyBase.
        UDataStrategyBase* Clone() const override { return new MinimalStrategy(); }
        void GetPatientInfo(UMeasPatientInfoDataDef&) override {}
        bool GetMeasDataById(int32_t, std::vector<UMeasDBData>*) override { return true; }
        bool SaveData(UUnivMeasData*, bool, std::vector<int32_t>*) override { return true; }
        bool GetDataList(std::vector<UMeasDBData>&, int32_t, const UMeasQualifier*) override { return true; }
        bool GetFinalData(UMeasDBData&, int32_t, const UMeasQualifier*) override { return true; }
        bool GetDataByMethod(UMeasDBData&, int32_t, const UMeasQualifier*, UMeasMeanMethod) override { return true; }
        bool GetDataByIndex(UMeasDBData&, int32_t, const UMeasQualifier*, int32_t) override { return true; }
    };
    MinimalStrategy strategy;
    std::string str_text = "kept";
    EXPECT_EQ(strategy.GetStrategyType(), MEAS_DATA_STRATEGY_BASE);
    // Fixes the number of the enumerator as well as its name, so renumbering the strategy types
    // does not pass unnoticed.
    EXPECT_EQ(strategy.GetStrategyType(), 3);
    // A strategy of the base kind has no store behind it, so callers of GetDataBase have to expect
    // null.
    EXPECT_EQ(strategy.GetDataBase(), nullptr);
    EXPECT_FALSE(strategy.GetFormula(str_text, 1, nullptr, 0));
    EXPECT_EQ(strategy.GetDataType(1), 16);
    EXPECT_FALSE(strategy.GetSpecialData(str_text, 1, "", 0, MEAS_APPEND_INFO_0));
    strategy.UpdateDBDisplayState(1);
    // Both refused queries, GetFormula and GetSpecialData, were handed this text and left it as it
    // was.
    EXPECT_EQ(str_text, "kept");
}

TEST(DataStrategyTest, TheDatabaseStrategyForwardsEachCallToItsSource)
{
    // Both answers are tried because a strategy that returned a constant would pass with one of
    // them.
    for (const bool b_answer : {true, false})
    {
        RecordingStore store;
        store.bAnswer = b_answer;
        UDataBaseDataStrategy strategy;
        // The strategy borrows the store, which lives on the stack here and must not be deleted by
        // it. Being declared first, the store also outlives the strategy.
        strategy.SetDataSource(&store);
        EXPECT_EQ(strategy.GetStrategyType(), MEAS_DATA_STRATEGY_DATABASE);
        EXPECT_EQ(strategy.GetDataBase(), &store);
        for (const StrategyCase& c : StrategyCases())
        {
            // Emptied before each case, so the comparison below sees the entries of one call
            // alone.
            store.vecCalls.clear();
            EXPECT_EQ(c.call(strategy), b_answer) << c.szName;
            // Comparing the whole list also catches a call forwarded twice or an extra query made
            // on the way.
            EXPECT_EQ(store.vecCalls, std::vector<std::string>{c.szForwarded}) << c.szName;
        }
        store.vecCalls.clear();
        strategy.UpdateDBDisplayState(31);
        // The store answers 3 in both rounds, since GetDataType does not depend on bAnswer.
        EXPECT_EQ(strategy.GetDataType(4), 3);
        EXPECT_EQ(store.vecCalls, (std::vector<std::string>{"UpdateDBDisplayState 31", "GetDataType 4"}));
    }
}

TEST(DataStrategyTest, FinalDataReadsByTheReportDisplayMethodOfTheSource)
{
    RecordingStore store;
    // A number that is easy to follow: the 7 answered by GetRptDisplayMethod has to come back as
    // the last argument of GetDataByMethod.
    store.eDisplayMethod = static_cast<UMeasMeanMethod>(7);
    UDataBaseDataStrategy strategy;
    strategy.SetDataSource(&store);
    const UMeasQualifier qualifier("Loc=Right");
    UMeasDBData row;
    EXPECT_TRUE(strategy.GetFinalData(row, 12, &qualifier));
    // The order is part of the check: the source is first asked for the display method of the item
    // and then for the data by that method. Item 12 and the qualifier go unchanged into both
    // calls.
    EXPECT_EQ(store.vecCalls,
              (std::vector<std::string>{"GetRptDisplayMethod 12 Loc=Right", "GetDataByMethod 12 Loc=Right 7"}));
}

TEST(DataStrategyTest, WithoutASourceEveryQueryAnswersNothingAndASaveIsReported)
{
    // Set up before the strategy is used, so that reports made by the calls below are collected.
    ScopedAssertRecorder asserts;
    UDataBaseDataStrategy strategy;
    // SetDataSource has not been called, so a newly made strategy starts with a null source.
    EXPECT_EQ(strategy.GetDataBase(), nullptr);
    // These are the calls of the forwarding test, now with nothing behind them: each has to answer
    // false without touching the null source. SaveData is among them and causes the one report
    // expected at the end.
    for (const StrategyCase& c : StrategyCases())
        EXPECT_FALSE(c.call(strategy)) << c.szName;
    UMeasDBData row;
    EXPECT_FALSE(strategy.GetFinalData(row, 1, nullptr));
    // The same 16 that the base strategy and an empty store answer, so callers meet one value for
    // "no type".
    EXPECT_EQ(strategy.GetDataType(1), 16);
    strategy.UpdateDBDisplayState(1);
    // Only the save is a caller's mistake worth a report.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
}

TEST(DataStrategyTest, ACloneSharesTheSourceAndIsOwnedByTheCaller)
{
    RecordingStore store;
    UDataBaseDataStrategy strategy;
    strategy.SetDataSource(&store);
    // Clone returns a bare pointer to a new object; the unique_ptr takes it over and deletes it
    // through the base class.
    std::unique_ptr<UDataStrategyBase> clone(strategy.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), &strategy);
    EXPECT_EQ(clone->GetStrategyType(), MEAS_DATA_STRATEGY_DATABASE);
    // The address is the same, so the store is shared and not duplicated. It therefore has to
    // outlive the clone as well as the original.
    EXPECT_EQ(clone->GetDataBase(), &store);
    // Changing the original's source afterwards leaves the clone's alone.
    strategy.SetDataSource(nullptr);
    // The clone has its own pointer to the source, set when it was made, and does not look it up
    // through the original.
    EXPECT_EQ(clone->GetDataBase(), &store);
    // The cast is valid because the clone gave its type as MEAS_DATA_STRATEGY_DATABASE above. The
    // copy constructor shares the source just as Clone does.
    const UDataBaseDataStrategy copy(*static_cast<UDataBaseDataStrategy*>(clone.get()));
    EXPECT_EQ(copy.GetDataBase(), &store);
}

TEST(DataStrategyTest, PatientInformationComesFromTheSourceOfTheExam)
{
    ScopedAssertRecorder asserts;
    RecordingStore store;
    store.info.m_nPatientKey = 31;
    UDataBaseDataStrategy strategy;
    strategy.SetDataSource(&store);
    UMeasPatientInfoDataDef info;
    strategy.GetPatientInfo(info);
    // The value 31 was set in the store and nowhere else, so it must have come through the
    // strategy.
    EXPECT_EQ(info.m_nPatientKey, 31);
    // Nothing has been reported up to here, so the report found at the end belongs to the second
    // call.
    EXPECT_EQ(asserts.Count(), 0U);

    // A store of passing values has no exam: the source is not asked.
    store.bTemp = true;
    // Removes the entry of the first call; otherwise the empty list expected below could not show
    // that the store was left alone.
    store.vecCalls.clear();
    strategy.GetPatientInfo(info);
    EXPECT_TRUE(store.vecCalls.empty());
    // Asking a store of passing values for patient information is treated as a caller's mistake:
    // it is reported once and not silently ignored.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"Can not run to here!"});
}
