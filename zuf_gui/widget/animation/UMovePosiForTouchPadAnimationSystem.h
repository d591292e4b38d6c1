#pragma once

#include "UAbstractAnimationSingleSystem.h"
#include "UPoint.h"
#include "URect.h"
#include "ZufGuiExport.h"

// Moves a touch-panel widget to a point. Each move's animation belongs to
// the animation life-cycle manager, which deletes it once it has stopped;
// the system only remembers the last one.
class ZUF_GUI_EXPORT UMovePosiForTouchPadAnimationSystem : public UAbstractAnimationSingleSystem
{
public:
    using UAbstractAnimationSingleSystem::UAbstractAnimationSingleSystem;

    // The animation surface goes under the touch panel's top surface.
    void CreateShowAnimationSystem() override;

    void SetStartAndEndPoint(const UPoint& start, const UPoint& end);
    void SetClipRect(const URect& rect) { m_ClipRect = rect; }
    // Owned by the life-cycle manager: gone once it has stopped and the
    // manager tidied up.
    UVariantAnimation* GetVariantAnimation() const { return m_pVariantAnimation; }

private:
    UPoint m_StartPoint{0, 0};
    UPoint m_EndPoint{0, 0};
    URect m_ClipRect;
    UVariantAnimation* m_pVariantAnimation = nullptr;
};
