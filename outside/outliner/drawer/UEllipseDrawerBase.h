#pragma once

// The base of the ellipse drawers: two clicks place the first axis, the
// move after them drags the width (the distance of the cursor from the
// first axis is the second semi-axis) and a third click completes the
// ellipse. Hands out an EllipseDrawerShapeInfo.

#include "OutlinerExport.h"
#include "UEllipse.h"
#include "UOutliner.h"

class OUTLINER_EXPORT UEllipseDrawerBase : public UOutliner
{
public:
    explicit UEllipseDrawerBase(IOutlinerEventHandler* p_handler);

    // The ellipse placed so far; false while the first axis is not placed
    // or has no length.
    bool GetEllipse(UEllipse& ellipse) const;
    // Whether the axis lines stay drawn inside the ellipse.
    void SetIsSaveLine(bool b_save) { m_bSaveLine = b_save; }
    bool IsSaveLine() const { return m_bSaveLine; }

    // Shells: the drawer shows the main drawer's ellipse widened by
    // f_pixels on every side (narrowed when negative), or the ellipse
    // given; complete either way. Nothing when the main drawer has no
    // ellipse or nothing is left of it.
    void Shell(const UEllipseDrawerBase* p_main, float f_pixels);
    void Shell(const UEllipse& ellipse);

    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    // The outline once the width is being placed, the first axis until
    // then (and after, when the axis lines stay), the ruler's mark on each
    // axis end and the label beside the first.
    void DrawShape(UPointExport* p_canvas) const override;
    // An ellipse record: the placed points (first axis, then the width
    // point), or the two axes of a shell.
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;
    // Forgets the ellipse, and a shell it showed, without any event.
    void ClearEllipse();
    // Whether the second axis is measured (clear: it counts as the first).
    void SetTwoAxes(bool b_two_axes) { m_bTwoAxes = b_two_axes; }
    bool IsTwoAxes() const { return m_bTwoAxes; }

private:
    bool m_bTwoAxes = true;
    bool m_bSaveLine = false;
    // The ellipse a shell shows; it stands for the placed points.
    bool m_bShellShape = false;
    UEllipse m_shell;
};
