#include "UGraphObjectEmulationMovingState.h"

#include "RudevUrudev.h"
#include "UBitPatternExport.h"
#include "UCursor.h"
#include "URectangle.h"
#include "USinglePtn.h"
#include "UTopmostLayer.h"

UGraphObjectEmulationMovingState::UGraphObjectEmulationMovingState(UGraphObject* context, const URect& bounds)
    : UGraphObjectMovingState(context, bounds)
{
    URect b = context->GetBoundRect();
    const URect& r = bounds;
    // Only an outline narrower than the bounds is shifted into them.
    auto shift = [](int lo, int hi, int boundLo, int boundHi) {
        if (hi - lo >= boundHi - boundLo)
            return 0;
        if (lo < boundLo)
            return boundLo - lo;
        if (hi > boundHi)
            return boundHi - hi;
        return 0;
    };
    const int dx = shift(b.Left(), b.Right(), r.Left(), r.Right());
    const int dy = shift(b.Top(), b.Bottom(), r.Top(), r.Bottom());
    if (dx != 0 || dy != 0)
        b.Offset(dx, dy);

    UGraphObject* parent = context->GetScreen();
    if (parent != nullptr && parent->GetId() == Id_Screen)
        parent = RudevUrudev::GetTopmostLayer();
    m_pOutline = new USinglePtn(parent, 0, kOutlineColour, b.Left(), b.Top(), b.Width(), b.Height(), 0, 0);

    // A one-pixel frame around the outline's box.
    URectangle frame(static_cast<int16_t>(b.Left()), static_cast<int16_t>(b.Top()), static_cast<int16_t>(b.Right() - 1),
                     static_cast<int16_t>(b.Bottom() - 1));
    UBitPatternExport exporter(m_pOutline);
    frame.SetCoordinate(&exporter, LINE_SOLID);
    exporter.Finish();
    m_pOutline->Show();
}

UGraphObjectEmulationMovingState::~UGraphObjectEmulationMovingState()
{
    const UPoint to = *m_pOutline->GetPosi();
    const UPoint from = *mContext->GetPosi();
    mContext->MoveBy(UPoint(static_cast<int16_t>(to.GetX() - from.GetX()), static_cast<int16_t>(to.GetY() - from.GetY())));
    delete m_pOutline;
    m_pOutline = nullptr;
}

const URect& UGraphObjectEmulationMovingState::GetRect() const
{
    return m_pOutline->GetBoundRect();
}

void UGraphObjectEmulationMovingState::MoveBy(int dx, int dy)
{
    UPoint relative;
    m_pOutline->GetRelativePosi(relative);
    m_pOutline->SetPosi(static_cast<short>(relative.GetX() + dx), static_cast<short>(relative.GetY() + dy));
    if (UGraphObject* screen = mContext->GetScreen())
        if (UCursor* cursor = screen->GetCursor())
            cursor->MoveBy(dx, dy);
}
