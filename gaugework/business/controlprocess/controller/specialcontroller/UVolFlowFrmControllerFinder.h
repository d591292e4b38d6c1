#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"
#include <cstdint>


// Finds the channel of the volume-flow frame controller; the last one of
// the walk with a channel above 0 wins.
class GAUGEWORK_EXPORT UVolFlowFrmControllerFinder : public UTravelFunctor
{
public:
    UVolFlowFrmControllerFinder() = default;
    UVolFlowFrmControllerFinder(const UVolFlowFrmControllerFinder&) = default;
    UVolFlowFrmControllerFinder(UVolFlowFrmControllerFinder&&) = default;
    UVolFlowFrmControllerFinder& operator=(const UVolFlowFrmControllerFinder&) = default;
    UVolFlowFrmControllerFinder& operator=(UVolFlowFrmControllerFinder&&) = default;
    ~UVolFlowFrmControllerFinder() override;

    void Visit(UObjectData* p_node) override;

    int32_t m_nChannel = -1;
};
