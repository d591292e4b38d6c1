#pragma once

#include "UAbstractAnimationSystem.h"
#include "ZufGuiExport.h"

// A system with a show only: AnimHide is a wrong use, reported.
class ZUF_GUI_EXPORT UAbstractAnimationSingleSystem : public UAbstractAnimationSystem
{
public:
    using UAbstractAnimationSystem::UAbstractAnimationSystem;

    void AnimShow() override;
    void AnimHide() override;
    void CreateHideAnimationSystem() override;
};
