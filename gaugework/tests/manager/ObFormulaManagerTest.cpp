// The fetal-weight, corrected-circumference and GA averaging managers: their
// formula tables, the per-item formulas, the averaging list over the
// fixture graph, the ultrasound-age type from a test system preset and the
// undo list.

#include "CaptureLogOutput.h"
#include "ManagerTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UAvgGACalcManager.h"
#include "UEFWDefManager.h"
#include "UHCCACCDefManager.h"
#include "UPresetGetServiceMsg.h"
#include "UPresetItemDef.h"
#include "UPresetMsg.h"
#include "USystemDBService.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using manager_test::ManagerTest;

namespace
{
// The formula ids of the fetal-weight and corrected-circumference tables,
// in their order (the fetal-weight table puts Hadlock 5 last).
const std::vector<std::string> kEFWIds = {
    "OB.EFW_Hadlock1", "OB.EFW_Hadlock2", "OB.EFW_Hadlock3", "OB.EFW_Hadlock4", "OB.EFW_Shepard",
    "OB.EFW_Merz1",    "OB.EFW_Merz2",    "OB.EFW_Hansmann", "OB.EFW_Tokyo",    "OB.EFW_Osaka",
    "OB.EFW_Campbell", "OB.EFW_Schild",   "OB.EFW_Persson",  "OB.EFW_Hadlock5",
};
const std::vector<std::string> kHCcIds = {"OB.HCc_Chitty",  "OB.HCc_Hadlock",  "OB.HCc_Nicolaides",
                                          "OB.HCc_Jeanty",  "OB.HCc_Hansmann", "OB.HCc_CFEF_2006"};
const std::vector<std::string> kACcIds = {"OB.ACc_Chitty", "OB.ACc_Hadlock", "OB.ACc_Nicolaides",
                                          "OB.ACc_CFEF_2006"};

// Both managers are single instances that keep the formulas set on them. Releasing them before and
// after each test stops one test's formulas from showing up in the next.
class ObFormulaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UEFWDefManager::ReleaseInstance();
        UHCCACCDefManager::ReleaseInstance();
    }
    void TearDown() override
    {
        UEFWDefManager::ReleaseInstance();
        UHCCACCDefManager::ReleaseInstance();
    }
};
} // namespace

TEST_F(ObFormulaTest, FetalWeightTablesAndLookups)
{
    EXPECT_EQ(UEFWDefManager::m_sEFWItemId[0], 100034);
    EXPECT_EQ(UEFWDefManager::m_sEFWItemId[1], 112434);
    std::vector<std::string> ids;
    for (const UEFWDefDescription& row : UEFWDefManager::m_sEFWDefDescription)
        ids.emplace_back(row.szFormulaId);
    // The whole list is compared, so the order counts too. It also gives the fixed indexes below
    // their meaning: 0 is Hadlock 1 and 13 is Hadlock 5.
    EXPECT_EQ(ids, kEFWIds);
    EXPECT_EQ(UEFWDefManager::m_sEFWDefDescription[0].nResultItemId, 100012);
    EXPECT_EQ(UEFWDefManager::m_sEFWDefDescription[0].nSecondItemId, 100013);
    EXPECT_EQ(UEFWDefManager::m_sEFWDefDescription[13].nResultItemId, 117987);
    EXPECT_EQ(UEFWDefManager::m_sEFWDefDescription[13].nSecondItemId, 117988);

    struct Case
    {
        int32_t id;
        bool efw;
        // The weight item that belongs to a gestational-age item, or -1 if there is none. 38040
        // leads to 100034, but 100034 itself gives -1, as the lookup goes one way.
        int32_t efwOfGA;
    };
    for (const Case& c : {Case{100034, true, -1}, Case{112434, true, -1}, Case{38040, false, 100034},
                          Case{38041, false, 112434}, Case{110559, false, -1}, Case{0, false, -1}})
    {
        EXPECT_EQ(UEFWDefManager::IsEFWResult(c.id), c.efw) << c.id;
        EXPECT_EQ(UEFWDefManager::GetEFWIdByEFWGAId(c.id), c.efwOfGA) << c.id;
    }

    // Formula ids are compared without regard to letter case.
    ASSERT_NE(UEFWDefManager::FindDescription("ob.efw_shepard"), nullptr);
    EXPECT_EQ(UEFWDefManager::FindDescription("ob.efw_shepard")->nResultItemId, 100020);
    // Letter case may differ, but the "OB.EFW_" part has to be there. A null id finds nothing and
    // is allowed.
    EXPECT_EQ(UEFWDefManager::FindDescription("Shepard"), nullptr);
    EXPECT_EQ(UEFWDefManager::FindDescription(nullptr), nullptr);
    for (const std::string& id : kEFWIds)
    {
        // Every formula in the table must have a value strictly between 0 and 1.
        const double sd = UEFWDefManager::GetSDParamOfFormula(id.c_str());
        EXPECT_GT(sd, 0.0) << id;
        EXPECT_LT(sd, 1.0) << id;
    }
    EXPECT_DOUBLE_EQ(UEFWDefManager::GetSDParamOfFormula("OB.EFW_Hadlock1"), 0.154);
    // An id outside the table, an empty one and null all give a huge number, not 0 or a negative
    // one, so a caller cannot spot a failed lookup by testing for zero.
    for (const char* none : {"OB.HCc_Hadlock", "", static_cast<const char*>(nullptr)})
        EXPECT_GT(UEFWDefManager::GetSDParamOfFormula(none), 1e15);
}

TEST_F(ObFormulaTest, FetalWeightFormulaAndFlagPerItem)
{
    UEFWDefManager* p_efw = UEFWDefManager::GetInstance();
    EXPECT_EQ(p_efw, UEFWDefManager::GetInstance());
    // An item without a formula reads as an empty string from GetEFWFormula but as null from
    // GetEFWAuthor, so the author has to be checked before use.
    EXPECT_STREQ(p_efw->GetEFWFormula(100034), "");
    EXPECT_EQ(p_efw->GetEFWAuthor(100034), nullptr);

    p_efw->SetEFWFormula(100034, "OB.EFW_Hadlock2", true);
    p_efw->SetEFWFormula(112434, "OB.EFW_Merz1", false);
    // Setting an item again replaces its entry, so 100034 ends with Hadlock 3, and 112434 keeps
    // its own formula.
    p_efw->SetEFWFormula(100034, "OB.EFW_Hadlock3", false);
    EXPECT_STREQ(p_efw->GetEFWFormula(100034), "OB.EFW_Hadlock3");
    ASSERT_NE(p_efw->GetEFWAuthor(112434), nullptr);
    EXPECT_EQ(p_efw->GetEFWAuthor(112434)->strFormula, "OB.EFW_Merz1");
    EXPECT_FALSE(p_efw->GetEFWAuthor(112434)->bDisplay);
    // The same formula with another flag is still a change: bDisplay goes from false to true.
    p_efw->SetEFWFormula(112434, "OB.EFW_Merz1", true);
    EXPECT_TRUE(p_efw->GetEFWAuthor(112434)->bDisplay);

    ScopedAssertRecorder asserts;
    // 110559 is no fetal-weight result, so the call raises one assertion and stores nothing. The
    // recorder has to exist before the call to catch it.
    p_efw->SetEFWFormula(110559, "OB.EFW_Hadlock1", true);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(p_efw->GetEFWAuthor(110559), nullptr);

    // The formulas go with the instance. p_efw must not be used after this, so the next line asks
    // for a new one.
    UEFWDefManager::ReleaseInstance();
    EXPECT_EQ(UEFWDefManager::GetInstance()->GetEFWAuthor(100034), nullptr);
}

TEST_F(ObFormulaTest, CorrectedCircumferenceTablesAndFormulaIds)
{
    // The abdominal item comes first here and the head item second, as the default formulas at the
    // end of this test show. Code that indexes this array must not assume head before abdomen.
    EXPECT_EQ(UHCCACCDefManager::m_sHCCACCItemId[0], 114884);
    EXPECT_EQ(UHCCACCDefManager::m_sHCCACCItemId[1], 110559);
    std::vector<std::string> hc;
    std::vector<std::string> ac;
    for (const UHCCACCDefDescription& row : UHCCACCDefManager::m_sHCCDefDescription)
        hc.emplace_back(row.szFormulaId);
    for (const UHCCACCDefDescription& row : UHCCACCDefManager::m_sACCDefDescription)
        ac.emplace_back(row.szFormulaId);
    EXPECT_EQ(hc, kHCcIds);
    EXPECT_EQ(ac, kACcIds);

    struct Case
    {
        // The "OB." prefix may be left out, and the answer then has it: "HCc_Jeanty" gives
        // "OB.HCc_Jeanty". A bare "OB.HCc" or "OB.ACc" falls back to Hadlock. Chitty and
        // Nicolaides give an empty string. Unlike the fetal-weight lookup this one minds letter
        // case, so "ob.hcc_hadlock" finds nothing.
        const char* formula;
        const char* ga;
        const char* fg;
    };
    const Case cases[] = {
        {"OB.HCc_Hadlock", "OB.HCc_Hadlock", "OB.HCc_Hadlock"},
        {"HCc_Jeanty", "OB.HCc_Jeanty", "OB.HCc_Jeanty"},
        {"OB.HCc_CFEF_2006", "OB.HCc_CFEF_2006", "OB.HCc_CFEF_2006"},
        {"OB.ACc_CFEF_2006", "OB.ACc_CFEF_2006", "OB.ACc_CFEF_2006"},
        {"OB.HCc_Chitty", "", ""},
        {"ACc_Nicolaides", "", ""},
        {"OB.HCc", "OB.HCc_Hadlock", "OB.HCc_Hadlock"},
        {"OB.ACc", "OB.ACc_Hadlock", "OB.ACc_Hadlock"},
        {"ob.hcc_hadlock", "", ""},
        {"OB.EFW_Hadlock1", "", ""},
        {"", "", ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases)
    {
        // A std::string cannot be built from a null pointer, so the null case gets a label of its
        // own.
        const std::string label = c.formula != nullptr ? c.formula : "(null)";
        EXPECT_STREQ(UHCCACCDefManager::GetGAFormulaId(c.formula), c.ga) << label;
        EXPECT_STREQ(UHCCACCDefManager::GetFGFormulaId(c.formula), c.fg) << label;
    }
    // The default depends on the item: Hadlock for head or abdomen, and an empty string for an
    // item that is neither.
    EXPECT_STREQ(UHCCACCDefManager::GetDefaultFormulaId(110559), "OB.HCc_Hadlock");
    EXPECT_STREQ(UHCCACCDefManager::GetDefaultFormulaId(114884), "OB.ACc_Hadlock");
    EXPECT_STREQ(UHCCACCDefManager::GetDefaultFormulaId(100034), "");
    EXPECT_TRUE(UHCCACCDefManager::IsHCCACCResult(110559));
    EXPECT_FALSE(UHCCACCDefManager::IsHCCACCResult(100034));
}

TEST_F(ObFormulaTest, CorrectedCircumferenceAuthorPerItem)
{
    UHCCACCDefManager* p_hc = UHCCACCDefManager::GetInstance();
    EXPECT_EQ(p_hc->GetHCCACCAuthor(110559), nullptr);
    EXPECT_STREQ(p_hc->GetHCCACCFormula(110559), "");
    p_hc->SetHCCACCFormula(110559, "OB.HCc_Jeanty", true);
    p_hc->SetHCCACCFormula(114884, "OB.ACc_Chitty", false);
    ASSERT_NE(p_hc->GetHCCACCAuthor(110559), nullptr);
    EXPECT_EQ(p_hc->GetHCCACCAuthor(110559)->strFormula, "OB.HCc_Jeanty");
    EXPECT_TRUE(p_hc->GetHCCACCAuthor(110559)->bDisplay);
    EXPECT_STREQ(p_hc->GetHCCACCFormula(114884), "OB.ACc_Chitty");
    EXPECT_FALSE(p_hc->GetHCCACCAuthor(114884)->bDisplay);
    // A null formula is accepted and reads back as an empty string, in place of the Chitty formula
    // set before.
    p_hc->SetHCCACCFormula(114884, nullptr, true);
    EXPECT_STREQ(p_hc->GetHCCACCFormula(114884), "");

    ScopedAssertRecorder asserts;
    // 100034 is a fetal-weight item, so this manager refuses it in the same way: one assertion and
    // no entry.
    p_hc->SetHCCACCFormula(100034, "OB.HCc_Jeanty", true);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(p_hc->GetHCCACCAuthor(100034), nullptr);
}

namespace
{
// Stands in for the preset service manager: answers the system service
// lookup with the service it holds and counts the lookups.
class TestPresetManager : public UObject
{
public:
    // Takes the preset service manager's object id, so that lookups sent to that id arrive here.
    // The service is only borrowed and has to outlive this object.
    explicit TestPresetManager(UPresetService* p_service)
        : UObject(nullptr, PRESET_SERVICE_MANAGER_ID), m_pService(p_service)
    {
    }
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // Other messages are left unanswered and do not count, so m_nAsked holds service lookups
        // alone.
        if (p_msg == nullptr || p_msg->Message != PRESET_MSG_GET_SERVICE)
            return;
        ++m_nAsked;
        // LParam carries the address of the caller's record. The service goes back through that
        // record, and Result only says whether there is one.
        auto* p_record = reinterpret_cast<UPresetGetServiceMsg*>(static_cast<std::intptr_t>(p_msg->LParam));
        p_record->m_pService = m_pService;
        p_msg->Result = m_pService != nullptr ? 1 : 0;
    }
    int m_nAsked = 0;

private:
    UPresetService* m_pService;
};

// The averaging items of the fixture: BPD, AC, FL and HCc are items; "OB.HC"
// names an op, not an item; CRL, GS and ACc have no definition.
const char* ObRows()
{
    // FL, AC and BPD are numbered 6101 to 6103, the reverse of the order the averaging list must
    // have, so a list sorted by id would fail the test. 6104 is a calculation and the other three
    // are measurements; both sorts must be found by name.
    return R"SQL(
INSERT INTO DAGNodeType VALUES(6101,20,'');
INSERT INTO DAGNodeType VALUES(6102,20,'');
INSERT INTO DAGNodeType VALUES(6103,20,'');
INSERT INTO DAGNodeType VALUES(6104,22,'');
INSERT INTO DAGNodeType VALUES(3101,30,'');
INSERT INTO MeasDAG VALUES(3001,6101);
INSERT INTO MeasDAG VALUES(3001,6102);
INSERT INTO MeasDAG VALUES(3001,6103);
INSERT INTO MeasDAG VALUES(3001,6104);
INSERT INTO MeasDAG VALUES(2001,3101);
INSERT INTO MeasItemStd VALUES(6101,'FL','','OB.FL',7,0,3001,0,0.0,100.0,'');
INSERT INTO MeasItemStd VALUES(6102,'AC','','OB.AC',7,0,3001,0,0.0,500.0,'');
INSERT INTO MeasItemStd VALUES(6103,'BPD','','OB.BPD',7,0,3001,0,0.0,150.0,'');
INSERT INTO CalcItemStd VALUES(6104,'HCc','OB.HCc',7,0,3001,0,0.0,500.0,'a','');
INSERT INTO MeasOpStd VALUES(3101,'HC','','OB.HC',-1,-1,1,1,1,'');
)SQL";
}

class AvgGATest : public ManagerTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the rows below go into its database. They have to be
        // there before a test calls Manager(), which loads the definitions.
        ManagerTest::SetUp();
        UAvgGACalcManager::ReleaseInstance();
        CliResult r = RunSqliteCli(m_strDb, ObRows());
        ASSERT_EQ(r.status, 0) << r.output;
    }
    void TearDown() override
    {
        // Taken down from user to used: the averaging manager, the preset manager that points at
        // the service, then the service, and the base fixture last.
        UAvgGACalcManager::ReleaseInstance();
        m_pPresetManager.reset();
        m_pService.reset();
        ManagerTest::TearDown();
    }
    // A system service whose tag 1021 reads the given value.
    void InstallPreset(int32_t n_type)
    {
        // The old preset manager goes before the service it points to. Its replacement starts with
        // m_nAsked at 0.
        m_pPresetManager.reset();
        m_pService.reset();
        const UPresetItemDef def(UAvgGACalcManager::s_nUATypeTag, DB_INT, "UAType", 16, static_cast<int>(n_type));
        m_pService = std::make_unique<USystemDBService>(nullptr, USystemDBService::s_nObjectId, &def, 1, 0);
        m_pPresetManager = std::make_unique<TestPresetManager>(m_pService.get());
    }

    // Declared before the preset manager, so that it is also destroyed after it if the members are
    // left to the destructor.
    std::unique_ptr<USystemDBService> m_pService;
    std::unique_ptr<TestPresetManager> m_pPresetManager;
};

// The undo callbacks are plain functions and can capture nothing, so they record into these
// globals. A test that uses them has to clear them first.
std::vector<UAvgGACalcManager*> g_vecUndoManager;
std::vector<std::string> g_vecUndoCall;

void RecordUndo(UAvgGACalcManager* p_manager, void* p_arg)
{
    g_vecUndoManager.push_back(p_manager);
    g_vecUndoCall.emplace_back(static_cast<const char*>(p_arg));
}

void AddUndoAgain(UAvgGACalcManager* p_manager, void* p_arg)
{
    RecordUndo(p_manager, p_arg);
    // Adds an entry while the list is being run. The cast only serves the void* parameter; the
    // callback reads the text and does not write to it.
    p_manager->AddUndo(const_cast<char*>("later"), &RecordUndo);
}
} // namespace

TEST_F(AvgGATest, AverageListFromUniqueNames)
{
    InstallPreset(1);
    Manager();
    UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
    EXPECT_TRUE(p_avg->GetAvgCalcList().empty());
    // Getting the instance leaves the list empty; this call fills it, and needs the graph that
    // Manager() has set up.
    p_avg->InitAvgCalcList();
    // In the order of the names, skipping the op and the missing names.
    EXPECT_EQ(p_avg->GetAvgCalcList(), (std::vector<int32_t>{6103, 6102, 6101, 6104}));
    EXPECT_EQ(std::vector<int32_t>(p_avg->Begin(), p_avg->End()), p_avg->GetAvgCalcList());
    EXPECT_TRUE(p_avg->IsAvgGaCalcItem(6104));
    EXPECT_FALSE(p_avg->IsAvgGaCalcItem(3101));

    p_avg->RemoveItemFromAvgGaCalcItem(6102);
    p_avg->SetItemJoinToAvgGaCalc(6001);
    // Joining an item twice adds it once, at the end. With 6102 removed the list becomes 6103,
    // 6101, 6104, 6001.
    p_avg->SetItemJoinToAvgGaCalc(6001);
    // Filled once: a second call keeps the edits.
    p_avg->InitAvgCalcList();
    EXPECT_EQ(p_avg->GetAvgCalcList(), (std::vector<int32_t>{6103, 6101, 6104, 6001}));
}

TEST_F(AvgGATest, AverageListWaitsForTheDefinitionGraph)
{
    InstallPreset(1);
    BindConfig(false);
    UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
    {
        ScopedCaptureLog log;
        p_avg->InitAvgCalcList();
    }
    EXPECT_TRUE(p_avg->GetAvgCalcList().empty());
    // The definition manager and the configuration are dropped so that Manager() can start afresh.
    // p_avg stays the same instance, which shows that a try without the graph does not use up the
    // one filling.
    UMeasDefManagerEx::ReleaseInstance();
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    Manager();
    p_avg->InitAvgCalcList();
    EXPECT_EQ(p_avg->GetAvgCalcList().size(), 4u);
}

TEST_F(AvgGATest, UltrasoundAgeTypeFromTheSystemPresetWithAPendingOverride)
{
    struct Case
    {
        int32_t preset;
        // -1 means no override. Otherwise the pending type wins over the preset, as with preset 0
        // and pending 1, while the saved type keeps the preset's value.
        int32_t pending;
        UOBUATYPE expected;
    };
    const Case cases[] = {
        {0, -1, UOB_UA_CUA},
        {1, -1, UOB_UA_AUA},
        {0, 1, UOB_UA_AUA},
        {1, 0, UOB_UA_CUA},
    };
    for (const Case& c : cases)
    {
        InstallPreset(c.preset);
        // The type is read once per instance, so without this release the next case would still
        // see the previous preset.
        UAvgGACalcManager::ReleaseInstance();
        UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
        EXPECT_EQ(p_avg->GetPendingUAType(), -1);
        p_avg->SetUAType(c.pending);
        EXPECT_EQ(p_avg->GetUAType(), c.expected) << c.preset << " " << c.pending;
        EXPECT_EQ(p_avg->GetSavedUAType(), c.preset);
        // Dropping the override brings the preset's type back.
        p_avg->SetUAType(-1);
        EXPECT_EQ(p_avg->GetUAType(), c.preset);
    }
    // Read once, when made on the main task.
    EXPECT_EQ(m_pPresetManager->m_nAsked, 1);
    UAvgGACalcManager::GetInstance()->SetSavedUAType(UOB_UA_AUA);
    EXPECT_EQ(UAvgGACalcManager::GetInstance()->GetUAType(), UOB_UA_AUA);
}

TEST_F(AvgGATest, WithoutAPresetServiceTheTypeIsAverage)
{
    // No preset is installed here. The recorder has to be in place before GetInstance, as reading
    // the type is what raises the assertion.
    ScopedAssertRecorder asserts;
    EXPECT_EQ(UAvgGACalcManager::GetInstance()->GetUAType(), UOB_UA_AUA);
    EXPECT_EQ(asserts.Count(), 1u); // the provider finds no system service
}

TEST_F(AvgGATest, AnotherThreadGetsTheHeldTypeAndNeverReadsThePreset)
{
    // 0 stands for UOB_UA_CUA, which differs from the fallback UOB_UA_AUA. With 1 the test could
    // not tell a type read from the preset from the fallback.
    InstallPreset(0);
    UOBUATYPE on_thread = UOB_UA_NONE;
    int32_t saved_on_thread = -1;
    std::thread worker([&] {
        UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
        on_thread = p_avg->GetUAType();
        saved_on_thread = p_avg->GetSavedUAType();
    });
    // The lambda writes to locals by reference, so they may be read only after the join.
    worker.join();
    EXPECT_EQ(on_thread, UOB_UA_AUA);
    EXPECT_EQ(saved_on_thread, 1);
    // The worker created the instance, yet did not ask for the service. The read is left open for
    // the main task.
    EXPECT_EQ(m_pPresetManager->m_nAsked, 0);

    // The main task reads it at its first question; other threads then get
    // what it read.
    EXPECT_EQ(UAvgGACalcManager::GetInstance()->GetUAType(), UOB_UA_CUA);
    EXPECT_EQ(m_pPresetManager->m_nAsked, 1);
    std::thread second([&] { on_thread = UAvgGACalcManager::GetInstance()->GetUAType(); });
    second.join();
    EXPECT_EQ(on_thread, UOB_UA_CUA);
    EXPECT_EQ(m_pPresetManager->m_nAsked, 1);
}

TEST_F(AvgGATest, UndoListRunsItsCallbacksLastFirst)
{
    InstallPreset(1);
    g_vecUndoManager.clear();
    g_vecUndoCall.clear();
    UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
    p_avg->AddUndo(const_cast<char*>("first"), &RecordUndo);
    // This callback adds "later" during the run, which checks that the list can grow while it is
    // being worked through.
    p_avg->AddUndo(const_cast<char*>("second"), &AddUndoAgain);
    p_avg->AddUndo(const_cast<char*>("third"), &RecordUndo);
    {
        ScopedAssertRecorder asserts;
        // An entry without a callback is refused with one assertion, so the list still has three.
        p_avg->AddUndo(nullptr, nullptr);
        EXPECT_EQ(asserts.Count(), 1u);
    }
    EXPECT_EQ(p_avg->GetUndoList().size(), 3u);
    p_avg->RunUndoList();
    EXPECT_EQ(g_vecUndoCall, (std::vector<std::string>{"third", "second", "first"}));
    // Each callback is handed the manager that runs it.
    EXPECT_EQ(g_vecUndoManager, (std::vector<UAvgGACalcManager*>(3, p_avg)));
    // What a callback added waits for the next run.
    ASSERT_EQ(p_avg->GetUndoList().size(), 1u);
    p_avg->RunUndoList();
    EXPECT_EQ(g_vecUndoCall.back(), "later");
    EXPECT_TRUE(p_avg->GetUndoList().empty());
    p_avg->AddUndo(const_cast<char*>("dropped"), &RecordUndo);
    p_avg->ClearUndoList();
    p_avg->RunUndoList();
    // Three calls from the first run and "later" from the second make four. The cleared entry was
    // discarded without being called.
    EXPECT_EQ(g_vecUndoCall.size(), 4u);
}
