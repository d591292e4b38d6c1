#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

class UStrainController;



// Switches the shadow of every strain controller (ratio, histogram and the
// two stiffness ops) that is not a frame controller.
class GAUGEWORK_EXPORT UStrainShadowFunctor : public UTravelFunctor
{
public:
    explicit UStrainShadowFunctor(bool b_shadow);
    UStrainShadowFunctor(const UStrainShadowFunctor&) = default;
    UStrainShadowFunctor(UStrainShadowFunctor&&) = default;
    UStrainShadowFunctor& operator=(const UStrainShadowFunctor&) = default;
    UStrainShadowFunctor& operator=(UStrainShadowFunctor&&) = default;
    ~UStrainShadowFunctor() override;

    void Visit(UObjectData* p_node) override;

    // The strain controller the shadow and update walkers act on, or null.
    static UStrainController* MatchStrainController(UObjectData* p_node);

    bool m_bShadow;
};
