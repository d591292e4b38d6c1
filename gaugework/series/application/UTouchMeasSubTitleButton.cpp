#include "UTouchMeasSubTitleButton.h"

#include "UBaseMeasOpDef.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UMeasMenuFuncDel.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasTouchSupport.h"
#include "UMessage.h"

namespace
{
const char* const kSubTitleFontGroup = "TouchPadButtonMeasSmall";
} // namespace

UTouchMeasSubTitleButton::UTouchMeasSubTitleButton(UObject* parent, int x, int y, int width, int height,
                                                   const std::vector<int32_t>& funcIds, int ownFuncId)
    : UMeasCmdButton(parent, x, y, width, height, ownFuncId, false, false), m_vChildFuncIds(funcIds)
{
    SetTextAlign(static_cast<UTextHAlign>(1), static_cast<UTextVAlign>(0));
    SubscribeMessage(PUB_SELECTION);
    if (!m_vChildFuncIds.empty())
        m_SubTitle = meastouch::FuncName(m_vChildFuncIds[0]);
    SetTextFont(kSubTitleFontGroup);
    AddCombineIcon();
}

UTouchMeasSubTitleButton::UTouchMeasSubTitleButton(UObject* parent, int x, int y, int width, int height,
                                                   int ownFuncId)
    : UMeasCmdButton(parent, x, y, width, height, ownFuncId, false, false)
{
    SetTextAlign(static_cast<UTextHAlign>(1), static_cast<UTextVAlign>(0));
    SubscribeMessage(PUB_SELECTION);
    SetTextFont(kSubTitleFontGroup);
    SetCaptionShowMode(static_cast<TextShowMode>(1));
    AddCombineIcon();
}

UTouchMeasSubTitleButton::~UTouchMeasSubTitleButton() { UnSubscribeMessage(PUB_SELECTION); }

int UTouchMeasSubTitleButton::GetCurFuncId() const
{
    if (m_nCurSel < 0 || m_nCurSel >= static_cast<int>(m_vChildFuncIds.size()))
        return kNoFunc;
    return m_vChildFuncIds[static_cast<size_t>(m_nCurSel)];
}

void UTouchMeasSubTitleButton::AddCombineIcon()
{
    const UImage* p_icon = UIconLib::Instance()->LoadIcon(UString("TouchPanel_GapLine"), true);
    const int n_w = p_icon != nullptr ? p_icon->Width() : 0;
    const int n_text_h = p_icon != nullptr ? p_icon->Height() : 0;
    const UPoint start(static_cast<int16_t>(GetWidth() / 2 - n_w / 2),
                       static_cast<int16_t>(GetChildTextPosi(0, n_text_h).GetY() - 6));
    for (UWidgetState state : {STATE_NORMAL, STATE_SINK_SELECTED, STATE_SINK, STATE_ACTIVE, STATE_SELECTED, STATE_DISABLE})
        AddTpBtnIcon("TouchPanel_GapLine", start, 0, state);
}

UPoint UTouchMeasSubTitleButton::GetChildTextPosi(int textWidth, int textHeight) const
{
    const int n_h = GetHeight();
    return UPoint(static_cast<int16_t>((GetWidth() - textWidth) / 2 - 1),
                  static_cast<int16_t>((n_h / 2 - textHeight) / 2 + n_h / 2 - 1));
}

UPoint UTouchMeasSubTitleButton::GetCaptionTextPosi(int captionY) const
{
    return UPoint(2, static_cast<int16_t>(captionY - const_cast<UTouchMeasSubTitleButton*>(this)->GetPosi()->GetY()));
}

void UTouchMeasSubTitleButton::MouseLBUp(UMessage* msg)
{
    if (!IsSink())
    {
        UFuncTouchPadButton::MouseLBUp(msg);
        return;
    }
    msg->WParam = 1;
    UFuncTouchPadButton::MouseLBUp(msg);
    if (!IsEditing())
        StartFunction(GetCurFuncId());
}

void UTouchMeasSubTitleButton::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message != PUB_SELECTION)
    {
        UMeasCmdButton::HandleSyncMessage(msg);
        return;
    }
    if (!(GetFuncId() == kNoFunc || GetFuncId() == -1 ||
          UMeasMenuFuncDel::GetInstance()->NeedUpdate(GetFuncId(), msg->LParam)))
        return;
    const int n_sel = msg->WParam;
    const int n_meas_id = meastouch::MeasIdOfFunc(static_cast<int32_t>(msg->LParam));
    UBaseMeasOpDef* p_op = n_meas_id != -1 ? meastouch::OpOf(n_meas_id) : nullptr;
    if (p_op != nullptr && p_op->getParameter(meastouch::kParamPosition) > 0)
    {
        std::vector<int> vec_props;
        UMeasQualInfoWrapper::GetValiablePositionProperties(p_op->getParameter(meastouch::kParamPosition), vec_props);
        if (n_sel >= 0 && n_sel < static_cast<int>(vec_props.size()))
        {
            const int n_value = meastouch::CaptionPositionValue(n_meas_id, vec_props[static_cast<size_t>(n_sel)]);
            const char* sz_caption = UMeasQualInfoWrapper::GetQualValueCaption(meastouch::kQualPosition, n_value);
            if (sz_caption != nullptr)
                m_SubTitle = sz_caption;
            m_nCurSel = n_sel;
        }
    }
    else if (p_op != nullptr && p_op->IsMeasOp() && p_op->getParameter(meastouch::kParamAngle) > 0)
    {
        std::vector<int32_t> vec_angles;
        meastouch::AnglesOf(p_op, vec_angles);
        if (n_sel >= 0 && n_sel < static_cast<int>(vec_angles.size()))
        {
            m_SubTitle = meastouch::QualCaption(meastouch::kQualAngle, vec_angles[static_cast<size_t>(n_sel)]);
            m_nCurSel = n_sel;
        }
    }
    Update();
}
