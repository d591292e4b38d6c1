/*
 * Fades a widget out by drawing a captured picture of it with a falling factor. Loading captures
 * the widget and builds a picture widget at the same place under the same parent; each frame then
 * takes the factor from the strategy's distance and shows the picture, and finishing deletes it.
 */
#include "UGraduallyHideAnimationAction.h"

#include "UAbstractAnimationSportStrategy.h"
#include "UException.h"
#include "UGraduallyDisplayAnimationPicture.h"
#include "UGraphObject.h"
#include "UImage.h"

void UGraduallyHideAnimationAction::OnLoadAnimationObject()
{
    ZUF_ASSERT(NULL != m_AnimationObject);
    if (m_AnimationObject == nullptr)
        return;
    UImage* capture_image = CaptureAnimationObject(IMG_RGB_ALPHA);
    const int width = m_AnimationObject->GetWidth();
    const int height = m_AnimationObject->GetHeight();
    UPoint at;
    m_AnimationObject->GetRelativePosi(at);
    DeletePicture();
    if (capture_image == nullptr)
    {
        ZUF_ASSERT(NULL != capture_image);
        return;
    }
    ZUF_ASSERT(capture_image->Width() == width);
    ZUF_ASSERT(capture_image->Height() == height);
    if (capture_image->Width() != width || capture_image->Height() != height)
    {
        // The capture still belongs to this method here; only SetPaintImage below hands it over.
        delete capture_image;
        return;
    }
    m_pAnimationPicture = new UGraduallyDisplayAnimationPicture(dynamic_cast<UObject*>(m_AnimationObject->Parent()), -1, at.GetX(),
                                                                at.GetY(), static_cast<short>(width),
                                                                static_cast<short>(height));
    // Kept out of sight until UpdateFrame has set a factor, since the picture starts with the
    // opaque default of 1.
    m_pAnimationPicture->Hide();
    m_pAnimationPicture->SetCanBeVisible(false);
    m_pAnimationPicture->SetPaintImage(capture_image);
}

void UGraduallyHideAnimationAction::InitSportStrategy()
{
    ZUF_ASSERT(NULL != m_AnimationSportStrategy);
    if (!m_AnimationSportStrategy)
        return;
    // The distance counts microseconds: it is the time gone.
    m_AnimationSportStrategy->SetSportDistance(m_TotalTime);
    m_AnimationSportStrategy->SetSportTime(m_TotalTime);
}

float UGraduallyHideAnimationAction::GetAlpha()
{
    if (m_TotalTime <= 0 || !m_AnimationSportStrategy)
        return 0.0f;
    const int d = m_AnimationSportStrategy->GetHasSportDistance(m_CurrentTime);
    // A total of 1000 and a distance of 250 give 0.75; the cast to double keeps the fraction.
    return static_cast<float>(static_cast<double>(m_TotalTime - d) / m_TotalTime);
}

void UGraduallyHideAnimationAction::UpdateFrame()
{
    ZUF_ASSERT(NULL != m_pAnimationPicture);
    if (m_pAnimationPicture == nullptr)
        return;
    m_pAnimationPicture->SetTransparencyFactor(GetAlpha());
    m_pAnimationPicture->SetCanBeVisible(true);
    m_pAnimationPicture->Show();
}

void UGraduallyHideAnimationAction::OnFinish()
{
    DeletePicture();
}
