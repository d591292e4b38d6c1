#pragma once

// A velocity mark on a spectrum: one click. The kind tells the first (0)
// from the second (1) mark of a pair; it changes only how the mark is
// labelled.

#include "UMarkPointsDrawer.h"

class OUTLINER_EXPORT UDrawerVelo : public UMarkPointsDrawer
{
public:
    UDrawerVelo(IOutlinerEventHandler* p_handler, int n_kind);

    int GetKind() const { return m_nKind; }
    // A VeloDrawerShapeInfo; its point is null before the mark follows the
    // cursor.
    DrawerShapeInfo* GetDrawerShapeInfo() const override;

protected:
    UShapePersistObject* NewPersistObject() const override;

private:
    int m_nKind;
};
