/*
 * Keeps the metric groups chosen for export in a map keyed by shell thickness in tenths, and
 * copies them into a region on request. Adding, removing and querying all go through the same
 * rounded key, so they meet on one entry even when the thickness differs slightly. Removing and
 * querying also ask the current image for its type and metric at the moment of the call, so their
 * outcome depends on what is shown then.
 */
#include "UElasExportDataHandler.h"

#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"

#include <algorithm>
#include <cmath>

namespace
{
// Elastography type of a shear-wave image.
constexpr int SHEAR_WAVE_ELASTO = 1;

int CurrentSWEIElasType()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    return p_img != nullptr ? p_img->GetSWEIElasType() : 0;
}
} // namespace

UElasExportDataHandler::UElasExportDataHandler() = default;

UElasExportDataHandler::UElasExportDataHandler(const UElasExportDataHandler& other) = default;

UElasExportDataHandler& UElasExportDataHandler::operator=(const UElasExportDataHandler& other)
{
    if (this != &other)
    {
        m_mapShellGroup.clear();
        m_mapShellGroup = other.m_mapShellGroup;
    }
    return *this;
}

UElasExportDataHandler::~UElasExportDataHandler() = default;

int32_t UElasExportDataHandler::ShellKey(float f_shell_thickness)
{
    // The product is taken in single precision, so 1.04 and 0.96 both give
    // 10 and 1.05 gives 11. A thickness that is no number or that the key
    // cannot hold is clamped rather than converted out of range.
    const float f_scaled = f_shell_thickness * 10.0f + 0.5f;
    // This test has to come before the clamp: comparisons with NaN are false, so the clamp would
    // pass it on to the cast, where the result is undefined.
    if (std::isnan(f_scaled))
        return 0;
    // The largest int32_t has no exact float and would round up to 2^31, which is already out of
    // range for the cast.
    constexpr float f_max = 2147483520.0f; // the largest float below 2^31
    const float f_clamped = std::clamp(f_scaled, -f_max, f_max);
    return static_cast<int32_t>(f_clamped);
}

bool UElasExportDataHandler::IsShearWave()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    return p_img != nullptr && p_img->GetElastoType() == SHEAR_WAVE_ELASTO;
}

void UElasExportDataHandler::AddExportData(float f_shell_thickness, UElasExportMetricGroup& group)
{
    const int32_t n_key = ShellKey(f_shell_thickness);
    auto it = m_mapShellGroup.find(n_key);
    if (it == m_mapShellGroup.end())
    {
        UElasExportShellGroup shell;
        // The first thickness stays with the entry: after 1.04, a call with 0.96 also gives key 10
        // and adds its group under 1.04.
        shell.m_fShellThickness = f_shell_thickness;
        shell.m_vMetricGroup.push_back(group);
        m_mapShellGroup.emplace(n_key, std::move(shell));
        return;
    }
    it->second.m_vMetricGroup.push_back(group);
}

void UElasExportDataHandler::RemoveExportData(float f_shell_thickness)
{
    auto it = m_mapShellGroup.find(ShellKey(f_shell_thickness));
    if (it == m_mapShellGroup.end())
        return;
    if (!IsShearWave())
    {
        m_mapShellGroup.erase(it);
        return;
    }
    const int n_metric = CurrentSWEIElasType();
    std::vector<UElasExportMetricGroup>& groups = it->second.m_vMetricGroup;
    auto group_it = std::find_if(groups.begin(), groups.end(), [n_metric](const UElasExportMetricGroup& group) {
        return group.m_nMetricType == n_metric;
    });
    // The entry stays in the map even when its last group goes, which is why HasValidExportData
    // and GetExportData test for an empty group list.
    if (group_it != groups.end())
        groups.erase(group_it);
}

bool UElasExportDataHandler::IsCurResultExport(float f_shell_thickness)
{
    auto it = m_mapShellGroup.find(ShellKey(f_shell_thickness));
    if (it == m_mapShellGroup.end())
        return false;
    if (!IsShearWave())
        return true;
    const int n_metric = CurrentSWEIElasType();
    const std::vector<UElasExportMetricGroup>& groups = it->second.m_vMetricGroup;
    return std::any_of(groups.begin(), groups.end(), [n_metric](const UElasExportMetricGroup& group) {
        return group.m_nMetricType == n_metric;
    });
}

bool UElasExportDataHandler::HasValidExportData()
{
    return std::any_of(m_mapShellGroup.begin(), m_mapShellGroup.end(),
                       [](const auto& entry) { return !entry.second.m_vMetricGroup.empty(); });
}

void UElasExportDataHandler::GetExportData(UElasMeasRegionData* p_region)
{
    if (p_region == nullptr)
        return;
    // The shells are copied and the region's list is not cleared first, so a second call on the
    // same region appends them again.
    for (const auto& entry : m_mapShellGroup)
    {
        if (!entry.second.m_vMetricGroup.empty())
            p_region->m_vShellGroup.push_back(entry.second);
    }
}
