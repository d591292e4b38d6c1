/*
 * Keeps a widget's show and hide animation and tells which of them a finish message is about, by
 * comparing the message's number with the address of each animation's action. Both deletions go
 * through one helper that remembers the dying action while the delete runs, so that CheckFinishMsg
 * still recognises it. AnimShow and AnimHide do nothing here.
 */
#include "UAbstractAnimationSystem.h"

#include "UAbstractAnimationAction.h"
#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "ULayoutInfoFileParser.h"
#include "UVariantAnimation.h"
#include "UZufGuiConfigManager.h"

#include <cstdint>
#include <vector>

namespace
{
long long AddressOf(const UVariantAnimation* animation)
{
    if (animation == nullptr || animation->GetAnimationAction() == nullptr)
        return 0;
    return static_cast<long long>(reinterpret_cast<intptr_t>(animation->GetAnimationAction()));
}
} // namespace

UAbstractAnimationSystem::UAbstractAnimationSystem(UGraphObject* object)
    : m_pAnimGraphobject(object),
      m_nRunTime(UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("ANIMATION_SYSTEM_RUN_TIME", 0)),
      m_nInterval(UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("ANIMATION_SYSTEM_RUN_TIME_INTERVAL", 0))
{
}

UAbstractAnimationSystem::~UAbstractAnimationSystem()
{
    DeleteShowAnimation();
    DeleteHideAnimation();
}

void UAbstractAnimationSystem::AnimShow() {}

void UAbstractAnimationSystem::AnimHide() {}

void UAbstractAnimationSystem::OnAnimationEnd() {}

AnimationSystemFinishType UAbstractAnimationSystem::CheckFinishMsg(long long value)
{
    // An empty slot yields the address 0 and the dying fields rest at 0, so without this test a 0
    // would pass for a finished show.
    if (value == 0)
        return NO_ANIMATION_FINISH;
    if (value == AddressOf(m_pShowAnimation) || value == m_nDyingShowAction)
        return SHOW_ANIMATION_FINISH;
    if (value == AddressOf(m_pHideAnimation) || value == m_nDyingHideAction)
        return HIDE_ANIMATION_FINISH;
    return NO_ANIMATION_FINISH;
}

void UAbstractAnimationSystem::DeleteAnimation(UVariantAnimation*& slot, long long& dyingAction)
{
    UVariantAnimation* animation = slot;
    if (animation == nullptr)
        return;
    slot = nullptr;
    // Saved because a receiver may build and delete another animation in this slot during the
    // delete below; the nested call then hands the outer action back instead of clearing it.
    const long long outer = dyingAction;
    // Read before the delete, while the animation can still be asked for its action.
    dyingAction = AddressOf(animation);
    delete animation;
    dyingAction = outer;
}

void UAbstractAnimationSystem::DeleteShowAnimation()
{
    DeleteAnimation(m_pShowAnimation, m_nDyingShowAction);
}

void UAbstractAnimationSystem::DeleteHideAnimation()
{
    DeleteAnimation(m_pHideAnimation, m_nDyingHideAction);
}

int UAbstractAnimationSystem::LastActiveSurface(int deviceIndex)
{
    UDisplayDevice* device = UDisplayDeviceManager::GetDevice(deviceIndex);
    if (device == nullptr)
        return -1;
    const int count = device->GetActiveSurfaceCount();
    if (count <= 0)
        return -1;
    // Filled with -1, so a last entry that the device does not write reads as no surface.
    std::vector<int> handles(static_cast<size_t>(count), -1);
    device->GetActiveSurfaceList(handles.data(), count);
    return handles.back();
}
