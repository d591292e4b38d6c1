/*
 * Loads the scales, speeds and geometry of one image into members, choosing the image interface
 * calls by view type. PrepareImgParam clears the previous image's values first, so one object can
 * serve several images in turn. The getters return what the last such call stored.
 */
#include "UImgParamFetcher.h"

#include "UException.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"

#include <algorithm>
#include <cmath>

// The cached interface pointer is left out on purpose of the reset values, as it does not depend
// on the image.
void UImgParamFetcher::Reset()
{
    m_rcBound = URect();
    m_bVRev = false;
    m_fDistanceScale = -1.0F;
    m_fDistanceScaleY = -1.0F;
    m_fLowSpeed = -1.0F;
    m_fHighSpeed = -1.0F;
    m_fTopDepth = -1.0F;
    m_fTimeScale = -1.0F;
    m_nCalibrateAngle = -1;
    m_nPwCwType = -1;
    m_fVelocityScale = -1.0F;
    m_nVelocityBase = -1;
}

// An interface once found is kept and travels with copies of the object; while none is found, each
// call looks again.
UMeasImgInterface* UImgParamFetcher::GetImgInterface()
{
    if (m_pMeasImgInterface == nullptr)
        m_pMeasImgInterface = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (m_pMeasImgInterface == nullptr)
        UException::Assert("m_pMeasImgInterface", "", __FILE__, __LINE__);
    return m_pMeasImgInterface;
}

bool UImgParamFetcher::HasOneDistanceScale() const
{
    if (m_fDistanceScaleY == m_fDistanceScale)
        return true;
    if (!std::isfinite(m_fDistanceScale) || !std::isfinite(m_fDistanceScaleY))
        return false;
    const float larger = std::max(std::fabs(m_fDistanceScale), std::fabs(m_fDistanceScaleY));
    return std::fabs(m_fDistanceScale - m_fDistanceScaleY) <= 0.01F * larger;
}

void UImgParamFetcher::PrepareImgParam(const UGUID& img, MEAS_VIEW_TYPE view_type)
{
    Reset();
    UMeasImgInterface* image = GetImgInterface();
    if (image == nullptr)
        return;
    m_rcBound = image->GetImgBoundRect(img);
    const int type = static_cast<int>(view_type);
    // A type outside 0 to 10 keeps only the bounding rectangle read above; every other value stays
    // reset.
    if (type > 10 || type < 0)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    switch (type)
    {
    case MEAS_VIEW_M:
    case MEAS_VIEW_ANATOMY_M:
        m_fDistanceScale = image->GetMImgDistanceScale(img);
        m_fTopDepth = image->GetMImgStartDepth(img);
        m_fTimeScale = image->GetMImgTimeScale(img);
        // An M line has one distance scale, down the column.
        m_fDistanceScaleY = m_fDistanceScale;
        break;
    case MEAS_VIEW_D:
        m_fLowSpeed = image->GetDImgLowSpeed(img);
        m_fHighSpeed = image->GetDImgHighSpeed(img);
        m_fTimeScale = image->GetDImgTimeScale(img);
        m_nCalibrateAngle = image->GetDImgCalibrateAngle(img);
        m_nPwCwType = image->GetDImgPWCWType(img);
        m_fVelocityScale = image->GetDImgVolocityScale(img);
        m_nVelocityBase = image->GetDImgBaseLinePos(img);
        m_bVRev = image->GetImgVRevFlag(img);
        break;
    case MEAS_VIEW_VOLUME:
        m_fDistanceScale = image->GetVolumeImgDistanceScale(img);
        m_fDistanceScaleY = m_fDistanceScale;
        break;
    case MEAS_VIEW_TVI:
        m_fLowSpeed = image->GetTVIImgLowSpeed(img);
        m_fHighSpeed = image->GetTVIImgHighSpeed(img);
        m_fTimeScale = image->GetTVIImgTimeScale(img);
        m_fVelocityScale = image->GetTVIImgVolocityScale(img);
        m_nVelocityBase = image->GetTVIImgBaseLinePos(img);
        break;
    case 9: // ECG trace
        m_fTimeScale = image->GetECGImgTimeScale(img);
        break;
    case 10: // vessel quality analysis: its own interface, in millimetres
        // The division brings millimetres to the centimetres the member holds, since the getter
        // multiplies by 10: 0.5 is kept as 0.05 and read back as 0.5.
        m_fDistanceScale =
            UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface()->GetImgDistanceScale(img) / 10.0F;
        m_fDistanceScaleY = m_fDistanceScale;
        break;
    default:
        // The remaining types take separate row and column scales; only the colour view adds its
        // speed range.
        m_fDistanceScale = image->GetBImgDistanceScale(img);
        m_fDistanceScaleY = image->GetBImgDistanceScaleY(img);
        m_bVRev = image->GetImgVRevFlag(img);
        if (type == MEAS_VIEW_C)
        {
            m_fLowSpeed = image->GetBCImgLowSpeed(img);
            m_fHighSpeed = image->GetBCImgHightSpeed(img);
        }
        break;
    }
}
