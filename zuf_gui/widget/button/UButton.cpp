#include "UButton.h"

#include "UButtonIconInfo.h"
#include "UException.h"
#include "UFollowWidgetDisplayData.h"
#include "UIconLib.h"
#include "UGestureInfo.h"
#include "UImage.h"
#include "UMessage.h"

UButton::UButton(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      m_bMousePressed(false),
      m_bTouchPressed(false),
      m_bOperationLogOn(true),
      m_nStyle(1),
      mButtonIconInfo(nullptr)
{
    SetBorderStyle(GetBorderStyleWithState(false), 1);
    SetTransparentToParent(true);
    SetForcePaintBackGround(true);
    InitFocus();
    SetCursorType(IDU_HAND);
    SetCornerSpec(Button_Default_Radius, 0);
}

UButton::~UButton()
{
    delete[] mButtonIconInfo;
}

int UButton::GetBorderStyleWithState(bool pressed)
{
    if ((m_nStyle & 3) == 0)
    {
        ZUF_ASSERT(false);
        return 0;
    }
    if (pressed)
        return 2;
    return (m_nStyle & 1) != 0 ? 1 : 3;
}

void UButton::SetStyle(int style)
{
    m_nStyle = style;
    SetBorderStyle(GetBorderStyleWithState(IsSink()), 1);
}

UWidget::UWidgetState UButton::GetWidgetState()
{
    if (UWidget* lead = GetLeadDisplayWidget())
        return lead->GetFollowWidgetDisplayData().GetWidgetState();
    if (IsDisabled())
        return STATE_DISABLE;
    if (IsSink())
        return STATE_SINK;
    if (GetHasMouse())
        return STATE_FLOAT;
    if (GetHeightLight() || IsFocusActive())
        return STATE_ACTIVE;
    return STATE_NORMAL;
}

bool UButton::IsSink()
{
    return m_bMousePressed || m_bTouchPressed;
}

UString UButton::GetLogCaption()
{
    return UString(GetCaption());
}

void UButton::SetDefault(bool on)
{
    RequestToParent(REQ_DEFAULT_BUTTON, static_cast<short>(on ? 1 : 0), reinterpret_cast<long long>(this));
}

// --- input -------------------------------------------------------------------------

void UButton::SetMousePressed(bool pressed)
{
    m_bMousePressed = pressed;
    if (GetBorderStyle() != 0)
        SetBorderStyle(GetBorderStyleWithState(pressed), 1);
}

void UButton::MouseLBDown(UMessage* msg)
{
    if (m_bMousePressed || IsDisabled())
        return;
    SetMousePressed(true);
    UWidget::MouseLBDown(msg);
    Repaint();
    LogUI("Btn Push");
}

void UButton::MouseLBUp(UMessage* msg)
{
    if (!m_bMousePressed || IsDisabled())
        return;
    SetMousePressed(false);
    UWidget::MouseLBUp(msg);
    Repaint();
    NotifyParetnOnMouseLBUp(msg);
}

void UButton::NotifyParetnOnMouseLBUp(UMessage* msg)
{
    const long long wParam = msg != nullptr ? static_cast<long long>(msg->WParam) : 0;
    MailToParent(MAIL_BUTTON_CLICKED, 0, wParam);
    OpreationLogWrite();
}

void UButton::OpreationLogWrite()
{
    if (!m_bOperationLogOn)
        return;
    const UString caption(GetCaption());
    const char* tip = TipText();
    if (caption.IsEmpty() && tip != nullptr && tip[0] != '\0')
        OperationLogRecord("Tips", UString(tip));
    else
        OperationLogRecord("Caption", caption);
}

void UButton::OnMouseIn(UMessage* msg)
{
    UWidget::OnMouseIn(msg);
    if (IsDisabled())
        return;
    if (GetBorderStyle() != 0)
        InitBorderThickness(1);
    Repaint();
}

void UButton::OnMouseOut()
{
    UWidget::OnMouseOut();
    m_bMousePressed = false;
    if (!IsDisabled() && GetBorderStyle() != 0)
        InitBorderThickness(1);
    Repaint();
}

void UButton::ProcessCharMsg(UMessage* msg)
{
    ZUF_ASSERT(GetFocusState());
    if (msg != nullptr && msg->Message == MSG_CHAR && (msg->LParam & 0xFFFFFFFFLL) == KEY_ENTER)
    {
        MailToParent(MAIL_BUTTON_CLICKED, 0, 0);
        return;
    }
    UWidget::ProcessCharMsg(msg);
}

void UButton::UpdateStatusForTouch(const UGestureInfo* info)
{
    if (info == nullptr)
        return;
    if (IsDisabled())
    {
        m_bTouchPressed = false;
        Repaint();
    }
    else if ((info->Flags & 4) != 0)
    {
        m_bTouchPressed = (info->Flags & 1) != 0;
        Repaint();
    }
}

void UButton::TPGesture(UMessage* msg)
{
    if (msg != nullptr)
        UpdateStatusForTouch(reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(msg->LParam)));
    UWidget::TPGesture(msg);
}

void UButton::GestureResBeCaptured(UGraphObject* by)
{
    UWidget::GestureResBeCaptured(by);
    m_bTouchPressed = false;
    Repaint();
}

// --- icons -------------------------------------------------------------------------

bool UButton::ValidIconState(int state_no, bool allowAll)
{
    ZUF_ASSERT((0<=state_no) && (state_no <= STATE_MAX));
    return state_no >= 0 && (allowAll ? state_no <= STATE_MAX : state_no < STATE_MAX);
}

UButtonIconInfo* UButton::IconRecords()
{
    if (mButtonIconInfo == nullptr)
        mButtonIconInfo = new UButtonIconInfo[STATE_MAX];
    return mButtonIconInfo;
}

UButtonIconInfo* UButton::IconRecord(UWidgetState state)
{
    ZUF_ASSERT(mButtonIconInfo);
    if (mButtonIconInfo == nullptr || !ValidIconState(state, false))
        return nullptr;
    return &mButtonIconInfo[state];
}

const UImage* UButton::LoadNamedIcon(const char* name, unsigned& maskColour)
{
    const UString key(name != nullptr ? name : "");
    const UImage* image = UIconLib::Instance()->LoadIcon(key, true);
    unsigned own = 0;
    if (UIconLib::Instance()->GetMaskColor(key, own))
        maskColour = own;
    return image;
}

void UButton::AddIcon(const char* name, short leftMargin, unsigned maskColour, UWidgetState state)
{
    const UImage* image = LoadNamedIcon(name, maskColour);
    AddIcon(image, leftMargin, maskColour, state);
}

void UButton::AddIcon(const UImage* image, short leftMargin, unsigned maskColour, UWidgetState state)
{
    const short top = image != nullptr ? static_cast<short>((GetHeight() - image->Height()) / 2) : 0;
    AddIconByPos(image, leftMargin, top, maskColour, state);
}

void UButton::AddIconByPos(const char* name, short leftMargin, short topMargin, unsigned maskColour,
                           UWidgetState state)
{
    const UImage* image = LoadNamedIcon(name, maskColour);
    AddIconByPos(image, leftMargin, topMargin, maskColour, state);
}

void UButton::AddIconByPos(const UImage* image, short leftMargin, short topMargin, unsigned maskColour,
                           UWidgetState state)
{
    if (!ValidIconState(state, true))
        return;
    UButtonIconInfo* records = IconRecords();
    const int first = state == STATE_MAX ? 0 : state;
    const int last = state == STATE_MAX ? STATE_MAX - 1 : state;
    for (int i = first; i <= last; ++i)
    {
        UButtonIconInfo& r = records[i];
        r.m_pImage = image;
        r.m_nLeftMargin = leftMargin;
        r.m_nTopMargin = topMargin;
        r.m_nMaskColor = maskColour;
        r.m_bLoadPending = false;
    }
}

void UButton::SetMaskColor(unsigned colour, UWidgetState state)
{
    if (!ValidIconState(state, false))
        return;
    IconRecords()[state].m_nMaskColor = colour;
}

unsigned UButton::GetMaskColor(UWidgetState state)
{
    const UButtonIconInfo* r = IconRecord(state);
    return r != nullptr ? r->m_nMaskColor : 0;
}

short UButton::GetIconLeftMargin(UWidgetState state)
{
    const UButtonIconInfo* r = IconRecord(state);
    return r != nullptr ? r->m_nLeftMargin : 0;
}

short UButton::GetIconTopMargin(UWidgetState state)
{
    const UButtonIconInfo* r = IconRecord(state);
    return r != nullptr ? r->m_nTopMargin : 0;
}

const UImage* UButton::GetImage(UWidgetState state)
{
    if (mButtonIconInfo == nullptr || state < 0 || state >= STATE_MAX)
        return nullptr;
    UButtonIconInfo& r = mButtonIconInfo[state];
    if (r.m_bLoadPending)
    {
        r.m_pImage = UIconLib::Instance()->LoadIcon(UString(r.m_pImageName != nullptr ? r.m_pImageName : ""), true);
        r.m_bLoadPending = false;
    }
    return r.m_pImage;
}
