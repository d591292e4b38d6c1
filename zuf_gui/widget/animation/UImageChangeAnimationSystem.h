#pragma once

#include "UAbstractAnimationSingleSystem.h"
#include "UStringArray.h"
#include "ZufGuiExport.h"

// Shows a sequence of icons over its widget, one per tick, on the surface
// layer of the widget's screen.
class ZUF_GUI_EXPORT UImageChangeAnimationSystem : public UAbstractAnimationSingleSystem
{
public:
    using UAbstractAnimationSingleSystem::UAbstractAnimationSingleSystem;

    void CreateShowAnimationSystem() override;

    void SetAnimationImage(const UStringArray& names) { m_AnimationImage = names; }
    // Deletes the running sequence.
    void StopAnimation();

protected:
    // 0 for the main screen (also without a widget), 1 for the touch panel;
    // any other screen is reported and gives -1.
    int GetScreenIndex() const;
    // The GUI surface on the main screen, the touch panel's top surface on
    // the touch panel; -1 (reported) elsewhere.
    int CalSurfaceHandle() const;

private:
    UStringArray m_AnimationImage;
};
