#pragma once

#include "UAbstractMoveAnimationAction.h"
#include "ZufGuiExport.h"

#include <memory>

class UClipUnableMoveAnimationOperateSurfaceUnit;

// An edge move: the widget's picture is revealed ("in") or covered ("out")
// from one edge of its own rectangle. The moved extent tells the animation
// systems how far it got: the visible length for an "in" move, the covered
// length for an "out" move, along the move (the full size across it).
class ZUF_GUI_EXPORT UAbstractClipUnableMoveAnimationAction : public UAbstractMoveAnimationAction
{
public:
    ~UAbstractClipUnableMoveAnimationAction() override;

    void OnLoadAnimationObject() override;
    void InitSportStrategy() override;
    void OnFirstFrame() override;
    void UpdateFrame() override;
    void OnFinish() override;

    // The part already moved when the action starts.
    void SetHorizontalStartOffset(int offset) { m_nHorizontalStartOffset = offset; }
    void SetVerticalStartOffset(int offset) { m_nVerticalStartOffset = offset; }
    int GetHorizontalStartOffset() const { return m_nHorizontalStartOffset; }
    int GetVerticalStartOffset() const { return m_nVerticalStartOffset; }
    int GetMovedExtentX() const { return m_nMovedExtentX; }
    int GetMovedExtentY() const { return m_nMovedExtentY; }
    int GetFullWidth() const { return m_nFullWidth; }
    int GetFullHeight() const { return m_nFullHeight; }
    // Along the move: the extents and size of the move's axis.
    int GetMovedExtent() const { return m_bHorizontal ? m_nMovedExtentX : m_nMovedExtentY; }
    int GetFullSize() const { return m_bHorizontal ? m_nFullWidth : m_nFullHeight; }
    UClipUnableMoveAnimationOperateSurfaceUnit* GetSurfaceUnit() const { return m_pAnimationPicture.get(); }

protected:
    UAbstractClipUnableMoveAnimationAction(int anchor, bool moveIn, bool horizontal);

    // The distance of the law at the current time.
    int Distance();
    void SetMovedExtent(int x, int y)
    {
        m_nMovedExtentX = x;
        m_nMovedExtentY = y;
    }

    std::unique_ptr<UClipUnableMoveAnimationOperateSurfaceUnit> m_pAnimationPicture;
    int m_nPictureHeight = 0;
    int m_nPictureWidth = 0;
    int m_nHorizontalStartOffset = 0;
    int m_nVerticalStartOffset = 0;
    int m_nMovedExtentX = 0;
    int m_nMovedExtentY = 0;
    int m_nFullWidth = 0;
    int m_nFullHeight = 0;

private:
    int m_nAnchor;
    bool m_bMoveIn;
    bool m_bHorizontal;
    // The capture was refused: frames show nothing and report nothing.
    bool m_bNotLoaded = false;
};
