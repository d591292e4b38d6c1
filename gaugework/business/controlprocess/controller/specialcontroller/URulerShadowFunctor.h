/*
 * Carries one on/off flag into Visit, which handles a single node; a visit does not change the
 * flag, so one functor can serve a whole tree walk.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"



// Switches the companion-image shadow of every shadow controller.
class GAUGEWORK_EXPORT URulerShadowFunctor : public UTravelFunctor
{
public:
    explicit URulerShadowFunctor(bool b_shadow);
    URulerShadowFunctor(const URulerShadowFunctor&) = default;
    URulerShadowFunctor(URulerShadowFunctor&&) = default;
    URulerShadowFunctor& operator=(const URulerShadowFunctor&) = default;
    URulerShadowFunctor& operator=(URulerShadowFunctor&&) = default;
    ~URulerShadowFunctor() override;

    void Visit(UObjectData* p_node) override;

    bool m_bShadow;
};
