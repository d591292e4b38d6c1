// The definition manager: start-up with and without the preset service,
// lookups by id, unique name and GUID, op 101, the packages of exam modes,
// the custom top package, re-initialisation and the answers without a
// database.

#include "CaptureLogOutput.h"
#include "ManagerTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDBSession.h"
#include "UMeasDAG.h"
#include "UMeasDAGDataAccessor.h"
#include "UMeasIdGenerator.h"
#include "UMeasPackDefEx.h"
#include "UMessage.h"
#include "UObject.h"

#include <memory>
#include <vector>

using namespace manager_test;

namespace
{
// Stands in for the measurement preset service (object 2478): on 26359 it
// installs a loader over its own session and applies one package to an
// exam mode, as the service's loading does; on 26362 it answers its
// session. It notes what reached it and what it saw of the manager.
class FakePresetService : public UObject
{
public:
    // Opens a session of its own on the given database, so the manager can get definitions through
    // the service even when its own configuration has no location.
    explicit FakePresetService(const std::string& str_db)
        : UObject(nullptr, UMeasDefManagerEx::s_nPresetServiceId), m_session(str_db.c_str())
    {
    }

    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == UMeasDefManagerEx::s_nMsgLoadPresets)
        {
            vecSeen.push_back("26359");
            UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
            // The message arrives while the manager is still starting, so GetInstance has to hand
            // back the instance being built instead of starting another. At this moment the graph
            // exists but the manager does not yet call itself initialised.
            bSawUninitialised = !p_manager->IsInitialized() && p_manager->GetDAG() != nullptr;
            // The pointer is kept so that the test can compare addresses later; the manager is
            // expected to put a different loader in its place.
            p_installed = new UMeasDAGDataAccessor(&m_session);
            p_manager->GetDAG()->SetLoader(p_installed);
            // This is the one assignment the service makes. Finding it alone in the list later
            // shows that the manager did not read the stored assignments as well.
            p_manager->ApplyPackToExam(UGUID(kExamB), 1002, true, true);
            p_msg->Result = 1;
        }
        else if (p_msg->Message == UMeasDefManagerEx::s_nMsgGetSession)
        {
            vecSeen.push_back("26362");
            // The session travels as an address inside the integer result and stays a member of
            // this object. Whoever uses it must stop before the service is destroyed.
            p_msg->Result = reinterpret_cast<int64_t>(&m_session);
        }
    }

    // Message numbers in order of arrival, so that a test can check both the sequence and that
    // nothing more was asked.
    std::vector<std::string> vecSeen;
    bool bSawUninitialised = false;
    UDAGDataAccessor* p_installed = nullptr;

private:
    UDBSession m_session;
};

// Gives the package ids of one exam mode in the order of the manager's list, without sorting, so
// the tests also check that order. An exam mode with no entries gives an empty vector.
std::vector<int32_t> PackIdsOf(const char* sz_exam)
{
    std::vector<int32_t> ids;
    for (const UMeasPackToExam& entry : UMeasDefManagerEx::GetInstance()->GetPackToExamList())
    {
        if (entry.examMode == UGUID(sz_exam))
            ids.push_back(entry.nPackId);
    }
    return ids;
}
} // namespace

// With no service object alive, the manager has to do the reading itself. The checks cover what
// depends on that reading: assignments, GUIDs, the id generator and the angles of a pseudo op.
TEST_F(ManagerTest, StartUpWithoutPresetServiceReadsItsOwnDatabase)
{
    UMeasDefManagerEx* p_manager = Manager();
    ASSERT_TRUE(p_manager->IsInitialized());
    ASSERT_NE(p_manager->GetDAG()->GetAcessor(), nullptr);
    // What the service would have read: the assignments, the GUIDs, the
    // stored ids kept out of the generator.
    EXPECT_EQ(PackIdsOf(kExamA), (std::vector<int32_t>{1003, 10000010, 1002, 1004}));
    EXPECT_STREQ(p_manager->FindGuidFromId(10000030), "{0F1E2D3C-0000-0000-0000-000010000030}");
    EXPECT_EQ(p_manager->FindIdFromGuid("{0F1E2D3C-0000-0000-0000-000100000002}"), 100000002);
    // Stored ids up to 100000003 must not be handed out again, so the first new item id has to be
    // greater.
    EXPECT_GT(p_manager->GetIdGenerator()->Generate(UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM), 100000003);
    // Pseudo op 10000050 is already stored, so the next id in that range is 10000051.
    EXPECT_EQ(p_manager->GetIdGenerator()->Generate(UMeasIdGenerator::ID_NS_PSEUDO_OP), 10000051);
    auto* p_imt = dynamic_cast<UMeasPseudoOpDef*>(p_manager->GetOpItemById(10000050));
    ASSERT_NE(p_imt, nullptr);
    std::vector<int32_t> left;
    std::vector<int32_t> right;
    // The flag selects the side: true fills the vector with the left angle, 60, and false with the
    // right one, 120.
    p_imt->GetIMTAngle(left, true);
    p_imt->GetIMTAngle(right, false);
    EXPECT_EQ(left, std::vector<int32_t>{60});
    EXPECT_EQ(right, std::vector<int32_t>{120});
    EXPECT_EQ(UMeasDefManagerEx::GetInstance(), p_manager);
}

// Follows the start-up dialogue: the manager asks for the presets to be loaded, then asks for the
// session, and builds its own loader over that session. Op 3001 can be found only if this last
// step worked.
TEST_F(ManagerTest, StartUpAsksThePresetServiceFirstThenInstallsItsOwnLoaderOverTheServiceSession)
{
    BindConfig(false); // only the service's session can give definitions
    // Must be built before the first GetInstance, since that call performs the whole start-up and
    // asks the service during it.
    FakePresetService service(m_strDb);
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();

    EXPECT_EQ(service.vecSeen, (std::vector<std::string>{"26359", "26362"}));
    EXPECT_TRUE(service.bSawUninitialised);
    EXPECT_TRUE(p_manager->IsInitialized());
    ASSERT_NE(p_manager->GetDAG()->GetAcessor(), nullptr);
    // The loader the service installed has been replaced, so the one in use is the manager's own.
    EXPECT_NE(p_manager->GetDAG()->GetAcessor(), service.p_installed);
    EXPECT_NE(p_manager->GetOpItemById(3001), nullptr);
    // The service loaded the presets: the manager did not read them again.
    EXPECT_EQ(PackIdsOf(kExamA), std::vector<int32_t>{});
    // Exam B holds just the package applied by the service. Its stored default 1005, which the
    // test of default packages sees, is absent because the stored assignments were not read.
    EXPECT_EQ(PackIdsOf(kExamB), std::vector<int32_t>{1002});
    // The manager is asked no more after its start.
    UMeasDefManagerEx::GetInstance();
    // Still the two messages of the start-up: a further GetInstance returns the running manager
    // without asking again.
    EXPECT_EQ(service.vecSeen.size(), 2u);
    UMeasDefManagerEx::ReleaseInstance(); // before the service's session closes
}

// A typed lookup answers null when the id exists but belongs to another kind. Study 2001 is found
// as an op and as a study, but not as a package; item 6001 is neither an op nor a report study.
TEST_F(ManagerTest, LookupsAnswerOnlyNodesOfTheirKinds)
{
    UMeasDefManagerEx* p_manager = Manager();
    enum Kind
    {
        OP,
        ITEM,
        STUDY,
        PACK,
        REPORT
    };
    // Id 101 is expected to be missing because nothing has called CheckAutoCalcOp yet. Packages
    // 1000000 to 1000003 are found like the ones from the database.
    const struct
    {
        Kind kind;
        int32_t id;
        bool found;
    } cases[] = {
        {OP, 2001, true},       {OP, 10000020, true},  {OP, 3001, true},   {OP, 3002, true},
        {OP, 4001, true},       {OP, 10000030, true},  {OP, 10000040, true}, {OP, 5001, false},
        {OP, 10000050, true},
        {OP, 6001, false},      {OP, 1001, false},     {OP, 999999, false}, {OP, 101, false},
        {ITEM, 6001, true},     {ITEM, 7001, true},    {ITEM, 100000001, true}, {ITEM, 100000002, true},
        {ITEM, 3001, false},    {ITEM, 8001, false},   {STUDY, 2001, true}, {STUDY, 10000020, true},
        {STUDY, 3001, false},   {PACK, 1001, true},    {PACK, 10000010, true}, {PACK, 1000000, true},
        {PACK, 1000001, true},  {PACK, 1000002, true}, {PACK, 1000003, true}, {PACK, 2001, false},
        {REPORT, 8000, true},   {REPORT, 8001, true},  {REPORT, 9000001, true}, {REPORT, 6001, false},
    };
    for (const auto& c : cases)
    {
        // The five lookups return different types; their common base lets one set of checks serve
        // them all.
        UPersistDAGData* p_found = nullptr;
        switch (c.kind)
        {
        case OP: p_found = p_manager->GetOpItemById(c.id); break;
        case ITEM: p_found = p_manager->GetItemById(c.id); break;
        case STUDY: p_found = p_manager->GetStudyDef(c.id); break;
        case PACK: p_found = p_manager->GetPackDef(c.id); break;
        case REPORT: p_found = p_manager->GetReportStudyDef(c.id); break;
        }
        EXPECT_EQ(p_found != nullptr, c.found) << "kind " << c.kind << " id " << c.id;
        if (p_found != nullptr)
        {
            // Guards against a lookup that answers with some other node of the right kind.
            EXPECT_EQ(p_found->GetNodeId(), c.id);
        }
    }
    EXPECT_STREQ(p_manager->GetPackDef(1000002)->GetCaption(), "TT QA");
    EXPECT_EQ(p_manager->GetPackDef(1000003)->GetAppRegion(), 2);
    // An argument of -1 gives the overall top study 8000 and 3 gives 8002. For 5 there is none,
    // and the answer is null instead of falling back to 8000.
    EXPECT_EQ(p_manager->GetTopRptStudyDef(-1)->GetNodeId(), 8000);
    EXPECT_EQ(p_manager->GetTopRptStudyDef(3)->GetNodeId(), 8002);
    EXPECT_EQ(p_manager->GetTopRptStudyDef(5), nullptr);
}

// The general name lookup covers several kinds of node and answers -1 for unknown or empty names,
// while the item and op variants answer null when the name belongs to another kind.
TEST_F(ManagerTest, LookupsByUniqueNameAndGuid)
{
    UMeasDefManagerEx* p_manager = Manager();
    const struct
    {
        const char* name;
        int32_t id;
    } names[] = {{"ABD.MOP.Liver", 3001}, {"ABD.Liver.Len", 6001}, {"USER.MyCalc", 100000002},
                 {"ABD", 1001},           {"", -1},              {"NO.SUCH.NAME", -1}};
    for (const auto& n : names)
    {
        // Twice: the second answer comes from what the first one found.
        EXPECT_EQ(p_manager->GetIdByUniqueName(n.name), n.id) << n.name;
        // Checked for misses as well as hits, so a name that was not found the first time must not
        // turn into a valid id the second time.
        EXPECT_EQ(p_manager->GetIdByUniqueName(n.name), n.id) << n.name;
    }
    EXPECT_EQ(p_manager->GetItemByUniqueName("ABD.Liver.Len"), p_manager->GetItemById(6001));
    // The name exists but belongs to op 3001, so the item lookup refuses it.
    EXPECT_EQ(p_manager->GetItemByUniqueName("ABD.MOP.Liver"), nullptr);
    EXPECT_EQ(p_manager->GetItemByUniqueName(nullptr), nullptr);
    EXPECT_EQ(p_manager->GetOpItemByUniqueName("ABD.MOP.Liver"), p_manager->GetOpItemById(3001));
    EXPECT_EQ(p_manager->GetOpItemByUniqueName("ABD.Liver.Len"), nullptr);

    EXPECT_STREQ(p_manager->GetUniqueNameById(3001), "ABD.MOP.Liver");
    // An unknown id gives an empty string, not null, so callers may use the result as text
    // directly.
    EXPECT_STREQ(p_manager->GetUniqueNameById(424242), "");
    std::string str_name;
    p_manager->GetUniqueNameById(str_name, 6002);
    EXPECT_EQ(str_name, "ABD.Liver.Wid");
    // A pseudo op answers its context op's name.
    EXPECT_EQ(p_manager->GetMeasItemUniquename(dynamic_cast<UMeasDAGNode*>(p_manager->SearchNode(3002))),
              "ABD.MOP.Liver");
    {
        // The inner block limits the recorder to this one call. Null gives an empty name and
        // exactly one assertion.
        ScopedAssertRecorder asserts;
        EXPECT_EQ(p_manager->GetMeasItemUniquename(nullptr), "");
        EXPECT_EQ(asserts.Count(), 1u);
    }

    // Node 3001 is given a GUID at run time and can then be found by it.
    p_manager->AddId2GuidMap(3001, "{00000000-0000-0000-0000-000000003001}");
    EXPECT_EQ(p_manager->FindIdFromGuid("{00000000-0000-0000-0000-000000003001}"), 3001);
    // A node without a GUID gives null here, unlike the name lookup, which gives an empty text.
    // Callers have to test for it.
    EXPECT_EQ(p_manager->FindGuidFromId(6001), nullptr);
    EXPECT_EQ(p_manager->FindIdFromGuid("{00000000-0000-0000-0000-0000000000FF}"), -1);

    std::vector<int32_t> ops;
    // Works from an item back to the ops that refer to it. Pseudo op 3002 is listed next to its
    // context op 3001.
    p_manager->GetOpListByRefItem(6001, ops);
    EXPECT_EQ(ops, (std::vector<int32_t>{3001, 3002}));
}

// Op 101 is made on request and not at start-up. Afterwards the lookups by id and by name know it,
// although a search of the graph does not.
TEST_F(ManagerTest, AutoCalcOpExistsOnlyAfterCheckAutoCalcOp)
{
    UMeasDefManagerEx* p_manager = Manager();
    EXPECT_EQ(p_manager->GetOpItemById(101), nullptr);
    // This miss must not be remembered for good: the same name has to give 101 once the op exists.
    EXPECT_EQ(p_manager->GetIdByUniqueName("autocalc"), -1);

    UMeasOpDefCustom* p_op = p_manager->CheckAutoCalcOp();
    ASSERT_NE(p_op, nullptr);
    // A second call returns the same object, so callers can ask for the op freely without making
    // another.
    EXPECT_EQ(p_manager->CheckAutoCalcOp(), p_op);
    EXPECT_EQ(p_manager->GetOpItemById(101), p_op);
    EXPECT_EQ(p_op->GetNodeId(), 101);
    EXPECT_STREQ(p_op->GetCaption(), "autocalc");
    EXPECT_STREQ(p_op->GetUniqueName(), "autocalc");
    EXPECT_EQ(p_op->getParameter(1), 1);
    EXPECT_EQ(p_op->GetRulerType(), 65);
    EXPECT_EQ(p_op->GetNodeType(), MEAS_NODE_MEAS_OP_CUSTOM);
    EXPECT_EQ(p_manager->GetIdByUniqueName("autocalc"), 101);
    EXPECT_STREQ(p_manager->GetUniqueNameById(101), "autocalc");
    // The PW items the database defines, in table order, each shown.
    std::vector<int32_t> results;
    // The iterator stands before the first result, so Next has to succeed before the target or the
    // display flags are read.
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
    {
        results.push_back(it.CurrTarget()->GetNodeId());
        EXPECT_TRUE(it.CurrentIsDispaly());
        EXPECT_TRUE(it.CurrentRptIsDispaly());
    }
    EXPECT_EQ(results, (std::vector<int32_t>{100136, 100137}));
    // Kept outside the graph.
    EXPECT_EQ(p_manager->SearchNode(101), nullptr);
}

// An exam mode can have one default package for applications and another of the second kind. The
// test reads them, replaces one, and then removes packages, checking that the assignments follow.
TEST_F(ManagerTest, DefaultPackagesPerExamMode)
{
    UMeasDefManagerEx* p_manager = Manager();
    const UGUID exam_a(kExamA);
    const UGUID exam_b(kExamB);
    // An exam mode with no assignments at all, used for the answer -1 and later for a first
    // assignment.
    const UGUID exam_c("C0000000-0000-0000-0000-00000000000C");
    const struct
    {
        const UGUID* exam;
        // Chooses the kind of default. Exam A has both, 10000010 with true and 1002 with false;
        // exam B has only the first kind, so asking for the other gives -1.
        bool app;
        int32_t pack;
    } cases[] = {{&exam_a, true, 10000010}, {&exam_a, false, 1002}, {&exam_b, true, 1005}, {&exam_c, true, -1},
                 {&exam_b, false, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(p_manager->GetDefaultPackOfExam(*c.exam, c.app), c.pack) << c.pack;

    // A new default clears the old one of its kind; the last marked wins.
    p_manager->ApplyPackToExam(exam_b, 1003, true, true);
    EXPECT_EQ(p_manager->GetDefaultPackOfExam(exam_b, true), 1003);
    // This overload takes the package itself instead of its id and must follow the same rule,
    // moving the default from 1003 back to 1005.
    p_manager->ApplyPackToExam(exam_b, p_manager->GetPackDef(1005), true, true);
    EXPECT_EQ(p_manager->GetDefaultPackOfExam(exam_b, true), 1005);
    // Counts the marked entries directly, because GetDefaultPackOfExam would still give one answer
    // if an old mark had been left behind.
    int32_t n_defaults = 0;
    for (const UMeasPackToExam& entry : p_manager->GetPackToExamList())
        n_defaults += entry.examMode == exam_b && entry.bDefault ? 1 : 0;
    EXPECT_EQ(n_defaults, 1);
    // Assigning to an exam mode with no entries creates its first one; neither flag is set, so it
    // is not a default.
    p_manager->ApplyPackToExam(exam_c, 1002, false, false);
    EXPECT_EQ(PackIdsOf("C0000000-0000-0000-0000-00000000000C"), std::vector<int32_t>{1002});

    // Custom packages outside region 1 leave the exam mode.
    p_manager->RemoveAppPackFromExam(exam_a);
    // Of the four packages only 10000010 has gone, and the others keep their order.
    EXPECT_EQ(PackIdsOf(kExamA), (std::vector<int32_t>{1003, 1002, 1004}));
    // Removing a package definition also takes its assignments out of the exam modes, so no entry
    // is left pointing to a package that cannot be found.
    EXPECT_TRUE(p_manager->RemovePackDef(1003));
    EXPECT_EQ(p_manager->GetPackDef(1003), nullptr);
    EXPECT_EQ(PackIdsOf(kExamA), (std::vector<int32_t>{1002, 1004}));
    // Id 2001 is a study, and the call must refuse it instead of removing a node of another kind.
    EXPECT_FALSE(p_manager->RemovePackDef(2001));
}

// Nodes made by the user are hung below one hidden package, 1000000, so that they are part of the
// graph and the normal lookups find them. The test also covers refused additions and the reuse of
// an id after removal.
TEST_F(ManagerTest, CustomTopPackageHoldsCustomOpsAndCalculationItems)
{
    UMeasDefManagerEx* p_manager = Manager();
    UMeasPackDefEx* p_top = p_manager->GetCustomOpTopPack();
    ASSERT_NE(p_top, nullptr);
    EXPECT_EQ(p_top->GetNodeId(), 1000000);
    EXPECT_STREQ(p_top->GetCaption(), "_CUSTOM_OP_TOP_PACK_");

    UMeasIdGenerator* p_ids = p_manager->GetIdGenerator();
    // The id comes from the generator, which keeps clear of the stored ids; a number chosen by
    // hand could meet an existing node.
    auto* p_op = new UMeasOpDefCustom(p_ids->Generate(UMeasIdGenerator::ID_NS_CUSTOM_MEAS_OP), "Mine", 3, -1);
    ASSERT_TRUE(p_manager->AddOpItem(p_op));
    EXPECT_TRUE(p_top->HasChild(p_op->GetNodeId()));
    EXPECT_EQ(p_manager->GetOpItemById(p_op->GetNodeId()), p_op);

    auto* p_calc = new UCalcItemDefCustomEx(p_ids->Generate(UMeasIdGenerator::ID_NS_CUSTOM_CALC_ITEM));
    ASSERT_TRUE(p_manager->AddCustomCalcItem(p_calc));
    EXPECT_TRUE(p_top->HasChild(p_calc->GetNodeId()));
    {
        ScopedAssertRecorder asserts;
        // A standard calculation item is not custom and is turned down. Since it was not taken
        // over, it still belongs to the test, and the unique_ptr deletes it.
        auto p_item = std::make_unique<UCalcItemDefStdEx>(77001);
        EXPECT_FALSE(p_manager->AddCustomCalcItem(p_item.get()));
        EXPECT_FALSE(p_manager->AddCustomCalcItem(nullptr));
        // Two refusals, the wrong type and the null, leave one assertion each, both with the text
        // "false".
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false", "false"}));
    }
    // An op the graph holds already is not attached again.
    EXPECT_FALSE(p_manager->AddOpItem(p_manager->GetOpItemById(3001)));

    auto* p_study = new UMeasRptStudyDefCustom(9000002, "Mine", true);
    ASSERT_TRUE(p_manager->AddCustomRptStudyDef(p_study));
    EXPECT_EQ(p_manager->GetReportStudyDef(9000002), p_study);
    // The first removal succeeds and the second one below answers false, so removing an absent
    // study does no harm.
    EXPECT_TRUE(p_manager->RemoveCustomRptStudyDef(9000002));
    EXPECT_EQ(p_manager->GetReportStudyDef(9000002), nullptr);
    EXPECT_FALSE(p_manager->RemoveCustomRptStudyDef(9000002));
    // The lookups never answer a node that is gone.
    auto* p_again = new UMeasRptStudyDefCustom(9000002, "Again", true);
    // The new study takes the id of the removed one. The lookup must return the new object, which
    // would fail if an earlier pointer or an earlier miss were still remembered.
    ASSERT_TRUE(p_manager->AddCustomRptStudyDef(p_again));
    EXPECT_EQ(p_manager->GetReportStudyDef(9000002), p_again);

    // Item 100000001 is added twice but listed once, at its first place, so the list keeps the
    // order of first addition and drops duplicates.
    p_manager->AddCustomItemByResultWindow(100000001);
    p_manager->AddCustomItemByResultWindow(100000002);
    p_manager->AddCustomItemByResultWindow(100000001);
    EXPECT_EQ(p_manager->GetCustomItemsByResultWindow(), (std::vector<int32_t>{100000001, 100000002}));
}

// Takes a snapshot of answers as text, initialises again and compares. Text is used because node
// pointers from before need not be valid or equal afterwards.
TEST_F(ManagerTest, ReInitializeGivesTheSameAnswersAgain)
{
    auto answers = [] {
        // The instance is fetched on each run of the lambda, so the second snapshot does not
        // depend on a pointer taken before ReInitialize.
        UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
        std::vector<std::string> out;
        for (int32_t id : {2001, 3001, 3002, 6001, 7001, 10000030, 100000002, 8002})
        {
            auto* p_node = dynamic_cast<UMeasDAGNode*>(p_manager->SearchNode(id));
            // A missing node is written as "-", so it shows up as a difference instead of a crash.
            // The two digits at the end tell whether the id is found as an op and as an item.
            out.push_back(std::to_string(id) + ":" + (p_node ? p_node->GetCaption() : "-") + ":" +
                          p_manager->GetUniqueNameById(id) + ":" +
                          std::to_string(p_manager->GetOpItemById(id) != nullptr) +
                          std::to_string(p_manager->GetItemById(id) != nullptr));
        }
        out.push_back(std::to_string(p_manager->GetIdByUniqueName("ABD.Liver.Len")));
        out.push_back(std::to_string(p_manager->GetDefaultPackOfExam(UGUID(kExamA), true)));
        out.push_back(std::to_string(p_manager->GetPackToExamList().size()));
        // The lookup may give null, and a std::string must not be built from a null pointer.
        out.push_back(p_manager->FindGuidFromId(100000001) ? p_manager->FindGuidFromId(100000001) : "-");
        return out;
    };
    Manager();
    const std::vector<std::string> before = answers();
    // Made after the snapshot on purpose: the check after ReInitialize can then show that this op
    // was dropped and not carried over.
    UMeasDefManagerEx::GetInstance()->CheckAutoCalcOp();

    UMeasDefManagerEx::ReInitialize();
    ASSERT_TRUE(UMeasDefManagerEx::GetInstance()->IsInitialized());
    EXPECT_EQ(answers(), before);
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetOpItemById(101), nullptr);
    // The op can be made again in the new state, so dropping it does not block later use.
    EXPECT_NE(UMeasDefManagerEx::GetInstance()->CheckAutoCalcOp(), nullptr);
}

// Start-up without a usable database must leave a working but empty manager: lookups give null, -1
// or an empty string, and nodes that need no database can still be found or made.
TEST_F(ManagerTest, LookupsAnswerNullWithoutLoaderOrDatabase)
{
    const struct
    {
        const char* what;
        bool with_key;
        bool file_present;
    } cases[] = {{"no location", false, true}, {"file missing", true, false}};
    for (const auto& c : cases)
    {
        // Puts the state back first, so that GetInstance below really starts up again for this row
        // instead of returning the manager of the previous one.
        PutBackProcessState();
        if (!c.file_present)
            std::filesystem::remove(m_strDb);
        BindConfig(c.with_key);
        // Must be in place before GetInstance, because the single log line about the missing
        // database is written during the start-up.
        ScopedCaptureLog log;
        UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
        // With no loader set, the lookups below have nothing to read from and must cope with that
        // themselves.
        EXPECT_EQ(p_manager->GetDAG()->GetAcessor(), nullptr) << c.what;
        EXPECT_EQ(log.LinesOf("zuvavir.gaugework").size(), 1u) << c.what;
        EXPECT_EQ(p_manager->SearchNode(3001), nullptr) << c.what;
        EXPECT_EQ(p_manager->GetOpItemById(3001), nullptr) << c.what;
        EXPECT_EQ(p_manager->GetItemById(6001), nullptr) << c.what;
        EXPECT_EQ(p_manager->GetPackDef(1001), nullptr) << c.what;
        EXPECT_EQ(p_manager->GetIdByUniqueName("ABD.MOP.Liver"), -1) << c.what;
        EXPECT_EQ(p_manager->GetItemByUniqueName("ABD.Liver.Len"), nullptr) << c.what;
        EXPECT_EQ(p_manager->GetOpItemByUniqueName("ABD.MOP.Liver"), nullptr) << c.what;
        EXPECT_EQ(p_manager->GetTopRptStudyDef(-1), nullptr) << c.what;
        EXPECT_STREQ(p_manager->GetUniqueNameById(3001), "") << c.what;
        std::vector<int32_t> ops;
        p_manager->GetOpListByRefItem(6001, ops);
        EXPECT_TRUE(ops.empty()) << c.what;
        // The built-in nodes do not need the database.
        EXPECT_NE(p_manager->GetPackDef(1000001), nullptr) << c.what;
        // The op does not depend on the database, but its results do: they are the PW items
        // defined there, so without one the count is 0.
        UMeasOpDefCustom* p_auto = p_manager->CheckAutoCalcOp();
        ASSERT_NE(p_auto, nullptr) << c.what;
        EXPECT_EQ(p_auto->GetResultCount(), 0) << c.what;
        // The custom top package is made when a custom op needs it.
        auto* p_op = new UMeasOpDefCustom(100000100, "Mine", 3, -1);
        EXPECT_TRUE(p_manager->AddOpItem(p_op)) << c.what;
        EXPECT_EQ(p_manager->GetCustomOpTopPack()->GetNodeId(), 1000000) << c.what;
    }
}

// UnInitialize empties the manager but leaves the object itself callable. The pointer taken before
// stays in use here, and its lookups must answer null, -1 or false without a graph.
TEST_F(ManagerTest, LookupsAnswerNullAfterUnInitialize)
{
    UMeasDefManagerEx* p_manager = Manager();
    // Makes op 101 so that its later absence proves something: it lives outside the graph and has
    // to be dropped separately.
    p_manager->CheckAutoCalcOp();
    p_manager->UnInitialize();
    EXPECT_EQ(p_manager->GetDAG(), nullptr);
    // The generator goes together with the graph, so code that keeps either pointer across
    // UnInitialize must fetch it again.
    EXPECT_EQ(p_manager->GetIdGenerator(), nullptr);
    EXPECT_EQ(p_manager->SearchNode(3001), nullptr);
    EXPECT_EQ(p_manager->GetOpItemById(3001), nullptr);
    EXPECT_EQ(p_manager->GetOpItemById(101), nullptr);
    EXPECT_EQ(p_manager->GetItemById(6001), nullptr);
    EXPECT_EQ(p_manager->GetStudyDef(2001), nullptr);
    EXPECT_EQ(p_manager->GetReportStudyDef(8000), nullptr);
    EXPECT_EQ(p_manager->GetTopRptStudyDef(-1), nullptr);
    EXPECT_EQ(p_manager->GetIdByUniqueName("ABD.MOP.Liver"), -1);
    // The GUID map is emptied too; this id had a GUID after start-up.
    EXPECT_EQ(p_manager->FindGuidFromId(10000030), nullptr);
    EXPECT_EQ(p_manager->FindIdFromGuid("{0F1E2D3C-0000-0000-0000-000010000030}"), -1);
    EXPECT_EQ(p_manager->GetCustomOpTopPack(), nullptr);
    // The inner lookup gives null at this point, so the call also checks that adding a null op is
    // refused with false.
    EXPECT_FALSE(p_manager->AddOpItem(p_manager->GetOpItemById(3001)));
    // The next use initialises again.
    EXPECT_NE(UMeasDefManagerEx::GetInstance()->GetOpItemById(3001), nullptr);
}
