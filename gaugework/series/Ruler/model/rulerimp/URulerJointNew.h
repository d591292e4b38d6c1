#pragma once

// The three-line joint measurement with its own placement (ruler type 14):
// the bony roof line starts 60 degrees above the base line, the cartilage
// roof line 55 below it; the alpha mark stands on the bisector of the base
// and bony roof lines, the beta mark on that of the base and cartilage roof
// lines, the beta mark only while the bony roof line lies at least 43
// degrees from the horizontal. In manual mode the marks finish the
// measurement at once.

#include "URulerJointGraf.h"

class GAUGEWORK_EXPORT URulerJointNew : public URulerJointGraf
{
public:
    URulerJointNew(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port);

    void OnOutlinerFinished(UOutliner* p_drawer) override;
    void SwitchActiveDrawerAndSwitchState(UOutliner* p_drawer, bool b_flag) override;
    void UpdateAngleMark() override;
    bool IsManualMode() const { return m_bManualMode; }
    void SetManualMode(bool b_manual) { m_bManualMode = b_manual; }

protected:
    int SecondLineOffset() const override { return 60; }
    int ThirdLineOffset() const override { return -55; }

private:
    bool m_bManualMode = false;
    bool m_bSwitchState = false;
};
