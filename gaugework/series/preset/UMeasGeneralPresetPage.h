#pragma once

#include "GaugeworkExport.h"
#include "UAbstractPage.h"
#include "UMeasCodes.h"
#include "UMeasPresetPageTools.h"

// One view type's sub-page of the "Caliper" tab: it holds the view's
// generic preset item panel, which its form builder makes and which it
// fills (Init) and writes back (SavePresetPage).
class GAUGEWORK_EXPORT UMeasGeneralPresetPage : public UAbstractPage
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    explicit UMeasGeneralPresetPage(int n_id) : UAbstractPage(n_id) {}
    ~UMeasGeneralPresetPage() override = default;

    void Construct() override;
    void PreDestroy() override { UAbstractPage::PreDestroy(); }

    // Fills the panel for the view; hands its state to the top page.
    void Init(MEAS_VIEW_TYPE e_view);
    void SavePresetPage();
    class UMeasPresetGenPanel* GetPanel() const;
    MEAS_VIEW_TYPE GetViewType() const { return m_viewType; }

private:
    MEAS_VIEW_TYPE m_viewType = UNDEF_MEAS_VIEW;
};
