#include "UAnimationLifeCycleManager.h"

#include "UAbstractAnimation.h"
#include "UException.h"

#include <algorithm>

std::unique_ptr<UAnimationLifeCycleManager> UAnimationLifeCycleManager::mInstance;

UAnimationLifeCycleManager* UAnimationLifeCycleManager::Instance()
{
    if (!mInstance)
        mInstance.reset(new UAnimationLifeCycleManager);
    return mInstance.get();
}

void UAnimationLifeCycleManager::ResetForTesting()
{
    Instance()->DeInit();
}

UAnimationLifeCycleManager::~UAnimationLifeCycleManager()
{
    DeInit();
}

void UAnimationLifeCycleManager::RegisterAnimation(UAbstractAnimation* animation)
{
    ReleaseHasStopAnimation();
    ZUF_ASSERT(NULL != animation);
    if (animation == nullptr)
        return;
    if (InquiryElement(animation))
    {
        ZUF_ASSERT(false);
        return;
    }
    AddElement(animation);
}

void UAnimationLifeCycleManager::UnRegisterAnimation(UAbstractAnimation* animation, void* object)
{
    if (animation == nullptr || !InquiryElement(animation))
        return;
    DeleteElement(animation, object);
}

bool UAnimationLifeCycleManager::InquiryElement(UAbstractAnimation* animation) const
{
    return std::find(m_Animations.begin(), m_Animations.end(), animation) != m_Animations.end();
}

void UAnimationLifeCycleManager::DeleteElement(UAbstractAnimation* animation, void* object)
{
    auto at = std::find(m_Animations.begin(), m_Animations.end(), animation);
    if (at == m_Animations.end())
        return;
    if (object != nullptr && !animation->CheckAnimationObject(object))
        return;
    m_Animations.erase(at);
    delete animation;
}

void UAnimationLifeCycleManager::ReleaseHasStopAnimation()
{
    std::vector<UAbstractAnimation*> stopped;
    auto keep = std::stable_partition(m_Animations.begin(), m_Animations.end(), [](UAbstractAnimation* a) {
        return a->GetState() != UAbstractAnimation::Stopped;
    });
    stopped.assign(keep, m_Animations.end());
    m_Animations.erase(keep, m_Animations.end());
    for (UAbstractAnimation* animation : stopped)
        delete animation;
}

void UAnimationLifeCycleManager::Init()
{
    m_Animations.clear();
}

void UAnimationLifeCycleManager::DeInit()
{
    std::vector<UAbstractAnimation*> all;
    all.swap(m_Animations);
    for (UAbstractAnimation* animation : all)
        delete animation;
}
