#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"
#include <functional>


// Runs an action on every node that a predicate accepts; a missing
// predicate accepts nothing and a missing action does nothing.
class GAUGEWORK_EXPORT UMeasControllerTravelFunctor : public UTravelFunctor
{
public:
    UMeasControllerTravelFunctor(std::function<bool(UObjectData*)> fn_predicate,
                                 std::function<void(UObjectData*)> fn_action);
    UMeasControllerTravelFunctor(const UMeasControllerTravelFunctor&) = default;
    UMeasControllerTravelFunctor(UMeasControllerTravelFunctor&&) = default;
    UMeasControllerTravelFunctor& operator=(const UMeasControllerTravelFunctor&) = default;
    UMeasControllerTravelFunctor& operator=(UMeasControllerTravelFunctor&&) = default;
    ~UMeasControllerTravelFunctor() override;

    void Visit(UObjectData* p_node) override;

    std::function<bool(UObjectData*)> m_fnPredicate;
    std::function<void(UObjectData*)> m_fnAction;
};
