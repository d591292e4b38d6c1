/*
 * Supplies the default answer for every callback, so an owner overrides just those it cares about.
 * Notifications are dropped, yes-or-no queries answer false and text queries answer null, which a
 * caller has to test before reading the text.
 */
#include "IOutlinerEventHandler.h"

IOutlinerEventHandler::~IOutlinerEventHandler() = default;
void IOutlinerEventHandler::OnNotifyOutlinerStatus(UOutliner*, SHAPEDRAW_STATE) {}
void IOutlinerEventHandler::OnOutlinerFinished(UOutliner*) {}
void IOutlinerEventHandler::ResetCursorStrategy() {}
bool IOutlinerEventHandler::IsRulerCanChangeAnchor()
{
    return false;
}
void IOutlinerEventHandler::OnOutlinerCancelled(UOutliner*, CANCEL_STATE) {}
void IOutlinerEventHandler::OnShapeUpdated(UOutliner*) {}
void IOutlinerEventHandler::OnRefreshAutoTraceResult(UOutliner*) {}
void IOutlinerEventHandler::SwitchActiveDrawerAndSwitchState(UOutliner*, bool) {}
void IOutlinerEventHandler::OnHelpInfoUpdated(const char*) {}
void IOutlinerEventHandler::OnTrackBallInfoUpdated(int, const char*) {}
void IOutlinerEventHandler::OnShapeAllAnchorChanged(const UOutliner*) {}
void IOutlinerEventHandler::SendMouseMoveMessage() {}
const char* IOutlinerEventHandler::OnQueryName()
{
    return nullptr;
}
void IOutlinerEventHandler::SetCursorPos(int, int) {}
void IOutlinerEventHandler::SetAutoReposit(bool) {}
// False goes with an untouched p_value, so the caller must not read a result from it.
bool IOutlinerEventHandler::OnGetValue(int, void*)
{
    return false;
}
const char* IOutlinerEventHandler::OnGetLabel()
{
    return nullptr;
}
void IOutlinerEventHandler::ReturnResultFromAlgorithm(void*) {}
bool IOutlinerEventHandler::IsSupportEarlySave()
{
    return false;
}
void IOutlinerEventHandler::AutoEFUpdateSoftkeys() {}
void IOutlinerEventHandler::AutoEFInvalid() {}
// Writes nothing through the pointer: a caller's variable keeps the value it had before the call,
// so it needs one beforehand.
void IOutlinerEventHandler::GetViewType(long long*) {}
// White, with all three colour bytes at 255 and the top byte zero.
uint32_t IOutlinerEventHandler::GetActiveRulerColor()
{
    return 0xFFFFFF;
}
void IOutlinerEventHandler::OnShapeUpdatedTempResult(UOutliner*) {}
void IOutlinerEventHandler::RequestViewMouseOut() {}
