#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

class UStepController;

// Finds the step controller that has a ruler under way; the last one of
// the walk wins.
class GAUGEWORK_EXPORT UStartedMeasFinder : public UTravelFunctor
{
public:
    UStartedMeasFinder() = default;
    UStartedMeasFinder(const UStartedMeasFinder&) = default;
    UStartedMeasFinder(UStartedMeasFinder&&) = default;
    UStartedMeasFinder& operator=(const UStartedMeasFinder&) = default;
    UStartedMeasFinder& operator=(UStartedMeasFinder&&) = default;
    ~UStartedMeasFinder() override;

    void Visit(UObjectData* p_node) override;

    // Not owned.
    UStepController* m_pFoundController = nullptr;
};
