/*
 * Hands the playback calls on unchanged to one surface unit, made in the constructor and deleted
 * in the destructor. The unit lives as long as the player, so the calls need no null check, and a
 * pointer from GetSurfaceUnit must not be used after the player is gone.
 */
#include "UBootStartAanimationPlayer.h"

#include "UImageSetPlaySurfaceUnit.h"

UBootStartAanimationPlayer::UBootStartAanimationPlayer(int width, int height, int surfaceHandle, int deviceIndex,
                                                       bool flag)
    : m_pSurfaceUnit(new UImageSetPlaySurfaceUnit(width, height, surfaceHandle, deviceIndex, flag))
{
}

UBootStartAanimationPlayer::~UBootStartAanimationPlayer()
{
    delete m_pSurfaceUnit;
}

void UBootStartAanimationPlayer::InitPlayData(int frameTimeMs, int frameCount, const UString& file)
{
    m_pSurfaceUnit->InitPlayData(frameTimeMs, frameCount, file);
}

void UBootStartAanimationPlayer::SetRunType(int runType)
{
    m_pSurfaceUnit->SetRunType(runType);
}

void UBootStartAanimationPlayer::SetPaintImageRect(const URect& destination, const URect& source)
{
    m_pSurfaceUnit->SetPaintImageRect(destination, source);
}

void UBootStartAanimationPlayer::StartPlay()
{
    m_pSurfaceUnit->StartPlay();
}

void UBootStartAanimationPlayer::EndPlay()
{
    m_pSurfaceUnit->EndPlay();
}
