#pragma once

// The manual spectrum trace: a free-hand trace over a Zuvavir spectrum.
// The first click starts it, the cursor's path is followed and the next
// click ends it. Hands out a PWMarkDrawerShapeInfo: the placed points as
// the outline and one sample per point (column, row; no mean trace, no
// cycles); it holds a trace once two points are placed.

#include "UDrawerTrace.h"

#include <cstdint>

class OUTLINER_EXPORT UDrawerPWTrace : public UDrawerTrace
{
public:
    // n_base_line: the spectrum's zero-velocity row.
    UDrawerPWTrace(IOutlinerEventHandler* p_handler, int32_t n_base_line);

    int32_t GetBaseLine() const { return m_nBaseLine; }
    DrawerShapeInfo* GetDrawerShapeInfo() const override;

protected:
    UShapePersistObject* NewPersistObject() const override;

private:
    int32_t m_nBaseLine;
};
