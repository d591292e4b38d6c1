#pragma once

// Two velocity marks on a spectrum for their ratio: the first made with
// drawer kind 0, the second with kind 1, each kept to the spectrum region.

#include "UMultipleOutlinerRuler.h"

class UDrawerVelo;

class GAUGEWORK_EXPORT URulerVeloRatio : public UMultipleOutlinerRuler
{
public:
    URulerVeloRatio(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port);
    // The drawers go with the multiple-drawer base.
    ~URulerVeloRatio() override;

    void MouseMove(UMessage* p_msg) override;
    ENUMCURSORSTRATEGYTYPE CreateCursorStrategyType() override;
    void HandleFirstPointMove(UPoint point) override;

private:
    UDrawerVelo* m_pFirstDrawer = nullptr;
    UDrawerVelo* m_pSecondDrawer = nullptr;
};
