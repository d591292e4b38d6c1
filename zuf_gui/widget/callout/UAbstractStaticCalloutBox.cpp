#include "UAbstractStaticCalloutBox.h"

#include "UException.h"
#include "UImage.h"
#include "UPainter.h"
#include "UPoint.h"

namespace
{
// Moves and sizes the inside widget within the box, the size only where it
// differs.
void PlaceInsideWidget(UGraphObject* inside, int x, int y, int w, int h)
{
    inside->SetPosi(static_cast<short>(x), static_cast<short>(y));
    if (inside->GetWidth() != w)
        inside->SetWidth(static_cast<short>(w));
    if (inside->GetHeight() != h)
        inside->SetHeight(static_cast<short>(h));
}
} // namespace

UAbstractStaticCalloutBox::UAbstractStaticCalloutBox(UObject* parent, int id, short x, short y, short width,
                                                     short height)
    : UWidget(parent, id, x, y, width, height)
{
    SetTransparentToParent(false);
}

UAbstractStaticCalloutBox::~UAbstractStaticCalloutBox() = default;

void UAbstractStaticCalloutBox::SetOffset(int offset)
{
    m_nOffset = offset;
    InvalidateRegion(nullptr);
}

void UAbstractStaticCalloutBox::SetInsideWidget(UGraphObject* inside)
{
    m_pInsideWidget = inside;
    if (inside != nullptr)
        inside->ResetParent(this);
}

void UAbstractStaticCalloutBox::InitArrawImage()
{
    m_pArrawImage = m_ArrawNames.Load(m_Orientation, true);
}

void UAbstractStaticCalloutBox::StartAutoLayout()
{
    if (m_pInsideWidget == nullptr)
        return;
    switch (m_CalloutRule)
    {
    case Callout_FitInside: AutoAdjustTargetWidgetPosi(m_pInsideWidget); break;
    case Callout_SizeAround: AutoAdjustCalloutBoxSize(m_pInsideWidget); break;
    default: UException::Assert("false", "", __FILE__, __LINE__); break;
    }
}

void UAbstractStaticCalloutBox::AutoAdjustTargetWidgetPosi(UGraphObject* inside)
{
    if (inside == nullptr)
        return;
    InitArrawImage();
    const int aW = ArrowAddWidth();
    const int aH = ArrowAddHeight();
    const int i = m_nTargetInterval;
    const int w = GetWidth();
    const int h = GetHeight();
    switch (m_Orientation)
    {
    case Callout_Left: PlaceInsideWidget(inside, i + aW, i, w - 2 * i - aW, h - 2 * i); break;
    case Callout_Right: PlaceInsideWidget(inside, i, i, w - 2 * i - aW, h - 2 * i); break;
    case Callout_Top:
    case Callout_Top_NoArrow: PlaceInsideWidget(inside, i, i + aH, w - 2 * i, h - 2 * i - aH); break;
    case Callout_Bottom:
    case Callout_Bottom_NoArrow: PlaceInsideWidget(inside, i, i, w - 2 * i, h - 2 * i - aH); break;
    default:
        // The loading above reported the orientation.
        PlaceInsideWidget(inside, 0, 0, 0, 0);
        break;
    }
}

void UAbstractStaticCalloutBox::AutoAdjustCalloutBoxSize(UGraphObject* inside)
{
    if (inside == nullptr)
        return;
    InitArrawImage();
    const int aW = ArrowAddWidth();
    const int aH = ArrowAddHeight();
    const int i = m_nTargetInterval;
    UPoint at;
    inside->GetRelativePosi(at);
    const int x = at.GetX();
    const int y = at.GetY();
    const int tw = inside->GetWidth();
    const int th = inside->GetHeight();
    int bx = x;
    int by = y;
    int bw = 0;
    int bh = 0;
    int ix = 0;
    int iy = 0;
    switch (m_Orientation)
    {
    case Callout_Left:
        by = y - i;
        bw = tw + aW + 2 * i;
        bh = th + 2 * i;
        ix = aW + i;
        iy = i;
        break;
    case Callout_Right:
        bx = x - aW - 2 * i;
        by = y - i;
        bw = tw + aW + 2 * i;
        bh = th + 2 * i;
        ix = i;
        iy = i;
        break;
    case Callout_Bottom:
    case Callout_Bottom_NoArrow:
        by = y - aH - 2 * i;
        bw = tw + 2 * i;
        bh = th + aH + 2 * i;
        ix = i;
        iy = i;
        break;
    case Callout_Top:
    case Callout_Top_NoArrow:
        bw = tw + 2 * i;
        bh = th + aH + 2 * i;
        ix = i;
        iy = i + aH;
        break;
    default: break; // reported by the loading above
    }
    SetPosi(static_cast<short>(bx), static_cast<short>(by));
    SetWidth(static_cast<short>(bw));
    SetHeight(static_cast<short>(bh));
    inside->SetPosi(static_cast<short>(ix), static_cast<short>(iy));
}

void UAbstractStaticCalloutBox::Paint(UPainter* painter)
{
    if (painter == nullptr)
        return;
    if (m_pArrawImage == nullptr)
        InitArrawImage();
    const int w = GetWidth();
    const int h = GetHeight();
    const int aW = ArrowAddWidth();
    const int aH = ArrowAddHeight();
    const int aw = m_pArrawImage != nullptr ? m_pArrawImage->Width() : 0;
    const int ah = m_pArrawImage != nullptr ? m_pArrawImage->Height() : 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int ax = 0;
    int ay = 0;
    switch (m_Orientation)
    {
    case Callout_Left:
        left = aW;
        right = w;
        bottom = h;
        ay = m_nOffset - aH;
        break;
    case Callout_Right:
        right = w - aW;
        bottom = h;
        ax = w - aw;
        ay = m_nOffset - aH;
        break;
    case Callout_Bottom:
    case Callout_Bottom_NoArrow:
        right = w;
        bottom = h - aH;
        ax = m_nOffset - aW;
        ay = h - ah;
        break;
    case Callout_Top:
    case Callout_Top_NoArrow:
        top = aH;
        right = w;
        bottom = h;
        ax = m_nOffset - aW;
        break;
    default: break; // an empty body at the origin
    }
    if (!m_BoxImageName.IsEmpty())
    {
        const UPoint at(static_cast<int16_t>(left), static_cast<int16_t>(top));
        painter->PaintImg(right - left, bottom - top, m_BoxImageName.CStr(), &at);
    }
    if (m_pArrawImage != nullptr)
        painter->CopyPicture(ax, ay, m_pArrawImage, 0);
}
