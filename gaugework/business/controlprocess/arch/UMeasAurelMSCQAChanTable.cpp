/*
 * Keeps a single table of which controller holds which QA item on each channel, separately for
 * groups of items that share a channel count. AllocChan only proposes a channel; UseChan records
 * the claim and may delete the controllers in its way; ReleaseChan gives the claim back. Claims
 * and releases both move the group's next channel, from which the following search starts.
 * Deleting a controller can call back into the table, so pointers into it must be looked up again
 * afterwards.
 */
#include "UMeasAurelMSCQAChanTable.h"

#include "UException.h"
#include "UMeasControllerTravelFunctor.h"
#include "UStepController.h"
#include "UTreeNodeTest.h"

#include <algorithm>

namespace
{
constexpr int kChanManagerId = 2471;
constexpr int kChanMsgWalkTree = 26157;

constexpr int32_t kAutoDistance = 132923;
constexpr int32_t kManualDistance = 132924;
constexpr int32_t kDensity = 132925;
constexpr int32_t kRatioFixedShell = 132926;
constexpr int32_t kRatioShell = 132927;
constexpr int32_t kFreeRegion1 = 132921;
constexpr int32_t kFreeRegion2 = 132922;

UMeasAurelMSCQAChanTable* g_pChanTable = nullptr;

// Channels count from 1 and wrap around: 3 is followed by 4, and the highest channel by 1.
int32_t NextAfter(int32_t chanIndex) { return chanIndex + 1 > gMeasAurelMSCQAMaxChanelIndex ? 1 : chanIndex + 1; }
} // namespace

UMeasAurelMSCQAChanTable* UMeasAurelMSCQAChanTable::GetChanTable()
{
    // Built on first use and again after FreeChanTable, which makes earlier pointers to the table
    // invalid.
    if (g_pChanTable == nullptr)
    {
        g_pChanTable = new UMeasAurelMSCQAChanTable();
    }
    return g_pChanTable;
}

void UMeasAurelMSCQAChanTable::ResetChanTable()
{
    UMeasAurelMSCQAChanTable* p_table = GetChanTable();
    // A table without a claim since the last rebuild is left as it is. Otherwise the rebuild drops
    // every claim but deletes no controller.
    if (!p_table->m_bDirty)
    {
        return;
    }
    // Rebuilt in place: a claim that is evicting holds on to the table.
    p_table->Build();
    p_table->m_bDirty = false;
}

void UMeasAurelMSCQAChanTable::FreeChanTable()
{
    delete g_pChanTable;
    g_pChanTable = nullptr;
}

UMeasAurelMSCQAChanTable::UMeasAurelMSCQAChanTable() { Build(); }

void UMeasAurelMSCQAChanTable::Build()
{
    // This invalidates every pointer obtained from FindChanUsedStat or CheckedChanMap.
    m_vecChanUsedStat.clear();
    // The items of one group share the channel maps and the next channel. An item belongs to one
    // group only, since the lookup stops at the first match.
    const std::vector<std::vector<int32_t>> vec_groups{{kAutoDistance},
                                                       {kManualDistance},
                                                       {kDensity},
                                                       {kRatioFixedShell, kRatioShell, kFreeRegion1, kFreeRegion2}};
    for (const std::vector<int32_t>& vec_items : vec_groups)
    {
        UMeasAurelMSCQAChanUsedStat& stat = m_vecChanUsedStat.emplace_back();
        stat.itemIds.insert(vec_items.begin(), vec_items.end());
    }
    // The links say who may sit together on a channel. Both ratio items share a channel count with
    // the free regions, yet only the two free regions are linked to each other.
    m_vecLinkGroups = {{kAutoDistance},    {kManualDistance}, {kDensity},
                       {kRatioFixedShell}, {kRatioShell},     {kFreeRegion1, kFreeRegion2}};
}

UMeasAurelMSCQAChanUsedStat* UMeasAurelMSCQAChanTable::FindChanUsedStat(int32_t n_item_id)
{
    for (UMeasAurelMSCQAChanUsedStat& stat : m_vecChanUsedStat)
    {
        if (stat.itemIds.count(n_item_id) != 0)
        {
            return &stat;
        }
    }
    return nullptr;
}

bool UMeasAurelMSCQAChanTable::IsLinked(int32_t n_item_a, int32_t n_item_b) const
{
    // An item is linked to itself even when it appears in no link group.
    if (n_item_a == n_item_b)
    {
        return true;
    }
    return std::any_of(m_vecLinkGroups.begin(), m_vecLinkGroups.end(), [&](const std::vector<int32_t>& vec_link) {
        return std::find(vec_link.begin(), vec_link.end(), n_item_a) != vec_link.end() &&
               std::find(vec_link.begin(), vec_link.end(), n_item_b) != vec_link.end();
    });
}

bool UMeasAurelMSCQAChanTable::CanUseChan(const ChanMap& map, int32_t n_item_id,
                                          const UStepController* p_controller) const
{
    if (map.empty())
    {
        return true;
    }
    // When the item is already on the channel, the null controller of a search gets a refusal, so
    // AllocChan moves on to another channel.
    if (auto it = map.find(n_item_id); it != map.end())
    {
        return p_controller != nullptr && it->second != p_controller;
    }
    // An item may join only the items that come before it in its link
    // group: the second free region joins the first, never the reverse.
    for (const std::vector<int32_t>& vec_link : m_vecLinkGroups)
    {
        const auto it_item = std::find(vec_link.begin(), vec_link.end(), n_item_id);
        if (it_item == vec_link.end())
        {
            continue;
        }
        // Only earlier items count: with 132921 on the channel 132922 may join, but with only
        // 132922 there 132921 is refused.
        for (auto it = vec_link.begin(); it != it_item; ++it)
        {
            if (map.count(*it) != 0)
            {
                return true;
            }
        }
    }
    return false;
}

int32_t UMeasAurelMSCQAChanTable::AllocChan(int32_t n_item_id)
{
    UMeasAurelMSCQAChanUsedStat* p_stat = FindChanUsedStat(n_item_id);
    const int32_t chanIndex = p_stat != nullptr ? p_stat->nextChan : -1;
    ZUF_ASSERT(chanIndex > 0);
    if (p_stat == nullptr)
    {
        return -1;
    }
    const size_t n_item_count = p_stat->itemIds.size();
    // The search starts one channel before the next one, so that a linked item can join the latest
    // claim. If 132921 has just taken channel 3, the next channel is 4 and the search for 132922
    // starts at 3 and returns 3. A channel just released is likewise tried first.
    int32_t n_candidate = chanIndex - 1 < 1 ? gMeasAurelMSCQAMaxChanelIndex : chanIndex - 1;
    for (int32_t n_try = 0; n_try < gMeasAurelMSCQAMaxChanelIndex; ++n_try)
    {
        const ChanMap& map = p_stat->chanObjMapList[static_cast<size_t>(n_candidate - 1)];
        if (map.size() < n_item_count && CanUseChan(map, n_item_id, nullptr))
        {
            return n_candidate;
        }
        n_candidate = NextAfter(n_candidate);
    }
    // No channel will take the item, so the next one in turn is proposed although it is occupied;
    // claiming it may evict its holders.
    return chanIndex;
}

UMeasAurelMSCQAChanTable::ChanMap* UMeasAurelMSCQAChanTable::CheckedChanMap(UMeasAurelMSCQAChanUsedStat* p_stat,
                                                                             int32_t chanIndex)
{
    if (p_stat == nullptr)
    {
        return nullptr;
    }
    UMeasAurelMSCQAChanUsedStat& chanUsedStat = *p_stat;
    // A channel outside 1 to 8 never indexes the list, even on a negative
    // index that the unsigned comparison turns large.
    const size_t targetIndex = chanIndex >= 1 ? static_cast<size_t>(chanIndex - 1) : chanUsedStat.chanObjMapList.size();
    ZUF_ASSERT(targetIndex < chanUsedStat.chanObjMapList.size());
    if (targetIndex >= chanUsedStat.chanObjMapList.size())
    {
        return nullptr;
    }
    return &chanUsedStat.chanObjMapList[targetIndex];
}

bool UMeasAurelMSCQAChanTable::UseChan(int32_t n_item_id, int32_t chanIndex, UStepController* p_controller)
{
    ZUF_ASSERT(chanIndex > 0 && chanIndex <= gMeasAurelMSCQAMaxChanelIndex);
    ChanMap* p_map = CheckedChanMap(FindChanUsedStat(n_item_id), chanIndex);
    if (p_map == nullptr)
    {
        return false;
    }
    bool b_held = false;
    bool b_evicted = false;
    for (const auto& [n_held_item, p_holder] : *p_map)
    {
        // One conflict is enough to clear the whole channel: an item not linked to the new one, or
        // the same item held by another controller.
        if (!IsLinked(n_held_item, n_item_id) || (n_held_item == n_item_id && p_holder != p_controller))
        {
            b_evicted = true;
            break;
        }
        if (n_held_item == n_item_id)
        {
            b_held = true;
        }
    }
    if (b_evicted)
    {
        ChanMap map_evicted;
        // The claims are moved out before any controller is deleted. A release made during the
        // deletion then finds no entry and cannot disturb this loop.
        map_evicted.swap(*p_map);
        for (const auto& [n_held_item, p_holder] : map_evicted)
        {
            // The claiming controller may itself hold an item here; it loses that claim but must
            // survive the call.
            if (p_holder != p_controller)
            {
                DeleteControllerIfAlive(p_holder);
            }
        }
        // The evicted controllers give their channels back as they go, and
        // that may rebuild the table: find the group and the map again.
        p_map = CheckedChanMap(FindChanUsedStat(n_item_id), chanIndex);
        if (p_map == nullptr)
        {
            return false;
        }
    }
    // A repeated claim by the same controller succeeds and leaves the next channel as it was.
    if (b_held)
    {
        return true;
    }
    UMeasAurelMSCQAChanUsedStat* p_stat = FindChanUsedStat(n_item_id);
    // The group exists here, because the map was found through the same lookup. The claim can
    // still fail for a linked item that comes too early in its link group.
    if (p_map->size() > p_stat->itemIds.size() || !CanUseChan(*p_map, n_item_id, p_controller))
    {
        return false;
    }
    (*p_map)[n_item_id] = p_controller;
    p_stat->nextChan = NextAfter(chanIndex);
    // Lets the next ResetChanTable rebuild the table.
    m_bDirty = true;
    return true;
}

// Returns 1 when the item is no longer on the channel, also if it never was, and 0 for an unknown
// item, a bad channel or a claim held by another controller.
int32_t UMeasAurelMSCQAChanTable::ReleaseChan(int32_t n_item_id, int32_t chanIndex,
                                              const UStepController* p_controller)
{
    ZUF_ASSERT(chanIndex > 0 && chanIndex <= gMeasAurelMSCQAMaxChanelIndex);
    UMeasAurelMSCQAChanUsedStat* p_stat = FindChanUsedStat(n_item_id);
    ChanMap* p_map = CheckedChanMap(p_stat, chanIndex);
    if (p_map == nullptr)
    {
        return 0;
    }
    const auto it = p_map->find(n_item_id);
    if (it == p_map->end())
    {
        return 1;
    }
    // A controller that gives its channel back late must not remove the claim of its successor.
    if (it->second != p_controller)
    {
        return 0;
    }
    p_map->erase(it);
    p_stat->nextChan = NextAfter(chanIndex);
    return 1;
}

void UMeasAurelMSCQAChanTable::DeleteControllerIfAlive(UStepController* p_controller)
{
    if (p_controller == nullptr)
    {
        return;
    }
    // The stored pointer may outlive its controller, so it is only compared with the controllers
    // in the tree and not followed. If the walk does not find it, this stays null and the delete
    // does nothing.
    UStepController* p_found = nullptr;
    UMeasControllerTravelFunctor finder(
        [p_controller](UObjectData* p_node) {
            return tree_node_test::AsController(p_node) == p_controller;
        },
        [&p_found](UObjectData* p_node) { p_found = tree_node_test::AsController(p_node); });
    UObject asker(nullptr, 0);
    asker.SendSyncMessage(kChanManagerId, kChanMsgWalkTree, 0,
                          static_cast<long long>(reinterpret_cast<intptr_t>(&finder)));
    // Deleted after the walk, so that the walk never meets freed nodes.
    delete p_found;
}
