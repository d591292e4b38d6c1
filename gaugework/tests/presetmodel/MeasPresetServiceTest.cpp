// The measurement preset service over real preset files: loading through the
// service, saving (26360) compared row by row with sqlite3, the small caches
// and their messages, exam-mode copies and package deletion.

#include "MeasPresetServiceHost.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasShortkeyPair.h"
#include "UOpItem2RulerPersist.h"
#include "UPWAutoCalcParamMng.h"
#include "UPWAutoTraceParameterData.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace preset_test;

TEST_F(MeasPresetServiceTest, StartUpLoadsThroughTheServiceOnce)
{
    Start();
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_PROBE, nullptr), 1);
    // The pseudo op holds each stored angle once: the rows were read by the
    // service only, not a second time by the manager.
    auto* p_op = dynamic_cast<UMeasPseudoOpDef*>(p_manager->GetOpItemById(10000050));
    ASSERT_NE(p_op, nullptr);
    std::vector<int32_t> vec_left, vec_right;
    p_op->GetIMTAngle(vec_left, true);
    p_op->GetIMTAngle(vec_right, false);
    EXPECT_EQ(vec_left, std::vector<int32_t>{60});
    EXPECT_EQ(vec_right, std::vector<int32_t>{120});
    EXPECT_EQ(p_manager->GetPackToExamList().size(), 3u);
    EXPECT_EQ(p_manager->GetDefaultPackOfExam(UGUID(kExamA), false), 10000010);
    // Stored ids are kept out of the id generator.
    EXPECT_STREQ(p_manager->FindGuidFromId(100000001), "{0F1E2D3C-0000-0000-0000-000100000001}");
    EXPECT_GT(UMeasStudyDBService::GetNewId(21), 100000002);
    // The manager's loader runs over the service's own session.
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_GET_SESSION, nullptr) != 0, true);
}

TEST_F(MeasPresetServiceTest, SaveWritesMethodsAndPackagesAndKeepsImtAngles)
{
    Start("INSERT INTO CustomMeasInfo VALUES(6001,4,9);");
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UBaseMeasItemDefEx* p_item = p_manager->GetItemById(6001);
    ASSERT_NE(p_item, nullptr);
    p_item->SetMeasMethod(5);
    p_item->AddCustomValue(3, 7);
    p_item->AddCustomValue(4, -2); // not above 0: the stored value stays
    const std::string str_angles = Query("SELECT * FROM IMTAngle ORDER BY ROWID;");

    EXPECT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    EXPECT_EQ(Query("SELECT MeasId, Method FROM MeasItemMethod ORDER BY MeasId;"), "6001|5\n100000001|2\n");
    EXPECT_EQ(Query("SELECT MeasId, Type, Value FROM CustomMeasInfo ORDER BY Type;"), "6001|3|7\n6001|4|9\n");
    // Only the custom packages' links are rows; the general one has Type 1
    // because its region is not 1 (3), B's package region 1 gives Type 0.
    EXPECT_EQ(Query("SELECT PackId, IsDefault, Type, ExamMode FROM Pack2Exam ORDER BY PackId;"),
              "10000010|1|1|A0000000-0000-0000-0000-00000000000A\n"
              "10000060|1|0|B0000000-0000-0000-0000-00000000000B\n");
    EXPECT_EQ(Query("SELECT * FROM IMTAngle ORDER BY ROWID;"), str_angles);

    // A second change and save updates the same row in place.
    p_item->SetMeasMethod(6);
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    EXPECT_EQ(Query("SELECT COUNT(*), MAX(Method) FROM MeasItemMethod WHERE MeasId = 6001;"), "1|6\n");
}

// A deletion that fails inside the save rolls everything back: the file is
// byte for byte what it was.
TEST_F(MeasPresetServiceTest, SaveWhoseDeletionFailsLeavesTheFileUnchanged)
{
    Start("CREATE TRIGGER refuse BEFORE DELETE ON Exam2ReportTemplate BEGIN SELECT RAISE(ABORT, 'no'); END;"
          "INSERT INTO Exam2ReportTemplate VALUES('A0000000-0000-0000-0000-00000000000A', 'T1');");
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(6001);
    ASSERT_NE(p_item, nullptr);
    p_item->SetMeasMethod(5);
    m_pService->GetCurrentFile();
    const std::vector<unsigned char> before = ReadBytes(m_strDb);
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 0);
    EXPECT_EQ(ReadBytes(m_strDb), before);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Pack2Exam;"), "3\n");
}

TEST_F(MeasPresetServiceTest, ResultWindowPositionsAndRulers)
{
    Start("INSERT INTO RstWndPosition VALUES(2,-5,10,3,4);INSERT INTO RstWndPosition VALUES(3,7,8,9,10);"
          "INSERT INTO MeasMethod VALUES(3001,12);");
    struct Case
    {
        int32_t nMode, nLeft, nTop;
    } cases[] = {{1, 1004, 532}, {4, 1230, 90}, {2, 1004, 532}, {3, 7, 8}};
    for (const Case& c : cases)
    {
        UResultWindowPos pos;
        pos.ImageMode = c.nMode;
        Send(UMeasStudyDBService::MSG_ASK_RST_WND_POS, &pos);
        EXPECT_EQ(pos.Left, c.nLeft) << c.nMode;
        EXPECT_EQ(pos.Top, c.nTop) << c.nMode;
    }
    UResultWindowPos pos{5, -1, 2, 3, 4};
    Send(UMeasStudyDBService::MSG_SET_RST_WND_POS, &pos);
    Send(UMeasStudyDBService::MSG_SET_RST_WND_POS, nullptr);
    EXPECT_EQ(Query("SELECT * FROM RstWndPosition WHERE ImageMode = 5;"), "5|-1|2|3|4\n");

    UOpItem2RulerPersist ruler(3001, 99);
    Send(UMeasStudyDBService::MSG_ASK_OP_RULER, &ruler);
    EXPECT_EQ(ruler.m_Data.nRuler, 12);
    UOpItem2RulerPersist unknown(4242, 77);
    Send(UMeasStudyDBService::MSG_ASK_OP_RULER, &unknown);
    EXPECT_EQ(unknown.m_Data.nRuler, 77);
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_SET_OP_RULER, &unknown), 1);
    EXPECT_EQ(Query("SELECT Id, Ruler FROM MeasMethod ORDER BY Id;"), "3001|12\n4242|77\n");
    // After a save the ruler of an id that names no op goes.
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    EXPECT_EQ(Query("SELECT Id FROM MeasMethod ORDER BY Id;"), "3001\n");
}

TEST_F(MeasPresetServiceTest, FunctionKeyRows)
{
    Start();
    auto key = [](int32_t n_func, int32_t n_level, int32_t n_id) {
        UMeasShortkeyPair k;
        k.m_Data.nFuncId = n_func;
        k.m_Data.nLevel = n_level;
        k.m_Data.nMeasId = n_id;
        return k;
    };
    UMeasStudyDBService::ShortkeyList keys = {key(7, 2, 10000030), key(7, 0, 10000010), key(7, 1, 10000020),
                                               key(8, 0, 1001)};
    Send(UMeasStudyDBService::MSG_SET_ALL_FUNC_KEYS, &keys);
    UMeasStudyDBService::ShortkeyList ask = {key(7, -1, -1)};
    Send(UMeasStudyDBService::MSG_ASK_FUNC_KEY, &ask);
    ASSERT_EQ(ask.size(), 3u);
    EXPECT_EQ(ask[0].m_Data.nLevel, 0);
    EXPECT_EQ(ask[2].m_Data.nMeasId, 10000030);
    UMeasStudyDBService::ShortkeyList empty;
    Send(UMeasStudyDBService::MSG_ASK_FUNC_KEY, &empty);
    EXPECT_TRUE(empty.empty());

    // Key 7's chain leads from the package through its study to the op, so
    // it has a name; key 8 has only a package.
    std::map<int32_t, std::string> names;
    Send(UMeasStudyDBService::MSG_FUNC_KEY_NAMES, &names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names.count(7), 1u);

    std::vector<int32_t> none;
    Send(UMeasStudyDBService::MSG_DELETE_FUNC_KEYS, &none);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasShortkey;"), "4\n");
    std::vector<int32_t> ids = {7};
    Send(UMeasStudyDBService::MSG_DELETE_FUNC_KEYS, &ids);
    EXPECT_EQ(Query("SELECT FuncId FROM MeasShortkey;"), "8\n");
    UMeasStudyDBService::ShortkeyList nothing;
    Send(UMeasStudyDBService::MSG_SET_ALL_FUNC_KEYS, &nothing);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasShortkey;"), "0\n");
}

TEST_F(MeasPresetServiceTest, PwSwitchesThroughTheCacheAndTheService)
{
    Start();
    UPWAutoCalcParamMng* p_mng = UPWAutoCalcParamMng::Instance();
    p_mng->SyncPwParam(UGUID(kExamB)); // empties what other tests cached
    UPWAutoTraceParameterData data;
    data.mExamMode = UGUID(kExamA);
    data.m_aSwitch[UPWAutoTraceParameterData::PS] = 1;
    data.m_aSwitch[UPWAutoTraceParameterData::KeenVmax] = 1;
    data.m_aSwitch[UPWAutoTraceParameterData::KeenLVOTDiam] = 1;
    p_mng->SetPwParam(UGUID(kExamA), &data, true);
    EXPECT_EQ(Query("SELECT PS, ED FROM Exam2PwParam;"), "1|0\n");

    UPWAutoTraceParameterData back;
    back.m_aSwitch[UPWAutoTraceParameterData::KeenLVOTDiam] = 1;
    p_mng->GetPwParam(UGUID(kExamA), &back, true); // asks the service
    EXPECT_EQ(back.m_aSwitch[UPWAutoTraceParameterData::PS], 1);
    EXPECT_EQ(back.m_aSwitch[UPWAutoTraceParameterData::KeenVmax], 1); // the service's memory has it
    EXPECT_EQ(back.m_aSwitch[UPWAutoTraceParameterData::KeenLVOTDiam], 1);

    // An exam mode without a row keeps the caller's switches.
    UPWAutoTraceParameterData other;
    other.m_aSwitch[3] = 2;
    p_mng->GetPwParam(UGUID(kExamB), &other, false);
    EXPECT_EQ(other.m_aSwitch[3], 2);
    EXPECT_EQ(other.mExamMode, UGUID(kExamB));
    p_mng->SyncPwParam(UGUID(kExamB));
    p_mng->SyncPwParam(UGUID("C0000000-0000-0000-0000-00000000000C"));
}

TEST_F(MeasPresetServiceTest, CopyExamModeCopiesTheGeneralPackageWithNewIds)
{
    Start("INSERT INTO Exam2PwParam (ExamModeId, PS) VALUES('A0000000-0000-0000-0000-00000000000A', 1);"
          "INSERT INTO Exam2PwParam (ExamModeId, PS) VALUES('B0000000-0000-0000-0000-00000000000B', 0);"
          "DELETE FROM MeasDAG WHERE ParentId = 10000020 AND ChildId = 3001;");
    ASSERT_TRUE(m_pService->CopyExamMode(UGUID(kExamA), UGUID(kExamB)));
    // B's own package is gone with its study; the custom item under it only
    // lost its edge.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasPackage WHERE PackId = 10000060;"), "0\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasStudy WHERE Id = 10000061;"), "0\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasItem WHERE Id = 100000001;"), "1\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasDAG WHERE ParentId = 10000061;"), "0\n");
    // B's general package is a copy of A's under a new id.
    const std::string str_new = Query("SELECT PackId FROM Pack2Exam WHERE ExamMode = '" + std::string(kExamB) +
                                      "' AND Type = 0;");
    ASSERT_FALSE(str_new.empty());
    const std::string str_id = str_new.substr(0, str_new.size() - 1);
    EXPECT_NE(str_id, "10000010");
    EXPECT_EQ(Query("SELECT PackName FROM MeasPackage WHERE PackId = " + str_id + ";"), "My Pack\n");
    EXPECT_EQ(Query("SELECT Type FROM DAGNodeType WHERE Id = " + str_id + ";"), "2\n");
    EXPECT_EQ(Query("SELECT ParentId FROM MeasDAG WHERE ChildId = " + str_id + ";"), "-1\n");
    // Its study is a copy with a new id, linked with its edge data; the
    // pseudo op is copied.
    const std::string str_study = Query("SELECT ChildId FROM MeasDAG WHERE ParentId = " + str_id + ";");
    ASSERT_FALSE(str_study.empty());
    const std::string str_sid = str_study.substr(0, str_study.size() - 1);
    EXPECT_NE(str_sid, "10000020");
    EXPECT_EQ(Query("SELECT Name FROM MeasStudy WHERE Id = " + str_sid + ";"), "My Study\n");
    EXPECT_EQ(Query("SELECT ImageType FROM Pack2StudyEdge WHERE ParentId = " + str_id + ";"), "0\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasDAG WHERE ParentId = " + str_sid + ";"), "2\n");
    // Every stored node under it is copied under a new id, the custom op too.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasDAG WHERE ParentId = " + str_sid + " AND ChildId = 10000030;"), "0\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasOp WHERE Caption = 'My Op*';"), "2\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasPseudoOp WHERE Caption = 'My IMT*';"), "2\n");
    // The PW switches of B are now A's; A keeps its rows.
    EXPECT_EQ(Query("SELECT ExamModeId, PS FROM Exam2PwParam ORDER BY ExamModeId;"),
              std::string(kExamA) + "|1\n" + kExamB + "|1\n");
}

// A stored node of a type without a table (11) under the package to copy
// makes the copy fail and roll back as a whole.
TEST_F(MeasPresetServiceTest, CopyOverANodeWithoutTableFailsAndRollsBack)
{
    Start("INSERT INTO MeasDAG VALUES(10000020,2999);");
    const std::string str_before = Query("SELECT * FROM MeasDAG ORDER BY ROWID; SELECT * FROM Pack2Exam ORDER BY ROWID;");
    EXPECT_FALSE(m_pService->CopyExamMode(UGUID(kExamA), UGUID(kExamB)));
    EXPECT_EQ(Query("SELECT * FROM MeasDAG ORDER BY ROWID; SELECT * FROM Pack2Exam ORDER BY ROWID;"), str_before);
}

TEST_F(MeasPresetServiceTest, NodeTypeTable)
{
    Start();
    EXPECT_STREQ(UMeasStudyDBService::GetIdFieldNameFromType(2), "PackId");
    EXPECT_STREQ(UMeasStudyDBService::GetIdFieldNameFromType(33), "Id");
    EXPECT_EQ(UMeasStudyDBService::GetIdFieldNameFromType(7), nullptr);
    EXPECT_EQ(UMeasStudyDBService::GetTableDefFromType(11), nullptr);
    EXPECT_EQ(UMeasStudyDBService::GetNewId(50), 1000);
    EXPECT_EQ(UMeasStudyDBService::GetNewId(50), 1000);
    const int32_t n_a = UMeasStudyDBService::GetNewId(12);
    EXPECT_EQ(UMeasStudyDBService::GetNewId(12), n_a + 1);
    for (int32_t n_type : {21, 23, 33, 41})
        EXPECT_TRUE(UMeasStudyDBService::IsCustomMeasOrCalcType(n_type));
    EXPECT_FALSE(UMeasStudyDBService::IsCustomMeasOrCalcType(32));
}

// A save that fails after the graph was written rolls the rows back; the
// changed nodes must stay marked as unsaved, so the next save writes them.
TEST_F(MeasPresetServiceTest, RolledBackSaveKeepsGraphChangesForTheNextSave)
{
    Start("CREATE TRIGGER refuse BEFORE INSERT ON MeasItemMethod BEGIN SELECT RAISE(ABORT, 'no'); END;");
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    auto* p_study = dynamic_cast<UMeasDAGNode*>(p_manager->SearchNode(10000020));
    ASSERT_NE(p_study, nullptr);
    p_study->SetCaption("Renamed Study");
    UBaseMeasItemDefEx* p_item = p_manager->GetItemById(6001);
    ASSERT_NE(p_item, nullptr);
    p_item->SetMeasMethod(5); // its row is written after the graph, and refused

    const std::vector<unsigned char> before = ReadBytes(m_strDb);
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 0);
    EXPECT_EQ(ReadBytes(m_strDb), before);
    EXPECT_EQ(Query("SELECT Name FROM MeasStudy WHERE Id = 10000020;"), "My Study\n");

    Query("DROP TRIGGER refuse;");
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    EXPECT_EQ(Query("SELECT Name FROM MeasStudy WHERE Id = 10000020;"), "Renamed Study\n");
    EXPECT_EQ(Query("SELECT Method FROM MeasItemMethod WHERE MeasId = 6001;"), "5\n");
}

// A built-in op linked under a copied custom study is copied too (its type
// has a table), with new ids drawn from the fallback name space. Its items
// come along as copies, but the result rows of their edges do not: an edge's
// data is copied only for a parent of the custom pseudo or custom
// measurement op types (32, 33), and the built-in op is of type 30. The
// custom op's own result edge is copied.
TEST_F(MeasPresetServiceTest, CopiedBuiltInOpKeepsItsItemsButNotTheirResultRows)
{
    Start();
    ScopedAssertRecorder asserts;
    ASSERT_TRUE(m_pService->CopyExamMode(UGUID(kExamA), UGUID(kExamB)));
    // Ids of types the name-space table lacks were drawn for the built-in
    // nodes, each reported.
    EXPECT_GE(std::count(asserts.Reported().begin(), asserts.Reported().end(), "false"), 3);
    const std::string str_pack =
        Query("SELECT PackId FROM Pack2Exam WHERE ExamMode = '" + std::string(kExamB) + "' AND Type = 0;");
    const std::string str_study = Query("SELECT ChildId FROM MeasDAG WHERE ParentId = " +
                                        str_pack.substr(0, str_pack.size() - 1) + ";");
    const std::string str_sid = str_study.substr(0, str_study.size() - 1);
    const std::string str_op = Query("SELECT d.ChildId FROM MeasDAG d JOIN DAGNodeType t ON t.Id = d.ChildId "
                                     "WHERE d.ParentId = " + str_sid + " AND t.Type = 30;");
    ASSERT_FALSE(str_op.empty());
    const std::string str_oid = str_op.substr(0, str_op.size() - 1);
    EXPECT_NE(str_oid, "3001");
    EXPECT_EQ(Query("SELECT Caption FROM MeasOpStd WHERE Id = " + str_oid + ";"), "Liver\n");
    EXPECT_EQ(Query("SELECT i.Caption FROM MeasDAG d JOIN MeasItemStd i ON i.Id = d.ChildId WHERE d.ParentId = " +
                    str_oid + " ORDER BY d.ROWID;"),
              "Length\nWidth\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasResult WHERE ParentId = " + str_oid + ";"), "0\n");
    // The original op keeps its two result rows; the copied custom op has
    // one, like its source.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasResult WHERE ParentId = 3001;"), "2\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasResult r JOIN MeasOp o ON o.Id = r.ParentId "
                    "WHERE o.Caption = 'My Op*';"),
              "2\n");
}
