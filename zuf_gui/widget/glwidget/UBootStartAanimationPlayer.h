#pragma once

#include "URect.h"
#include "UString.h"
#include "ZufGuiExport.h"

class UImageSetPlaySurfaceUnit;

// Plays the boot animation, a raw frame sequence file made by another
// component, on an animation surface of its own.
class ZUF_GUI_EXPORT UBootStartAanimationPlayer
{
public:
    UBootStartAanimationPlayer(int width, int height, int surfaceHandle, int deviceIndex, bool flag);
    // Stops and joins the play thread.
    virtual ~UBootStartAanimationPlayer();
    UBootStartAanimationPlayer(const UBootStartAanimationPlayer&) = delete;
    UBootStartAanimationPlayer& operator=(const UBootStartAanimationPlayer&) = delete;

    void InitPlayData(int frameTimeMs, int frameCount, const UString& file);
    void SetRunType(int runType);
    void SetPaintImageRect(const URect& destination, const URect& source);
    void StartPlay();
    void EndPlay();
    // The play file is produced elsewhere; nothing to do here.
    void GeneratePlayFile() {}
    UImageSetPlaySurfaceUnit* GetSurfaceUnit() const { return m_pSurfaceUnit; }

private:
    UImageSetPlaySurfaceUnit* m_pSurfaceUnit;
};
