#pragma once

#include "UAbstractAnimationSingleSystem.h"
#include "UPoint.h"
#include "URect.h"
#include "ZufGuiExport.h"

#include <memory>

class UAbstractAnimationSportStrategy;
class UMovePosiAnimationAction;

// Moves its widget to the end point with its picture cut to the clip
// rectangle. A new show while one runs goes on from where the picture is
// drawn. A motion law given to the system goes to the next move's action.
class ZUF_GUI_EXPORT UMovePosiAnimationSystem : public UAbstractAnimationSingleSystem
{
public:
    explicit UMovePosiAnimationSystem(UGraphObject* object);
    ~UMovePosiAnimationSystem() override;

    void CreateShowAnimationSystem() override;

    void SetStartAndEndPoint(const UPoint& start, const UPoint& end);
    void SetClipRect(const URect& rect) { m_ClipRect = rect; }
    // Takes the law (deleting one held before).
    void SetAnimationSportStrategy(UAbstractAnimationSportStrategy* strategy);
    UAbstractAnimationSportStrategy* GetAnimationSportStrategy() const { return m_pSportStrategy.get(); }
    // The running move's end point, else the one set.
    UPoint GetEndPoint() const;
    bool IsRuning() const;
    // A running move ends at once at its end point.
    void ForceFinishAnimation();

private:
    UMovePosiAnimationAction* ShowAction() const;

    UPoint m_StartPoint{0, 0};
    UPoint m_EndPoint{0, 0};
    URect m_ClipRect;
    std::unique_ptr<UAbstractAnimationSportStrategy> m_pSportStrategy;
};
