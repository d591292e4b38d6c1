#pragma once

// The elastography text group (kind 12): a table of the columns A (the
// group's data window), Shell, A' and the ratio, the measurement's name,
// the diameter of a circular region and the export mark. Its frame shows
// the configuration button for custom measurements, which opens the
// filter dialog of the shown columns and rows.

#include "UGraphResultWindowGroup.h"

class UColorChangableWidget;
class UElasExportCheckBox;
class UGraphWindCircleDiamWidget;
class UStrainShellDataResultWindow;

class GAUGEWORK_EXPORT UEITextResultWindowGroup : public UGraphResultWindowGroup
{
public:
    static constexpr int s_nMsgOwnerOfGroup = 5484;

    UEITextResultWindowGroup(UObject* p_parent, int n_window_index);
    ~UEITextResultWindowGroup() override;

    const char* GetClassName() const override { return "UEITextResultWindowGroup"; }
    void SetResultGroup(const UMeasGraphResultGroup* p_group) override;
    void ApplyTransparency(bool b_transparent) override;
    void Relayout(int x, int y, int w, int h, int n_window_index) override;
    void EnableInteraction() override;
    void ComputeLayout(int x, int y, int w, int h, int n_window_index) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void Show() override;

    UStrainShellDataResultWindow* GetColumnB() const { return m_pColumnB; }
    UStrainShellDataResultWindow* GetColumnC() const { return m_pColumnC; }
    UStrainShellDataResultWindow* GetColumnD() const { return m_pColumnD; }
    UGraphWindCircleDiamWidget* GetCircle() const { return m_pCircle; }
    UElasExportCheckBox* GetExportBox() const { return m_pExport; }
    UColorChangableWidget* GetTitleLabel() const { return m_pTitle; }
    const Rect& ColumnBRect() const { return m_BRect; }
    const Rect& ColumnCRect() const { return m_CRect; }
    const Rect& ColumnDRect() const { return m_DRect; }

private:
    UStrainShellDataResultWindow* m_pColumnB = nullptr;
    UStrainShellDataResultWindow* m_pColumnC = nullptr;
    UStrainShellDataResultWindow* m_pColumnD = nullptr;
    UGraphWindCircleDiamWidget* m_pCircle = nullptr;
    UElasExportCheckBox* m_pExport = nullptr;
    UColorChangableWidget* m_pTitle = nullptr;
    Rect m_BRect;
    Rect m_CRect;
    Rect m_DRect;
    uint32_t m_nLastFlags = 0;
};
