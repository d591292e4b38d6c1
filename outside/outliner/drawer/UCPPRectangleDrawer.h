#pragma once

// A rectangle of a fixed size that is only positioned: centred on the
// cursor while it moves, placed with one click. The size comes from the
// owner (SetShapeSize) or from a commanded diagonal (InitShapeSize). Its
// record is the two-anchor record of the free rectangle: the diagonal from
// the top-left to the bottom-right corner.

#include "OutlinerExport.h"
#include "ULine.h"
#include "UOutliner.h"

class OUTLINER_EXPORT UCPPRectangleDrawer : public UOutliner
{
public:
    UCPPRectangleDrawer(IOutlinerEventHandler* p_handler, bool b_line_display);

    // Width and height in pixels; sizes below 1 leave no rectangle.
    void SetShapeSize(int n_width, int n_height);
    // The size of the diagonal's box, centred where the diagonal's midpoint
    // is; the second line is not read.
    void InitShapeSize(const ULine& diagonal, const ULine& second);
    int GetShapeWidth() const { return m_nWidth; }
    int GetShapeHeight() const { return m_nHeight; }
    bool IsLineDisplay() const { return m_bLineDisplay; }
    // The diagonal at the current position; false without a size.
    bool GetLine(ULine& line) const;

    // Moves are full shape updates, and the placing click measures the
    // region where it lands before it completes it: the region is measured
    // while it is positioned.
    bool OnMouseMove(int x, int y) override;
    bool OnMouseLBDown(int x, int y) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    // A line record: the centre, then the diagonal. Nothing without a size.
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

private:
    bool m_bLineDisplay;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
