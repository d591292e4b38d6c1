#pragma once

#include "UAbstractAnimationAction.h"
#include "ZufGuiExport.h"

#include <memory>

class UAbstractAnimationSportStrategy;

// An action whose motion follows a motion law (uniform speed until told
// otherwise); the law is given its distance or points and its time when the
// action starts.
class ZUF_GUI_EXPORT UAbstractSportAnimationAction : public UAbstractAnimationAction
{
public:
    UAbstractSportAnimationAction();
    ~UAbstractSportAnimationAction() override;

    // Sets running, then InitSportStrategy.
    void Start() override;
    virtual void InitSportStrategy();

    // 0 accelerating, 1 decelerating, any other value uniform speed.
    void SetSportStrategyType(int type);
    // Takes the law over (the one held before is deleted); null is
    // reported and keeps the one held.
    void SetAnimationSportStrategy(UAbstractAnimationSportStrategy* strategy);
    UAbstractAnimationSportStrategy* GetAnimationSportStrategy() const { return m_AnimationSportStrategy.get(); }

protected:
    std::unique_ptr<UAbstractAnimationSportStrategy> m_AnimationSportStrategy;
};
