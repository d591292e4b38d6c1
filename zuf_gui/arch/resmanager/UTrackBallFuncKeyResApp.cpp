#include "UTrackBallFuncKeyResApp.h"

#include "UTrackBallFuncKeyResMng.h"
#include "UTrackBallFuncKeyUserInfo.h"

UTrackBallFuncKeyResApp::UTrackBallFuncKeyResApp(UObject* context)
    : UResourceApplicant(context, "TRACKBALLFUNCKEY")
{
    m_nResManagerId = UTrackBallFuncKeyResMng::Id_TrackBallFuncKeyResMng;
}

UTrackBallFuncKeyResApp::~UTrackBallFuncKeyResApp() = default;

ResourceCaptureResult UTrackBallFuncKeyResApp::CaptureRes(int32_t leftFuncId, int32_t rightFuncId,
                                                          ResApplicantPRI priority)
{
    UTrackBallFuncKeyUserInfo info(leftFuncId, rightFuncId);
    info.m_pApplicant = this;
    info.m_nPriority = priority;
    info.m_bRefuse = false;
    return OnCaptureRes(info);
}
