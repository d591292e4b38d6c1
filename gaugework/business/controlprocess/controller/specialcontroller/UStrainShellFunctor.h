#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"



// Shows or hides the shell of every strain ratio or strain histogram
// controller that is not a frame controller.
class GAUGEWORK_EXPORT UStrainShellFunctor : public UTravelFunctor
{
public:
    UStrainShellFunctor(bool b_show, float f_thickness);
    UStrainShellFunctor(const UStrainShellFunctor&) = default;
    UStrainShellFunctor(UStrainShellFunctor&&) = default;
    UStrainShellFunctor& operator=(const UStrainShellFunctor&) = default;
    UStrainShellFunctor& operator=(UStrainShellFunctor&&) = default;
    ~UStrainShellFunctor() override;

    void Visit(UObjectData* p_node) override;

    bool m_bShow;
    float m_fThickness;
};
