#include "UTrackBallFuncKeyUserInfo.h"

UTrackBallFuncKeyUserInfo::UTrackBallFuncKeyUserInfo(int32_t leftFuncId, int32_t rightFuncId)
    : m_nLeftFuncId(leftFuncId), m_nRightFuncId(rightFuncId)
{
}

UTrackBallFuncKeyUserInfo::~UTrackBallFuncKeyUserInfo() = default;

ResUserInfo* UTrackBallFuncKeyUserInfo::Clone() const
{
    return new UTrackBallFuncKeyUserInfo(*this);
}
