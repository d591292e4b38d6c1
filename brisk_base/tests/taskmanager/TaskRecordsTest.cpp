// Task information records, columns and state words; the task type file;
// task ids and the sleep time.

#include "TaskTestSupport.h"
#include "UTaskItemInfoTool.h"
#include "UTaskSleepTimeMng.h"

#include "UGUID.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Reduces columns to their ids in the order they were appended, so a comparison checks which
// columns were reported and also their sequence.
std::vector<TASK_ITEM_ID> RecordsItems(const std::vector<TASK_COLUMN_INFO>& cols)
{
    std::vector<TASK_ITEM_ID> ids;
    for (const auto& c : cols)
        ids.push_back(c.m_eItemID);
    return ids;
}

// Takes the base type on purpose: a patient record is passed the same way, so its extra info has
// to be found through a UTaskInfo pointer.
std::string ProgressText(UTaskInfo& info)
{
    TASK_COLUMN_INFO c;
    UTaskItemInfoTool::TransferTaskProgressForNotify(&info, c);
    return c.m_strText;
}
} // namespace

using TaskRecordTest = TaskTest;

TEST_F(TaskRecordTest, ProgressTextSnapsAndShowsPatientExtraInfo)
{
    struct Case
    {
        double progress;
        const char* extra; // null: a plain record
        const char* text;
    } cases[] = {
        {0.9999995, nullptr, "100.0%"}, {1.0000011, nullptr, "100.0%"}, {0.25, nullptr, "25.0%"},
        {0.5, nullptr, "50.0%"},        {0.4, "2/5", "40.0% (2/5)"},   {0.4, "", "40.0%"},
    };
    for (const Case& c : cases)
    {
        // A null extra selects the plain record. Any other value builds a patient record, whose
        // extra info follows the percent in brackets, as in 0.4 with 2/5 giving "40.0% (2/5)".
        if (c.extra)
        {
            UPatientTaskInfo info;
            info.SetProgress(c.progress);
            info.SetProgressExInfo(c.extra);
            EXPECT_EQ(ProgressText(info), c.text) << c.progress;
        }
        else
        {
            UTaskInfo info;
            info.SetProgress(c.progress);
            EXPECT_EQ(ProgressText(info), c.text) << c.progress;
        }
    }
}

TEST_F(TaskRecordTest, StateAndPriorityColumnsOfUnknownValues)
{
    UTaskInfo info;
    // Neither 3 nor 7 has a word of its own. The column keeps the raw number in m_nValue, so the
    // value is not lost when the text falls back.
    info.SetTaskState(static_cast<ENUM_UTASK_STATE>(3));
    info.SetPriority(static_cast<ENUM_UTASK_PRIORITY>(7));
    TASK_COLUMN_INFO state;
    UTaskItemInfoTool::TransferTaskStateForNotify(&info, state);
    EXPECT_EQ(state.m_strText, "Unknown");
    EXPECT_EQ(state.m_nValue, 3);
    ENUM_UTASK_STATE three = static_cast<ENUM_UTASK_STATE>(3);
    // The state column and the enum-to-string function fall back to different words, "Unknown" and
    // "Unknown#01", so text from one must not be compared with text from the other.
    EXPECT_EQ(UTaskItemInfoTool::TransferStateFromEnumToString(three), "Unknown#01");
    TASK_COLUMN_INFO prio;
    UTaskItemInfoTool::TransferTaskPriorityForNotify(&info, prio);
    EXPECT_EQ(prio.m_strText, "Unknown#01");
    EXPECT_EQ(prio.m_nValue, 7);
}

TEST_F(TaskRecordTest, StateWordsBothWays)
{
    // The words are matched literally on the way back, suffixes such as "#01" included. The round
    // trip works as long as no two states share a word.
    const std::pair<ENUM_UTASK_STATE, const char*> words[] = {
        {UTASK_WAITING, "Pending"}, {UTASK_ACTIVE, "Active#01"},  {UTASK_SUCCESS, "Success#01"},
        {UTASK_FAILED, "Failed"},   {UTASK_PAUSED, "Paused"},     {UTASK_PAUSING, "Pausing"},
        {UTASK_CANCELING, "Canceling#02"}, {UTASK_CANCELED, "Cancel"},
    };
    for (auto [state, word] : words)
    {
        ENUM_UTASK_STATE s = state;
        EXPECT_EQ(UTaskItemInfoTool::TransferStateFromEnumToString(s), word);
        std::string w = word;
        EXPECT_EQ(UTaskItemInfoTool::TransferStateFromStringToEnum(w), state);
    }
    // A word that matches no state comes back as 0 and raises no error, so the return value is the
    // sole sign of the miss.
    std::string none = "Nothing";
    EXPECT_EQ(UTaskItemInfoTool::TransferStateFromStringToEnum(none), 0);
}

TEST_F(TaskRecordTest, ChangedColumnsFollowEachFieldAndTheProgressTolerance)
{
    UTaskInfo a;
    UTaskInfo b;
    std::vector<TASK_COLUMN_INFO> cols;
    // Two fresh records differ in no compared field, so no column is produced.
    UTaskItemInfoTool::GetTaskInfoChangeForUpdate(&a, &b, cols);
    EXPECT_TRUE(cols.empty());

    // The tolerance lies between these two values: a difference of 1e-11 counts as unchanged,
    // while 1e-9 is reported. This keeps rounding noise from triggering updates.
    b.SetProgress(1e-11);
    UTaskItemInfoTool::GetTaskInfoChangeForUpdate(&a, &b, cols);
    EXPECT_TRUE(cols.empty());
    b.SetProgress(1e-9);
    UTaskItemInfoTool::GetTaskInfoChangeForUpdate(&a, &b, cols);
    EXPECT_EQ(RecordsItems(cols), std::vector<TASK_ITEM_ID>{TASK_ITEM_PROGRESS});

    cols.clear();
    // Progress goes back to the value in a, so its column must drop out and leave the five other
    // fields that now differ.
    b.SetProgress(0);
    b.SetTaskState(UTASK_FAILED);
    b.SetHelpTip("tip");
    b.SetErrorInfo("err");
    b.SetContent(4);
    b.SetPriority(UTASK_PRIORITY_HIGHEST);
    UTaskItemInfoTool::GetTaskInfoChangeForUpdate(&a, &b, cols);
    EXPECT_EQ(RecordsItems(cols), (std::vector<TASK_ITEM_ID>{TASK_ITEM_STATE, TASK_ITEM_HELPTIP, TASK_ITEM_ERRORINFO,
                                                      TASK_ITEM_CONTENT, TASK_ITEM_PRIORITY}));

    std::vector<TASK_COLUMN_INFO> all;
    std::vector<TASK_COLUMN_INFO> againstNull;
    EXPECT_EQ(UTaskItemInfoTool::GetTaskInfoForUpdate(&a, all), &a);
    // With a null second record there is nothing to compare against, so the columns of the first
    // are reported in full, just as GetTaskInfoForUpdate gives them.
    UTaskItemInfoTool::GetTaskInfoChangeForUpdate(&a, nullptr, againstNull);
    // The sizes are asserted, not merely expected, because the loop below indexes both vectors up
    // to 5.
    ASSERT_EQ(all.size(), 6u);
    ASSERT_EQ(againstNull.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
    {
        // A full list is ordered by item id: position 0 holds id 0 and position 5 holds id 5.
        EXPECT_EQ(all[i].m_eItemID, static_cast<TASK_ITEM_ID>(i));
        EXPECT_EQ(all[i].m_strText, againstNull[i].m_strText);
    }
    // A null record yields null and leaves the output vector alone: the six columns from the
    // earlier call are still there, with none added or cleared.
    EXPECT_EQ(UTaskItemInfoTool::GetTaskInfoForUpdate(nullptr, all), nullptr);
    EXPECT_EQ(all.size(), 6u);
}

TEST_F(TaskRecordTest, FindColumnTakesTheFirstOrNothing)
{
    std::vector<TASK_COLUMN_INFO> cols;
    EXPECT_EQ(UTaskItemInfoTool::FindItemColumnInfo(cols, TASK_ITEM_STATE), "");
    EXPECT_EQ(UTaskItemInfoTool::FindItemColumnInfoID(cols, TASK_ITEM_STATE), -1);
    // Two columns with the same id: the search stops at the first, so it returns "first" and 8 and
    // does not reach the 4.
    cols.push_back({TASK_ITEM_STATE, 8, "first"});
    cols.push_back({TASK_ITEM_STATE, 4, "second"});
    EXPECT_EQ(UTaskItemInfoTool::FindItemColumnInfo(cols, TASK_ITEM_STATE), "first");
    EXPECT_EQ(UTaskItemInfoTool::FindItemColumnInfoID(cols, TASK_ITEM_STATE), 8);
}

TEST_F(TaskRecordTest, CloneDropsGuidAndExamTimeAssignmentKeepsThem)
{
    UPatientTaskInfo info;
    info.SetGUID("G");
    info.SetExamTime(UDateTime(UDate(2024, 3, 1), UTime(10, 0, 0, 0)));
    info.SetPatientName("Ann");
    info.SetContent(9);
    // Clone hands back a new object that the caller has to free, hence the unique_ptr.
    std::unique_ptr<UTaskInfo> clone(info.Clone());
    // The clone arrives as a base pointer. The cast shows that it is still a patient record and
    // was not cut down to a plain UTaskInfo.
    auto* pc = dynamic_cast<UPatientTaskInfo*>(clone.get());
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->GetGUID(), "");
    EXPECT_EQ(pc->GetExamTime(), UDateTime());
    EXPECT_STREQ(pc->GetPatientName(), "Ann");
    EXPECT_EQ(pc->GetContent(), 9);
    // The creation time is carried over, so a clone compares like its source when records are
    // sorted by age.
    EXPECT_EQ(pc->GetCreateTime(), info.GetCreateTime());
    EXPECT_EQ(pc->GetExamType(), EXAM_TYPE_EXAM);
    UPatientTaskInfo assigned;
    assigned = info;
    EXPECT_EQ(assigned.GetGUID(), "G");
    EXPECT_EQ(assigned.GetExamTime(), info.GetExamTime());
    EXPECT_STREQ(UTaskInfo().GetType(), "UTASKINFO_NORMAL");
    EXPECT_STREQ(info.GetType(), "UTASKINFO_PATIENTTASK");
}

TEST_F(TaskRecordTest, NewestRecordSortsFirst)
{
    UTaskInfo older;
    UTaskInfo newer;
    // GetCreateTime returns a reference, which lets the test write the time through the getter.
    older.GetCreateTime() = UDateTime(UDate(2024, 1, 1), UTime(0, 0, 0, 0));
    newer.GetCreateTime() = UDateTime(UDate(2024, 1, 2), UTime(0, 0, 0, 0));
    // The older record goes in first, so the comparator has to reorder the pair: it must order the
    // later creation time ahead of the earlier one.
    std::vector<UTaskInfo*> v{&older, &newer};
    std::sort(v.begin(), v.end(), ComboTaskInfoThan());
    EXPECT_EQ(v.front(), &newer);
}

// ---- task type file ----

using TaskTypeFileTest = TaskTest;

// This test runs the external xmllint program, so it also fails on a machine where that command
// cannot be found.
TEST_F(TaskTypeFileTest, ShowLayersFromTheFileCheckedByXmllint)
{
    const std::string path = BindTypes("<?xml version=\"1.0\"?>\n"
                                       "<TaskTypeDefine>\n"
                                       "  <!-- comment -->\n"
                                       "  <TaskType TypeName=\"A\" ShowLayer=\"1\"/>\n"
                                       "  <TaskType TypeName=\"A\" ShowLayer=\"2\"/>\n"
                                       "  <TaskType TypeName=\"B\" ShowLayer=\"2x\"/>\n"
                                       "  <TaskType TypeName=\"C\" ShowLayer=\"abc\"/>\n"
                                       "  <TaskType TypeName=\"D\"/>\n"
                                       "  <Other TypeName=\"E\" ShowLayer=\"4\"/>\n"
                                       "  <TaskType ShowLayer=\"8\"><TaskType TypeName=\"F\" ShowLayer=\"4\"/></TaskType>\n"
                                       "</TaskTypeDefine>\n");
    // The fixture is well-formed for an independent parser too.
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);
    UTaskXMLParser* parser = UTaskXMLParser::GetInstance();
    // How the file maps to layers: the first entry for A wins, so 1 and not 2. Names are
    // case-sensitive, so "a" is unknown and gives 0. "2x" is read up to its digits as 2, while
    // "abc" and the missing ShowLayer of D give 0. E is not a TaskType element, and F is nested
    // inside another entry, so neither is picked up. The entry without a TypeName still counts,
    // with layer 8.
    const std::pair<const char*, int> expected[] = {{"A", 1}, {"a", 0}, {"B", 2}, {"C", 0}, {"D", 0},
                                                    {"E", 0}, {"", 8},  {"F", 0}, {"Z", 0}};
    for (auto [name, layer] : expected)
        EXPECT_EQ(parser->GetShowLayerByTaskType(name), layer) << name;
}

TEST_F(TaskTypeFileTest, MissingKeyFileOrWrongRootLeaveWhatTheyMust)
{
    {
        BindTypes("", false);
        ScopedAssertRecord asserts;
        EXPECT_EQ(UTaskXMLParser::GetInstance()->GetShowLayerByTaskType("TOP"), 0);
        // The recorded text is the asserted expression itself, so renaming that variable or
        // rewording the condition in the parser changes what these checks must expect.
        EXPECT_EQ(asserts.Seen(), std::vector<std::string>{"task_type_file && strlen(task_type_file) > 0"});
        // Dropping the instance makes the next block load the file it binds; a parser kept alive
        // would still answer from what it read before.
        UTaskXMLParser::ReleaseInstance();
    }
    {
        // A document cut off in the middle cannot be parsed. That is reported through the assert,
        // and the lookup still answers with layer 0.
        BindTypes("<TaskTypeDefine><TaskType");
        ScopedAssertRecord asserts;
        EXPECT_EQ(UTaskXMLParser::GetInstance()->GetShowLayerByTaskType("TOP"), 0);
        EXPECT_EQ(asserts.Seen(), std::vector<std::string>{"xml_document"});
        UTaskXMLParser::ReleaseInstance();
    }
    {
        BindTypes("<Other><TaskType TypeName=\"X\" ShowLayer=\"4\"/></Other>");
        ScopedAssertRecord asserts;
        // A wrong root name is reported but does not stop the loading: the entry below it is read
        // and X gets layer 4.
        EXPECT_EQ(UTaskXMLParser::GetInstance()->GetShowLayerByTaskType("X"), 4);
        EXPECT_EQ(asserts.Seen(), std::vector<std::string>{"root_name == \"TaskTypeDefine\""});
    }
}

// ---- ids ----

using TaskIdTest = TaskTest;

TEST_F(TaskIdTest, IdsStartAtTwoAndAreNotReused)
{
    auto a = std::make_unique<ScriptedTask>(nullptr, "a");
    auto b = std::make_unique<ScriptedTask>(nullptr, "b");
    auto c = std::make_unique<ScriptedTask>(nullptr, "c");
    EXPECT_EQ(a->GetTaskID(), 2);
    EXPECT_EQ(b->GetTaskID(), 3);
    EXPECT_EQ(c->GetTaskID(), 4);
    // The raw address is kept just to ask the registry about it and is not dereferenced. The
    // question comes before another task is made, since a new one could be placed at the same
    // address.
    UTaskObject* freed = b.get();
    b.reset();
    EXPECT_EQ(UTaskIDCreator::TaskIDToObject(3), nullptr);
    EXPECT_FALSE(UTaskIDCreator::TaskIsExistence(3));
    EXPECT_FALSE(UTaskIDCreator::TaskIsExistence(freed));
    EXPECT_TRUE(UTaskIDCreator::TaskIsExistence(a.get()));
    ScriptedTask d(nullptr, "d");
    // Id 3 is free by now, yet the counter moves on to 5, so a stale id cannot suddenly name a
    // different task.
    EXPECT_EQ(d.GetTaskID(), 5);
    EXPECT_EQ(UTaskIDCreator::TaskIDToObject(5), &d);
}

// Each identifier is drawn when its task is made, whenever its text is
// first asked for; a text set replaces it before or after that.
TEST_F(TaskIdTest, GuidIsDrawnAtCreationAndWrittenOutOnce)
{
    // Puts the real generator back when the test is left, whichever way that happens, because
    // mGenerator is shared by the whole process.
    struct GeneratorScope
    {
        UGUID::Generator saved = UGUID::mGenerator;
        ~GeneratorScope() { UGUID::mGenerator = saved; }
    } scope;
    // Being static, the counter can be used by the generator lambda without a capture. The
    // separate assignment resets it when the test is repeated in one process, where the
    // initializer would not run again.
    static int s_nDrawn = 0;
    s_nDrawn = 0;
    UGUID::mGenerator = [](unsigned char* bytes) {
        std::fill(bytes, bytes + 16, static_cast<unsigned char>(0));
        bytes[0] = static_cast<unsigned char>(++s_nDrawn);
    };
    // Builds the expected text from the same bytes the generator writes: n in the first byte and 0
    // in the other fifteen.
    auto text = [](int n) {
        unsigned char bytes[16] = {};
        bytes[0] = static_cast<unsigned char>(n);
        char out[UGUID::mStrBufSize] = {};
        UGUID(bytes).GetString(out);
        return std::string(out);
    };
    auto a = std::make_unique<ScriptedTask>(nullptr, "a");
    auto b = std::make_unique<ScriptedTask>(nullptr, "b");
    auto c = std::make_unique<ScriptedTask>(nullptr, "c");
    auto d = std::make_unique<ScriptedTask>(nullptr, "d");
    // The generator is swapped back before any text is asked for. The texts 1 to 4 can then come
    // only from bytes drawn while the tasks were made.
    UGUID::mGenerator = scope.saved;
    EXPECT_EQ(s_nDrawn, 4);
    // Asked in another order than made.
    EXPECT_EQ(b->GetGuid(), text(2));
    EXPECT_EQ(a->GetGuid(), text(1));
    EXPECT_EQ(a->GetGuid(), text(1));
    // c replaces its identifier before the text was ever asked for, and d does so afterwards. In
    // both cases the set text wins.
    c->SetGuid("set-before");
    EXPECT_EQ(c->GetGuid(), "set-before");
    EXPECT_EQ(d->GetGuid(), text(4));
    d->SetGuid("set-after");
    EXPECT_EQ(d->GetGuid(), "set-after");
    // Neither asking for a text nor setting one draws again, so the count is still one per task.
    EXPECT_EQ(s_nDrawn, 4);

    // Two threads asking first see the same text.
    auto e = std::make_unique<ScriptedTask>(nullptr, "e");
    std::string seen[2];
    // Each thread writes its own slot of seen, and the slots are compared only after the join, so
    // the test adds no race of its own.
    std::thread other([&] { seen[0] = e->GetGuid(); });
    seen[1] = e->GetGuid();
    other.join();
    EXPECT_EQ(seen[0], seen[1]);

    // The system's identifiers: distinct, in the 36-character form.
    std::set<std::string> guids;
    std::vector<std::unique_ptr<ScriptedTask>> many;
    for (int i = 0; i < 200; ++i)
        many.push_back(std::make_unique<ScriptedTask>(nullptr, "m"));
    for (auto& t : many)
    {
        const std::string g = t->GetGuid();
        ASSERT_EQ(g.size(), 36u) << g;
        EXPECT_FALSE(UGUID(g.c_str()).IsNull()) << g;
        guids.insert(g);
    }
    EXPECT_EQ(guids.size(), many.size());
}

TEST_F(TaskIdTest, IdsWrapAboveZeroAndSkipLiveIds)
{
    ScriptedTask low(nullptr, "low"); // id 2
    // The counter is moved to just below the largest int. The next task gets 0x7FFFFFFF, the one
    // after it wraps to 1 and skips 0 and the negatives, and the third passes over the live id 2
    // and gets 3.
    UTaskIDCreator::ResetForTesting(0x7FFFFFFE);
    ScriptedTask last(nullptr, "last");
    EXPECT_EQ(last.GetTaskID(), 0x7FFFFFFF);
    ScriptedTask wrapped(nullptr, "wrapped");
    EXPECT_EQ(wrapped.GetTaskID(), 1);
    ScriptedTask skipped(nullptr, "skipped");
    EXPECT_EQ(skipped.GetTaskID(), 3); // 2 is live
}

// Changing a task's id moves its registry entry: before the mend the old id
// still named the task after it was freed.
TEST_F(TaskIdTest, ChangingTheIdMovesTheRegistryEntry)
{
    // Plays the saved file: it checks the key it is asked for and either supplies value or reports
    // failure, leaving out untouched.
    struct Reader : UTaskDeserializer
    {
        bool ok;
        int value;
        Reader(bool o, int v) : ok(o), value(v) {}
        bool ReadInt(const char* key, int& out) override
        {
            EXPECT_STREQ(key, "taskid");
            if (ok)
                out = value;
            return ok;
        }
    };
    auto task = std::make_unique<ScriptedTask>(nullptr, "t"); // 2
    ScriptedTask other(nullptr, "other");                     // 3
    EXPECT_TRUE(task->SetTaskID(40));
    EXPECT_EQ(UTaskIDCreator::TaskIDToObject(2), nullptr);
    EXPECT_EQ(UTaskIDCreator::TaskIDToObject(40), task.get());

    // Reading an id from a file moves the registry entry just as SetTaskID does: 40 is given up
    // and 41 names the task.
    Reader fromFile(true, 41);
    EXPECT_TRUE(task->Deserialize(fromFile));
    EXPECT_EQ(task->GetTaskID(), 41);
    EXPECT_EQ(UTaskIDCreator::TaskIDToObject(40), nullptr);

    // Refused: not above 0, another live task's id, unreadable.
    EXPECT_FALSE(task->SetTaskID(0));
    EXPECT_FALSE(task->SetTaskID(-5));
    EXPECT_FALSE(task->SetTaskID(3));
    Reader taken(true, 3);
    EXPECT_FALSE(task->Deserialize(taken));
    Reader broken(false, 0);
    EXPECT_FALSE(task->Deserialize(broken));
    // After five refusals the task keeps 41, and id 3 still leads to its rightful owner, so a
    // refused change leaves both entries as they were.
    EXPECT_EQ(task->GetTaskID(), 41);
    EXPECT_EQ(UTaskIDCreator::TaskIDToObject(3), &other);

    task.reset();
    EXPECT_EQ(UTaskIDCreator::TaskIDToObject(41), nullptr);
    EXPECT_EQ(UTaskIDCreator::TaskIDToObject(2), nullptr);

    // The manager's operations by a freed id reach nothing.
    UTaskMng::GetInstance()->Init(false);
    // There is no result to compare here. Id 41 belonged to the task when it was freed and 2 was
    // its first id; both must simply find no object to act on.
    UTaskMng::GetInstance()->CancelTask(41);
    UTaskMng::GetInstance()->CancelTask(2);
    UTaskMng::GetInstance()->ChangeTaskPriority(2, UTASK_PRIORITY_HIGHEST);
}

TEST_F(TaskIdTest, SerializeWritesTheId)
{
    struct Writer : UTaskSerializer
    {
        std::string key;
        int value = 0;
        bool WriteInt(const char* k, int v) override
        {
            key = k;
            value = v;
            return true;
        }
    } out;
    ScriptedTask t(nullptr, "t");
    EXPECT_TRUE(t.Serialize(out));
    // This is the key that the Reader above insists on, so the two sides must change together or a
    // saved id could not be read back.
    EXPECT_EQ(out.key, "taskid");
    EXPECT_EQ(out.value, t.GetTaskID());
}

TEST_F(TaskIdTest, SleepTimeFromPerformanceLevels)
{
    // Starting from -1 makes a getter that writes nothing show up as a failure.
    int t = -1;
    UTaskSleepTimeMng::Instance()->SetSleepTime(0);
    UTaskSleepTimeMng::Instance()->GetSleepTime(t);
    EXPECT_EQ(t, 0);
    UTaskMng::GetInstance()->SetPerformance(UTaskMng::UTP_LOWEST);
    UTaskSleepTimeMng::Instance()->GetSleepTime(t);
    EXPECT_EQ(t, 15000);
    UTaskMng::GetInstance()->SetPerformance(UTaskMng::UTP_BELOW_NORMAL);
    UTaskSleepTimeMng::Instance()->GetSleepTime(t);
    EXPECT_EQ(t, 5000);
    // The level LOWEST is set a second time after the ini file is bound. The value is looked up
    // when the level is set, so the 700 from the file now takes the place of the built-in 15000.
    const std::string ini = m_Dir / "envconfig.ini";
    WriteWholeFile(ini, "[CONFIG]\nTaskLowestTime=700\n");
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    UTaskMng::GetInstance()->SetPerformance(UTaskMng::UTP_LOWEST);
    UTaskSleepTimeMng::Instance()->GetSleepTime(t);
    EXPECT_EQ(t, 700);
    UTaskMng::GetInstance()->SetPerformance(UTaskMng::UTP_NORMAL);
    UTaskSleepTimeMng::Instance()->GetSleepTime(t);
    EXPECT_EQ(t, 0);
}

TEST(TaskStrategyTest, DefaultStrategyConfirmsAndIgnores)
{
    UInfoHandlerStrategy* s = UDefaultInfoHandlerStartegy::m_pStrategy;
    ASSERT_NE(s, nullptr);
    // The default strategy answers yes without asking anyone, so code that runs without a handler
    // of its own is not blocked by a confirmation.
    EXPECT_TRUE(s->HandleConfirm("a", "b", "c", "d"));
    s->HandleError("x");
    s->HandleMessage("a", "b");
}
