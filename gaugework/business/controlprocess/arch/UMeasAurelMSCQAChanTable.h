#pragma once

// The QA channels (1 to 8) of the vessel quality analysis: handed out to
// the QA controllers, recorded per item group with the controller that
// holds each, and taken back. Items of one group never share a channel,
// except the two regions of the free density ratio, whose second region
// joins the channel of the first.
//
// One table per process, made on first use and freed when the QA function
// ends; main task only, no locking.

#include "GaugeworkExport.h"
#include "UMeasAurelMSCQAChanUsedStat.h"

#include <cstdint>
#include <vector>

class GAUGEWORK_EXPORT UMeasAurelMSCQAChanTable
{
public:
    using ChanMap = UMeasAurelMSCQAChanUsedStat::ChanMap;

    // The process-wide table; built on the first call.
    static UMeasAurelMSCQAChanTable* GetChanTable();
    // Builds the table again when a channel was taken since the last
    // build; the controllers are not touched.
    static void ResetChanTable();
    // The next GetChanTable builds a new table.
    static void FreeChanTable();

    UMeasAurelMSCQAChanTable();
    UMeasAurelMSCQAChanTable(const UMeasAurelMSCQAChanTable&) = delete;
    UMeasAurelMSCQAChanTable& operator=(const UMeasAurelMSCQAChanTable&) = delete;

    // The first group holding the item; null when none does.
    UMeasAurelMSCQAChanUsedStat* FindChanUsedStat(int32_t n_item_id);
    // Whether the item may join the channel whose map is given (with a
    // controller: whether that controller may take the item's entry).
    bool CanUseChan(const ChanMap& map, int32_t n_item_id, const UStepController* p_controller) const;
    // A channel for a new controller of the item, not recorded; -1 for an
    // item of no group. When every channel is taken, the group's next
    // channel (claiming it evicts its holders).
    int32_t AllocChan(int32_t n_item_id);
    // Records the controller on the channel, first deleting the holders it
    // cannot share the channel with. False for an item of no group, a
    // channel outside 1 to 8 or a channel the controller cannot join.
    bool UseChan(int32_t n_item_id, int32_t chanIndex, UStepController* p_controller);
    // 1 when the channel no longer holds the item (removed or never held),
    // 0 when another controller holds it, an item of no group or a channel
    // outside 1 to 8.
    int32_t ReleaseChan(int32_t n_item_id, int32_t chanIndex, const UStepController* p_controller);

    bool IsDirty() const { return m_bDirty; }
    const std::vector<UMeasAurelMSCQAChanUsedStat>& GetChanUsedStats() const { return m_vecChanUsedStat; }

private:
    void Build();
    bool IsLinked(int32_t n_item_a, int32_t n_item_b) const;
    // The channel's map after the two range checks; null when either fails.
    ChanMap* CheckedChanMap(UMeasAurelMSCQAChanUsedStat* p_stat, int32_t chanIndex);
    // Deletes the controller when it is still a step controller of the
    // control tree.
    static void DeleteControllerIfAlive(UStepController* p_controller);

    std::vector<UMeasAurelMSCQAChanUsedStat> m_vecChanUsedStat;
    std::vector<std::vector<int32_t>> m_vecLinkGroups;
    bool m_bDirty = false;
};
