/*
 * Lets a wide view drop its rulers whenever its place or geometry changes. Exact comparison serves
 * the flags, offsets and rotation, a tolerance the scale.
 */
#include "UExtImgMeasView.h"

#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasViewUIProxy.h"

#include <cmath>

// The scale is read again before the rulers go; the port takes edges, so x = 10 and w = 100 give a
// right edge of 110.
void UExtImgMeasView::ChangeSize(const UGUID& img, int x, int y, int w, int h)
{
    SetConcernedParam(img);
    RemoveAllRuler(false, false, false);
    if (m_pUIProxy != nullptr)
        m_pUIProxy->ChangeViewSize(URect(x, y, x + w, y + h));
}

void UExtImgMeasView::SetConcernedParam(const UGUID& img)
{
    if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        m_fDistanceScale = p_img->GetBImgDistanceScale(img);
}

void UExtImgMeasView::SetHRevFlag(bool b_rev)
{
    StoreAndDrop(m_bHRev, b_rev);
}

void UExtImgMeasView::SetVRevFlag(bool b_rev)
{
    StoreAndDrop(m_bVRev, b_rev);
}

void UExtImgMeasView::SetHOffset(int n_offset)
{
    StoreAndDrop(m_nHOffset, static_cast<int32_t>(n_offset));
}

void UExtImgMeasView::SetVOffset(int n_offset)
{
    StoreAndDrop(m_nVOffset, static_cast<int32_t>(n_offset));
}

void UExtImgMeasView::SetDistanceScale(float f_scale)
{
    // From 0.2 to 0.2000005 the difference is 5e-7 and the rulers stay; 0.21 drops them.
    if (std::fabs(f_scale - m_fDistanceScale) <= s_fScaleTolerance)
        return;
    m_fDistanceScale = f_scale;
    RemoveAllRulers();
}

void UExtImgMeasView::SetRotation(int n_rotation)
{
    StoreAndDrop(m_nRotation, static_cast<int32_t>(n_rotation));
}
