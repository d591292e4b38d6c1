#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

// A horizontal progress bar: a total, a current step, a background image
// and the image of the filled part.
class ZUF_GUI_EXPORT UProgressCtrl : public UWidget
{
public:
    UProgressCtrl(UObject* parent, int id, short x, short y, short width, short height);
    ~UProgressCtrl() override;

    int GetType() const override { return 17; }
    // False while the process runs in the back.
    bool CanBeVisible() override;
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;
    // The background image when set, else the widget's.
    const char* GetPasteImgName() override;
    virtual void StepForward(int steps);
    virtual void SetStepValue(int step);

    void ResetValue(int total);
    void SetTotalSteps(int total);
    int GetTotalSteps() const { return m_nTotalSteps; }
    int CurrentStep() const { return m_nCurrentStep; }
    int GetPercent() const;
    // The long corner radius with rounded ends and corners, else 0.
    int GetHorizontalmargin() const;
    int GetTotalStepLen() const;
    // The filled part, absolute.
    void SteppedRect(URect* rect) const;
    void SetRoundEnds(bool on) { m_bRoundEnds = on; }
    bool GetRoundEnds() const { return m_bRoundEnds; }
    void SetBackGroundPic(const char* name);
    const char* GetBackGroundPic() const { return m_pBackGroundPic; }
    void SetFrontGroundPic(const char* name);
    const char* GetFrontGroundPic() const { return m_pFrontGroundPic; }

protected:
    // Runs after every refresh has clamped the values.
    virtual void OnRefreshed() {}

private:
    void Refresh();

    int32_t m_nTotalSteps;
    int32_t m_nCurrentStep;
    bool m_bRoundEnds;
    char* m_pBackGroundPic;
    char* m_pFrontGroundPic;
};
