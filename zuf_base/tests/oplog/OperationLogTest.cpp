#include "CaptureLogOutput.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ScopedBaseConfigRoot.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UGestureInfo.h"
#include "UMail.h"
#include "UMessage.h"
#include "UObject.h"
#include "UOperationLogEx.h"
#include "UOperationLogGetInfoMng.h"
#include "UOperationLogInterface.h"
#include "UOperationLogTranslator.h"
#include "USystemClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string kData = std::string(TEST_DATA_DIR) + "/oplog/";
const LogType kType = static_cast<LogType>(1);

constexpr int kFuncZoom = 40001;
constexpr int kFuncDoubleClick = 0x8006;
constexpr int kFuncMove = 0x800C;
constexpr int kFuncGesture = 0x8018;

// The machine's clock at a local time of day on a winter date (no daylight
// saving change near it).
class FakeClock : public USystemClock
{
public:
    bool Now(timespec* now) override
    {
        *now = current;
        return true;
    }
    bool Set(const timespec&) override { return false; }

    void SetLocal(int day, int hour, int minute, int second, int msecond)
    {
        tm local{};
        local.tm_year = 2026 - 1900;
        local.tm_mon = 0;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        local.tm_isdst = -1;
        current.tv_sec = mktime(&local);
        current.tv_nsec = msecond * 1000000L;
    }

    timespec current{};
};

// The screen of the GUI toolkit as far as the operation log asks it.
class TestScreen : public UObject
{
public:
    TestScreen(int16_t x, int16_t y) : UObject(nullptr, 0x1001001), m_X(x), m_Y(y) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message != 0x100102F)
            return;
        auto* position = reinterpret_cast<int16_t*>(static_cast<intptr_t>(msg->LParam));
        position[0] = m_X;
        position[1] = m_Y;
    }

private:
    int16_t m_X;
    int16_t m_Y;
};

struct Recorded
{
    int type;
    int eventId;
    int funcId;
    UMessage* msg;
};

class TestRecorder : public UOperationLogInterface
{
public:
    explicit TestRecorder(std::vector<Recorded>* calls) : m_pCalls(calls) {}
    void RecordLogInfo(LogType type, int eventId, int& funcId, UMessage* msg) override
    {
        m_pCalls->push_back({type, eventId, funcId, msg});
    }

private:
    std::vector<Recorded>* m_pCalls;
};

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ','))
        fields.push_back(field);
    return fields;
}

std::string Envconfig(const std::string& events, const std::string& modules, const std::string& logIds)
{
    std::string text = "[CONFIG]\n";
    if (!events.empty())
        text += "OPERATION_LOG_STANDARD_EVENT_DEFINE_PATH=" + events + "\n";
    if (!modules.empty())
        text += "OPERATION_LOG_STANDARD_MODULE_DEFINE_PATH=" + modules + "\n";
    if (!logIds.empty())
        text += "OPERATION_LOG_STANDARD_LOGID_DEFINE_PATH=" + logIds + "\n";
    return text;
}

// The test's thread is the main task; the definition files of the test
// data, a fake clock, and the log captured. Everything process-wide is put
// back afterwards: the translator reads its files again in the next test.
class OperationLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UMail::TheMailBox.Clear();
        m_pSavedClock = USystemClock::Install(&m_Clock);
        m_Clock.SetLocal(15, 10, 0, 0, 0);
        UseDefinitions(Envconfig(kData + "events.xml", kData + "modules.xml", kData + "logids.xml"));
    }
    void TearDown() override
    {
        UOperationLogTranslator::ResetForTesting();
        UOperationLogGetInfoMng::GetInstance()->ResetForTesting();
        UFuncLibrary::GetInstance()->ResetForTesting();
        m_pRoot.reset();
        USystemClock::Install(m_pSavedClock);
        UMail::TheMailBox.Clear();
        RudevUrudev::SetMainTaskThreadID(m_SavedMainTask);
    }

    void UseDefinitions(const std::string& envconfig)
    {
        UOperationLogTranslator::ResetForTesting();
        m_pRoot.reset();
        m_pRoot = std::make_unique<ScopedBaseConfigRoot>(envconfig);
    }

    static void AddFunction(int funcId, int type, unsigned char state, const char* name, int msgWp = 0,
                            int64_t msgLp = 0)
    {
        UFuncItem item;
        item.SetFuncItem(funcId, type, 0, 0, 0, 0, msgLp, msgWp, UString(name), state, UString(), true, UString(""));
        UFuncLibrary::GetInstance()->InsertDynFuncitem(item);
    }

    std::vector<std::string> Replay() { return Texts("zuvavir.operation.replay"); }
    std::vector<std::string> Operation() { return Texts("zuvavir.operation"); }
    std::vector<std::string> Texts(const std::string& logger)
    {
        std::vector<std::string> texts;
        for (const CapturedLine& line : m_Log.LinesOf(logger))
        {
            EXPECT_EQ(line.level, "Info");
            texts.push_back(line.text);
        }
        return texts;
    }

    FakeClock m_Clock;
    ScopedCaptureLog m_Log;

private:
    uint32_t m_SavedMainTask = 0;
    USystemClock* m_pSavedClock = nullptr;
    std::unique_ptr<ScopedBaseConfigRoot> m_pRoot;
};

// --- definition files ----------------------------------------------------------------------

TEST_F(OperationLogTest, DefinitionFilesFillTheTablesAndMissingIdsAreUndefined)
{
    const UOperationLogTranslator* t = UOperationLogTranslator::GetInstance();
    EXPECT_EQ(t->GetEventText(3), "Exam started");
    EXPECT_EQ(t->GetEventText(5), "Probe frozen");
    EXPECT_TRUE(t->IsIgnoredEvent(5));
    // A later definition of an id replaces the text; only "yes" ignores.
    EXPECT_EQ(t->GetEventText(7), "Replaced text");
    EXPECT_FALSE(t->IsIgnoredEvent(7));
    EXPECT_EQ(t->GetEventText(12), "Leading digits");
    EXPECT_FALSE(t->IsIgnoredEvent(12));
    EXPECT_EQ(t->GetEventText(-1), "Not a number");
    EXPECT_EQ(t->GetEventText(20), "Menu & keys");
    EXPECT_EQ(t->GetEventText(6), "undefine!!!");
    EXPECT_FALSE(t->IsIgnoredEvent(6));

    EXPECT_EQ(t->GetModuleText(0), "Exam");
    EXPECT_EQ(t->GetModuleText(10), "Dialog");
    EXPECT_EQ(t->GetModuleText(3), "undefine!!!");
    EXPECT_EQ(t->GetLogIdText(40001), "Freeze");
    EXPECT_EQ(t->GetLogIdText(32792), "Gesture");
    EXPECT_EQ(t->GetLogIdText(1), "undefine!!!");

    // The one id that does not read as a number is the only report.
    EXPECT_EQ(m_Log.AssertCount("isNumber"), 1);
    EXPECT_EQ(m_Log.AssertCount(), 1);
    // The files are read once.
    EXPECT_EQ(UOperationLogTranslator::GetInstance(), t);
}

TEST_F(OperationLogTest, AnEventFileWithAByteOrderMarkAndWindowsLineEndsReadsTheSame)
{
    UseDefinitions(Envconfig(kData + "events_bom_crlf.xml", kData + "modules.xml", kData + "logids.xml"));
    const UOperationLogTranslator* t = UOperationLogTranslator::GetInstance();
    EXPECT_EQ(t->GetEventText(41), "Windows line");
    EXPECT_EQ(t->GetEventText(42), "Skipped");
    EXPECT_TRUE(t->IsIgnoredEvent(42));
    EXPECT_EQ(m_Log.AssertCount(), 0);
}

TEST_F(OperationLogTest, MissingOrDamagedDefinitionFilesAreReportedAndLeaveTheirTableEmpty)
{
    struct Case
    {
        const char* name;
        std::string events;
        std::string modules;
        const char* report;
        int reports;         // all reports of the load
        const char* event3;  // what events 3 and 8 read afterwards
        const char* event8;
        const char* module10;
    };
    const std::string events = kData + "events.xml";
    const std::string modules = kData + "modules.xml";
    const std::vector<Case> cases = {
        {"event file not configured", "", modules, "log_event_define_path", 1, "undefine!!!", "undefine!!!",
         "Dialog"},
        // (the event file has one id that is not a number)
        {"module file not configured", events, "", "define_path", 2, "Exam started", "undefine!!!", "undefine!!!"},
        {"event file missing", kData + "no_such_file.xml", modules, "result", 1, "undefine!!!", "undefine!!!",
         "Dialog"},
        {"event file not well-formed", kData + "events_broken.xml", modules, "result", 1, "undefine!!!",
         "undefine!!!", "Dialog"},
        // Another root is reported, and its definitions are still read.
        {"event file with another root", kData + "events_wrong_root.xml", modules, "root_name == \"LogEvent\"", 1,
         "undefine!!!", "Under another root", "Dialog"},
        // ... and two definitions without "ModuleId" stored under -1.
        {"event file given as module file", kData + "events_bom_crlf.xml", kData + "events_bom_crlf.xml",
         "root_name == \"LogModule\"", 3, "undefine!!!", "undefine!!!", "undefine!!!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseDefinitions(Envconfig(c.events, c.modules, kData + "logids.xml"));
        const int before = m_Log.AssertCount(c.report);
        const int allBefore = m_Log.AssertCount();
        const UOperationLogTranslator* t = UOperationLogTranslator::GetInstance();
        EXPECT_EQ(m_Log.AssertCount(c.report) - before, 1);
        EXPECT_EQ(m_Log.AssertCount() - allBefore, c.reports);
        EXPECT_EQ(t->GetEventText(3), c.event3);
        EXPECT_EQ(t->GetEventText(8), c.event8);
        EXPECT_EQ(t->GetModuleText(10), c.module10);
        EXPECT_EQ(t->GetLogIdText(40001), "Freeze");

        // The writers go on writing with what they have.
        UOperationLogEx writer;
        writer.AppendLog(kType, 3, "still written");
        EXPECT_EQ(Operation().back(), std::string("[") + c.event3 + ":still written]");
    }
}

// --- operation lines -----------------------------------------------------------------------

TEST_F(OperationLogTest, OperationLinesCarryTitleOrEventTextAndTheText)
{
    UOperationLogEx writer(static_cast<LOG_MODULE>(10));
    writer.AppendLog("Exam", "New patient");
    writer.AppendLog("Exam", nullptr);
    writer.AppendLog(kType, 3, "Abdomen");
    writer.AppendLog(kType, 5, "ignored event");
    writer.AppendLog(kType, 6, "unknown event");
    writer.AppendLog(kType, 20, "100% {done}");
    EXPECT_EQ(Operation(), (std::vector<std::string>{"[Exam:New patient]", "[Exam:]", "[Exam started:Abdomen]",
                                                     "[undefine!!!:unknown event]", "[Menu & keys:100% {done}]"}));
    EXPECT_TRUE(Replay().empty());
}

// --- replay records ------------------------------------------------------------------------

TEST_F(OperationLogTest, AnInputRecordCarriesEveryFieldOfTheInput)
{
    TestScreen screen(-5, 300);
    AddFunction(kFuncZoom, 1, 0, "Zoom");
    UOperationLogEx writer(static_cast<LOG_MODULE>(0));
    m_Clock.SetLocal(15, 10, 0, 1, 250);
    UMessage msg = MakeMessage(nullptr, 0x1000123, 0x200, 7, 0x100000009LL);
    writer.AppendLog(kType, 3, kFuncZoom, &msg);

    const auto replay = Replay();
    ASSERT_EQ(replay.size(), 1u);
    EXPECT_EQ(Fields(replay[0]), (std::vector<std::string>{
                                     "Exam started", // event text
                                     "40001",        // function id
                                     "16777507",     // receiver id
                                     "512",          // message id
                                     "7",            // wParam
                                     "9",            // the low 32 bits of lParam
                                     "-5", "300",    // cursor
                                     "1250",         // milliseconds since the writer was made
                                     "p", "Zoom"}));
    EXPECT_TRUE(Operation().empty());
}

TEST_F(OperationLogTest, TheFunctionTextFallsBackToTheLogIdFile)
{
    struct Case
    {
        const char* name;
        int funcId;
        const char* caption; // null: no function item
        const char* text;
    };
    const Case cases[] = {
        {"item with a name", kFuncZoom, "Zoom", "Zoom"},
        {"item without a name", kFuncZoom, "", "Freeze"},
        {"no item, id in the file", 32780, nullptr, "Move"},
        {"no item, id not in the file", 40002, nullptr, "undefine!!!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UFuncLibrary::GetInstance()->ResetForTesting();
        if (c.caption)
            AddFunction(c.funcId, 1, 0, c.caption);
        UOperationLogEx writer;
        UMessage msg = MakeMessage(nullptr, 1, 2, 3, 4);
        writer.AppendLog(kType, 99, c.funcId, &msg);
        ASSERT_FALSE(Replay().empty());
        const auto fields = Fields(Replay().back());
        ASSERT_EQ(fields.size(), 11u);
        EXPECT_EQ(fields[0], "undefine!!!");
        EXPECT_EQ(fields[10], c.text);
        // Without a screen the cursor stays at 0, 0.
        EXPECT_EQ(fields[6], "0");
        EXPECT_EQ(fields[7], "0");
    }
}

TEST_F(OperationLogTest, RepeatedAndUninterestingInputsAreFilteredButCountAsTheLastRecord)
{
    UOperationLogEx writer;
    UMessage msg = MakeMessage(nullptr, 1, 2, 0, 0);
    struct Step
    {
        int funcId;
        int ms; // clock at 10:00:00.ms
        const char* elapsed; // null: no record
    };
    const Step steps[] = {
        {kFuncMove, 100, "100"}, {kFuncMove, 200, nullptr}, {kFuncMove, 300, nullptr},
        {0x8005, 400, nullptr},  {kFuncMove, 450, "50"},    {0x8008, 500, nullptr},
        {0x8013, 600, nullptr},  {0x8014, 700, nullptr},    {kFuncZoom, 720, "20"},
        {kFuncMove, 800, "80"},
    };
    std::vector<std::string> expected;
    for (const Step& s : steps)
    {
        m_Clock.SetLocal(15, 10, 0, 0, s.ms);
        writer.AppendLog(kType, 3, s.funcId, &msg);
        if (s.elapsed)
            expected.push_back(std::to_string(s.funcId) + ":" + s.elapsed);
    }
    std::vector<std::string> got;
    for (const std::string& line : Replay())
    {
        const auto fields = Fields(line);
        got.push_back(fields.at(1) + ":" + fields.at(8));
    }
    EXPECT_EQ(got, expected);
}

TEST_F(OperationLogTest, OutsideFunctionIdsGoToTheRegisteredRecorderOnly)
{
    UOperationLogEx writer;
    UMessage msg = MakeMessage(nullptr, 1, 2, 0, 0);
    writer.AppendLog(kType, 3, 150000, &msg);
    EXPECT_TRUE(m_Log.Lines().empty());

    std::vector<Recorded> calls;
    UOperationLogGetInfoMng::GetInstance()->Register(new TestRecorder(&calls));
    for (int funcId : {99999, 100000, 199999, 200000})
        writer.AppendLog(kType, 4, funcId, &msg);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].funcId, 100000);
    EXPECT_EQ(calls[1].funcId, 199999);
    EXPECT_EQ(calls[0].type, 1);
    EXPECT_EQ(calls[0].eventId, 4);
    EXPECT_EQ(calls[0].msg, &msg);
    std::vector<std::string> written;
    for (const std::string& line : Replay())
        written.push_back(Fields(line).at(1));
    EXPECT_EQ(written, (std::vector<std::string>{"99999", "200000"}));
}

TEST_F(OperationLogTest, ADoubleClickWritesAnEventLineWithTheSwitchStateBeforeItsRecord)
{
    struct Case
    {
        int type;
        unsigned char state;
        const char* line;
    };
    const Case cases[] = {
        {0, FUNC_STATE_OFF, "[Event:Exam started] Mouse LB_DoubleClick [OFF => ON]"},
        {0, FUNC_STATE_CHECKED, "[Event:Exam started] Mouse LB_DoubleClick [ON => OFF]"},
        {2, FUNC_STATE_OFF, "[Event:Exam started] Mouse LB_DoubleClick "},
    };
    TestScreen screen(12, 34);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        UFuncLibrary::GetInstance()->ResetForTesting();
        AddFunction(kFuncDoubleClick, c.type, c.state, "");
        const std::size_t before = m_Log.Lines().size();
        UOperationLogEx writer;
        UMessage msg = MakeMessage(nullptr, 5, 6, 1, 2);
        writer.AppendLog(kType, 3, kFuncDoubleClick, &msg);
        std::vector<CapturedLine> lines;
        for (std::size_t i = before; i < m_Log.Lines().size(); ++i)
            if (m_Log.Lines()[i].logger != "zuvavir.exception")
                lines.push_back(m_Log.Lines()[i]);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].logger, "zuvavir.operation");
        EXPECT_EQ(lines[0].text, c.line);
        EXPECT_EQ(lines[1].logger, "zuvavir.operation.replay");
        EXPECT_EQ(lines[1].text, "Exam started,32774,5,6,1,2,12,34,0,p,Double click");
    }
}

TEST_F(OperationLogTest, AGestureRecordJoinsTheGestureFields)
{
    TestScreen screen(1, 2);
    UGestureInfo gesture{1, 2, 3, 4, 5, 6, 7, 8, 9, 1.5f, 2.5f, true};
    UOperationLogEx writer;
    m_Clock.SetLocal(15, 10, 0, 0, 40);
    UMessage msg = MakeMessage(nullptr, 0x1000200, 0x300, 4, reinterpret_cast<long long>(&gesture));
    writer.AppendLog(kType, 3, kFuncGesture, &msg);
    const auto replay = Replay();
    ASSERT_EQ(replay.size(), 1u);
    EXPECT_EQ(Fields(replay[0]), (std::vector<std::string>{"Exam started", "32792", "16777728", "768", "4",
                                                           "1;2;3;4;5;6;7;8;9;1.500000;2.500000;1", "1", "2",
                                                           "40", "g", "Gesture"}));

    // A gesture message without its record is reported and writes nothing.
    UMessage empty = MakeMessage(nullptr, 0x1000200, 0x300, 4, 0);
    writer.AppendLog(kType, 3, kFuncGesture, &empty);
    EXPECT_EQ(Replay().size(), 1u);
    EXPECT_EQ(m_Log.AssertCount("gesture"), 1);
}

TEST_F(OperationLogTest, AFunctionRecordCarriesTheItemsMessageAndTheCallersValues)
{
    AddFunction(kFuncZoom, 1, 0, "Zoom", 17, 0x200000011LL);
    UOperationLogEx writer;
    UMessage msg = MakeMessage(nullptr, 0x1000300, 0x400, 9, 9);
    m_Clock.SetLocal(15, 10, 0, 0, 5);
    writer.AppendLog(kType, 3, kFuncMove, &msg);
    m_Clock.SetLocal(15, 10, 0, 0, 30);
    writer.AppendLog(kType, 7, kFuncZoom, -3, 44, &msg);
    m_Clock.SetLocal(15, 10, 0, 0, 90);
    // The function record leaves the last function id alone: still a run.
    writer.AppendLog(kType, 3, kFuncMove, &msg);

    const auto replay = Replay();
    ASSERT_EQ(replay.size(), 2u);
    EXPECT_EQ(Fields(replay[1]), (std::vector<std::string>{"Replaced text", "40001", "16777984", "1024", "17", "17",
                                                           "-3", "44", "25", "m", "Zoom"}));
}

TEST_F(OperationLogTest, ASpanAcrossMidnightCountsTheDayOn)
{
    UMessage msg = MakeMessage(nullptr, 1, 2, 0, 0);
    struct Case
    {
        const char* name;
        bool functionRecord;
    };
    for (const Case& c : {Case{"input record", false}, Case{"function record", true}})
    {
        SCOPED_TRACE(c.name);
        m_Clock.SetLocal(15, 23, 59, 59, 900);
        UOperationLogEx writer;
        m_Clock.SetLocal(16, 0, 0, 0, 150);
        if (c.functionRecord)
            writer.AppendLog(kType, 3, kFuncZoom, 0, 0, &msg);
        else
            writer.AppendLog(kType, 3, kFuncZoom, &msg);
        m_Clock.SetLocal(16, 0, 0, 1, 0);
        if (c.functionRecord)
            writer.AppendLog(kType, 3, kFuncZoom, 0, 0, &msg);
        else
            writer.AppendLog(kType, 3, kFuncZoom, &msg);
        const auto replay = Replay();
        ASSERT_GE(replay.size(), 2u);
        EXPECT_EQ(Fields(replay[replay.size() - 2]).at(8), "250");
        EXPECT_EQ(Fields(replay.back()).at(8), "850");
    }
}

TEST_F(OperationLogTest, AMissingMessageIsReportedAndWritesNothing)
{
    UOperationLogEx writer;
    writer.AppendLog(kType, 3, kFuncZoom, nullptr);
    writer.AppendLog(kType, 3, kFuncZoom, 1, 2, nullptr);
    EXPECT_TRUE(Replay().empty());
    EXPECT_EQ(m_Log.AssertCount("msg"), 2);
}

// --- the writer's own record -----------------------------------------------------------------

TEST_F(OperationLogTest, CopiesCarryTheRecordTheLastTimeAndTheLastFunction)
{
    UOperationLogEx plain;
    EXPECT_EQ(plain.GetLogItem().GetModule(), 0);
    EXPECT_EQ(plain.GetLogItem().GetEventId(), 0);
    EXPECT_EQ(plain.GetLogItem().GetLogType(), 0);

    UOperationLogEx writer(static_cast<LOG_MODULE>(10));
    EXPECT_EQ(writer.GetLogItem().GetModule(), 10);
    EXPECT_EQ(writer.GetLogItem().GetEventId(), -1);
    writer.SetLogType(static_cast<LogType>(2));
    UMessage msg = MakeMessage(nullptr, 1, 2, 0, 0);
    m_Clock.SetLocal(15, 10, 0, 0, 100);
    writer.AppendLog(kType, 3, kFuncMove, &msg);

    UOperationLogEx copy(writer);
    plain = writer;
    for (UOperationLogEx* w : {&copy, &plain})
    {
        EXPECT_EQ(w->GetLogItem().GetModule(), 10);
        EXPECT_EQ(w->GetLogItem().GetLogType(), 2);
        EXPECT_NE(&w->GetLogItem(), &writer.GetLogItem());
        // Still in the run of moves: filtered.
        w->AppendLog(kType, 3, kFuncMove, &msg);
    }
    m_Clock.SetLocal(15, 10, 0, 0, 160);
    copy.AppendLog(kType, 3, kFuncZoom, &msg);
    const auto replay = Replay();
    ASSERT_EQ(replay.size(), 2u);
    EXPECT_EQ(Fields(replay[1]).at(8), "60");
}
} // namespace
