#pragma once

// The automatic heart rate (ruler type 166): the interval and the number of
// heart cycles it covers come as a line-locate command built from the
// image side's heart-rate detection (first point: both x positions in its
// x and y; second point's y: the cycle count). The results are those of a
// time interval. On finishing, the layer makes the heart-rate ruler
// editable and mouse-sensitive again.

#include "USingleOutlinerRuler.h"

#include <cstdint>

class UKeenFHRDrawer;

class GAUGEWORK_EXPORT URulerKeenFHR : public USingleOutlinerRuler
{
public:
    // The layer's message that makes a labelled ruler editable again, and
    // the label of the heart-rate ruler.
    static constexpr int s_nLayerMakeEditable = 26511;
    static constexpr long long s_nHeartRateLabel = 129781;

    URulerKeenFHR(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerKeenFHR() override;

    void SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count) override;
    void ParseCommand(URulerCmd* p_cmd) override;
    void OnOutlinerFinished(UOutliner* p_drawer) override;

    int16_t GetHRCycle() const { return m_nHRCycle; }
    UKeenFHRDrawer* GetFHRDrawer() const { return m_pFHRDrawer; }

private:
    UKeenFHRDrawer* m_pFHRDrawer = nullptr;
    int16_t m_nHRCycle = 1;
};
