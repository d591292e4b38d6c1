#include "UAnimationGroup.h"

#include "UException.h"

#include <algorithm>

UAnimationGroup::~UAnimationGroup()
{
    OnEnd();
    Clear();
}

void UAnimationGroup::RegisterAnimation()
{
    for (UAbstractAnimation* animation : m_Animations)
        animation->RegisterAnimation();
}

void UAnimationGroup::UnRegisterAnimation()
{
    for (UAbstractAnimation* animation : m_Animations)
        animation->UnRegisterAnimation();
}

void UAnimationGroup::AddAnimation(UAbstractAnimation* animation)
{
    ZUF_ASSERT(NULL != animation);
    if (animation == nullptr)
        return;
    auto at = std::find(m_Animations.begin(), m_Animations.end(), animation);
    if (at != m_Animations.end())
        m_Animations.erase(at);
    m_Animations.push_back(animation);
}

bool UAnimationGroup::CanInsertAt(int index, UAbstractAnimation* animation) const
{
    const int others = AnimationCount() - (IndexOfAnimation(animation) >= 0 ? 1 : 0);
    return animation != nullptr && index >= 1 && index <= others;
}

void UAnimationGroup::InsertAnimation(int index, UAbstractAnimation* animation)
{
    ZUF_ASSERT(NULL != animation);
    // Taken out only when it goes back in: an index outside would lose it.
    if (!CanInsertAt(index, animation))
        return;
    auto at = std::find(m_Animations.begin(), m_Animations.end(), animation);
    if (at != m_Animations.end())
        m_Animations.erase(at);
    m_Animations.insert(m_Animations.begin() + (index - 1), animation);
}

UAbstractAnimation* UAnimationGroup::TakeAnimation(int index)
{
    if (index < 0 || index >= AnimationCount())
        return nullptr;
    UAbstractAnimation* animation = m_Animations[static_cast<size_t>(index)];
    m_Animations.erase(m_Animations.begin() + index);
    return animation;
}

void UAnimationGroup::RemoveAnimation(UAbstractAnimation* animation)
{
    auto at = std::find(m_Animations.begin(), m_Animations.end(), animation);
    if (at == m_Animations.end())
        return;
    m_Animations.erase(at);
    delete animation;
}

UAbstractAnimation* UAnimationGroup::AnimationAt(int index) const
{
    if (index < 0 || index >= AnimationCount())
        return nullptr;
    return m_Animations[static_cast<size_t>(index)];
}

int UAnimationGroup::IndexOfAnimation(UAbstractAnimation* animation) const
{
    auto at = std::find(m_Animations.begin(), m_Animations.end(), animation);
    return at == m_Animations.end() ? -1 : static_cast<int>(at - m_Animations.begin());
}

void UAnimationGroup::Clear()
{
    std::vector<UAbstractAnimation*> members;
    members.swap(m_Animations);
    for (UAbstractAnimation* animation : members)
        delete animation;
}
