#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UColorChangableWidget;
class UPicture;
class UProgressCtrl;

// An icon, a progress bar and, optionally, the percentage as text, side by
// side in one widget. Every change repaints at once, so that the bar moves
// while the caller keeps the main task busy.
class ZUF_GUI_EXPORT UProgressWithIcon : public UWidget
{
public:
    // The bar is width x height; the widget grows by the icon and the text.
    UProgressWithIcon(UObject* parent, int id, short x, short y, short width, short height, const char* iconName,
                      bool showPercentage);
    ~UProgressWithIcon() override;

    // A fresh bar of 100 steps.
    void ResetValue();
    void SetTotalSteps(int total);
    void SetStepValue(int step);
    void StepForward(int steps);
    int GetPercent() const;
    int CurrentStep() const;
    void SteppedRect(URect* rect) const;
    // The icon's see-through colour, with masking on.
    void SetIconMarkColor(unsigned colour);

    UPicture* GetIconPicture() const { return m_pIcon; }
    UProgressCtrl* GetProgress() const { return m_pProgress; }
    UColorChangableWidget* GetPercentText() const { return m_pPercent; }

private:
    // The percentage text follows the bar, then everything repaints now.
    void Refreshed();

    UPicture* m_pIcon;
    UProgressCtrl* m_pProgress;
    UColorChangableWidget* m_pPercent;
};
