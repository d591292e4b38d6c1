#include "UAbstractSportAnimationAction.h"

#include "UAnimationAccelerateSportStrategy.h"
#include "UAnimationDecelerateSportStrategy.h"
#include "UAnimationUniformSpeedSportStrategy.h"
#include "UException.h"

UAbstractSportAnimationAction::UAbstractSportAnimationAction()
    : m_AnimationSportStrategy(std::make_unique<UAnimationUniformSpeedSportStrategy>())
{
}

UAbstractSportAnimationAction::~UAbstractSportAnimationAction() = default;

void UAbstractSportAnimationAction::Start()
{
    m_bRunning = true;
    InitSportStrategy();
}

void UAbstractSportAnimationAction::InitSportStrategy() {}

void UAbstractSportAnimationAction::SetSportStrategyType(int type)
{
    if (type == 0)
        m_AnimationSportStrategy = std::make_unique<UAnimationAccelerateSportStrategy>();
    else if (type == 1)
        m_AnimationSportStrategy = std::make_unique<UAnimationDecelerateSportStrategy>();
    else
        m_AnimationSportStrategy = std::make_unique<UAnimationUniformSpeedSportStrategy>();
}

void UAbstractSportAnimationAction::SetAnimationSportStrategy(UAbstractAnimationSportStrategy* strategy)
{
    ZUF_ASSERT(NULL != strategy);
    if (strategy == nullptr || strategy == m_AnimationSportStrategy.get())
        return;
    m_AnimationSportStrategy.reset(strategy);
}
