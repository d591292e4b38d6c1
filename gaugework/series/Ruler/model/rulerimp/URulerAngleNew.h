#pragma once

// The free three-point angle (ruler type 141): two arm lengths and the
// angle between them, or the clockwise angle when that is what the ruler
// outputs.

#include "USingleOutlinerRuler.h"

class UAngleDrawer;

class GAUGEWORK_EXPORT URulerAngleNew : public USingleOutlinerRuler
{
public:
    URulerAngleNew(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerAngleNew() override;

    bool IsFinishing() override;
    bool IsInRect(const URect& rect) override;

    UAngleDrawer* GetAngleDrawer() const { return m_pAngleDrawer; }

private:
    UAngleDrawer* m_pAngleDrawer = nullptr;
};
