#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"
#include <vector>

class UStepController;

// Collects the root step controllers (those holding their own result
// list) of a walk, in walk order; with the only-visible switch only those
// that show a measurement.
class GAUGEWORK_EXPORT UFindAllControllerFunctor : public UTravelFunctor
{
public:
    explicit UFindAllControllerFunctor(bool b_only_visible);
    UFindAllControllerFunctor(const UFindAllControllerFunctor&) = default;
    UFindAllControllerFunctor(UFindAllControllerFunctor&&) = default;
    UFindAllControllerFunctor& operator=(const UFindAllControllerFunctor&) = default;
    UFindAllControllerFunctor& operator=(UFindAllControllerFunctor&&) = default;
    ~UFindAllControllerFunctor() override;

    void Visit(UObjectData* p_node) override;

    // Not owned; valid until the tree changes.
    std::vector<UStepController*> m_vecFound;
    bool m_bOnlyVisible;
};
