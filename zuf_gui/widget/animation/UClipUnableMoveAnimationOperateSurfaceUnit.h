#pragma once

#include "UAbstractAnimationOperateSurfaceUnit.h"
#include "ZufGuiExport.h"

// The unit of the edge moves: it shows a part of the picture anchored at
// one edge of the widget's rectangle (the clip rectangle).
class ZUF_GUI_EXPORT UClipUnableMoveAnimationOperateSurfaceUnit : public UAbstractAnimationOperateSurfaceUnit
{
public:
    enum Anchor
    {
        AnchorLeft = 0,
        AnchorRight = 1,
        AnchorTop = 2,
        AnchorBottom = 3,
    };

    using UAbstractAnimationOperateSurfaceUnit::UAbstractAnimationOperateSurfaceUnit;

    void SetImage(UImage* picture) { KeepAndLoad(picture); }
    void SetClipRect(const URect& rect) { m_ClipRect = rect; }
    void SetAnchor(int anchor) { m_nAnchor = anchor; }
    int GetAnchor() const { return m_nAnchor; }
    // r is the visible part in picture coordinates; it is shown at the
    // clip rectangle's top-left, or against its right or bottom edge.
    void ShowPart(const URect& r);
    const URect& GetCurrentRect() const { return m_CurrentRect; }

private:
    URect m_CurrentRect;
    URect m_ClipRect;
    int m_nAnchor = AnchorLeft;
};
