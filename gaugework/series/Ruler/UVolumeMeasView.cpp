/*
 * Takes over changes to how a volume image is shown: flips, offsets and rotation are stored first
 * and the rulers removed after, while a new distance scale is stored without removing any.
 */
#include "UVolumeMeasView.h"

#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"

void UVolumeMeasView::SetConcernedParam(const UGUID& img)
{
    // Without an image interface the previous distance scale stays in force.
    if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        m_fDistanceScale = p_img->GetVolumeImgDistanceScale(img);
}

void UVolumeMeasView::SetHRevFlag(bool b_rev)
{
    StoreAlwaysDrop(m_bHRev, b_rev);
}

void UVolumeMeasView::SetVRevFlag(bool b_rev)
{
    StoreAlwaysDrop(m_bVRev, b_rev);
}

void UVolumeMeasView::SetHOffset(int n_offset)
{
    StoreAlwaysDrop(m_nHOffset, static_cast<int32_t>(n_offset));
}

void UVolumeMeasView::SetVOffset(int n_offset)
{
    StoreAlwaysDrop(m_nVOffset, static_cast<int32_t>(n_offset));
}

void UVolumeMeasView::SetRotation(int n_rotation)
{
    StoreAlwaysDrop(m_nRotation, static_cast<int32_t>(n_rotation));
}
