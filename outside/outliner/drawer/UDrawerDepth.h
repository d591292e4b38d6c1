#pragma once

// The depth marker: one point that follows the cursor and is fixed by a
// click. Its line runs from the skin line (the top of the drawer's canvas
// region) straight down to the point; the line is valid while the point
// lies inside that region. Fixing the point completes the marker and then
// reports the shape updated, so that its owner measures the placed line.
// Stored as one screen point.

#include "OutlinerExport.h"
#include "UGUID.h"
#include "UOutliner.h"

class OUTLINER_EXPORT UDrawerDepth : public UOutliner
{
public:
    UDrawerDepth(IOutlinerEventHandler* p_handler, const UGUID& img);

    const UGUID& GetImageGuid() const { return m_imgGuid; }
    bool OnMouseLBDown(int x, int y) override;
    // A new DepthDrawerShapeInfo.
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

private:
    UGUID m_imgGuid;
};
