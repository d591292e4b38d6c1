#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

class UStepController;

// Finds the step controller whose measurement is still going on: a root
// step controller (one that holds its own result list) with a measurement
// id above 0 that has not completed, below a parent other than the
// definition 11000. The last such controller of the walk wins.
class GAUGEWORK_EXPORT UFindUnFinishedControllerFunctor : public UTravelFunctor
{
public:
    static constexpr int s_nSkippedParentId = 11000;

    UFindUnFinishedControllerFunctor() = default;
    UFindUnFinishedControllerFunctor(const UFindUnFinishedControllerFunctor&) = default;
    UFindUnFinishedControllerFunctor(UFindUnFinishedControllerFunctor&&) = default;
    UFindUnFinishedControllerFunctor& operator=(const UFindUnFinishedControllerFunctor&) = default;
    UFindUnFinishedControllerFunctor& operator=(UFindUnFinishedControllerFunctor&&) = default;
    ~UFindUnFinishedControllerFunctor() override;

    void Visit(UObjectData* p_node) override;

    // The controller to work on: for a calculation controller of a study
    // operation its current sub controller, else the found controller; null
    // when nothing was found.
    UStepController* GetCurrStepController() const;

    // Not owned; valid until the tree changes.
    UStepController* m_pFoundController = nullptr;
};
