#pragma once

// The base of the ellipse rulers: one drawer, and the state of the shell
// (a second ellipse drawn around or inside the measured one) that the
// shell commands set.

#include "USingleOutlinerRuler.h"

class GAUGEWORK_EXPORT URulerEllipseBase : public USingleOutlinerRuler
{
public:
    URulerEllipseBase(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);

    bool IsShellShown() const { return m_bShellShown; }
    float GetShellThickness() const { return m_fShellThickness; }

protected:
    bool m_bShellShown = false;
    // Millimetres.
    float m_fShellThickness = 0.0F;
};
