#include "UMeasEmptyStudy.h"

#include "UMessage.h"

namespace
{
constexpr int s_nEmptyStudyMsgClearSub = 26682;
} // namespace

UMeasEmptyStudy::UMeasEmptyStudy(UObject* p_parent) : UMeasStudy(p_parent) {}

void UMeasEmptyStudy::OnMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == s_nEmptyStudyMsgClearSub)
    {
        SetCurrentChild(nullptr);
        return;
    }
    UMeasStudy::OnMessage(p_msg);
}

bool UMeasEmptyStudy::StartMeas()
{
    CreateFakeMeas();
    return true;
}
