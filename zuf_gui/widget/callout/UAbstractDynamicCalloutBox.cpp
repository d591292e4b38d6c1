#include "UAbstractDynamicCalloutBox.h"

#include "UException.h"
#include "UImage.h"
#include "ULayoutInfoFile.h"
#include "UNormalAutoCalPosiStrategy.h"
#include "UPainter.h"
#include "UPoint.h"
#include "URect.h"
#include "URectView.h"

#include <string>

namespace
{
// The target's plain move: a list that follows its frame would otherwise
// ask the frame again.
void MoveCalloutTargetBy(UGraphObject* target, const UPoint& d)
{
    if (d.GetX() == 0 && d.GetY() == 0)
        return;
    if (auto* view = dynamic_cast<URectView*>(target))
        view->URectView::MoveBy(d);
    else
        target->MoveBy(d);
}

// Sets the target's size where it differs, without the target's own
// reaction to a resize (it would ask the frame again).
void SizeCalloutTarget(UGraphObject* target, int w, int h)
{
    if (target->GetWidth() != w)
        target->UGraphObject::SetWidth(static_cast<short>(w));
    if (target->GetHeight() != h)
        target->UGraphObject::SetHeight(static_cast<short>(h));
}

bool IsLeftOrRight(Callout_Orientation o)
{
    return o == Callout_Left || o == Callout_Right;
}
} // namespace

UAbstractDynamicCalloutBox::UAbstractDynamicCalloutBox(UGraphObject*, Callout_Orientation orientation, int offset, int,
                                                       const char*)
    : UWidget(nullptr, -1, 0, 0, 0, 0), m_pPosiStrategy(std::make_unique<UNormalAutoCalPosiStrategy>()),
      m_nOffset(offset), m_Orientation(orientation)
{
    SetTransparentToParent(true);
}

UAbstractDynamicCalloutBox::UAbstractDynamicCalloutBox(UObject* parent, int id, short x, short y, short width,
                                                       short height, Callout_Orientation orientation, int offset)
    : UWidget(parent, id, x, y, width, height), m_pPosiStrategy(std::make_unique<UNormalAutoCalPosiStrategy>()),
      m_nOffset(offset), m_Orientation(orientation)
{
    SetTransparentToParent(true);
}

UAbstractDynamicCalloutBox::~UAbstractDynamicCalloutBox() = default;

void UAbstractDynamicCalloutBox::SetOffset(int offset)
{
    m_nOffset = offset;
    InvalidateRegion(nullptr);
}

void UAbstractDynamicCalloutBox::InitArrawImage()
{
    m_pArrawImage = m_ArrawNames.Load(m_Orientation, true);
}

void UAbstractDynamicCalloutBox::AutoAdjustTargetWidgetPosi(UGraphObject* target, bool resize)
{
    Adjust(target, resize);
}

void UAbstractDynamicCalloutBox::AutoLayout(UGraphObject* target)
{
    Adjust(target, false);
}

void UAbstractDynamicCalloutBox::Adjust(UGraphObject* target, bool resize)
{
    if (target == nullptr)
        return;
    InitArrawImage();
    const int aW = ArrowAddWidth();
    const int aH = ArrowAddHeight();
    const int i = m_nTargetInterval;
    if (resize)
    {
        const UPoint* t = target->GetPosi();
        const UPoint d(static_cast<int16_t>(t->GetX() - aW - GetPosi()->GetX()),
                       static_cast<int16_t>(t->GetY() - GetPosi()->GetY()));
        if (d.GetX() != 0 || d.GetY() != 0)
            MoveBy(d);
        SetWidth(static_cast<short>(target->GetWidth() + 2 * aW));
        SetHeight(static_cast<short>(target->GetHeight() + 2 * (aH + i)));
    }
    const URect placed = m_pPosiStrategy->CalPosi(m_pCenterWidget, GetBoundRect());
    const UPoint move(static_cast<int16_t>(placed.Left() - GetPosi()->GetX()),
                      static_cast<int16_t>(placed.Top() - GetPosi()->GetY()));
    if (move.GetX() != 0 || move.GetY() != 0)
        MoveBy(move);
    const int bx = GetPosi()->GetX();
    const int by = GetPosi()->GetY();
    MoveCalloutTargetBy(target, UPoint(static_cast<int16_t>(bx + aW + i - target->GetPosi()->GetX()),
                                       static_cast<int16_t>(by + aH + i - target->GetPosi()->GetY())));
    SizeCalloutTarget(target, GetWidth() - 2 * (aW + i), GetHeight() - 2 * (aH + i));
}

void UAbstractDynamicCalloutBox::RecoveryTargetWidgetPosi(UGraphObject* target)
{
    if (target == nullptr)
        return;
    InitArrawImage();
    const int aW = ArrowAddWidth();
    const int aH = ArrowAddHeight();
    MoveCalloutTargetBy(target, UPoint(static_cast<int16_t>(GetPosi()->GetX() + aW - target->GetPosi()->GetX()),
                                       static_cast<int16_t>(GetPosi()->GetY() + aH - target->GetPosi()->GetY())));
    SizeCalloutTarget(target, GetWidth() - 2 * aW, GetHeight() - 2 * (aH + m_nTargetInterval));
}

void UAbstractDynamicCalloutBox::AdjustArrawOffset()
{
    if (m_Orientation < 0 || m_Orientation > Callout_Bottom_NoArrow)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    if (m_pArrawImage == nullptr)
        InitArrawImage();
    const int aw = m_pArrawImage != nullptr ? m_pArrawImage->Width() : 0;
    const int ah = m_pArrawImage != nullptr ? m_pArrawImage->Height() : 0;
    const bool side = IsLeftOrRight(m_Orientation);
    const int half = side ? ah / 2 : aw / 2;
    const int length = side ? GetHeight() : GetWidth();
    const int b = m_nBorderLineWidth;
    if (m_nOffset + half + b > length)
        m_nOffset = length - half - b;
    if (m_nOffset - half - b < 0)
        m_nOffset = half + b;
}

void UAbstractDynamicCalloutBox::Paint(UPainter* painter)
{
    if (painter == nullptr)
        return;
    if (m_pArrawImage == nullptr)
        InitArrawImage();
    const int w = GetWidth();
    const int h = GetHeight();
    const int aW = ArrowAddWidth();
    const int aH = ArrowAddHeight();
    if (!m_BoxImageName.IsEmpty())
    {
        const UPoint at(static_cast<int16_t>(aW), static_cast<int16_t>(aH));
        painter->PaintImg(w - 2 * aW, h - 2 * aH, m_BoxImageName.CStr(), &at);
    }
    if (m_pArrawImage == nullptr || aH <= 0)
        return;
    const int aw = m_pArrawImage->Width();
    const int ah = m_pArrawImage->Height();
    int x = 0;
    int y = 0;
    switch (m_Orientation)
    {
    case Callout_Left: y = m_nOffset - aH; break;
    case Callout_Right:
        x = w - aw;
        y = m_nOffset - aH;
        break;
    case Callout_Bottom:
        x = m_nOffset - aW;
        y = h - ah;
        break;
    default: x = m_nOffset - aW; break;
    }
    painter->CopyPicture(x, y, m_pArrawImage, 0);
}

void UAbstractDynamicCalloutBox::ReadLayoutParams(const char* prefix)
{
    ULayoutInfoFile* layout = ULayoutInfoFile::GetInstance();
    const std::string keys = prefix != nullptr ? prefix : "";
    m_nTargetInterval = layout->GetKeyValue((keys + "_NewCalloutBox_Target_Interval").c_str(), 0);
    m_nArrawAddWidth = layout->GetKeyValue((keys + "_NewCalloutBox_ArrawImage_Add_Width").c_str(), 0);
    m_nArrawAddHeight = layout->GetKeyValue((keys + "_NewCalloutBox_ArrawImage_Add_Height").c_str(), 0);
    m_nBorderLineWidth = layout->GetKeyValue((keys + "_NewCalloutBox_Border_Line_Width").c_str(), 0);
}

void UAbstractDynamicCalloutBox::StandBesideTarget(UGraphObject* target)
{
    if (target == nullptr || target->Parent() == nullptr)
        return;
    // Below the target in its parent, so the target shows over its frame.
    target->InsertBefore(this);
    AutoAdjustTargetWidgetPosi(target, true);
}
