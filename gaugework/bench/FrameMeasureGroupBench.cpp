// Reading a file's "Measure" group of 200 controllers with 30 result rows
// each (every row a keyed float result with properties and a reference,
// one ruler with a shape, a float segment), against writing the same group
// from the same records, in the same run. Goal: reading costs at most twice
// writing (ratio, the writing time over the reading time, at least 0.5).
// The second case gives every result group an empty result list and drops
// each controller's shadow leaf, so that both names are looked for
// depth-first through the whole record: the fallback must keep the read
// linear.

#include "FrmMeasDataVisitorAccess.h"
#include "OSFunctions.h"
#include "PairedBench.h"
#include "RudevUrudev.h"
#include "UException.h"
#include "UFrmControllerData.h"
#include "UFrmMeasData.h"
#include "UFrmRulerData.h"
#include "UGroupParaNode.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "UPersistBLine.h"

#include <memory>
#include <string>

namespace
{
constexpr int kControllers = 200;
constexpr int kRows = 30;

bool QuietBenchAsserts(const char*, const char*, const char*, int) { return false; }

std::unique_ptr<UFrmMeasData> MakeRecords(bool b_missing)
{
    auto data = std::make_unique<UFrmMeasData>();
    data->m_nReserved = 3;
    for (int c = 0; c < kControllers; ++c)
    {
        auto* p_c = new UFrmControllerData();
        p_c->m_nMeasId = 7000 + c;
        p_c->m_nChannel = c % 4;
        p_c->m_strGuid = "ABD.MOPID.Bench." + std::to_string(c);
        p_c->m_vecResultList = {1, 2, 3};
        auto* p_ruler = new UFrmRulerData();
        p_ruler->m_nRulerType = 1;
        p_ruler->m_nLabel = c;
        p_ruler->m_apShape[0] = new UPersistBLine();
        p_ruler->m_apShape[0]->AllocPoints(2);
        p_c->m_vecRuler.push_back(p_ruler);
        p_c->m_mapFloatSeg[1] = {0.5f, 1.5f, 2.5f};
        UMeasResultGroup& group = p_c->m_resultGroup;
        group.m_nGroupId = c;
        group.m_bState = true;
        for (int r = 0; r < kRows; ++r)
        {
            UMeasResultItem item;
            item.SetKey(7000 + c, 900000 + r);
            item.m_bValid = true;
            item.SetName("Bench value");
            item.m_nUnit = 3001;
            item.SetValue(new UFloatMeasValue(0.25f * r));
            item.m_vecProperty.push_back({1, r});
            UMeasQualifier qualifier("Fetus=A");
            qualifier.ParseQualifierString();
            item.m_mapRefItem[6001] = qualifier;
            group.m_vecItem.push_back(item);
            if (!b_missing)
                group.m_vecResultList.push_back(900000 + r);
        }
        data->m_vecController.push_back(p_c);
    }
    return data;
}

int64_t ItemsOf(const UFrmMeasData& data)
{
    int64_t n_items = 0;
    for (const UFrmControllerData* p_c : data.m_vecController)
        n_items += static_cast<int64_t>(p_c->m_resultGroup.m_vecItem.size()) + 1;
    return n_items;
}

// Every controller record of the stored group without its shadow leaf.
void DropShadows(UGroupParaNode& root)
{
    auto* p_measure = static_cast<UGroupParaNode*>(root.FindNode("Measure"));
    auto* p_controllers = static_cast<UGroupParaNode*>(p_measure->FindNode("Measurement_Controller_Group"));
    for (UNode* p_node : p_controllers->GetNodeList())
    {
        if (!p_node->IsSingleNode())
            static_cast<UGroupParaNode*>(p_node)->RemoveANode("Measurement_Shadow");
    }
}

void BM_ReadMeasureGroupVsWrite(benchmark::State& state)
{
    UException().SetAssertHook(&QuietBenchAsserts);
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    const bool b_missing = state.range(0) != 0;
    const std::unique_ptr<UFrmMeasData> records = MakeRecords(b_missing);
    UGroupParaNode stored("");
    UFrmMeasDataVisitorTestAccess::WriteMeasToFrm(&stored, *records);
    if (b_missing)
        DropShadows(stored);
    const int64_t n_expected = ItemsOf(*records);
    paired_bench::Compare(
        state, "read",
        [&] {
            UFrmMeasData read;
            UFrmMeasDataVisitor::ReadMeasFromFrm(&stored, read, "");
            return ItemsOf(read);
        },
        "write",
        [&] {
            UGroupParaNode root("");
            UFrmMeasDataVisitorTestAccess::WriteMeasToFrm(&root, *records);
            return n_expected;
        },
        0.5);
    UException().SetAssertHook(nullptr);
}
BENCHMARK(BM_ReadMeasureGroupVsWrite)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
