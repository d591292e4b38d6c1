#include "UCalloutBox.h"

#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "UPainter.h"
#include "UPoint.h"
#include "URect.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>

namespace
{
constexpr const char* kPopMenuKey = "Dialog_PopMenu_Key";
constexpr const char* kPopMenuBackgroundKey = "Dialog_PopMenu_Background_Key";
constexpr const char* kCornerKeys[4] = {"Dialog_PopMenu_LeftTop_Corner_Key", "Dialog_PopMenu_RightTop_Corner_Key",
                                        "Dialog_PopMenu_LeftBottom_Corner_Key",
                                        "Dialog_PopMenu_RightBottom_Corner_Key"};

UString CalloutImageName(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}

// The skin picture of the name; null when the skin has none (not the
// library's error picture).
const UImage* CalloutIcon(const UString& name)
{
    const UImage* image = name.IsEmpty() ? nullptr : UIconLib::Instance()->LoadIcon(name, false);
    return UIconLib::Instance()->ValidImage(image) ? image : nullptr;
}

int WidthOf(const UImage* image)
{
    return image != nullptr ? image->Width() : 0;
}

int HeightOf(const UImage* image)
{
    return image != nullptr ? image->Height() : 0;
}

// The corner sizes the arrow keeps clear of, read once per process.
struct CalloutCornerSizes
{
    int w[4] = {};
    int h[4] = {};
};

const CalloutCornerSizes& CornerSizesOnce()
{
    return *UDelegateOnceValues::Instance()->Once<CalloutCornerSizes>("UCalloutBox corners", [] {
        auto* sizes = new CalloutCornerSizes;
        for (int i = 0; i < 4; ++i)
        {
            const UImage* corner = CalloutIcon(CalloutImageName(kCornerKeys[i]));
            sizes->w[i] = WidthOf(corner);
            sizes->h[i] = HeightOf(corner);
        }
        return sizes;
    });
}

// Tiles the image over the rectangle; nothing for an empty one.
void TileCallout(UPainter* painter, int l, int t, int r, int b, const UImage* image)
{
    if (image != nullptr && r > l && b > t)
        painter->Fanning(URect(l, t, r, b), image);
}
} // namespace

UCalloutBox::UCalloutBox(UObject* parent, int id, short x, short y, short width, short height,
                         Callout_Orientation orientation, int offset)
    : UWidget(parent, id, x, y, width, height), m_nOffset(offset), m_Orientation(orientation)
{
    SetTransparentToParent(true);
    InitNames(nullptr);
}

UCalloutBox::UCalloutBox(UGraphObject* target, Callout_Orientation orientation, int offset, int interval,
                         const char* arrowName)
    : UWidget(nullptr, 0, 0, 0, 0, 0), m_nOffset(offset), m_Orientation(orientation)
{
    SetTransparentToParent(true);
    InitNames(arrowName);
    if (target == nullptr)
        return;
    if (target->Parent() != nullptr)
        target->InsertBeyond(this);
    InitArrawImage();
    if (m_pArrawImage == nullptr)
        UException::Assert("m_pArrawImage", "", __FILE__, __LINE__);
    // A missing arrow image takes no room.
    const int aw = WidthOf(m_pArrawImage);
    const int ah = HeightOf(m_pArrawImage);
    const int d = interval;
    UPoint at;
    target->GetRelativePosi(at);
    const int x = at.GetX();
    const int y = at.GetY();
    const int tw = target->GetWidth();
    const int th = target->GetHeight();
    int bx = x;
    int by = y;
    int bw = 0;
    int bh = 0;
    int dx = 0;
    int dy = 0;
    switch (orientation)
    {
    case Callout_Left:
        by = y - d;
        bw = tw + aw + 2 * d;
        bh = th + 2 * d;
        dx = aw + d;
        dy = d;
        break;
    case Callout_Right:
        bx = x - aw - 2 * d;
        by = y - d;
        bw = tw + aw + 2 * d;
        bh = th + 2 * d;
        dx = -(aw + d);
        dy = d;
        break;
    case Callout_Top:
        bx = x - d;
        bw = tw + 2 * d;
        bh = th + ah + 2 * d;
        dx = d;
        dy = ah + d;
        break;
    case Callout_Bottom:
        bx = x - d;
        by = y - ah - 2 * d;
        bw = tw + 2 * d;
        bh = th + ah + 2 * d;
        dx = d;
        dy = -(ah + d);
        break;
    default: UException::Assert("false", "", __FILE__, __LINE__); break;
    }
    SetPosi(static_cast<short>(bx), static_cast<short>(by));
    SetWidth(static_cast<short>(bw));
    SetHeight(static_cast<short>(bh));
    if (dx != 0 || dy != 0)
        target->MoveBy(UPoint(static_cast<int16_t>(dx), static_cast<int16_t>(dy)));
}

UCalloutBox::~UCalloutBox() = default;

void UCalloutBox::InitNames(const char* arrowName)
{
    const UString base = CalloutImageName(kPopMenuKey);
    if (arrowName != nullptr)
        m_ArrawNames.SetBaseName(arrowName);
    else
        m_ArrawNames.SetBaseName(base.CStr());
    m_BoxImageName = CalloutImageName(kPopMenuBackgroundKey);
    SetCalloutBorderImageName(base.CStr());
}

void UCalloutBox::SetCalloutBorderImageName(const char* baseName)
{
    const UString base(baseName != nullptr ? baseName : "");
    m_VerticalBorderName = base + "_Vertical";
    m_HorizontalBorderName = base + "_Horizontal";
}

void UCalloutBox::SetOffset(int offset)
{
    m_nOffset = offset;
    InvalidateRegion(nullptr);
}

void UCalloutBox::InitArrawImage()
{
    // Only the four edges have arrows here.
    if (m_Orientation < 0 || m_Orientation > Callout_Bottom)
    {
        m_pArrawImage = nullptr;
        return;
    }
    m_pArrawImage = CalloutIcon(m_ArrawNames.For(m_Orientation));
}

void UCalloutBox::AdjustArrawOffset()
{
    if (m_pArrawImage == nullptr)
        InitArrawImage();
    const CalloutCornerSizes& c = CornerSizesOnce();
    const int w = GetWidth();
    const int h = GetHeight();
    // Corners: 0 left top, 1 right top, 2 left bottom, 3 right bottom.
    auto keep = [this](int low, int high) {
        if (m_nOffset > high)
            m_nOffset = high;
        if (m_nOffset < low)
            m_nOffset = low;
    };
    switch (m_Orientation)
    {
    case Callout_Left:
    {
        const int half = HeightOf(m_pArrawImage) / 2;
        keep(half + c.h[0], h - half - c.h[2]);
        break;
    }
    case Callout_Right:
    {
        const int half = HeightOf(m_pArrawImage) / 2;
        keep(half + c.h[1], h - half - c.h[3]);
        break;
    }
    case Callout_Top:
    {
        const int half = WidthOf(m_pArrawImage) / 2;
        keep(half + c.w[0], w - half - c.w[1]);
        break;
    }
    case Callout_Bottom:
    {
        const int half = WidthOf(m_pArrawImage) / 2;
        keep(half + c.w[2], w - half - c.w[3]);
        break;
    }
    default: UException::Assert("false", "", __FILE__, __LINE__); break;
    }
}

void UCalloutBox::Paint(UPainter* painter)
{
    if (painter == nullptr)
        return;
    if (m_pArrawImage == nullptr)
        InitArrawImage();
    if (m_pArrawImage == nullptr)
    {
        UException::Assert("m_pArrawImage", "", __FILE__, __LINE__);
        return;
    }
    const int w = GetWidth();
    const int h = GetHeight();
    const int aw = m_pArrawImage->Width();
    const int ah = m_pArrawImage->Height();
    int ax = 0;
    int ay = 0;
    int l = 0;
    int t = 0;
    int r = 0;
    int b = 0;
    switch (m_Orientation)
    {
    case Callout_Left:
        ay = m_nOffset - ah / 2;
        l = aw;
        r = w;
        b = h;
        break;
    case Callout_Right:
        ax = w - aw;
        ay = m_nOffset - ah / 2;
        r = w - aw;
        b = h;
        break;
    case Callout_Top:
        ax = m_nOffset - aw / 2;
        t = ah;
        r = w;
        b = h;
        break;
    case Callout_Bottom:
        ax = m_nOffset - aw / 2;
        ay = h - ah;
        r = w;
        b = h - ah;
        break;
    default: UException::Assert("false", "", __FILE__, __LINE__); break;
    }
    painter->CopyPicture(ax, ay, m_pArrawImage, 0);
    TileCallout(painter, l, t, r, b, CalloutIcon(m_BoxImageName));
    if (r > l && b > t)
        PaintBorder(painter, l, t, r, b);
}

void UCalloutBox::PaintBorder(UPainter* painter, int l, int t, int r, int b)
{
    const UImage* lt = CalloutIcon(CalloutImageName(kCornerKeys[0]));
    const UImage* rt = CalloutIcon(CalloutImageName(kCornerKeys[1]));
    const UImage* lb = CalloutIcon(CalloutImageName(kCornerKeys[2]));
    const UImage* rb = CalloutIcon(CalloutImageName(kCornerKeys[3]));
    const UImage* v = CalloutIcon(m_VerticalBorderName);
    const UImage* e = CalloutIcon(m_HorizontalBorderName);
    const int vw = WidthOf(v);
    const int eh = HeightOf(e);
    const int aw = WidthOf(m_pArrawImage);
    const int ah = HeightOf(m_pArrawImage);
    if (lt != nullptr)
        painter->CopyPicture(l, t, lt, 0);
    if (rt != nullptr)
        painter->CopyPicture(r - WidthOf(rt), t, rt, 0);
    if (lb != nullptr)
        painter->CopyPicture(l, b - HeightOf(lb), lb, 0);
    if (rb != nullptr)
        painter->CopyPicture(r - WidthOf(rb), b - HeightOf(rb), rb, 0);

    // An edge, tiled from start to end along it, with the arrow's gap when
    // the arrow sits on it.
    auto vertical = [&](int x1, int x2, int from, int to, bool gap) {
        if (!gap)
        {
            TileCallout(painter, x1, from, x2, to, v);
            return;
        }
        const int stop = m_nOffset + t - ah / 2;
        TileCallout(painter, x1, from, x2, std::min(stop, to), v);
        TileCallout(painter, x1, std::max(stop + ah, from), x2, to, v);
    };
    auto horizontal = [&](int y1, int y2, int from, int to, bool gap) {
        if (!gap)
        {
            TileCallout(painter, from, y1, to, y2, e);
            return;
        }
        const int stop = m_nOffset + l - aw / 2;
        TileCallout(painter, from, y1, std::min(stop, to), y2, e);
        TileCallout(painter, std::max(stop + aw, from), y1, to, y2, e);
    };
    vertical(l, l + vw, t + HeightOf(lt), b - HeightOf(lb), m_Orientation == Callout_Left);
    vertical(r - vw, r, t + HeightOf(rt), b - HeightOf(rb), m_Orientation == Callout_Right);
    horizontal(t, t + eh, l + WidthOf(lt), r - WidthOf(rt), m_Orientation == Callout_Top);
    horizontal(b - eh, b, l + WidthOf(lb), r - WidthOf(rb), m_Orientation == Callout_Bottom);
}
