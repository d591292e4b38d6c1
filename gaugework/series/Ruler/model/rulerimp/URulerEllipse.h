#pragma once

// The ellipse area and circumference ruler: the first axis is placed with
// two clicks and the width of the second dragged. Automatic obstetric
// measurement places it from two axis lines (type 91) or from a line; an
// ellipse placed by command counts its use, and whether the user changed
// it afterwards, in the machine metrics. The grey histogram takes a
// frozen image only.

#include "URulerEllipseBase.h"
#include "URulerEllipseLocate.h"

class UEllipseDrawer;

class GAUGEWORK_EXPORT URulerEllipse : public URulerEllipseBase
{
public:
    URulerEllipse(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerEllipse() override;

    void MouseLBDown(UMessage* p_msg) override;
    UPoint GetStartPos() override;
    UPoint GetEndPos() override;
    bool IsInRect(const URect& rect) override;
    void CollectMeasCase() override;
    void OnApplyUserDefinedSetting(const URulerAdditionalInfoCmd& cmd) override;
    void ParseCommand(URulerCmd* p_cmd) override;

    bool IsPlacedByCommand() const { return m_bPlacedByCommand; }
    const URulerEllipseLocate& GetLastEllipseLocate() const { return m_lastEllipseLocate; }

    // End points within this many pixels (each distance floored) count as
    // the commanded ones.
    static constexpr int s_nUnchangedTolerance = 2;

private:
    // The end of the first axis (0 start, 1 end), or the default point.
    UPoint AxisEnd(int n_end) const;

    UEllipseDrawer* m_pEllipseDrawer = nullptr;
    bool m_bPlacedByCommand = false;
    URulerEllipseLocate m_lastEllipseLocate{ULine(), ULine()};
};
