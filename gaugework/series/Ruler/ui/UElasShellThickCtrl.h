#pragma once

// The label of the measurement layer that shows the thickness of the
// elastography shell around a strain region.

#include "GaugeworkExport.h"
#include "UColorChangableWidget.h"

class GAUGEWORK_EXPORT UElasShellThickCtrl : public UColorChangableWidget
{
public:
    static constexpr float s_fTolerance = 1e-6f;

    UElasShellThickCtrl(UObject* p_parent, int n_id, short x, short y, short w, short h);
    ~UElasShellThickCtrl() override;

    // A thickness within the tolerance of the one shown changes nothing;
    // another becomes the caption ("Shell 2.5mm") and the label is shown
    // below its siblings.
    void ShowShellThickness(float f_thickness);
    float GetShownThickness() const { return m_fThickness; }

private:
    float m_fThickness = 0.0f;
};
