#pragma once

// The strain elastography histogram group (kind 11): region and shell
// histograms over the image's colour scale ("Hard" to "Soft"), the two
// peak shares, and data windows for the region and the shell.

#include "UGraphResultWindowGroup.h"

class UColorChangableWidget;
class UGraphWindMaxPercentWidget;
class UHistColorBar;
class UStrainShellDataResultWindow;

class GAUGEWORK_EXPORT UEIResultWindowGroup : public UGraphResultWindowGroup
{
public:
    UEIResultWindowGroup(UObject* p_parent, int n_window_index);
    ~UEIResultWindowGroup() override;

    const char* GetClassName() const override { return "UEIResultWindowGroup"; }
    void ApplyTransparency(bool b_transparent) override;
    void ShowShellData(bool b_show) override;
    void RefreshColorScale() override { UpdateColorBar(); }
    void Relayout(int x, int y, int w, int h, int n_window_index) override;
    void ComputeLayout(int x, int y, int w, int h, int n_window_index) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void Show() override;
    virtual void UpdateColorBar();

    UHistColorBar* GetColourBar() const { return m_pColourBar; }
    UColorChangableWidget* GetHardLabel() const { return m_pHardLabel; }
    UColorChangableWidget* GetSoftLabel() const { return m_pSoftLabel; }
    UStrainShellDataResultWindow* GetShellDataWindow() const { return m_pShellData; }
    UGraphWindMaxPercentWidget* GetUpperPeak() const { return m_pUpperPeak; }
    UGraphWindMaxPercentWidget* GetLowerPeak() const { return m_pLowerPeak; }
    const Rect& ColourBarRect() const { return m_ColourBarRect; }
    const Rect& ShellDataRect() const { return m_ShellDataRect; }
    const Rect& UpperPeakRect() const { return m_UpperPeakRect; }
    const Rect& LowerPeakRect() const { return m_LowerPeakRect; }
    const Rect& HardLabelRect() const { return m_HardRect; }
    const Rect& SoftLabelRect() const { return m_SoftRect; }

protected:
    // The image of the graph window's ruler, null when none shows it.
    const class UGUID* RulerImage();
    // Steps 1 to 3 of the colour bar's update; false when it stopped.
    bool LoadColourBar();
    // The plain group's layout of the strain widgets (without the frame's).
    void LayoutCommon(int x, int y, int w, int n_window_index, int n_shell_x1, int n_data_x1);
    // Frame, data, graph, shell data, peak widgets and colour bar to their
    // computed rects.
    void RelayoutCommon();

    UHistColorBar* m_pColourBar = nullptr;
    UColorChangableWidget* m_pHardLabel = nullptr;
    UColorChangableWidget* m_pSoftLabel = nullptr;
    UStrainShellDataResultWindow* m_pShellData = nullptr;
    UGraphWindMaxPercentWidget* m_pUpperPeak = nullptr;
    UGraphWindMaxPercentWidget* m_pLowerPeak = nullptr;
    Rect m_ColourBarRect;
    Rect m_HardRect;
    Rect m_SoftRect;
    Rect m_ShellDataRect;
    Rect m_UpperPeakRect;
    Rect m_LowerPeakRect;
};
