#include "UTrackBallFuncKeyResMng.h"

#include "UException.h"
#include "UMessage.h"
#include "UTrackBallFuncKeyUserInfo.h"
#include "UUiCenterBase.h"
#include "UUiQueue.h"

UTrackBallFuncKeyResMng::UTrackBallFuncKeyResMng(UObject* parent) : UResManager(parent, Id_TrackBallFuncKeyResMng)
{
}

UTrackBallFuncKeyResMng::~UTrackBallFuncKeyResMng() = default;

void UTrackBallFuncKeyResMng::Dispatch(UMessage* msg)
{
    if (msg == nullptr || (msg->Message != MSG_LEFT_KEY && msg->Message != MSG_RIGHT_KEY) || !HasUser())
        return;
    // Only a track-ball key request names the keys' functions.
    const auto* user = dynamic_cast<const UTrackBallFuncKeyUserInfo*>(*m_pCurUser);
    ZUF_ASSERT(user);
    if (user == nullptr)
        return;
    const int32_t funcId = msg->Message == MSG_LEFT_KEY ? user->m_nLeftFuncId : user->m_nRightFuncId;
    if (funcId != UTrackBallFuncKeyUserInfo::FUNCID_NONE)
        UUiQueue::PutUi1(funcId, UA_CLICK, 0);
}
