// The OB formula preset object over a real OB table database: its start
// values, its message table as a table of cases, saving and rereading, and
// the default GA formula asked from another thread through the pipe to the
// main task while the main loop runs.

#include "OSMessagePipe.h"
#include "ObPresetServiceHost.h"
#include "UEvent.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UOBFormulaSDPreset.h"
#include "UObFormulaPreSvr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

using namespace ob_preset_test;

namespace
{
constexpr int kFormula = UObFormulaPreSvr::s_nObjectId;
using P = UObFormulaPreSvr;

// These rows exercise the merge with the built-in entries: 100034 is built in and gets a stored
// author, while 700 is not and becomes a fifth fetal-weight entry. The single-value row holds, in
// order, the pending GA unit 2, the GA cycle 266, the FW unit mode 0, the GP formula 3 and the FW
// GA display 1. Two SD presets share the author "Shared" on different items, which matters for the
// maps keyed by author.
const char* kFormulaRows = R"SQL(
INSERT INTO OB_GAMap VALUES(0,500,'GA.Author',1,1);
INSERT INTO OB_GAMap VALUES(1,501,'GA.Other',0,0);
INSERT INTO OB_FGMap VALUES(0,600,'FG.Author',0,1);
INSERT INTO OB_FWMap VALUES(0,100034,'OB.EFW_Hadlock1',0,0);
INSERT INTO OB_FWMap VALUES(1,700,'FW.Other',1,0);
INSERT INTO OB_SingleValue VALUES(2,266,0,3,1);
INSERT INTO OB_FormulaSDPreset VALUES(500,'GA.Author',1,2);
INSERT INTO OB_FormulaSDPreset VALUES(501,'Shared',0,3);
INSERT INTO OB_FormulaSDPreset VALUES(502,'Shared',0,5);
)SQL";

// Formula answers come back as a pointer packed into the integer result. The text is copied out at
// once, and a null pointer becomes "(null)" so that a case can expect it like any other text.
std::string Text(long long n_answer)
{
    const auto* sz = reinterpret_cast<const char*>(static_cast<std::intptr_t>(n_answer));
    return sz == nullptr ? "(null)" : sz;
}

// StartOb must have run, since the service and its formula object are dereferenced here. Asking
// again at each use means that no reference is held across a later Initialize.
UObFormulaPreSvr& Formula(UOBTableDBService& service)
{
    return *service.GetFormulaPreSvr();
}
} // namespace

TEST_F(ObPresetServiceTest, FreshFormulaPresetsHoldTheBuiltInFetalWeightEntries)
{
    StartOb();
    UObFormulaPreSvr& f = Formula(*m_pService);
    ASSERT_EQ(f.GetFWItems().size(), 4u);
    // The order counts as well as the content: saved rows and merged lists later start with these
    // four items in this sequence.
    const std::pair<int32_t, const char*> expected[] = {
        {100034, "OB.EFW_Tokyo"}, {112434, "OB.EFW_Tokyo"}, {114884, "OB.ACc_Chitty"}, {110559, "OB.HCc_Chitty"}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(f.GetFWItems()[i].nMeasId, expected[i].first);
        EXPECT_EQ(f.GetFWItems()[i].strAuthorId, expected[i].second);
        EXPECT_TRUE(f.GetFWItems()[i].IsDisplay);
        EXPECT_FALSE(f.GetFWItems()[i].IsItemIntrinsic);
    }
    EXPECT_TRUE(f.GetGAItems().empty());
    EXPECT_TRUE(f.GetFGItems().empty());
    // -1 means that no GA unit is waiting to be handed over, so the unit query below answers with
    // the FW unit mode, which starts at 0.
    EXPECT_EQ(f.GetGAUnit(), -1);
    EXPECT_EQ(f.GetGACycle(), 280);
    EXPECT_EQ(SendTo(kFormula, P::MSG_ASK_FW_UNIT, nullptr), 0);
}

// One message, its parameters and the answer expected, in order on one
// object loaded from kFormulaRows.
struct FormulaCase
{
    const char* name;
    int msg;
    short wparam;
    long long lparam;
    // No numeric answer expected in the table is -2, so the value is free to mark the text cases.
    long long result; // -2: a text, compared with `text`
    const char* text;
};

TEST_F(ObPresetServiceTest, FormulaPresetMessageTable)
{
    StartOb(kFormulaRows);
    // The order of the cases is part of the test, because each set changes what the following
    // queries see. The unit cases show it: the stored row has GA unit 2 and FW mode 0, the first
    // query hands over the 2, the second also answers 2 and not 0, and after setting 1 the answer
    // is 1.
    const FormulaCase cases[] = {
        {"GA default formula", P::MSG_ASK_GA_DEFAULT_FORMULA, 0, 500, -2, "GA.Author"},
        {"GA default of an unknown item", P::MSG_ASK_GA_DEFAULT_FORMULA, 0, 999, -2, "(null)"},
        {"FG default formula", P::MSG_ASK_FG_DEFAULT_FORMULA, 0, 600, -2, "FG.Author"},
        {"FW default of an EFW item: the stored row", P::MSG_ASK_FW_DEFAULT_FORMULA, 0, 100034, -2, "OB.EFW_Hadlock1"},
        {"FW default of an HC/AC item", P::MSG_ASK_FW_DEFAULT_FORMULA, 0, 110559, -2, "OB.HCc_Chitty"},
        {"FW default of another item is null", P::MSG_ASK_FW_DEFAULT_FORMULA, 0, 700, -2, "(null)"},
        {"FW display of a stored item", P::MSG_ASK_FW_ITEM_DISPLAY, 0, 100034, 0, nullptr},
        {"FW display of an unknown item", P::MSG_ASK_FW_ITEM_DISPLAY, 0, 12345, 1, nullptr},
        {"HC/AC display", P::MSG_ASK_HCCACC_ITEM_DISPLAY, 0, 700, 1, nullptr},
        {"FG print", P::MSG_ASK_FG_ITEM_PRINT, 0, 600, 0, nullptr},
        {"FG print of an unknown item", P::MSG_ASK_FG_ITEM_PRINT, 0, 12345, 1, nullptr},
        {"set FG print", P::MSG_SET_FG_ITEM_PRINT, 1, 600, 0, nullptr},
        {"FG print after setting", P::MSG_ASK_FG_ITEM_PRINT, 0, 600, 1, nullptr},
        {"GP formula", P::MSG_ASK_FW_GP_FORMULA, 0, 0, 3, nullptr},
        {"set GP formula", P::MSG_SET_FW_GP_FORMULA, 0, 7, 0, nullptr},
        {"GP formula after setting", P::MSG_ASK_FW_GP_FORMULA, 0, 0, 7, nullptr},
        {"GA display", P::MSG_ASK_FW_GA_DISPLAY, 0, 0, 1, nullptr},
        {"set GA display", P::MSG_SET_FW_GA_DISPLAY, 0, 0, 0, nullptr},
        {"GA display after setting", P::MSG_ASK_FW_GA_DISPLAY, 0, 0, 0, nullptr},
        {"stored GA unit 2 is handed over", P::MSG_ASK_FW_UNIT, 0, 0, 2, nullptr},
        {"then the FW unit mode answers", P::MSG_ASK_FW_UNIT, 0, 0, 2, nullptr},
        {"set FW unit", P::MSG_SET_FW_UNIT, 0, 1, 0, nullptr},
        {"FW unit after setting", P::MSG_ASK_FW_UNIT, 0, 0, 1, nullptr},
        {"unknown message leaves the result", 26420, 0, 0, 0, nullptr},
    };
    for (const FormulaCase& c : cases)
    {
        // SendTo takes a pointer, so an item id or a plain value travels as a pointer-sized
        // integer. For setting the FG print flag, the item goes in lparam and the new flag in
        // wparam.
        const long long n_answer = SendTo(kFormula, c.msg, reinterpret_cast<void*>(static_cast<std::intptr_t>(c.lparam)), c.wparam);
        if (c.result == -2)
            EXPECT_EQ(Text(n_answer), c.text) << c.name;
        else
            EXPECT_EQ(n_answer, c.result) << c.name;
    }

    // The list messages: asking appends and answers the object's count.
    P::ItemList vec_out(2);
    // The list starts with two blank entries to tell appending from replacing: the answer is the
    // object's own 2 items, the list grows to 4, and index 3 is the second stored GA row.
    EXPECT_EQ(SendTo(kFormula, P::MSG_ASK_GA_ITEMS, &vec_out), 2);
    ASSERT_EQ(vec_out.size(), 4u);
    EXPECT_EQ(vec_out[3].strAuthorId, "GA.Other");
    vec_out.clear();
    // Two stored rows on top of four built-in entries give 5, not 6, because 100034 only updates
    // the entry already there.
    EXPECT_EQ(SendTo(kFormula, P::MSG_ASK_FW_ITEMS, &vec_out), 5);
    const P::ItemList given{{800, "New.FG", true, false}};
    // Setting a list replaces it: the stored item 600 is gone afterwards and 800 is the single
    // entry.
    SendTo(kFormula, P::MSG_SET_FG_ITEMS, &given);
    vec_out.clear();
    EXPECT_EQ(SendTo(kFormula, P::MSG_ASK_FG_ITEMS, &vec_out), 1);
    EXPECT_EQ(vec_out.at(0).nMeasId, 800);
    EXPECT_EQ(SendTo(kFormula, P::MSG_ASK_GA_ITEMS, nullptr), 0); // no list: nothing

    // SD presets.
    UOBFormulaSDPreset sd{500, "GA.Author", 1, 0};
    EXPECT_EQ(SendTo(kFormula, P::MSG_ASK_FORMULA_SD, &sd), 1);
    EXPECT_EQ(sd.nSDType, 2);
    // The author is compared with case. A miss answers 0 and also overwrites the caller's SD type,
    // here from 4 to -1.
    UOBFormulaSDPreset other_case{500, "ga.author", 1, 4};
    EXPECT_EQ(SendTo(kFormula, P::MSG_ASK_FORMULA_SD, &other_case), 0);
    EXPECT_EQ(other_case.nSDType, -1);
    EXPECT_EQ(SendTo(kFormula, P::MSG_ASK_FORMULA_SD, nullptr), 0);
    // The same item, author and kind changes the stored preset in place, while the unknown one
    // below is appended, so three presets become four.
    UOBFormulaSDPreset change{500, "GA.Author", 1, 4};
    SendTo(kFormula, P::MSG_SET_FORMULA_SD, &change);
    UOBFormulaSDPreset added{900, "New", 0, 1};
    SendTo(kFormula, P::MSG_SET_FORMULA_SD, &added);
    EXPECT_EQ(Formula(*m_pService).GetSDPresets().size(), 4u);
    // wparam picks the kind, 0 here and 1 for GA below. The map has one value per author, so of
    // the two "Shared" presets, 3 and then 5, the later one remains.
    P::SDMap map_fg;
    SendTo(kFormula, P::MSG_ASK_ALL_FORMULAS_SD, &map_fg, 0);
    EXPECT_EQ(map_fg, (P::SDMap{{"Shared", 5}, {"New", 1}}));
    P::SDMap map_ga;
    SendTo(kFormula, P::MSG_ASK_ALL_FORMULAS_SD, &map_ga, 1);
    EXPECT_EQ(map_ga, (P::SDMap{{"GA.Author", 4}}));
}

TEST_F(ObPresetServiceTest, FormulaPresetsSaveAndRereadWithoutDuplicates)
{
    StartOb(kFormulaRows);
    // The pending GA unit is discarded by a list replacement before the
    // first unit query, and saved as -1.
    const P::ItemList given{{500, "GA.Changed", false, true}, {510, "GA.New", true, false}};
    // This has to come before the first unit query. Otherwise that query would hand over the
    // stored GA unit 2 instead of answering the FW unit mode 0.
    SendTo(kFormula, P::MSG_SET_GA_ITEMS, &given);
    EXPECT_EQ(SendTo(kFormula, P::MSG_ASK_FW_UNIT, nullptr), 0);
    SendTo(kFormula, P::MSG_SET_FG_ITEM_PRINT, reinterpret_cast<void*>(600), 1);
    SendTo(kFormula, P::MSG_SAVE, nullptr);
    // Saving rewrites the table from the list: item 501 has disappeared and the first column is
    // the position in the list, 0 and 1.
    EXPECT_EQ(ObQuery("SELECT * FROM OB_GAMap ORDER BY ROWID;"), "0|500|GA.Changed|0|1\n1|510|GA.New|1|0\n");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_FGMap;"), "0|600|FG.Author|1|1\n");
    // Built-in items come first in their own order, even those the database had no row for, and
    // the extra stored item 700 follows. Item 100034 keeps its stored author.
    EXPECT_EQ(ObQuery("SELECT ItemId, DefaultFormaulId FROM OB_FWMap ORDER BY IndexN;"),
              "100034|OB.EFW_Hadlock1\n112434|OB.EFW_Tokyo\n114884|OB.ACc_Chitty\n110559|OB.HCc_Chitty\n700|FW.Other\n");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_SingleValue;"), "-1|266|0|3|1\n");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_FormulaSDPreset ORDER BY ROWID;"), "500|GA.Author|1|2\n501|Shared|0|3\n502|Shared|0|5\n");

    // Reading again merges: no duplicates, the built-in entries stay.
    SendTo(kFormula, P::MSG_RELOAD, nullptr);
    // Each count equals the one before the reload: two replaced GA items, four built-in FW items
    // plus 700, and three SD presets, since the two "Shared" rows belong to different items and
    // stay apart.
    EXPECT_EQ(Formula(*m_pService).GetGAItems().size(), 2u);
    EXPECT_EQ(Formula(*m_pService).GetFWItems().size(), 5u);
    EXPECT_EQ(Formula(*m_pService).GetSDPresets().size(), 3u);
    ASSERT_TRUE(m_pService->Initialize());
    EXPECT_EQ(Formula(*m_pService).GetGAItems().at(1).strAuthorId, "GA.New");
    EXPECT_EQ(Formula(*m_pService).GetGAUnit(), -1);
}

namespace
{
// The main loop of the test's main task, without suspension.
class LoopManager : public UMsgManager
{
public:
    LoopManager() : UMsgManager(nullptr, 0x1000201, false) {}
    // The test alternates Process with a look at a flag, so Process has to return even when no
    // message is waiting.
    bool SetSuspending(bool) override { return false; }
};
} // namespace

// A thread asks for the default GA formula as the OB preset queries do off
// the main task: a record in the pipe, then it waits on its event; the main
// loop publishes the record to the formula object, which answers and sets
// the event.
TEST_F(ObPresetServiceTest, DefaultGAFormulaAskedFromAnotherThreadIsAnsweredByTheMainLoop)
{
    StartOb(kFormulaRows);
    UMsgManager::ResetForTesting();
    void* p_pipe = OS_Create_Pipe(8, sizeof(UMessage));
    RudevUrudev::SetPipeInfoToMainTask(p_pipe);
    {
        // The inner scope ends the loop object before the pipe is taken from the main task and
        // deleted below.
        LoopManager loop;
        std::atomic<bool> b_done{false};
        std::string str_answer;
        std::thread asker([&] {
            UOperationSystem::UEvent event(false, false);
            // The request holds the address of the event, the item asked for and a slot for the
            // answer. It lives on this thread's stack, so the thread must not leave before the
            // event is set.
            int64_t request[3] = {static_cast<int64_t>(reinterpret_cast<std::intptr_t>(&event)), 501, 0};
            UMessage record{};
            record.Message = P::MSG_ASK_GA_DEFAULT_FORMULA;
            // With WParam 1, LParam is the address of the request. The table of cases above sends
            // the same message with 0 and the bare item id.
            record.WParam = 1;
            record.LParam = static_cast<int64_t>(reinterpret_cast<std::intptr_t>(request));
            // Waiting makes sense only after a successful send, as otherwise nobody would set the
            // event. On a failed send the answer stays empty and the comparison with "GA.Other"
            // fails.
            if (OS_Send_To_Pipe(p_pipe, &record, sizeof record, 0) == 0)
            {
                event.WaitFor(0xFFFFFFFFu);
                const auto* sz = reinterpret_cast<const char*>(static_cast<std::intptr_t>(request[2]));
                str_answer = sz != nullptr ? sz : "(null)";
            }
            // Set last, after the answer has been stored. The main task reads the answer only
            // after joining the thread.
            b_done = true;
        });
        while (!b_done)
            ASSERT_TRUE(loop.Process());
        asker.join();
        EXPECT_EQ(str_answer, "GA.Other");

        // 5448 with an event: the tables are made ready and the event set.
        UOperationSystem::UEvent collected(false, false);
        UMessage record{};
        record.Message = P::MSG_COLLECT_SR_DATA;
        record.LParam = static_cast<int64_t>(reinterpret_cast<std::intptr_t>(&collected));
        ASSERT_EQ(OS_Send_To_Pipe(p_pipe, &record, sizeof record, 0), 0);
        // WaitFor(0) only polls, so this task stays free to run the loop that has to set the
        // event. Four passes bound the attempt, and a missing signal ends as a failed check
        // instead of a hang.
        for (int i = 0; i < 4 && collected.WaitFor(0) != 0; ++i)
            ASSERT_TRUE(loop.Process());
        EXPECT_EQ(collected.WaitFor(0), 0);
    }
    // The main task lets go of the pipe before it is deleted, and the manager state is reset so
    // that the next test does not inherit it.
    RudevUrudev::SetPipeInfoToMainTask(nullptr);
    OS_Delete_Pipe(p_pipe);
    UMsgManager::ResetForTesting();
}
