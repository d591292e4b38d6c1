#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

#include <cstdint>

class UStepController;

// Removes from every study it visits the controllers on a channel, except
// the one to keep.
class GAUGEWORK_EXPORT UDelControllerByChannel : public UTravelFunctor
{
public:
    UDelControllerByChannel(int16_t n_channel, UStepController* p_keep);
    UDelControllerByChannel(const UDelControllerByChannel&) = default;
    UDelControllerByChannel(UDelControllerByChannel&&) = default;
    UDelControllerByChannel& operator=(const UDelControllerByChannel&) = default;
    UDelControllerByChannel& operator=(UDelControllerByChannel&&) = default;
    ~UDelControllerByChannel() override;

    void Visit(UObjectData* p_node) override;

    int16_t m_nChannel;
    UStepController* m_pKeep;
};
