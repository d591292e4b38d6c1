#include "UToolButton.h"

#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UException.h"
#include "USinglePtn.h"

namespace
{
unsigned GroupColour(const UColorGroup* group, const char* role)
{
    return group != nullptr ? group->GetSysColor(role) : 0u;
}
} // namespace

UToolButton::UToolButton(UObject* parent, int id, short x, short y, short width, short height)
    : UButton(parent, id, x, y, width, height)
{
    SetFocusEnable(false);
    SetTipEnable(true);
}

UToolButton::~UToolButton() = default;

void UToolButton::SetPicName(const char* name)
{
    mPicName = name != nullptr ? name : "";
    Repaint();
}

void UToolButton::SetPtn(const short* bmp)
{
    delete m_pPtn;
    m_pPtn = nullptr;
    ZUF_ASSERT(bmp);
    if (bmp == nullptr)
        return;
    const short width = bmp[6];
    const short height = bmp[7];
    m_pPtn = new USinglePtn(this, -2, 0u, 0, (GetHeight() - height) / 2, width, height, 0, 0);
    m_pPtn->LoadBitmap(bmp);
    m_pPtn->ChangeColor(GroupColour(RudevUrudev::GetSysColorGroup(), "COLOR_MAIN_LIGHT"));
}

void UToolButton::SetEnable(bool enable)
{
    if (m_pPtn != nullptr)
        m_pPtn->ChangeColor(
            GroupColour(RudevUrudev::GetImgColorGroup(), enable ? "COLOR_CHAR_DARK" : "WIDGET_DISABLE_FONT"));
    UWidget::SetEnable(enable);
}

void UToolButton::OnMouseIn(UMessage* msg)
{
    if (!IsDisabled())
    {
        SetBorderStyle(HoverBorderStyle, GetBorderThickness());
        Repaint();
    }
    UButton::OnMouseIn(msg);
}
