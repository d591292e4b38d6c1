#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

// Finds the automatic-calculation controller of the tree by its class name; the last one of the walk
// wins.
class GAUGEWORK_EXPORT UAutoCalcFindFunctor_V2 : public UTravelFunctor
{
public:
    UAutoCalcFindFunctor_V2() = default;
    UAutoCalcFindFunctor_V2(const UAutoCalcFindFunctor_V2&) = default;
    UAutoCalcFindFunctor_V2(UAutoCalcFindFunctor_V2&&) = default;
    UAutoCalcFindFunctor_V2& operator=(const UAutoCalcFindFunctor_V2&) = default;
    UAutoCalcFindFunctor_V2& operator=(UAutoCalcFindFunctor_V2&&) = default;
    ~UAutoCalcFindFunctor_V2() override;

    void Visit(UObjectData* p_node) override;

    // Not owned; valid until the tree changes.
    UObjectData* m_pFound = nullptr;
};
