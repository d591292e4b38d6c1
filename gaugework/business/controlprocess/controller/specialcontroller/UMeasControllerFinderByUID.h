/*
 * Declares a tree visitor that carries the wanted identifier into a walk and the matching
 * controller out of it; the result pointer stays null when nothing matched.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"
#include "UGUID.h"

class UStepController;

// Finds the step controller with a given identifier.
class GAUGEWORK_EXPORT UMeasControllerFinderByUID : public UTravelFunctor
{
public:
    explicit UMeasControllerFinderByUID(const UGUID& uid);
    UMeasControllerFinderByUID(const UMeasControllerFinderByUID&) = default;
    UMeasControllerFinderByUID(UMeasControllerFinderByUID&&) = default;
    UMeasControllerFinderByUID& operator=(const UMeasControllerFinderByUID&) = default;
    UMeasControllerFinderByUID& operator=(UMeasControllerFinderByUID&&) = default;
    ~UMeasControllerFinderByUID() override;

    void Visit(UObjectData* p_node) override;

    // Not owned.
    UStepController* m_pFoundController = nullptr;
    // Held by value, so the caller's identifier need not outlive the functor.
    UGUID m_uid;
};
