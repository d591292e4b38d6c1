/*
 * Keeps a pop-up list and the callout box around it in step. Moves and resizes reach the list
 * first, then the box adjusts, and enabled remove buttons are laid out last because they go by the
 * list's final place. While the box exists, it supplies the real size and position. Once its
 * pointer is null, the overrides go on with base class behaviour alone.
 */
#include "UMXPopupListView.h"

#include "UIconLib.h"
#include "UImage.h"
#include "UMainSrcDynamicCalloutBox.h"
#include "UPoint.h"

UMXPopupListView::UMXPopupListView(UObject* parent, int id, short x, short y, short width, short height,
                                   UCtrlAbstractFactory* factory, int direction, int arrowSize,
                                   const char* arrowImageName)
    : UPopupListviewEx(parent, id, x, y, width, height, factory), m_nArrowSize(arrowSize),
      m_ArrowImageName(arrowImageName != nullptr ? arrowImageName : "")
{
    // A size other than -1 is taken as given. The default image name is then not filled in either,
    // so an empty name stays empty.
    if (m_nArrowSize == -1)
    {
        if (arrowImageName == nullptr || *arrowImageName == '\0')
        {
            m_ArrowImageName = "Dialog_DropDownBox_Arrow";
            m_nArrowSize = 19;
        }
        else
        {
            const UImage* icon = UIconLib::Instance()->LoadIcon(UString(arrowImageName), true);
            // Stays 0 when the icon is missing or the direction lies outside 0 to 3. Directions 0
            // and 1 go by the icon's height, 2 and 3 by its width: an icon 20 high gives 20 / 2 +
            // 6 = 16.
            m_nArrowSize = 0;
            if (icon != nullptr && (direction == 0 || direction == 1))
            {
                m_nArrowSize = icon->Height() / 2 + 6;
            }
            else if (icon != nullptr && (direction == 2 || direction == 3))
            {
                m_nArrowSize = icon->Width() / 2 + 6;
            }
        }
    }
    m_pCalloutBox = new UMainSrcDynamicCalloutBox(this, static_cast<Callout_Orientation>(direction), m_nArrowSize, 0,
                                                  m_ArrowImageName.CStr());
    SetTransparentToParent(true);
    SetForcePaintBackGround(true);
}

UMXPopupListView::~UMXPopupListView()
{
    // The frame takes itself out of the list as it goes.
    delete m_pCalloutBox;
}

void UMXPopupListView::ForgetCalloutBox(const UMainSrcDynamicCalloutBox* box)
{
    // The comparison keeps a notice about some other box from dropping the current one. After a
    // match, later calls take their null branches.
    if (box == m_pCalloutBox)
    {
        m_pCalloutBox = nullptr;
    }
}

bool UMXPopupListView::IsBackGroundTransparent() const
{
    // Forced background painting, which the constructor turns on, makes the list opaque whatever
    // the base class would answer.
    return GetForcePaintBackGround() ? false : URectView::IsBackGroundTransparent();
}

void UMXPopupListView::SetPosi(short x, short y)
{
    UPopupListview::SetPosi(x, y);
    if (m_pCalloutBox != nullptr)
    {
        m_pCalloutBox->AutoAdjustTargetWidgetPosi(this, false);
    }
    if (IsEnableRemoveItem())
    {
        LayoutRemoveButtons();
    }
}

void UMXPopupListView::MoveBy(const UPoint& d)
{
    if (m_pCalloutBox == nullptr)
    {
        UPopupListviewEx::MoveBy(d);
        return;
    }
    UPopupListview::MoveBy(d);
    m_pCalloutBox->AutoAdjustTargetWidgetPosi(this, false);
    if (IsEnableRemoveItem())
    {
        LayoutRemoveButtons();
    }
}

void UMXPopupListView::SetWidth(short w)
{
    if (m_pCalloutBox == nullptr)
    {
        UPopupListviewEx::SetWidth(w);
        return;
    }
    // The recovery has to come before the width changes and the adjustment after it. A plain move
    // skips the recovery and passes false. SetHeight keeps the same order.
    m_pCalloutBox->RecoveryTargetWidgetPosi(this);
    UPopupListview::SetWidth(w);
    m_pCalloutBox->AutoAdjustTargetWidgetPosi(this, true);
    if (IsEnableRemoveItem())
    {
        LayoutRemoveButtons();
    }
}

void UMXPopupListView::SetHeight(short h)
{
    if (m_pCalloutBox == nullptr)
    {
        UPopupListviewEx::SetHeight(h);
        return;
    }
    m_pCalloutBox->RecoveryTargetWidgetPosi(this);
    UPopupListview::SetHeight(h);
    m_pCalloutBox->AutoAdjustTargetWidgetPosi(this, true);
    if (IsEnableRemoveItem())
    {
        LayoutRemoveButtons();
    }
}

void UMXPopupListView::MoveByTarget(UGraphObject* target, UPoint* offset)
{
    if (m_pCalloutBox == nullptr)
    {
        UPopupListviewEx::MoveByTarget(target, offset);
        return;
    }
    m_pCalloutBox->SetCenterWidget(target);
    if (offset != nullptr)
    {
        UPopupListview::MoveBy(*offset);
    }
    // Set again because the offset may have moved the list since the first call; the layout below
    // then starts from the final place.
    m_pCalloutBox->SetCenterWidget(target);
    m_pCalloutBox->AutoLayout(this);
    if (IsEnableRemoveItem())
    {
        LayoutRemoveButtons();
    }
}

void UMXPopupListView::ResetParent(UObjectData* newParent)
{
    if (m_pCalloutBox != nullptr)
    {
        m_pCalloutBox->ResetParent(newParent);
        if (IsEnableRemoveItem())
        {
            LayoutRemoveButtons();
        }
    }
    UPopupListviewEx::ResetParent(newParent);
}

void UMXPopupListView::SetVisible(bool visible)
{
    if (m_pCalloutBox != nullptr)
    {
        m_pCalloutBox->SetVisible(visible);
    }
    UPopupListviewEx::SetVisible(visible);
}

void UMXPopupListView::Show()
{
    if (m_pCalloutBox != nullptr)
    {
        m_pCalloutBox->Show();
    }
    UPopupListviewEx::Show();
}

void UMXPopupListView::Hide()
{
    if (m_pCalloutBox != nullptr)
    {
        m_pCalloutBox->Hide();
    }
    UPopupListviewEx::Hide();
}

int UMXPopupListView::GetRealWidth()
{
    return m_pCalloutBox != nullptr ? m_pCalloutBox->GetWidth() : UPopupListviewEx::GetRealWidth();
}

int UMXPopupListView::GetRealHeight()
{
    return m_pCalloutBox != nullptr ? m_pCalloutBox->GetHeight() : UPopupListviewEx::GetRealHeight();
}

UPoint UMXPopupListView::GetRealPosi()
{
    return m_pCalloutBox != nullptr ? *m_pCalloutBox->GetPosi() : UPopupListviewEx::GetRealPosi();
}
