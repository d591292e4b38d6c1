#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

class UReportTemplate;
struct UTableDef;

// ReportTemplate: a row read into and written from a report template. The
// template is the caller's (not owned) or, without one, the record's own.
class GAUGEWORK_EXPORT UImpReportTemplatePersist : public UPersistObject
{
public:
    static const UTableDef* TableDef();

    UImpReportTemplatePersist();
    explicit UImpReportTemplatePersist(UReportTemplate* p_template);
    ~UImpReportTemplatePersist() override;
    UImpReportTemplatePersist(const UImpReportTemplatePersist&) = delete;
    UImpReportTemplatePersist& operator=(const UImpReportTemplatePersist&) = delete;
    UPersistObject* Clone() const override { return new UImpReportTemplatePersist(); }

    UReportTemplate* GetTemplate() const { return m_pTemplate; }

private:
    UReportTemplate* m_pTemplate;
    bool m_bOwned;
};
