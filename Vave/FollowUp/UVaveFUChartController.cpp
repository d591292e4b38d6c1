/*
 * Keeps one parameter's values per exam and region, with a shown flag per region, and stores the
 * flags in a data tree. The constructor fills both maps from the manager's files, while a refresh
 * refills only the values, so a region first met later has values but no flag. Loading merges into
 * the flags already there without clearing them.
 */
#include "UVaveFUChartController.h"

#include "UDataTree.h"
#include "UException.h"
#include "UVaveFUFile.h"
#include "UVaveFUManager.h"
#include "VaveResultPaths.h"
#include "VaveStudyTreeIO.h"


UVaveFUChartController::UVaveFUChartController(UVaveFUManager* manager, int32_t type)
    : m_pManager(manager), m_nType(type)
{
    BuildValues(true);
}

UVaveFUChartController::~UVaveFUChartController() = default;

void UVaveFUChartController::BuildValues(bool addStates)
{
    for (const auto& [path, file] : m_pManager->GetFiles())
    {
        if (!file->IsChecked())
            continue;
        std::map<int32_t, float> values;
        for (const UVaveFURoiData& roi : file->GetRoiData())
        {
            if (addStates)
                m_RoiChecked[roi.nRoiIndex] = true;
            // A region without this parameter is left out, not stored as zero. A checked exam in
            // which no region has it still gets an empty entry.
            const auto found = roi.ParamValues.find(m_nType);
            if (found != roi.ParamValues.end())
                values[roi.nRoiIndex] = found->second;
        }
        m_Values[path] = std::move(values);
    }
}

void UVaveFUChartController::Refresh()
{
    // Without clearing, exams unchecked since the last build would keep their old values.
    m_Values.clear();
    BuildValues(false);
}

void UVaveFUChartController::SetRoiChecked(int32_t roiIndex, bool checked)
{
    const auto found = m_RoiChecked.find(roiIndex);
    if (found == m_RoiChecked.end())
    {
        ZUF_ASSERT(false);
        return;
    }
    found->second = checked;
    m_pManager->SetModified(true);
}

bool UVaveFUChartController::Save(UDataTree* tree, UFile*)
{
    if (tree == nullptr)
        return false;
    UStudyTreeResult result;
    result.Keep(tree->AddElement("ROICheckStatusMapSize", int32_t(m_RoiChecked.size())));
    int32_t k = 0;
    for (const auto& [index, checked] : m_RoiChecked)
    {
        UDataTree* entry = tree->AddSubTree(IndexedKey("ROICheckStatusMap", k++).c_str());
        if (!result.Keep(entry != nullptr))
            continue;
        result.Keep(entry->AddElement("Index", index));
        result.Keep(entry->AddElement("Checked", checked));
    }
    return result.All();
}

bool UVaveFUChartController::Load(const UDataTree* tree, UFile*)
{
    if (tree == nullptr)
        return false;
    UStudyTreeResult result;
    int32_t count = 0;
    result.Keep(tree->GetElement("ROICheckStatusMapSize", count, 0));
    // A size that StoredCount does not confirm makes the result false, yet the entries within its
    // count are still read.
    result.Keep(StoredCount(tree, count) == count);
    for (int32_t k = 0; k < StoredCount(tree, count); ++k)
    {
        const UDataTree* entry = tree->GetSubTree(IndexedKey("ROICheckStatusMap", k).c_str());
        if (entry == nullptr)
            continue;
        int32_t index = 0;
        bool checked = true;
        result.Keep(entry->GetElement("Index", index, 0));
        if (!entry->GetElement("Checked", checked))
        {
            // A missing flag counts as shown, but the load reports failure.
            checked = true;
            result.Keep(false);
        }
        m_RoiChecked[index] = checked;
    }
    return result.All();
}
