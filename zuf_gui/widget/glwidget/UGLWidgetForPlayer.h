#pragma once

#include "UGLWidget.h"
#include "ZufGuiExport.h"

class UPainter;
class UPlayerSurfaceUnit;

// A surface-backed widget that reserves an area for video, filled with a
// background colour until the player draws on its unit. The unit is made
// with the widget.
class ZUF_GUI_EXPORT UGLWidgetForPlayer : public UGLWidget
{
public:
    UGLWidgetForPlayer(UObject* parent, int id, short x, short y, short width, short height);
    ~UGLWidgetForPlayer() override;
    UGLWidgetForPlayer(const UGLWidgetForPlayer&) = delete;
    UGLWidgetForPlayer& operator=(const UGLWidgetForPlayer&) = delete;

    void HideGLWidgetSurface() override;
    void Paint(UPainter* painter) override;
    bool CanReceiveMouseMove(short x, short y) override;

    // Fills the unit with the background colour again.
    void ResetSurfaceUnit();
    UPlayerSurfaceUnit* GetPlayerSurfaceUnit() const { return m_pSurfaceUnit; }
    void SetCanBeReceiveMouseMove(bool can) { m_bCanReceiveMouseMove = can; }

private:
    UPlayerSurfaceUnit* m_pSurfaceUnit = nullptr;
    unsigned m_BackgroundColour = 0xFF000000u;
    bool m_bCanReceiveMouseMove = false;
};
