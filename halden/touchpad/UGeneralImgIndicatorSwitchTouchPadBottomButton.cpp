#include "UGeneralImgIndicatorSwitchTouchPadBottomButton.h"

#include "BottomButtonGeometry.h"
#include "BottomButtonGuard.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UMessage.h"
#include "UTouchPadBottomFractionProgressUnit.h"
#include "UTouchPadPresetWidgetInfo.h"

#include <cstdlib>

using namespace bottombutton;

UGeneralImgIndicatorSwitchTouchPadBottomButton::UGeneralImgIndicatorSwitchTouchPadBottomButton(UObject* parent, int id,
                                                                                               int x, int y, int width,
                                                                                               int height)
    : UTouchPadBottomButton(parent, id, x, y, width, height)
{
    auto* unit =
        new UTouchPadBottomFractionProgressUnit(this, WideX(width), WideY(height), kWideWidth, kWideHeight, true);
    unit->SetTextFont("TouchPadBottomButton");
    SetProgressTouchPadUnit(unit);
    SetTextVMargin(kImageTextVMargin);
    SetTextFont("ImgIndicatorSwitch");
    SubscribeMessage(PUB_MULTI_BUTTON_CLICKED);
    SubscribeMessage(PUB_MULTI_BUTTON_STEPPED);
}

UGeneralImgIndicatorSwitchTouchPadBottomButton::~UGeneralImgIndicatorSwitchTouchPadBottomButton()
{
    Clear();
}

void UGeneralImgIndicatorSwitchTouchPadBottomButton::Clear()
{
    for (UTouchPadPresetWidgetInfo* info : m_Infos)
        delete info;
    m_Infos.clear();
}

void UGeneralImgIndicatorSwitchTouchPadBottomButton::ApplyProperties(const UTouchPadPresetWidgetInfo& info)
{
    SetNeedShowString(info.HasParam("IsShowStr") && info.GetParam("IsShowStr") == "yes");
    UProgressTouchPadUnit* unit = GetProgressTouchPadUnit();
    if (unit == nullptr)
        return;
    if (info.HasParam("IsShowContent"))
        unit->SetNeedPaintCaption(info.GetParam("IsShowContent") == "yes");
    if (info.HasParam("ProgressStyle"))
        unit->SetProgressBarUiStyle(
            static_cast<ProgressUiStyle>(std::strtol(info.GetParam("ProgressStyle").c_str(), nullptr, 10)));
}

void UGeneralImgIndicatorSwitchTouchPadBottomButton::Init(const std::vector<UTouchPadPresetWidgetInfo*>& infos,
                                                          int activeFuncId)
{
    Clear();
    if (!BOTTOM_GUARD(infos.size() == 2 && infos[0] != nullptr && infos[1] != nullptr, "size == 2"))
        return;
    for (const UTouchPadPresetWidgetInfo* info : infos)
        m_Infos.push_back(dynamic_cast<UTouchPadPresetWidgetInfo*>(info->Clone()));
    if (m_Infos[0] == nullptr || m_Infos[1] == nullptr)
    {
        Clear();
        return;
    }
    UFuncLibrary* library = UFuncLibrary::GetInstance();
    m_strMainCaption = library->GetFuncItem(m_Infos[0]->GetFuncid()).GetName().CStr();
    m_strBrotherCaption = library->GetFuncItem(m_Infos[1]->GetFuncid()).GetName().CStr();
    if (activeFuncId != kNoFunction)
    {
        m_nActiveParamFuncId = activeFuncId;
        m_nActiveParam = static_cast<int32_t>(AskFunctionOwner(this, activeFuncId, kCodeValue, 0));
    }
    // A maker that named no start shows the first function.
    if (m_nActiveParam < 0)
        m_nActiveParam = 0;
    m_nActiveParam %= 2;
    const int active = m_nActiveParam;
    const UTouchPadPresetWidgetInfo& info = *m_Infos[static_cast<size_t>(active)];
    SetFuncId(info.GetFuncid());
    SetParamToStr(info.GetParamToStr());
    m_bMainStatus = active == 0;
    ApplyProperties(info);
    InitParam();
    PublishMessage(PUB_SHOWN_FUNCTION, 0, GetFuncId());
}

void UGeneralImgIndicatorSwitchTouchPadBottomButton::SwitchToSub()
{
    if (m_Infos.empty())
        return;
    const int count = static_cast<int>(m_Infos.size());
    m_nActiveParam = ((m_nActiveParam + 1) % count + count) % count;
    const UTouchPadPresetWidgetInfo& info = *m_Infos[static_cast<size_t>(m_nActiveParam)];
    TakeFunctionOf(info);
    ApplyProperties(info);
    m_bMainStatus = !m_bMainStatus;
    InitParam();
    if (m_nActiveParamFuncId != kNoFunction)
        AskFunctionOwner(this, m_nActiveParamFuncId, kCodeSetValue, m_nActiveParam);
}

void UGeneralImgIndicatorSwitchTouchPadBottomButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message == PUB_MULTI_BUTTON_CLICKED)
    {
        if (msg->LParam == GetFuncId())
        {
            SwitchToSub();
            PublishMessage(PUB_SHOWN_FUNCTION, 0, GetFuncId());
        }
        return;
    }
    UTouchPadBottomButton::HandleSyncMessage(msg);
}
