#pragma once

// The line of a nuchal translucency measurement: a 2-D distance line that
// hands out the NT record, with the thickness across the line that its
// owner measured (0 until one is set).

#include "UBLineDrawer.h"

class OUTLINER_EXPORT UNTBLineDrawer : public UBLineDrawer
{
public:
    explicit UNTBLineDrawer(IOutlinerEventHandler* p_handler);

    void SetThickness(float f_mm) { m_fThickness = f_mm; }
    float GetThickness() const { return m_fThickness; }
    DrawerShapeInfo* GetDrawerShapeInfo() const override;

private:
    float m_fThickness = 0.0F;
};
