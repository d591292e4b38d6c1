#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UPersistObject.h"

#include <string>

class UPersistFieldDef;
struct UTableDef;

// Exam2ReportTemplate: the report template an exam mode uses.
class GAUGEWORK_EXPORT UExamModeToRptTemplatePair : public UPersistObject
{
public:
    struct Data
    {
        UGUID guidExamMode{0};
        std::string strReportTemplateId;
    };
    static const UPersistFieldDef s_Exam2ReportTemplateTableFieldDef[2];
    static const UTableDef* TableDef();

    UExamModeToRptTemplatePair();
    UExamModeToRptTemplatePair(const UGUID& exam_mode, const std::string& str_template_id);
    UExamModeToRptTemplatePair(const UExamModeToRptTemplatePair& other);
    UExamModeToRptTemplatePair& operator=(const UExamModeToRptTemplatePair& other);
    ~UExamModeToRptTemplatePair() override;
    UPersistObject* Clone() const override { return new UExamModeToRptTemplatePair(); }
    void Reset() { m_Data = Data(); }

    Data m_Data;
};
