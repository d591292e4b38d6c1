#pragma once

#include "GaugeworkExport.h"
#include "UAbstractPage.h"
#include "UMeasPresetPageTools.h"

class UReportTemplate;

// The "Report" tab of the measurement preset page: the report templates of
// the exam mode. Here the members the configuration panel relies on; the
// template list and its editing belong to the page's own work.
class GAUGEWORK_EXPORT UReportPresetPage : public UAbstractPage
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    explicit UReportPresetPage(int n_id) : UAbstractPage(n_id) {}
    ~UReportPresetPage() override = default;

    void Construct() override;
    virtual bool IsDataChanged() { return m_bDataChanged; }
    // Runs only once the page was built and something changed.
    virtual void OnSave() {}
    // The exam mode's default template among the listed ones; none while
    // the list is not loaded.
    virtual UReportTemplate* GetDefaultReport() { return nullptr; }
    virtual void RefershReportListView() {}

protected:
    bool m_bDataChanged = false;
};
