#include "URefreshScreenSaver.h"

#include "UFreshByLittleRegion.h"
#include "UImage.h"
#include "ULeftRightToCenter.h"
#include "UPainter.h"
#include "UPosGenerator.h"
#include "URefreshWhole.h"
#include "URegion.h"
#include "UTimerAssist.h"
#include "UTopBottomToCenter.h"

#include <algorithm>

namespace
{
// A picture is revealed in this many steps from each side, give or take.
constexpr int kEdgeSteps = 19;
} // namespace

URefreshScreenSaver::URefreshScreenSaver(UObject* parent, int id, const URect& rect)
    : URectView(parent, id, rect.Left(), rect.Top(), rect.Width(), rect.Height()), m_Rect(rect),
      m_pTimer(new UTimerAssist([this] { OnTimer(); }, "URefreshScreenSaver"))
{
}

URefreshScreenSaver::~URefreshScreenSaver()
{
    if (m_ppOwnerSlot != nullptr && *m_ppOwnerSlot == this)
        *m_ppOwnerSlot = nullptr;
    delete m_pTimer;
    delete m_pPosGenerator;
}

URefreshScreenSaver* URefreshScreenSaver::CreateRefreshStrategy(UObject* parent, int id, const URect& rect, int kind)
{
    switch (kind)
    {
    case Kind_Whole:
        return new URefreshWhole(parent, id, rect);
    case Kind_LeftRightToCenter:
        return new ULeftRightToCenter(parent, id, rect);
    case Kind_TopBottomToCenter:
        return new UTopBottomToCenter(parent, id, rect);
    case Kind_ByLittleRegion:
        return new UFreshByLittleRegion(parent, id, rect);
    default:
        return nullptr;
    }
}

void URefreshScreenSaver::OnTimer()
{
    if (IsFinished())
        Stop();
    URegion region;
    GetRefreshRegion(region);
    // Invalidation works in screen coordinates.
    region.Offset(GetBoundRect().Left(), GetBoundRect().Top());
    InvalidateRegion(&region);
}

void URefreshScreenSaver::Start(UImage* picture)
{
    m_pPicture = picture;
    if (picture == nullptr)
        return;
    m_pTimer->Register(static_cast<unsigned int>(m_nInterval), true);
    delete m_pPosGenerator;
    m_pPosGenerator = UPosGenerator::CreatePosGenerator(0, m_Rect, picture->Width(), picture->Height());
    m_pPosGenerator->Next();
    m_pPosGenerator->GetPos(m_nX, m_nY);
}

void URefreshScreenSaver::Stop()
{
    m_pTimer->Unregister();
}

void URefreshScreenSaver::RepeatTimer()
{
    m_pTimer->Register(static_cast<unsigned int>(m_nInterval), false);
}

void URefreshScreenSaver::PaintBackground(UPainter* painter)
{
    painter->SetBrushColor(m_nBgColor);
    painter->FillRectangle(0, 0, m_Rect.Right() - 1, m_Rect.Bottom() - 1);
}

void URefreshScreenSaver::PaintPictureIn(UPainter* painter, const URegion& region)
{
    if (m_pPicture == nullptr)
        return;
    const URegion* saved = painter->GetPaintRegion();
    URegion narrowed = region;
    narrowed.Offset(painter->GetStartX(), painter->GetStartY());
    if (saved != nullptr)
        narrowed &= *saved;
    painter->ResetPaintRegion(&narrowed);
    painter->CopyPicture(m_nX, m_nY, m_pPicture, 0);
    painter->ResetPaintRegion(saved);
}

void URefreshScreenSaver::TakeRevealed(URegion& revealed, URegion& region)
{
    region = revealed;
    revealed.Empty();
}

void URefreshScreenSaver::PaintRevealed(UPainter* painter)
{
    PaintBackground(painter);
    if (m_pPicture == nullptr)
        return;
    URegion dirty;
    TakeDirtyRegion(dirty);
    PaintPictureIn(painter, dirty);
}

void URefreshScreenSaver::StartFromTwoEdges(UImage* picture, bool across, int32_t& step, int32_t& nearEdge,
                                            int32_t& farEdge)
{
    URefreshScreenSaver::Start(picture);
    if (picture == nullptr || picture->Width() <= 0 || picture->Height() <= 0)
        return;
    const int size = across ? picture->Width() : picture->Height();
    step = std::max(1, size / kEdgeSteps);
    nearEdge = across ? m_nX : m_nY;
    farEdge = nearEdge + size;
    RepeatTimer();
}
