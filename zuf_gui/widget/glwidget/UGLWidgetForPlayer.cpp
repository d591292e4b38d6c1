/*
 * Owns one player surface unit from construction to destruction; Paint only lays it over the
 * widget, and whoever draws the video reaches it through GetPlayerSurfaceUnit.
 */
#include "UGLWidgetForPlayer.h"

#include "UException.h"
#include "UPlayerSurfaceUnit.h"

UGLWidgetForPlayer::UGLWidgetForPlayer(UObject* parent, int id, short x, short y, short width, short height)
    : UGLWidget(parent, id, x, y, width, height)
{
    // The screen is looked up right here, so the widget must already belong to a known screen;
    // otherwise both lookups report and give -1.
    m_pSurfaceUnit = new UPlayerSurfaceUnit(GetWidth(), GetHeight(), GetSurfaceHandle(), GetScreenIndex(), true);
    m_pSurfaceUnit->FillColor(m_BackgroundColour);
}

UGLWidgetForPlayer::~UGLWidgetForPlayer()
{
    delete m_pSurfaceUnit;
}

void UGLWidgetForPlayer::HideGLWidgetSurface()
{
    HideUnit(m_pSurfaceUnit);
}

void UGLWidgetForPlayer::Paint(UPainter*)
{
    // clang-format off
    ZUF_ASSERT(NULL != m_pSurfaceUnit);
    // clang-format on
    if (m_pSurfaceUnit != nullptr)
        PlaceUnit(m_pSurfaceUnit);
}

bool UGLWidgetForPlayer::CanReceiveMouseMove(short, short)
{
    // The position plays no part; the answer is false until SetCanBeReceiveMouseMove allows it.
    return m_bCanReceiveMouseMove;
}

void UGLWidgetForPlayer::ResetSurfaceUnit()
{
    m_pSurfaceUnit->FillColor(m_BackgroundColour);
}
