#pragma once

#include "AnimationActionType.h"
#include "UAbstractAnimationSystem.h"
#include "ZufGuiExport.h"

class UAbstractClipUnableMoveAnimationAction;

// A system that slides its widget in and out at one edge. A show called
// while a hide runs (or the reverse) goes on from the extent reached: it
// starts with that part already moved and lasts the matching part of the
// run time.
class ZUF_GUI_EXPORT UAbstractAnimationBothSystem : public UAbstractAnimationSystem
{
public:
    void AnimShow() override;
    void AnimHide() override;
    void CreateShowAnimationSystem() override;
    // Builds nothing when the show was not running and the widget is not
    // visible.
    void CreateHideAnimationSystem() override;

protected:
    UAbstractAnimationBothSystem(UGraphObject* object, AnimationActionType showType, AnimationActionType hideType,
                                 bool horizontal);

private:
    // The time and start offset that go on from the other animation's
    // extent (the whole run time and 0 without one, or for a widget of no
    // size along the move).
    void ContinueFrom(const UVariantAnimation* other, int& total, int& offset) const;
    UVariantAnimation* Build(AnimationActionType type, int total, int offset, int strategyType);

    AnimationActionType m_ShowType;
    AnimationActionType m_HideType;
    bool m_bHorizontal;
};
