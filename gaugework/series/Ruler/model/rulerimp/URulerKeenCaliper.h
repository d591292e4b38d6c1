#pragma once

// The automatic caliper (ruler type 157) on a frozen image: until its
// drawer has located the caliper, a click must pick a centre of mass round
// which the drawer finds a structure; otherwise the user is told so.

#include "USingleOutlinerRuler.h"

class UKeenCaliperDrawer;

class GAUGEWORK_EXPORT URulerKeenCaliper : public USingleOutlinerRuler
{
public:
    URulerKeenCaliper(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerKeenCaliper() override;

    void SimulateOnMouseLBDown(int x, int y) override;

    UKeenCaliperDrawer* GetCaliperDrawer() const { return m_pCaliperDrawer; }

private:
    UKeenCaliperDrawer* m_pCaliperDrawer = nullptr;
};
