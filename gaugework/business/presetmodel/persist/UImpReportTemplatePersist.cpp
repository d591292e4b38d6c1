#include "UImpReportTemplatePersist.h"

#include "UReportTemplate.h"

UImpReportTemplatePersist::UImpReportTemplatePersist() : UImpReportTemplatePersist(nullptr) {}

UImpReportTemplatePersist::UImpReportTemplatePersist(UReportTemplate* p_template)
    : UPersistObject(UReportTemplate::FieldDefs(), UReportTemplate::s_nFieldNum, nullptr),
      m_pTemplate(p_template != nullptr ? p_template : new UReportTemplate()), m_bOwned(p_template == nullptr)
{
    // The field addresses are offsets into a template.
    SetBufferData(m_pTemplate);
}

UImpReportTemplatePersist::~UImpReportTemplatePersist()
{
    if (m_bOwned)
        delete m_pTemplate;
}

const UTableDef* UImpReportTemplatePersist::TableDef() { return UReportTemplate::TableDef(); }
