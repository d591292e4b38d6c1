#include "UAbstractMoveAnimationAction.h"

#include "UException.h"
#include "UGraphObject.h"
#include "UImage.h"

UImage* UAbstractMoveAnimationAction::CaptureWidgetPicture()
{
    ZUF_ASSERT(NULL != m_AnimationObject);
    if (m_AnimationObject == nullptr)
        return nullptr;
    UImage* capture_image = CaptureAnimationObject(IMG_RGB_ALPHA);
    const int width = m_AnimationObject->GetWidth();
    const int height = m_AnimationObject->GetHeight();
    if (capture_image == nullptr)
    {
        ZUF_ASSERT(NULL != capture_image);
        return nullptr;
    }
    ZUF_ASSERT(capture_image->Width() == width);
    ZUF_ASSERT(capture_image->Height() == height);
    // Loaded into a surface of the widget's size with its own row length,
    // another size would be read past its end.
    if (capture_image->Width() != width || capture_image->Height() != height)
    {
        delete capture_image;
        return nullptr;
    }
    return capture_image;
}
