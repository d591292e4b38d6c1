#include "UMainSrcDynamicCalloutBox.h"

#include "UException.h"
#include "ULayoutInfoFile.h"
#include "UMXPopupListView.h"
#include "UNormalAutoCalPosiStrategy.h"
#include "UPoint.h"
#include "URect.h"
#include "URectView.h"

namespace
{
// The target's plain move: a list that follows its frame would otherwise
// ask the frame again.
void MoveTargetBy(UGraphObject* target, const UPoint& d)
{
    if (auto* view = dynamic_cast<URectView*>(target))
    {
        view->URectView::MoveBy(d);
    }
    else
    {
        target->MoveBy(d);
    }
}
} // namespace

UMainSrcDynamicCalloutBox::UMainSrcDynamicCalloutBox(UGraphObject* target, Callout_Orientation orientation,
                                                     int offset, int, const char* arrowName)
    : UWidget(nullptr, -1, 0, 0, 0, 0), m_nOffset(offset), m_Orientation(orientation),
      m_ArrawBaseName(arrowName != nullptr ? arrowName : "Dialog_DropDownBox_Arrow"),
      m_BoxImageName("Dialog_DropDownBox_Background"), m_pPosiStrategy(std::make_unique<UNormalAutoCalPosiStrategy>())
{
    if (orientation < 0 || orientation > 5)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
    }
    SetTransparentToParent(true);
    InitParam();
    m_pTarget = target;
    if (target != nullptr && target->Parent() != nullptr)
    {
        // Below the target in its parent, so the list shows over its frame.
        target->InsertBefore(this);
        AutoAdjustTargetWidgetPosi(target, true);
    }
}

UMainSrcDynamicCalloutBox::~UMainSrcDynamicCalloutBox()
{
    // The box and its list are siblings in a layer that may free either
    // first.
    if (auto* list = dynamic_cast<UMXPopupListView*>(m_pTarget))
    {
        list->ForgetCalloutBox(this);
    }
}

void UMainSrcDynamicCalloutBox::InitParam()
{
    ULayoutInfoFile* layout = ULayoutInfoFile::GetInstance();
    m_nTargetInterval = layout->GetKeyValue("Main_NewCalloutBox_Target_Interval", 0);
    m_nArrawAddWidth = layout->GetKeyValue("Main_NewCalloutBox_ArrawImage_Add_Width", 0);
    m_nArrawAddHeight = layout->GetKeyValue("Main_NewCalloutBox_ArrawImage_Add_Height", 0);
    m_nBorderLineWidth = layout->GetKeyValue("Main_NewCalloutBox_Border_Line_Width", 0);
}

void UMainSrcDynamicCalloutBox::SetOffset(int offset)
{
    m_nOffset = offset;
    Repaint();
}

void UMainSrcDynamicCalloutBox::AutoAdjustTargetWidgetPosi(UGraphObject* target, bool resize)
{
    if (target == nullptr)
    {
        return;
    }
    const int aW = m_nArrawAddWidth;
    const int aH = m_nArrawAddHeight;
    const int i = m_nTargetInterval;
    if (resize)
    {
        const UPoint* t = target->GetPosi();
        UPoint d(static_cast<int16_t>(t->GetX() - aW - GetPosi()->GetX()),
                 static_cast<int16_t>(t->GetY() - GetPosi()->GetY()));
        if (d.GetX() != 0 || d.GetY() != 0)
        {
            MoveBy(d);
        }
        SetWidth(static_cast<short>(target->GetWidth() + 2 * aW));
        SetHeight(static_cast<short>(target->GetHeight() + 2 * (aH + i)));
    }
    const URect placed = m_pPosiStrategy->CalPosi(m_pCenterWidget, GetBoundRect());
    UPoint move(static_cast<int16_t>(placed.Left() - GetPosi()->GetX()),
                static_cast<int16_t>(placed.Top() - GetPosi()->GetY()));
    if (move.GetX() != 0 || move.GetY() != 0)
    {
        MoveBy(move);
    }
    const int bx = GetPosi()->GetX();
    const int by = GetPosi()->GetY();
    UPoint inside(static_cast<int16_t>(bx + aW + i - target->GetPosi()->GetX()),
                  static_cast<int16_t>(by + aH + i - target->GetPosi()->GetY()));
    if (inside.GetX() != 0 || inside.GetY() != 0)
    {
        MoveTargetBy(target, inside);
    }
    const int w = GetWidth() - 2 * (aW + i);
    const int h = GetHeight() - 2 * (aH + i);
    if (target->GetWidth() != w)
    {
        target->UGraphObject::SetWidth(static_cast<short>(w));
    }
    if (target->GetHeight() != h)
    {
        target->UGraphObject::SetHeight(static_cast<short>(h));
    }
}

void UMainSrcDynamicCalloutBox::AutoLayout(UGraphObject* target)
{
    AutoAdjustTargetWidgetPosi(target, false);
}

void UMainSrcDynamicCalloutBox::RecoveryTargetWidgetPosi(UGraphObject* target)
{
    if (target == nullptr)
    {
        return;
    }
    const int aW = m_nArrawAddWidth;
    const int aH = m_nArrawAddHeight;
    UPoint d(static_cast<int16_t>(GetPosi()->GetX() + aW - target->GetPosi()->GetX()),
             static_cast<int16_t>(GetPosi()->GetY() + aH - target->GetPosi()->GetY()));
    if (d.GetX() != 0 || d.GetY() != 0)
    {
        MoveTargetBy(target, d);
    }
    const int w = GetWidth() - 2 * aW;
    const int h = GetHeight() - 2 * (aH + m_nTargetInterval);
    if (target->GetWidth() != w)
    {
        target->UGraphObject::SetWidth(static_cast<short>(w));
    }
    if (target->GetHeight() != h)
    {
        target->UGraphObject::SetHeight(static_cast<short>(h));
    }
}
