/*
 * Decides which regions, items, ops and report nodes stay usable. The checks build on one another:
 * a report node is judged as an item or op, these by the host's preset accessor and then by their
 * regions, and a region by the packages UMeasConfig finds available. No answer is cached, so a
 * change of accessor or licence shows at the next call.
 */
#include "UMeasOptionManager.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasCodes.h"
#include "UMeasConfig.h"
#include "UMeasPresetInfoAccessor.h"

#include <cstddef>
#include <cstring>

// The iterator walks the entries in this order, which is not numeric. A new entry needs
// s_nRegionNum raised with it; a count above the entries given would leave regions with number 0
// and a null name.
const UMeasOptionManager::AppRegion UMeasOptionManager::AppRegionIterator::mAppRegionList[s_nRegionNum] = {
    {1, "General"},    {9, "ABD"},       {10, "Dog_OB"}, {11, "Cat_OB"}, {12, "Equine_OB"},
    {13, "Bovine_OB"}, {14, "Ovine_OB"}, {15, "VET_OTHER"}, {5, "GYN"},  {2, "CARD"},
    {3, "SMP"},        {6, "URO"},       {8, "VAS"},     {4, "PED"},     {17, "Nerve"},
};

namespace
{
// An IMT item: parameter 14 (near and far wall) set.
constexpr int32_t kWallParam = 14;
constexpr const char* kElasRacStudy = "SID.GEN.Elas.RAC";

// The package whose licence opens a region, null for regions without one.
const char* RegionPackage(int32_t n_region)
{
    switch (n_region)
    {
    case MEAS_PACK_CARDIAC: return "Cardiac Package";
    case MEAS_PACK_SMALL_PARTS: return "Small Parts Package";
    case MEAS_PACK_PEDIATRIC: return "Pediatric Package";
    case MEAS_PACK_GYNECOLOGY: return "Gynecological Package";
    case MEAS_PACK_UROLOGY: return "Urological Package";
    case MEAS_PACK_OBSTETRICS: return "Obstetrical Package";
    case MEAS_PACK_VASCULAR: return "Vascular Package";
    case MEAS_PACK_ABDOMEN: return "Abdominal Package";
    case MEAS_PACK_EMERGENCY: return "Emergency Medicine Package";
    case MEAS_PACK_NERVE_BLOCK: return "Nerve Blocks Package";
    // IsAppRegionUsable takes null as not usable, so the regions it opens by other rules, 1 and 10
    // to 14, must be handled before this lookup.
    default: return nullptr;
    }
}

// Regions a definition can be bound to; other values (0, -1) bind nothing.
bool IsTableRegion(int32_t n_region) { return n_region >= MEAS_PACK_BASIC && n_region < UNDEF_MEAS_PACK; }
} // namespace

UMeasOptionManager* UMeasOptionManager::GetInstance()
{
    static UMeasOptionManager s_manager;
    return &s_manager;
}

bool UMeasOptionManager::IsAppRegionUsable(int32_t n_region)
{
    UMeasConfig* p_config = UMeasConfig::Instance();
    if (n_region == MEAS_PACK_BASIC)
        return true;
    if (n_region >= MEAS_PACK_VET_OB_FIRST && n_region <= MEAS_PACK_VET_OB_LAST)
        return p_config->IsPackAvailable("Animal Package") && p_config->IsPackAvailable("Obstetrical Package");
    const char* sz_package = RegionPackage(n_region);
    return sz_package != nullptr && p_config->IsPackAvailable(sz_package);
}

bool UMeasOptionManager::IsAnyAppRegionUsable()
{
    AppRegionIterator it;
    while (it.Next())
    {
        if (IsAppRegionUsable(it.Current().nRegion))
            return true;
    }
    return false;
}

bool UMeasOptionManager::IsNodeRegionUsable(UMeasDAGNode* p_node)
{
    // Tells "no region at all", which is usable, from "regions given, but none usable". A node
    // with main region 0 and no extras passes; one with region 2 and no cardiac package fails,
    // unless an extra region such as 8 is usable.
    bool b_bound = false;
    const int32_t n_region = p_node->getParameter(1);
    if (IsTableRegion(n_region))
    {
        if (IsAppRegionUsable(n_region))
            return true;
        b_bound = true;
    }
    for (int32_t n_extra : p_node->GetExtraAppRegions())
    {
        if (!IsTableRegion(n_extra))
            continue;
        if (IsAppRegionUsable(n_extra))
            return true;
        b_bound = true;
    }
    return !b_bound;
}

bool UMeasOptionManager::IsItemUsable(UBaseMeasItemDefEx* p_item)
{
    ZUF_ASSERT(NULL != p_item);
    if (p_item == nullptr)
        return false;
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    // The host can only refuse: its consent still leaves the region check to pass.
    if (p_accessor != nullptr && !p_accessor->IsItemUsable(p_item))
        return false;
    return IsNodeRegionUsable(p_item);
}

bool UMeasOptionManager::IsOpItemUsable(UBaseMeasOpDef* p_op, UBaseMeasOpDef* p_parent)
{
    ZUF_ASSERT(NULL != p_op);
    if (p_op == nullptr)
        return false;
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    if (p_accessor != nullptr && !p_accessor->IsOpItemUsable(p_op))
        return false;
    if (!IsNodeRegionUsable(p_op))
        return false;
    // The parent is checked without a parent of its own, so the test reaches one level up and no
    // further.
    return p_parent == nullptr || IsOpItemUsable(p_parent);
}

bool UMeasOptionManager::IsReportItemBeFilter(UMeasDAGNode* p_item)
{
    ZUF_ASSERT(NULL != p_item);
    if (p_item == nullptr)
        return false;
    if (auto* p_def = dynamic_cast<UBaseMeasItemDefEx*>(p_item))
    {
        if (!IsItemUsable(p_def))
            return true;
        // An item is decided here, and its children are not looked at. Parameter 14 matters only
        // when above 0.
        return p_def->getParameter(kWallParam) > 0 && !UMeasConfig::Instance()->IsPackAvailable("IMT");
    }
    // A usable op is not kept yet: it goes on to the child test below and is left out when nothing
    // under it remains.
    if (auto* p_op = dynamic_cast<UBaseMeasOpDef*>(p_item); p_op != nullptr && !IsOpItemUsable(p_op))
        return true;
    if (std::strcmp(p_item->GetUniqueName(), kElasRacStudy) == 0 &&
        !UMeasConfig::Instance()->IsPackAvailable("SW STE CS"))
        return true;
    const int32_t n_children = p_item->GetChildsNum();
    // A node without children stays. Without this return the loop would find nothing to keep and
    // the node would be left out.
    if (n_children == 0)
        return false;
    for (int32_t i = 0; i < n_children; ++i)
    {
        auto* p_child = dynamic_cast<UMeasDAGNode*>(p_item->GetChildData(i));
        // One kept child is enough to keep the node, and the recursion applies the same rules at
        // each level. A child that is not a UMeasDAGNode does not count, so a node with only such
        // children is left out.
        if (p_child != nullptr && !IsReportItemBeFilter(p_child))
            return false;
    }
    return true;
}
