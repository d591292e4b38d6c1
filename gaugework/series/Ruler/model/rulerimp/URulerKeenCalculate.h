#pragma once

// The automatic region measurement (ruler type 179): its drawer outlines
// the structure under a search circle on a frozen image, giving two
// diameters, circumference, area and mean grey level. The ruler refuses
// clicks on a live image and lets the change key switch the track ball
// between moving and sizing the circle.

#include "USingleOutlinerRuler.h"

class UKeenCalculateDrawer;

class GAUGEWORK_EXPORT URulerKeenCalculate : public USingleOutlinerRuler
{
public:
    URulerKeenCalculate(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerKeenCalculate() override;

    void MouseLBDown(UMessage* p_msg) override;
    void OnChange(UMessage* p_msg) override;
    void SimulateOnMouseLBDown(int x, int y) override;

    UKeenCalculateDrawer* GetCalculateDrawer() const { return m_pCalculateDrawer; }

private:
    UKeenCalculateDrawer* m_pCalculateDrawer = nullptr;
};
