#pragma once

// The base of the drawers placed with two anchors: the first click fixes
// the start, the move after it drags the end and the second click
// completes the line. It hands out a TwoAnchorDrawerShapeInfo and stores
// the two anchors as screen points in the record kind of its subclass.

#include "OutlinerExport.h"
#include "ULine.h"
#include "UOutliner.h"

class TwoAnchorDrawerShapeInfo;
class UShapePersistObject;

class OUTLINER_EXPORT UTwoAnchorDrawer : public UOutliner
{
public:
    explicit UTwoAnchorDrawer(IOutlinerEventHandler* p_handler);

    // The line between the anchors; false while only the start is moving.
    bool GetLine(ULine& line) const;

    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // A record of two points gives the complete line, one point the start;
    // false, and nothing changed, for a missing or damaged record.
    bool Load(const UShapePersistObject* p_shape) override;
    // The ruler's mark on each anchor, the line between them when it is
    // displayed, and the label beside the start.
    void DrawShape(UPointExport* p_canvas) const override;

    // Whether the whole line is drawn or only its end marks.
    bool m_bLineDisplay = false;

protected:
    // The record kind a new stored shape is made as.
    virtual UShapePersistObject* NewPersistObject() const;
    // A new record of the drawer's kind holding the line (or none).
    virtual TwoAnchorDrawerShapeInfo* NewShapeInfo() const;
    void FillShapeInfo(TwoAnchorDrawerShapeInfo& info) const;
};
