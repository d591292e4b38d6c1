#pragma once

// A velocity mark on a spectrum: one click, kept to the spectrum region.
// A point-locate command inside the image places it.

#include "USingleOutlinerRuler.h"

class GAUGEWORK_EXPORT URulerVelo : public USingleOutlinerRuler
{
public:
    URulerVelo(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);

    void MouseMove(UMessage* p_msg) override;
    ENUMCURSORSTRATEGYTYPE CreateCursorStrategyType() override;
    void HandleFirstPointMove(UPoint point) override;
    void ParseCommand(URulerCmd* p_cmd) override;
};
