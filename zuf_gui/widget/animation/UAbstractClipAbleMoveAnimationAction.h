#pragma once

#include "UAbstractMoveAnimationAction.h"
#include "UPoint.h"
#include "ZufGuiExport.h"

#include <memory>

class UClipAbleMoveAnimationOperateSurfaceUnit;

// A point-to-point move: the whole picture travels with the widget's
// top-left corner from the start point to the end point, cut to a clip
// rectangle.
class ZUF_GUI_EXPORT UAbstractClipAbleMoveAnimationAction : public UAbstractMoveAnimationAction
{
public:
    UAbstractClipAbleMoveAnimationAction();
    ~UAbstractClipAbleMoveAnimationAction() override;

    void OnLoadAnimationObject() override;
    void InitSportStrategy() override;
    void OnFirstFrame() override;
    void UpdateFrame() override;
    URect GetCurrentRect() override;

    void SetStartAndEndPoint(const UPoint& start, const UPoint& end);
    void SetClipRect(const URect& rect) { m_ClipRect = rect; }
    const UPoint& GetStartPoint() const { return m_StartPoint; }
    const UPoint& GetEndPoint() const { return m_EndPoint; }
    const UPoint& GetCurrentPoint() const { return m_CurrentPoint; }
    const URect& GetObjectRect() const { return m_ObjectRect; }
    UClipAbleMoveAnimationOperateSurfaceUnit* GetSurfaceUnit() const { return m_pAnimationPicture.get(); }

protected:
    // The end of the move: the unit goes, the current point is the end.
    void EndMove();

    std::unique_ptr<UClipAbleMoveAnimationOperateSurfaceUnit> m_pAnimationPicture;
    URect m_ClipRect;
    URect m_ObjectRect;
    UPoint m_StartPoint{0, 0};
    UPoint m_EndPoint{0, 0};
    UPoint m_CurrentPoint{0, 0};

private:
    // The capture was refused: frames show nothing and report nothing.
    bool m_bNotLoaded = false;
};
