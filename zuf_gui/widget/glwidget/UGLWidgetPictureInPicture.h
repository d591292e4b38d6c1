#pragma once

#include "UGLWidget.h"
#include "ZufGuiExport.h"

class UPainter;
class UPictureInPictureSurfaceUnit;

// A surface-backed widget that shows the live copy of a main-screen
// rectangle scaled into itself, framed by the unit's border (the
// measurement package's enlarged views use it). It refreshes between
// SetWorkState(true) and SetWorkState(false) and pauses while a dialog is
// open (0x1000052 to 0x1000053).
class ZUF_GUI_EXPORT UGLWidgetPictureInPicture : public UGLWidget
{
public:
    UGLWidgetPictureInPicture(UObject* parent, int id, short x, short y, short width, short height);
    ~UGLWidgetPictureInPicture() override;
    UGLWidgetPictureInPicture(const UGLWidgetPictureInPicture&) = delete;
    UGLWidgetPictureInPicture& operator=(const UGLWidgetPictureInPicture&) = delete;

    void HandleSyncMessage(UMessage* msg) override;
    void HideGLWidgetSurface() override;
    void Paint(UPainter* painter) override;

    // Ignored when it is the current one or does not lie on the main
    // screen; else kept, and handed to a unit that exists at once.
    void SetSynRect(const URect& rect);
    const URect& GetSynRect() const { return m_SynRect; }
    // The refresh period in milliseconds.
    void SetSynTime(int ms);
    void SetWorkState(bool on);
    UPictureInPictureSurfaceUnit* GetSurfaceUnit() const { return m_pSurfaceUnit; }

protected:
    bool InitSurface();

private:
    URect m_SynRect;
    UPictureInPictureSurfaceUnit* m_pSurfaceUnit = nullptr;
    int m_nSynTime = 33;
    bool m_bNeedInit = true;
};
