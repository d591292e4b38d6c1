#pragma once

#include "GaugeworkExport.h"
#include "UAbstractPage.h"
#include "UMeasPresetPageTools.h"

class UMeasGenPresetPageController;
class UPageCtrl;
struct UChildMessage;

// The "Caliper" tab: the exam mode's general measurement lists, one
// sub-page per view type (2D, M, Zuvavir). It owns the page controller
// that keeps the per-view lists until the preset page is saved.
class GAUGEWORK_EXPORT UGeneralPresetTopPage : public UAbstractPage
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    explicit UGeneralPresetTopPage(int n_id);
    ~UGeneralPresetTopPage() override;
    UGeneralPresetTopPage(const UGeneralPresetTopPage&) = delete;
    UGeneralPresetTopPage& operator=(const UGeneralPresetTopPage&) = delete;

    void Construct() override;
    void PreDestroy() override { UAbstractPage::PreDestroy(); }
    void HandleChildRequest(UChildMessage* p_request) override;

    void SetSubPageCtrl(UPageCtrl* p_pages) { m_pSubPageCtrl = p_pages; }
    UPageCtrl* GetSubPageCtrl() const { return m_pSubPageCtrl; }
    UMeasGenPresetPageController* GetController() const { return m_pMeasPresetPageCtrl; }

    bool IsDataChanged() const { return m_bDataChanged; }
    void OnSave();

protected:
    void InitialData();
    void ModifyData() { m_bDataChanged = true; }

private:
    UPageCtrl* m_pSubPageCtrl = nullptr;
    UMeasGenPresetPageController* m_pMeasPresetPageCtrl = nullptr;
    bool m_bDataChanged = false;
};
