#pragma once

#include "UAbstractStaticCalloutBox.h"
#include "ZufGuiExport.h"

class UTouchPadLandscapeBox;

// The static speech-bubble frame of a touch-panel landscape box: arrow on
// top, sized around the box, in the touch-panel drop-down pictures.
class ZUF_GUI_EXPORT UTouchPadLandscapeBoxCalloutBox : public UAbstractStaticCalloutBox
{
public:
    UTouchPadLandscapeBoxCalloutBox(UObject* parent, int id, short x, short y, short width, short height);
    ~UTouchPadLandscapeBoxCalloutBox() override;

    const char* GetClassName() const override { return "UTouchPadLandscapeBoxCalloutBox"; }
    // Interval 12, border line 4, the arrow's width and its height less 8.
    void InitParam() override;
    // Partly off the touch panel's screen.
    bool IsOutOfScreen() override;

    int GetArrowAddWidth() const { return m_nArrawAddWidth; }
    int GetArrowAddHeight() const { return m_nArrawAddHeight; }
    int GetTargetInterval() const { return m_nTargetInterval; }
    int GetBorderLineWidth() const { return m_nBorderLineWidth; }
    // The box inside; told when the frame goes first.
    void SetBox(UTouchPadLandscapeBox* box) { m_pBox = box; }

private:
    UTouchPadLandscapeBox* m_pBox = nullptr;
};
