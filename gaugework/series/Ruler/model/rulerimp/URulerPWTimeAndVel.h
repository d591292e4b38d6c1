#pragma once

// A time interval followed by a velocity mark on a spectrum. It reports
// finishing only while the velocity mark is being placed.

#include "UMultipleOutlinerRuler.h"

class UDrawerVelo;
class UTimeDrawer;

class GAUGEWORK_EXPORT URulerPWTimeAndVel : public UMultipleOutlinerRuler
{
public:
    URulerPWTimeAndVel(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port);
    // The drawers go with the multiple-drawer base.
    ~URulerPWTimeAndVel() override;

    bool IsFinishing() override;
    ENUMCURSORSTRATEGYTYPE CreateCursorStrategyType() override;
    bool IsInRect(const URect& rect) override;

private:
    UTimeDrawer* m_pTimeDrawer = nullptr;
    UDrawerVelo* m_pVeloDrawer = nullptr;
};
