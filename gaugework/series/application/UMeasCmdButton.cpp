#include "UMeasCmdButton.h"

#include "MenuCtrlGlyphs.h"
#include "RudevUrudev.h"
#include "UBaseMeasOpDef.h"
#include "UColorGroup.h"
#include "UCtrlAbstractFactory.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UIconLib.h"
#include "UImage.h"
#include "ULabel.h"
#include "UMeasTouchSupport.h"
#include "UMessage.h"
#include "USinglePtn.h"
#include "UTouchPadLayout.h"
#include "UUiQueue.h"

#include <cstdlib>
#include <string>

namespace
{
const char* const kCmdFontGroup = "TouchPadButtonMeasSmall";
const char* const kCmdTickIcon = "MenuTick";
const char* const kCmdUnfoldIcon = "Touchpanel_Button_TriangleUnfold";

unsigned CmdSysColour(const char* role)
{
    UColorGroup* group = RudevUrudev::GetSysColorGroup();
    return group != nullptr ? group->GetSysColor(UString(role)) : 0u;
}

// The dot count and size of a built-in dot pattern.
int CmdGlyphWidth(const short* glyph) { return glyph[MenuCtrlGlyph::WidthIndex]; }
int CmdGlyphHeight(const short* glyph) { return glyph[MenuCtrlGlyph::HeightIndex]; }
} // namespace

UMeasCmdButton::UMeasCmdButton(UObject* parent, int x, int y, int width, int height, int funcId, bool extended,
                               bool arrowWanted)
    : UFuncTouchPadButton(parent, -1, x, y, width, height, funcId), m_bExtended(extended), m_bArrowWanted(arrowWanted)
{
    SetTextAlign(static_cast<UTextHAlign>(1), static_cast<UTextVAlign>(1));
    SubscribeMessage(MSG_TICK);
    SubscribeMessage(MSG_FUNC_STATE);
    InitBackground();

    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(funcId);
    if (item.GetFuncId() != kNoFunc)
    {
        SetCaption(item.GetName());
        if ((item.GetState() & FUNC_STATE_DISABLED) != 0 && !IsEditing() && IsUsable())
        {
            UFuncTouchPadButton::SetEnable(false);
            SetExtendedIconColor(GetWidgetState());
        }
        if ((item.GetState() & FUNC_STATE_CHECKED) != 0)
        {
            CreateSinglePtn();
            ShowSinglePtn();
        }
        if ((m_bExtended || IsEditing()) && (item.GetState() & FUNC_STATE_OFF) == 0)
            SetSelected(true);
    }
    m_IconColors.fill(CmdSysColour("COLOR_CHAR_DARK"));
    m_IconColors[STATE_DISABLE] = CmdSysColour("WIDGET_DISABLE_FONT");
    AddExtendedIcon();
    SetTextFont(kCmdFontGroup);
}

UMeasCmdButton::~UMeasCmdButton()
{
    UnSubscribeMessage(MSG_TICK);
    UnSubscribeMessage(MSG_FUNC_STATE);
}

unsigned UMeasCmdButton::GetIconColor(int state) const
{
    return state >= 0 && state < kStateCount ? m_IconColors[static_cast<size_t>(state)] : 0u;
}

void UMeasCmdButton::InitBackground()
{
    if (!m_bExtended)
        return;
    SetPasteImgName("TouchPanel_MeasButton_Study_Normal", STATE_NORMAL);
    SetPasteImgName("TouchPanel_MeasButton_Study_Invalid", STATE_DISABLE);
    SetPasteImgName("TouchPanel_MeasButton_Study_Activated", STATE_SELECTED);
    SetPasteImgName("TouchPanel_MeasButton_Study_Normal_Press", STATE_SINK);
    SetPasteImgName("TouchPanel_MeasButton_Study_Activated_Press", STATE_SINK_SELECTED);
    AddCombineIcon();
}

void UMeasCmdButton::AddCombineIcon()
{
    const UImage* p_icon = UIconLib::Instance()->LoadIcon(UString(kCmdUnfoldIcon), true);
    const int n_w = p_icon != nullptr ? p_icon->Width() : 0;
    const int n_h = p_icon != nullptr ? p_icon->Height() : 0;
    const UPoint start(static_cast<int16_t>(GetWidth() / 2 - n_w / 2 - 5), static_cast<int16_t>(GetHeight() - n_h - 10));
    static const struct
    {
        UWidgetState state;
        const char* name;
    } s_icons[] = {
        {STATE_NORMAL, "Touchpanel_Button_TriangleUnfold_Normal"},
        {STATE_SINK_SELECTED, "Touchpanel_Button_TriangleUnfold_Normal"},
        {STATE_SINK, "Touchpanel_Button_TriangleUnfold_Normal"},
        {STATE_ACTIVE, "Touchpanel_Button_TriangleUnfold_Activated"},
        {STATE_SELECTED, "Touchpanel_Button_TriangleUnfold_Activated_Press"},
        {STATE_DISABLE, "Touchpanel_Button_TriangleUnfold_Invalid"},
    };
    for (const auto& icon : s_icons)
        AddTpBtnIcon(icon.name, start, 0, icon.state);
}

void UMeasCmdButton::SetExtended(bool extended)
{
    m_bExtended = extended;
    AddExtendedIcon();
}

void UMeasCmdButton::AddExtendedIcon()
{
    if (!m_bArrowWanted || !m_bExtended)
        return;
    delete m_pExtendedIcon;
    const int n_w = CmdGlyphWidth(dTriSymbol);
    const int n_h = CmdGlyphHeight(dTriSymbol);
    m_pExtendedIcon = new USinglePtn(this, 0, UTouchPadLayout::MEAS_BUTTON_WIDTH - UTouchPadLayout::MEAS_ARROW_X - n_w,
                                     UTouchPadLayout::MEAS_BUTTON_HEIGHT - UTouchPadLayout::MEAS_ARROW_Y - n_h, n_w, n_h);
    m_pExtendedIcon->LoadBitmap(dTriSymbol);
    m_pExtendedIcon->SetPenColor(GetIconColor(GetWidgetState()));
    m_pExtendedIcon->Show();
}

void UMeasCmdButton::SetExtendedIconColor(UWidgetState state)
{
    if (m_pExtendedIcon != nullptr)
        m_pExtendedIcon->SetPenColor(GetIconColor(state));
}

void UMeasCmdButton::CreateSinglePtn()
{
    if (m_pTick != nullptr)
        return;
    const UImage* p_icon = UIconLib::Instance()->LoadIcon(UString(kCmdTickIcon), true);
    UCtrlAbstractFactory* p_factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Image);
    if (p_icon != nullptr && p_factory != nullptr)
    {
        ULabel* p_label = p_factory->CreateLabel(this, kTickId, UTouchPadLayout::MEAS_SIGN_X,
                                                 UTouchPadLayout::MEAS_SIGN_Y, static_cast<short>(p_icon->Width()),
                                                 static_cast<short>(p_icon->Height()));
        if (p_label != nullptr)
        {
            p_label->SetPasteImgName(kCmdTickIcon, STATE_MAX);
            m_pTick = p_label;
            return;
        }
    }
    auto* p_ptn = new USinglePtn(this, kTickId, UTouchPadLayout::MEAS_SIGN_X, UTouchPadLayout::MEAS_SIGN_Y,
                                 CmdGlyphWidth(Measured), CmdGlyphHeight(Measured));
    p_ptn->LoadBitmap(Measured);
    p_ptn->SetPenColor(GetIconColor(STATE_NORMAL));
    m_pTick = p_ptn;
}

void UMeasCmdButton::ShowSinglePtn()
{
    if (m_pTick != nullptr)
        m_pTick->Show();
}

void UMeasCmdButton::HideSinglePtn()
{
    if (m_pTick != nullptr)
        m_pTick->Hide();
}

bool UMeasCmdButton::HasCheckedLabel()
{
    const int n_meas_id = meastouch::MeasIdOfFunc(GetFuncId());
    UBaseMeasOpDef* p_op = n_meas_id != -1 ? meastouch::OpOf(n_meas_id) : nullptr;
    if (p_op == nullptr)
        return false;
    return p_op->getParameter(1) != 1 && (!p_op->IsStudyOp() || !m_bExtended);
}

int UMeasCmdButton::GetMeasIdFromButtonId(const char* buttonId)
{
    if (buttonId == nullptr || *buttonId == '\0')
        return 0;
    const std::string str_id(buttonId);
    return std::atoi(str_id.substr(0, str_id.find('-')).c_str());
}

int UMeasCmdButton::MeasIdOfButton()
{
    int n_meas_id = meastouch::MeasIdOfFunc(GetFuncId());
    if (n_meas_id == -1 && IsEditing())
        n_meas_id = GetMeasIdFromButtonId(GetButtonId());
    return n_meas_id;
}

void UMeasCmdButton::StartFunction(int funcId) { UUiQueue::PutUi1(funcId, kUiStart, 0); }

void UMeasCmdButton::SetAsCurrStudyButton(int funcId, bool fromRemoval)
{
    int n_meas_id = meastouch::MeasIdOfFunc(funcId);
    if (n_meas_id == -1 && IsEditing())
        n_meas_id = GetMeasIdFromButtonId(GetButtonId());
    MailToParent(MAIL_SELECT_ITEM, static_cast<short>(fromRemoval ? -1 : 0), n_meas_id);
}

void UMeasCmdButton::RemoveFromParent()
{
    if (m_bExtended && IsEditing() && IsSelected())
        SetAsCurrStudyButton(GetFuncId(), true);
    UFuncTouchPadButton::RemoveFromParent();
}

bool UMeasCmdButton::CanReceiveMouseButton(UMessage* msg) { return UGraphObject::CanReceiveMouseButton(msg); }

void UMeasCmdButton::MouseLBUp(UMessage* msg)
{
    MailToParent(MAIL_RELEASED, 0);
    if (IsSink())
    {
        MailToParent(MAIL_SELECT_ITEM, 0, MeasIdOfButton());
        if (!IsEditing())
            StartFunction(GetFuncId());
    }
    UFuncTouchPadButton::MouseLBUp(msg);
}

void UMeasCmdButton::SetEnable(bool enable)
{
    // The button's own state: a disabled ancestor does not make it disabled.
    if (IsEditing() || IsUsable() == enable)
        return;
    UFuncTouchPadButton::SetEnable(enable);
    SetExtendedIconColor(GetWidgetState());
}

void UMeasCmdButton::HandleSyncMessage(UMessage* msg)
{
    const auto own = [this, msg]() {
        return msg->LParam != 0 && *reinterpret_cast<const int*>(static_cast<intptr_t>(msg->LParam)) == GetFuncId();
    };
    switch (msg->Message)
    {
    case MSG_FUNC_STATE:
        if (own())
            SetSelected(((static_cast<unsigned short>(msg->WParam) >> 8) & 0xFF) == 0);
        return;
    case MSG_TICK:
        if (own())
        {
            if (msg->WParam == 0)
            {
                HideSinglePtn();
            }
            else
            {
                CreateSinglePtn();
                ShowSinglePtn();
                if (IsSelected())
                    SetSelected(false);
            }
        }
        return;
    case MSG_RESTART: StartFunction(GetFuncId()); return;
    default: UFuncTouchPadButton::HandleSyncMessage(msg); return;
    }
}
