#pragma once

#include "URect.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UAbstractSynUnitForMove;

// What a surface-backed widget shows: a still picture, the live copy of a
// main-screen region, or anything else (a player area, a picture in the
// picture, the plain base).
enum GLWidgetElementType : int32_t
{
    GLWidget_Image = 0,
    GLWidget_SynMainScreen = 1,
    GLWidget_Other = 2,
};

// A widget that draws nothing with the painter: it reserves its rectangle
// in the widget tree and its subclasses show their content on an animation
// surface of the display device (a surface unit) laid exactly over the
// widget's visible part. It lets the mouse through. Every class of the
// family calls itself "UGLWidget".
class ZUF_GUI_EXPORT UGLWidget : public UWidget
{
public:
    UGLWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UGLWidget() override;
    UGLWidget(const UGLWidget&) = delete;
    UGLWidget& operator=(const UGLWidget&) = delete;

    const char* GetClassName() const override { return "UGLWidget"; }
    void Show() override;
    void Hide() override;
    void TPGesture(UMessage*) override {}
    // Hides the surface when the widget ends up out of view; while it
    // moves, hiding on the way leaves the surface alone.
    void MoveBy(const UPoint& d) override;
    // Hiding the widget (not on the way of a move) hides its surface.
    void SetVisible(bool visible) override;

    virtual GLWidgetElementType GetGLWidgetType() const { return GLWidget_Other; }
    virtual void OnGLWidgetShow() {}
    virtual void OnGLWidgetHide() {}
    virtual void HideGLWidgetSurface() {}

protected:
    // 0 on the main screen (0x1001001), 1 on the touch panel (0x1001002);
    // elsewhere reported, -1.
    int GetScreenIndex();
    // The surface the widget's animation surface is made under: the ECG
    // layer on the main screen, the touch panel's background there; -1
    // (reported) elsewhere.
    int GetSurfaceHandle();
    // The bounding rectangle of what is exposed of the widget now.
    URect ExposedBound();

    // Lays a unit over the widget: its visible part is what is exposed of
    // the widget, the whole content lies at the widget's rectangle.
    template <class Unit> void PlaceUnit(Unit* unit)
    {
        unit->SetVisibleRect(ExposedBound());
        unit->ShowAt(GetBoundRect());
    }
    // Hides a unit's surface: nothing visible, shown at an empty rectangle.
    template <class Unit> static void HideUnit(Unit* unit)
    {
        if (unit == nullptr)
            return;
        unit->SetVisibleRect(URect());
        unit->ShowAt(URect());
    }

    // The live-copy widgets (main-screen mirror, picture in picture):
    // a dialog opening (0x1000052) pauses their refresh, its closing
    // (0x1000053) clears the surface and resumes it.
    void SubscribeSyncPause();
    void UnSubscribeSyncPause();
    // True when msg was one of the two (acted on when there is a unit).
    static bool PauseOrResume(UAbstractSynUnitForMove* unit, const UMessage* msg);
    // The copied region (0, 0, syn width, syn height) scaled into the
    // widget's rectangle.
    void ScaleUnitIntoWidget(UAbstractSynUnitForMove* unit, const URect& syn);
    // Starts or stops the refresh after the unit was made (init_ret);
    // reported when it could not be made.
    static void SwitchUnitWork(bool init_ret, UAbstractSynUnitForMove* unit, bool on);

private:
    bool m_bNotMoving = true;
};
