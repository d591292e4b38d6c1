#include "UExpandParamMultiButton.h"

#include "UMessage.h"

UExpandParamMultiButton::UExpandParamMultiButton(const std::vector<UParamMultiButtonInfo*>& infos, int curIndex)
    : mCurIndex(curIndex)
{
    for (const UParamMultiButtonInfo* info : infos)
        if (info != nullptr)
            mParamInfos.push_back(*info);
    InitParam();
    SubscribeMessage(MSG_SWITCH_MEMBER);
    SubscribeMessage(MSG_EXPANDED);
}

UExpandParamMultiButton::~UExpandParamMultiButton() = default;

void UExpandParamMultiButton::InitParam()
{
    if (mCurIndex < 0 || static_cast<size_t>(mCurIndex) >= mParamInfos.size())
        return;
    const UParamMultiButtonInfo& info = mParamInfos[static_cast<size_t>(mCurIndex)];
    ResetParam(info.GetId(), info.GetParamToStr(), info.GetValue(), info.GetSecondParamToStr(),
               info.GetProgressType(), info.GetFirstFlag());
}

int UExpandParamMultiButton::FindMember(int64_t funcId) const
{
    for (size_t i = 0; i < mParamInfos.size(); ++i)
        if (mParamInfos[i].GetId() == funcId)
            return static_cast<int>(i);
    return -1;
}

void UExpandParamMultiButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message == MSG_SWITCH_MEMBER)
    {
        const int index = FindMember(msg->LParam);
        if (index >= 0 && index != mCurIndex)
        {
            mCurIndex = index;
            InitParam();
        }
        return;
    }
    if (msg->Message == MSG_EXPANDED)
    {
        if (FindMember(msg->LParam) >= 0)
            mExpanded = msg->WParam > 0;
        return;
    }
    UParamMultiButton::HandleSyncMessage(msg);
}

bool UExpandParamMultiButton::CanRequestSteps(MultiButtonDirection direction) const
{
    return mExpanded && (direction == MultiButton_Up || direction == MultiButton_Down) &&
           GetFuncId() != FUNCID_UNDEF;
}

void UExpandParamMultiButton::OnClick()
{
    PublishMessage(MSG_POPUP_REQUEST, 0, GetFuncId());
}

void UExpandParamMultiButton::Pressed(MultiButtonDirection direction)
{
    if (!CanRequestSteps(direction))
    {
        UParamMultiButton::Pressed(direction);
        return;
    }
    if (IsDisabled())
        return;
    PublishMessage(MSG_STEP_REQUEST, static_cast<short>(direction), GetFuncId());
    UMultiButtonElem::Pressed(direction);
}

void UExpandParamMultiButton::OnRotation(MultiButtonDirection direction, int count)
{
    if (!CanRequestSteps(direction))
    {
        UParamMultiButton::OnRotation(direction, count);
        return;
    }
    if (IsDisabled())
        return;
    NotifyHasOperation();
    for (int i = 0; i < count; ++i)
        PublishMessage(MSG_STEP_REQUEST, static_cast<short>(direction), GetFuncId());
}
