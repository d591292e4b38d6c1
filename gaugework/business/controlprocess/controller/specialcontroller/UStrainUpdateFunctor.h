/*
 * Declares a tree-walk functor that carries one set of update arguments. The constructor fills the
 * four fields and Visit hands them on unchanged, so a single object serves a whole walk and can be
 * copied like a plain value.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"



// Updates every strain controller that the shadow walker would switch.
class GAUGEWORK_EXPORT UStrainUpdateFunctor : public UTravelFunctor
{
public:
    UStrainUpdateFunctor(bool b_show, float f_value, bool b_second, bool b_third);
    UStrainUpdateFunctor(const UStrainUpdateFunctor&) = default;
    UStrainUpdateFunctor(UStrainUpdateFunctor&&) = default;
    UStrainUpdateFunctor& operator=(const UStrainUpdateFunctor&) = default;
    UStrainUpdateFunctor& operator=(UStrainUpdateFunctor&&) = default;
    ~UStrainUpdateFunctor() override;

    void Visit(UObjectData* p_node) override;

    bool m_bShow;
    float m_fValue;
    bool m_bSecond;
    bool m_bThird;
};
