/*
 * Binds an action to one widget and switches its visibility around the animation.
 * SetAnimationObject stores the widget and the capture flags and runs the derived load, which can
 * take the picture through CaptureAnimationObject; the first frame then hides the real widget.
 * HideObject and ShowObject use the widget unchecked, so callers test it first.
 */
#include "UAbstractControlPictureAnimationAction.h"

#include "UException.h"
#include "UGraphObject.h"
#include "UGraphObjectCapture.h"
#include "UImage.h"

bool UAbstractControlPictureAnimationAction::CheckAnimationObject(void* object)
{
    return object != nullptr && object == static_cast<void*>(m_AnimationObject);
}

void UAbstractControlPictureAnimationAction::OnFirstFrame()
{
    ZUF_ASSERT(NULL != m_AnimationObject);
    if (m_AnimationObject == nullptr)
        return;
    HideObject();
    RepaintScreen(ID_MAIN_SCREEN);
}

void UAbstractControlPictureAnimationAction::SetAnimationObject(UGraphObject* object, bool flagOne, bool flagTwo)
{
    ZUF_ASSERT(NULL != object);
    if (object == nullptr)
        return;
    m_AnimationObject = object;
    m_bCaptureFlagOne = flagOne;
    m_bCaptureFlagTwo = flagTwo;
    // Runs last because the capture reads the fields set above; the surface handle must also be
    // set before this call if the load uses it.
    OnLoadAnimationObject();
}

UImage* UAbstractControlPictureAnimationAction::CaptureAnimationObject(IMG_RGB_FORMAT format)
{
    ZUF_ASSERT(NULL != m_AnimationObject);
    if (m_AnimationObject == nullptr)
        return nullptr;
    return UGraphObjectCapture(m_AnimationObject).SaveImg(format, m_bCaptureFlagOne, m_bCaptureFlagTwo);
}

int UAbstractControlPictureAnimationAction::GetScreenIndex() const
{
    return ScreenIndexOf(m_AnimationObject);
}

void UAbstractControlPictureAnimationAction::HideObject()
{
    m_AnimationObject->Hide();
    m_AnimationObject->SetCanBeVisible(false);
}

void UAbstractControlPictureAnimationAction::ShowObject()
{
    m_AnimationObject->SetCanBeVisible(true);
    m_AnimationObject->Show();
}
