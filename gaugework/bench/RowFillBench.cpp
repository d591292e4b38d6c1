// The rows of a window of 16 groups of five float items are filled again
// with new values: each item's name is put together and its value converted
// from millimetres to the definition's centimetres, written with the unit's
// digits and its unit name. The peer writes the same converted values with
// snprintf("%.*f") alone. Both sides count the digits they wrote, which
// must agree. "ratio" is the peer's time over ours (goal: at least 0.33,
// as ours also converts, names and sets the captions).

#include "MeasDefinitionSchema.h"
#include "PairedBench.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UColorChangableWidget.h"
#include "UDBManage.h"
#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UMeasDefManagerEx.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "UResultGroupPanel.h"
#include "UResultRow.h"
#include "UUnitConverter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Sixteen groups of five rows make 80 items, with ids from kFirstItem 1300000 to 1300079. The
// three ids just below it are the package, study and operation that the items hang from, so the
// range can't be moved down without renumbering those.
constexpr int kGroups = 16;
constexpr int kRows = 5;
constexpr int32_t kFirstItem = 1300000;
constexpr UnitType kItemUnit = 3002;
constexpr UnitType kShownUnit = 3001;

// A definition file with the 80 items, shown in centimetres.
class DefinitionFile
{
public:
    DefinitionFile()
    {
        // mkstemp writes the chosen name over the X's, so the array must be writable. Only the
        // unique name is wanted: the empty file is removed again and the session opens on a path
        // with nothing there.
        char sz_path[] = "/tmp/rowfillbenchXXXXXX";
        const int fd = mkstemp(sz_path);
        if (fd >= 0)
            close(fd);
        std::remove(sz_path);
        m_strPath = sz_path;
        UDBSession session(m_strPath.c_str());
        UDBManage* db = session.GetDBManage();
        meas_schema::CreateDefinitionTables(db);
        // One transaction holds all 330 inserts, 10 for the graph above the items and 4 for each
        // of the 80 items, so that they are not committed one by one.
        db->ExecDML("BEGIN;");
        // A package, a study and the operation, so that the items sit in
        // the graph as loaded definitions do.
        db->ExecDML("INSERT INTO MeasDAG VALUES(-1,1299997);");
        db->ExecDML("INSERT INTO DAGNodeType VALUES(1299997,1,'');");
        db->ExecDML("INSERT INTO MeasPackageStd(PackId,UniqueName,Params) VALUES(1299997,'BENCH.Pack','1=0;2=1');");
        db->ExecDML("INSERT INTO MeasDAG VALUES(1299997,1299998);");
        db->ExecDML("INSERT INTO DAGNodeType VALUES(1299998,10,'');");
        db->ExecDML("INSERT INTO MeasStudyStd(Id,UniqueName,Params) VALUES(1299998,'BENCH.Study','1=0;2=1');");
        db->ExecDML("INSERT INTO Pack2StudyEdge VALUES(1299997,1299998,0);");
        db->ExecDML("INSERT INTO MeasDAG VALUES(1299998,1299999);");
        db->ExecDML("INSERT INTO DAGNodeType VALUES(1299999,30,'');");
        db->ExecDML("INSERT INTO MeasOpStd(Id,Caption,UniqueName,Params) VALUES(1299999,'Op','BENCH.Op','1=0');");
        for (int i = 0; i < kGroups * kRows; ++i)
        {
            const std::string s_id = std::to_string(kFirstItem + i);
            db->ExecDML(("INSERT INTO DAGNodeType VALUES(" + s_id + ",20,'');").c_str());
            db->ExecDML(("INSERT INTO MeasDAG VALUES(1299999," + s_id + ");").c_str());
            // The 3001 in this text is kShownUnit written out. If only one of them changes, the
            // panels and the peer no longer convert to the same unit.
            db->ExecDML(("INSERT INTO MeasItemStd VALUES(" + s_id + ",'Item " + s_id + "','GEN','BENCH." + s_id +
                         "',0,0,3001,0,0.0,1000.0,'');")
                            .c_str());
            db->ExecDML(("INSERT INTO MeasResult VALUES(1299999," + s_id + ",0,1,1);").c_str());
        }
        db->ExecDML("COMMIT;");
    }
    ~DefinitionFile()
    {
        std::remove(m_strPath.c_str());
        std::remove((m_strPath + ".ini").c_str());
    }
    // Writes a profile that names the definition database and binds it. It has to run before the
    // panels are filled, so that their items are looked up in this file.
    void Bind() const
    {
        const std::string str_ini = m_strPath + ".ini";
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the profile is complete when it is bound below.
        std::ofstream(str_ini) << "[CONFIG]\nMeasDefinitionDB=" << m_strPath << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    }

private:
    std::string m_strPath;
};

// Groups count from 0 here, because the item ids are derived from the group number: group 15, row
// 4 gives 1300000 + 15 * 5 + 4 = 1300079, the last item defined. A higher group would name items
// without a definition.
UMeasResultGroup MakeGroup(int n_group, float f_base)
{
    UMeasResultGroup group;
    group.m_nGroupId = n_group;
    group.m_bState = true;
    group.m_nMeasId = 1299999;
    group.m_nChannel = n_group % 8 + 1;
    for (int i = 0; i < kRows; ++i)
    {
        UMeasResultItem item;
        item.SetKey(1299999, kFirstItem + n_group * kRows + i);
        item.m_bValid = true;
        item.m_nUnit = kItemUnit;
        item.SetName("Item");
        item.m_vecProperty = {{1, 1}, {0, 1}};
        // Rows differ by 1.25, so a base of 10 gives 10, 11.25, 12.5, 13.75 and 15.
        item.SetValue(new UFloatMeasValue(f_base + 1.25f * static_cast<float>(i)));
        group.m_vecItem.push_back(item);
    }
    return group;
}

// The digits of a value caption: everything before its unit name.
int64_t NumberLength(const UResultRow* p_row)
{
    const char* sz = p_row->GetValueLabel()->GetCaption();
    // The first blank ends the number, so a caption like "1.25 cm" counts 4. A null caption or one
    // without a blank counts 0, which makes an unfilled row show up as a difference from the
    // peer's sum.
    const char* sz_blank = sz != nullptr ? std::strchr(sz, ' ') : nullptr;
    return sz_blank != nullptr ? sz_blank - sz : 0;
}

void BM_RowFill(benchmark::State& state)
{
    // The main thread id is process-wide, so it is kept here and put back at the end for the
    // benchmarks that run after this one.
    const uint32_t n_saved_main = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    {
        const DefinitionFile file;
        file.Bind();
        std::vector<std::unique_ptr<UAssignedResultGroupPanel>> panels;
        std::vector<UMeasResultGroup> groups;
        for (int g = 0; g < kGroups; ++g)
        {
            panels.push_back(std::make_unique<UAssignedResultGroupPanel>(nullptr, g));
            groups.push_back(MakeGroup(g, 10.0f));
            panels.back()->ApplyGroup(groups.back());
        }
        // The row pointers are fetched once, outside the timed code. They belong to the panels and
        // may be used only until the panels are cleared.
        std::vector<std::vector<UResultRow*>> rows;
        for (const auto& p_panel : panels)
            rows.push_back(p_panel->Rows());
        const int n_digits = UUnitConverter::GetUnitDigits(kShownUnit);
        // Both sides read this counter but only the peer advances it. Equal values in a step
        // therefore need the calls to come in pairs, ours first.
        int n_step = 0;
        auto ours = [&]() {
            int64_t n_sum = 0;
            for (int g = 0; g < kGroups; ++g)
            {
                for (int i = 0; i < kRows; ++i)
                {
                    UResultGroupPanel::RowSlots slots{};
                    // The braces leave the remaining slots null; each item here fills a single
                    // row.
                    slots[0] = rows[static_cast<size_t>(g)][static_cast<size_t>(i)];
                    UMeasResultItem& item = groups[static_cast<size_t>(g)].m_vecItem[static_cast<size_t>(i)];
                    // The cast holds because MakeGroup gave every item a UFloatMeasValue. The sum
                    // is written in the same order as in the peer, so both sides start from the
                    // same float.
                    static_cast<UFloatMeasValue*>(item.m_pValue)->SetValue(static_cast<float>(n_step % 50) + 10.0f +
                                                                           1.25f * static_cast<float>(i));
                    panels[static_cast<size_t>(g)]->FillRow(slots, item);
                    n_sum += NumberLength(slots[0]);
                }
            }
            return n_sum;
        };
        auto peer = [&]() {
            int64_t n_sum = 0;
            char sz_text[64];
            for (int g = 0; g < kGroups; ++g)
                for (int i = 0; i < kRows; ++i)
                {
                    const float f_value = static_cast<float>(n_step % 50) + 10.0f + 1.25f * static_cast<float>(i);
                    const float f = UUnitConverter::Convert(kItemUnit, f_value, kShownUnit);
                    // snprintf returns the length without the terminator, which is what
                    // NumberLength counts on our side. Values run from 10 to 64 mm, or 1.0 to 6.4
                    // cm, so there is always one digit before the point; with two decimals, for
                    // example, the sum would be 80 * 4 = 320.
                    n_sum += std::snprintf(sz_text, sizeof sz_text, "%.*f", n_digits, static_cast<double>(f));
                }
            ++n_step;
            return n_sum;
        };
        paired_bench::Compare(state, "fill", ours, "snprintf", peer, 0.33);
        // The panels go first, while the definition file and its binding are still in place.
        panels.clear();
    }
    // The definitions and the bound profile are shared by the whole process; dropping them keeps a
    // later benchmark from working on this one's items.
    UMeasDefManagerEx::ReleaseInstance();
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    RudevUrudev::SetMainTaskThreadID(n_saved_main);
}
BENCHMARK(BM_RowFill)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
