#pragma once

// The distance line of the 2-D images, also the line that automatic
// obstetric measurement places by command. Measurements that need the
// pixels (grey, variance and velocity profiles) take a frozen image only.
// A line placed by command counts its use, and whether the user moved it
// afterwards, in the machine metrics; a vessel quality-analysis command
// sets its colour, pen, re-activation and output-on-finish.

#include "URulerLineBase.h"
#include "URulerLineLocate.h"

class UBLineDrawer;

class GAUGEWORK_EXPORT URulerLine : public URulerLineBase
{
public:
    URulerLine(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerLine() override;

    void MouseLBDown(UMessage* p_msg) override;
    bool IsInRect(const URect& rect) override;
    void CollectMeasCase() override;
    void OnApplyUserDefinedSetting(const URulerAdditionalInfoCmd& cmd) override;
    void ParseCommand(URulerCmd* p_cmd) override;

    bool IsPlacedByCommand() const { return m_bPlacedByCommand; }
    const URulerLineLocate& GetLastLineLocate() const { return m_lastLineLocate; }

    // The meanings whose values come from the image's pixels, tested in
    // this order by the frozen-image guard.
    static constexpr int32_t s_aFrozenMeanings[] = {16, 13, 14};

private:
    UBLineDrawer* m_pLineDrawer = nullptr;
    bool m_bPlacedByCommand = false;
    URulerLineLocate m_lastLineLocate{UPoint(0, 0), UPoint(0, 0)};
};
