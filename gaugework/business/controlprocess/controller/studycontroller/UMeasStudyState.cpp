/*
 * Supplies the default behaviour of a study state and the message plumbing that derived states
 * share. The channel operations first ask the measurement layer for its manager through the
 * virtual GetChannelMng, so a derived state that overrides that one method redirects requesting,
 * using, releasing and resetting together. The manager is not cached between calls, and without
 * one those operations do nothing.
 */
#include "UMeasStudyState.h"

#include "UBaseMeasOpDef.h"
#include "UChannelMng.h"
#include "UException.h"
#include "UMeasParamMng.h"
#include "UObject.h"
#include "UStepController.h"

UMeasStudyState::~UMeasStudyState() = default;

bool UMeasStudyState::CanHandleItem(UBaseMeasOpDef*) { return false; }

bool UMeasStudyState::IsCommState() { return false; }

void UMeasStudyState::Init() {}

void UMeasStudyState::Enter()
{
    // Showing the window depends on the stored setting, while Exit hides it whatever the setting
    // is.
    if (UMeasParamMng::GetInstance()->GetResultWinState())
        SetResultWindowVisible(true);
}

void UMeasStudyState::Exit() { SetResultWindowVisible(false); }

void UMeasStudyState::SetResultWindowVisible(bool b_visible)
{
    SendToObject(s_nMeasLayerId, s_nMsgResultWindowVisible, b_visible ? 1 : 0);
}

int32_t UMeasStudyState::GetType() { return COMM; }

void UMeasStudyState::InitMeasChannel() {}

UChannelMng* UMeasStudyState::GetChannelMng()
{
    return reinterpret_cast<UChannelMng*>(SendToObject(s_nMeasLayerId, s_nMsgCommChannelMng, 0));
}

short UMeasStudyState::RequestChannel()
{
    UChannelMng* p_mng = GetChannelMng();
    // 0 stands for no channel; UseChannel skips a controller that carries it.
    return p_mng != nullptr ? p_mng->AssignAvailableChannel() : 0;
}

void UMeasStudyState::UseChannel(const UStepController* p_controller, const UMeasStudy&)
{
    UChannelMng* p_mng = GetChannelMng();
    if (p_mng == nullptr || p_controller == nullptr)
        return;
    const short n_channel = p_controller->GetChannel();
    if (n_channel == 0)
        return;
    if (!p_mng->UseChannel(n_channel, p_controller->IsModifyState()))
        ZUF_ASSERT(false);
}

void UMeasStudyState::ReleaseChannel(short n_channel)
{
    if (UChannelMng* p_mng = GetChannelMng())
        p_mng->ReleaseChannel(n_channel);
}

void UMeasStudyState::ResetChannel()
{
    if (UChannelMng* p_mng = GetChannelMng())
        p_mng->Reset();
}

void UMeasStudyState::InitChannelMng() { InitMeasChannel(); }

bool UMeasStudyState::HasDisplayedMeaning(UBaseMeasOpDef* p_op, const int32_t* p_meanings, int32_t n_count,
                                          bool b_follow_context)
{
    if (p_op == nullptr || !p_op->IsMeasOp())
        return false;
    if (b_follow_context && p_op->IsPseudoOp())
    {
        auto* p_pseudo = dynamic_cast<UMeasPseudoOpDef*>(p_op);
        // A pseudo op whose cast fails or that has no context gives false; the pseudo op's own
        // results are not tested in its place.
        p_op = p_pseudo != nullptr ? p_pseudo->GetContext() : nullptr;
        if (p_op == nullptr)
            return false;
    }
    UMeasOpDef::OpResult it(p_op, true);
    while (it.Next())
    {
        const int32_t n_meaning = it.CurrentType();
        for (int32_t i = 0; i < n_count; ++i)
        {
            if (p_meanings[i] == n_meaning)
                return true;
        }
    }
    return false;
}

long long UMeasStudyState::SendToObject(int32_t n_object, int32_t n_message, short w_param)
{
    // A state is not a UObject itself, so a temporary one does the sending.
    UObject sender;
    return sender.SendSyncMessage(n_object, n_message, w_param, 0);
}

UChannelMng* UMeasStudyState::HistProfChannelMng()
{
    return reinterpret_cast<UChannelMng*>(SendToObject(s_nMeasLayerId, s_nMsgHistProfChannelMng, 0));
}

void UMeasStudyState::StartGraphMeasurement()
{
    UObject publisher;
    publisher.PublishMessage(s_nMsgClearAutoTrace, 1, 0);
    // This goes through the virtual GetChannelMng, so it resets the manager of the state in force.
    // That is the histogram-profile manager only where the state returns it from there.
    ResetChannel();
}

void UMeasStudyState::SetGraphWindowVisible(bool b_visible)
{
    SendToObject(s_nResultViewId, s_nMsgGraphWindowVisible, b_visible ? 1 : 0);
}

void UMeasStudyState::DeleteGraphs() { SendToObject(s_nResultViewId, s_nMsgDeleteGraphs, 0); }
