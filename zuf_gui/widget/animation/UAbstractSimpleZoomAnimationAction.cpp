#include "UAbstractSimpleZoomAnimationAction.h"

#include "UAbstractAnimationSportStrategy.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UImage.h"
#include "UZoomAnimationOperateSurfaceUnit.h"

UAbstractSimpleZoomAnimationAction::UAbstractSimpleZoomAnimationAction() = default;

UAbstractSimpleZoomAnimationAction::~UAbstractSimpleZoomAnimationAction() = default;

void UAbstractSimpleZoomAnimationAction::OnLoadAnimationObject()
{
    ZUF_ASSERT(NULL != m_AnimationObject);
    if (m_AnimationObject == nullptr)
        return;
    m_pCapturedPicture.reset(CaptureAnimationObject(IMG_RGB_OPAQUE));
    m_pAnimationPicture.reset();
    ZUF_ASSERT(-1 != m_CreatSurfaceHandle);
    if (!m_pCapturedPicture)
        return;
    m_pAnimationPicture = std::make_unique<UZoomAnimationOperateSurfaceUnit>(
        m_pCapturedPicture->Width(), m_pCapturedPicture->Height(), m_CreatSurfaceHandle, GetScreenIndex());
    m_pAnimationPicture->LoadImage(m_pCapturedPicture.get());
}

void UAbstractSimpleZoomAnimationAction::ReadDialogGeometry()
{
    const UPoint* at = m_AnimationObject->GetPosi();
    m_nX = at->GetX();
    m_nY = at->GetY();
    m_nWidth = m_AnimationObject->GetWidth();
    m_nHeight = m_AnimationObject->GetHeight();
}

UPoint UAbstractSimpleZoomAnimationAction::GetCurrentPoint()
{
    ZUF_ASSERT(NULL != m_AnimationSportStrategy);
    return m_AnimationSportStrategy ? m_AnimationSportStrategy->GetCurrentSportPoint(m_CurrentTime) : m_ZoomPoint;
}

void UAbstractSimpleZoomAnimationAction::UpdateFrame()
{
    ZUF_ASSERT(NULL != m_pAnimationPicture);
    if (!m_pAnimationPicture)
        return;
    const UPoint p = GetCurrentPoint();
    int w = 0;
    int h = 0;
    GetCurrentSize(w, h);
    m_pAnimationPicture->SetDestRect(URect(p.GetX(), p.GetY(), p.GetX() + w, p.GetY() + h));
}
