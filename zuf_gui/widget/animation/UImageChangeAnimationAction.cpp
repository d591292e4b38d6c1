/*
 * Steps through the bridge's icon names and draws the current icon over the target widget. The
 * first frame builds the drawing unit from the icon at the bridge's index and then resets that
 * index; each update advances the index and reloads. The icon and the target's rectangles are
 * fetched anew on each reload, so a moved or partly covered target is followed.
 */
#include "UImageChangeAnimationAction.h"

#include "UException.h"
#include "UGraphObject.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageChangeAnimationActionBridge.h"
#include "UZoomAnimationOperateSurfaceUnit.h"

namespace
{
const UImage* IconOf(const UImageChangeAnimationActionBridge* bridge)
{
    return UIconLib::Instance()->LoadIcon(UString(bridge->GetCurrentImageName()), true);
}

// A bounding rectangle: for an exposed region of several pieces it also takes in the gaps between
// them.
URect ExposedBound(UGraphObject* target)
{
    return target->GetExposedRegion().GetBoundRect();
}
} // namespace

UImageChangeAnimationAction::UImageChangeAnimationAction() = default;

UImageChangeAnimationAction::~UImageChangeAnimationAction() = default;

UImageChangeAnimationActionBridge* UImageChangeAnimationAction::Bridge() const
{
    // Null when no bridge is set or it is of another type, so callers check the result.
    return dynamic_cast<UImageChangeAnimationActionBridge*>(m_pBridge.get());
}

void UImageChangeAnimationAction::Reload()
{
    UImageChangeAnimationActionBridge* bridge = Bridge();
    if (!m_pAnimationPicture || bridge == nullptr || bridge->GetTarget() == nullptr)
        return;
    const UImage* icon = IconOf(bridge);
    // With no icon the unit keeps its earlier image but is still placed anew.
    if (icon != nullptr)
        m_pAnimationPicture->LoadImage(icon);
    m_pAnimationPicture->SetScaledRect(bridge->GetTarget()->GetBoundRect(), ExposedBound(bridge->GetTarget()));
}

void UImageChangeAnimationAction::UpdateFrame()
{
    if (m_pBridge)
        m_pBridge->NextImage();
    Reload();
}

void UImageChangeAnimationAction::OnFirstFrame()
{
    UImageChangeAnimationActionBridge* bridge = Bridge();
    if (bridge == nullptr || bridge->GetTarget() == nullptr)
        return;
    const UImage* icon = IconOf(bridge);
    const URect whole = bridge->GetTarget()->GetBoundRect();
    const URect visible = ExposedBound(bridge->GetTarget());
    m_pAnimationPicture.reset();
    const int surface_handle = bridge->GetSurfaceHandle();
    ZUF_ASSERT(-1 != surface_handle);
    // Without an icon no unit is built, and Reload then returns early.
    if (icon != nullptr)
    {
        m_pAnimationPicture = std::make_unique<UZoomAnimationOperateSurfaceUnit>(
            icon->Width(), icon->Height(), surface_handle, bridge->GetScreenIndex());
        m_pAnimationPicture->LoadImage(icon);
        m_pAnimationPicture->SetScaledRect(whole, visible);
    }
    bridge->ResetImages();
}

void UImageChangeAnimationAction::OnFinish()
{
    // Advances and draws once more before the bridge is told and the unit released.
    if (m_pBridge)
        m_pBridge->NextImage();
    Reload();
    if (m_pBridge)
        m_pBridge->FinishImages();
    m_pAnimationPicture.reset();
}

void UImageChangeAnimationAction::Finished()
{
    if (m_pBridge)
        m_pBridge->ImagesFinished();
}
