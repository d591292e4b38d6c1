#pragma once

// The three-line joint measurement with its own placement (ruler types 14
// and 151): the bony roof line starts 60 degrees above the base line, the
// cartilage roof line 55 below it; the alpha mark stands on the bisector of
// the base and bony roof lines, the beta mark on that of the base and
// cartilage roof lines, the beta mark only while the bony roof line lies at
// least 43 degrees from the horizontal.
//
// Type 151 is the automatic hip measurement: the step controller hands the
// three lines the image side found as a lines-locate command, which places
// them as simulated clicks; then the aggregate lets the user take any line
// up again and accept the whole. Without a command the lines are placed by
// hand (manual mode), and the marks finish the measurement at once.

#include "ULine.h"
#include "URulerJointGraf.h"

class GAUGEWORK_EXPORT URulerJointNew : public URulerJointGraf
{
public:
    // How far the cursor keeps from the placed lines, pixels.
    static constexpr int s_nCursorClearance = 30;

    URulerJointNew(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port);

    void ExeCommand() override;
    void ParseCommand(URulerCmd* p_cmd) override;
    void OnOutlinerFinished(UOutliner* p_drawer) override;
    void SwitchActiveDrawerAndSwitchState(UOutliner* p_drawer, bool b_flag) override;
    void UpdateAngleMark() override;
    bool IsManualMode() const override { return m_bManualMode; }
    void SetManualMode(bool b_manual) { m_bManualMode = b_manual; }

protected:
    int SecondLineOffset() const override { return 60; }
    int ThirdLineOffset() const override { return -55; }

private:
    // Where the cursor goes once the command's lines are placed.
    void PlaceCursorBeside(const ULine* p_lines, int n_count);

    bool m_bManualMode = false;
    bool m_bSwitchState = false;
};
