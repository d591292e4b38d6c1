#pragma once

#include "GaugeworkExport.h"
#include "UAbstractPage.h"
#include "UMeasCodes.h"
#include "UMeasPresetPageTools.h"

#include <cstdint>

class UMeasPresetAppPanel;

// One view type's sub-page of the "Measure" tab: it holds the view's
// application preset panel, which its form builder makes.
class GAUGEWORK_EXPORT UAppPresetPage : public UAbstractPage
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    explicit UAppPresetPage(int n_id) : UAbstractPage(n_id) {}
    ~UAppPresetPage() override = default;

    // Builds the page, learns its view type from the top page and starts
    // the panel with it.
    void Construct() override;
    void PreDestroy() override { UAbstractPage::PreDestroy(); }

    // For the form builder: the panel it made (a child, not owned here).
    void SetPanel(UMeasPresetAppPanel* p_panel) { m_pPanel = p_panel; }
    UMeasPresetAppPanel* GetPanel() const { return m_pPanel; }
    MEAS_VIEW_TYPE GetViewType() const { return m_viewType; }

    void Init(MEAS_VIEW_TYPE e_view);
    void SavePresetPage();
    bool IsDataChanged() const;
    void RefreshAllTreeView();
    void RefreshData(int32_t n_pack_id);
    // The package tree's root takes the package's name.
    void RefreshTreeView(const char* sz_text);

private:
    UMeasPresetAppPanel* m_pPanel = nullptr;
    MEAS_VIEW_TYPE m_viewType = UNDEF_MEAS_VIEW;
};
