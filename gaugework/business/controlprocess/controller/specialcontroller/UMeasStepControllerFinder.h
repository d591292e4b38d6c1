#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

#include <vector>

class UStepController;

// Collects every measurement step controller of a walk, in walk order.
class GAUGEWORK_EXPORT UMeasStepControllerFinder : public UTravelFunctor
{
public:
    UMeasStepControllerFinder() = default;
    UMeasStepControllerFinder(const UMeasStepControllerFinder&) = default;
    UMeasStepControllerFinder(UMeasStepControllerFinder&&) = default;
    UMeasStepControllerFinder& operator=(const UMeasStepControllerFinder&) = default;
    UMeasStepControllerFinder& operator=(UMeasStepControllerFinder&&) = default;
    ~UMeasStepControllerFinder() override;

    void Visit(UObjectData* p_node) override;

    // Not owned; valid until the tree changes.
    std::vector<UStepController*> m_vecFound;
};
