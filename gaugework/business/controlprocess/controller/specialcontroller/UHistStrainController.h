#pragma once

#include "GaugeworkExport.h"
#include "UStrainController.h"

#include <cstdint>

class UMeasGraphResultGroup;
class UMeasResultGroup;

// The strain controller of the histogram region measurements: it shows its
// results in the graph result windows (a graph result group) instead of the
// ordinary result group, and keeps that group in frame records.
class GAUGEWORK_EXPORT UHistStrainController : public UStrainController
{
public:
    static constexpr int32_t s_nMsgFillGraphGroup = 26339;
    // The number of result items a graph group becomes in a frame record.
    static constexpr int s_nFrameItemCount = 8;

    UHistStrainController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                          int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root);
    ~UHistStrainController() override;

    void HandleChildRequest(UChildMessage* p_request) override;
    void NotifyResult() override;
    void ClearResultWindow() override;
    void Save(UFrmControllerData& data) override;
    void Load(UFrmControllerData& data) override;
    bool IsUnSupportRetainWithoutRuler() override;
    void SetShellDataWindowVisible(bool b_shown, int n_group_id) override;

    virtual void OrgnizeResult(UMeasGraphResultGroup& group);

    // The frame form of a graph group: eight result items, each tagged with
    // the window type, and back. The values are copied.
    static void GraphGroupToResultGroup(const UMeasGraphResultGroup& graph, UMeasResultGroup& group);
    static void ResultGroupToGraphGroup(const UMeasResultGroup& group, UMeasGraphResultGroup& graph);

protected:
    // The window, channel and ruler of this controller's graph group.
    void FillGraphGroupHead(UMeasGraphResultGroup& group) const;
    // Publishes the group (5368).
    void PublishGraphGroup(UMeasGraphResultGroup& group);
    // The measured circle of a sixth value becomes the stored diameter.
    void TakeCircleDiam(const UMeasGraphResultGroup& group);
    // The group as a frame record keeps it (Load of the histogram kinds).
    void LoadGraphGroup(UFrmControllerData& data, UMeasGraphResultGroup& group);

    // For the circle ruler the other controllers of this channel go first.
    URulerCmd* CreateRulerCmd(RULER_TYPE e_type, const UGUID& image) override;

private:
    bool NeedSaveResult(const UUnivMeasData& data) const override;

    // Publishes the empty group that clears this controller's graph window.
    void PublishEmptyGraphGroup();
};
