/*
 * Copies the region records of the checked exams into a map by exam path and region index, and
 * lets one region be ticked at a time. The constructor and Refresh both fill that map through
 * BuildCurves. Ticking a region or setting a curve switch marks the manager modified; Save and
 * Load handle the base's part first and then the two switches.
 */
#include "UVaveFUTICChartController.h"

#include "UDataTree.h"
#include "UVaveFUFile.h"
#include "UVaveFUManager.h"
#include "VaveStudyTreeIO.h"

UVaveFUTICChartController::UVaveFUTICChartController(UVaveFUManager* manager, int32_t type)
    : UVaveFUChartController(manager, type)
{
    // One region at a time: the smallest index.
    bool first = true;
    // The first entry visited gets the tick and every later one loses it, so ticks set by the base
    // are overwritten.
    for (auto& [index, checked] : m_RoiChecked)
    {
        checked = first;
        first = false;
    }
    BuildCurves();
}

UVaveFUTICChartController::~UVaveFUTICChartController() = default;

void UVaveFUTICChartController::BuildCurves()
{
    for (const auto& [path, file] : m_pManager->GetFiles())
    {
        if (!file->IsChecked() || file->GetRoiData().empty())
            continue;
        std::map<int32_t, UVaveFURoiData> curves;
        // Two records with the same index leave the later one in the map.
        for (const UVaveFURoiData& roi : file->GetRoiData())
            curves[roi.nRoiIndex] = roi;
        m_Curves[path] = std::move(curves);
    }
}

void UVaveFUTICChartController::Refresh()
{
    // BuildCurves skips exams but erases none, so one unticked since the last call would stay
    // without this.
    m_Curves.clear();
    BuildCurves();
}

void UVaveFUTICChartController::SetRoiChecked(int32_t roiIndex, bool checked)
{
    if (!checked)
    {
        UVaveFUChartController::SetRoiChecked(roiIndex, false);
        return;
    }
    // An index the map does not hold unticks every region.
    for (auto& [index, state] : m_RoiChecked)
        state = index == roiIndex;
    m_pManager->SetModified(true);
}

bool UVaveFUTICChartController::Save(UDataTree* tree, UFile* raw)
{
    UStudyTreeResult result;
    // Each step runs even if an earlier one failed.
    result.Keep(UVaveFUChartController::Save(tree, raw));
    result.Keep(tree != nullptr && tree->AddElement("TICChecked", m_bTICChecked));
    result.Keep(tree != nullptr && tree->AddElement("FITChecked", m_bFITChecked));
    return result.All();
}

bool UVaveFUTICChartController::Load(const UDataTree* tree, UFile* raw)
{
    UStudyTreeResult result;
    result.Keep(UVaveFUChartController::Load(tree, raw));
    result.Keep(tree != nullptr && tree->GetElement("TICChecked", m_bTICChecked));
    result.Keep(tree != nullptr && tree->GetElement("FITChecked", m_bFITChecked));
    return result.All();
}

void UVaveFUTICChartController::SetTICChecked(bool checked)
{
    m_bTICChecked = checked;
    m_pManager->SetModified(true);
}

void UVaveFUTICChartController::SetFITChecked(bool checked)
{
    m_bFITChecked = checked;
    m_pManager->SetModified(true);
}
