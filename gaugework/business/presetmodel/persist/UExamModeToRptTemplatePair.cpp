#include "UExamModeToRptTemplatePair.h"

#include "UPresetRecordFields.h"

#include <cstddef>

namespace
{
const UTableFieldDef kCols[] = {PresetColumn("ExamModeId", DB_STRING), PresetColumn("ReportTemplateId", DB_STRING)};
const UTableDef kTable = PresetTable("Exam2ReportTemplate", kCols, 2);
using D = UExamModeToRptTemplatePair::Data;
} // namespace

// The exam mode is an identifier kept as its text: declared TEXT, read and
// written as an identifier.
const UPersistFieldDef UExamModeToRptTemplatePair::s_Exam2ReportTemplateTableFieldDef[2] = {
    PresetField(&kTable, "ExamModeId", offsetof(D, guidExamMode), DB_GUID),
    PresetField(&kTable, "ReportTemplateId", offsetof(D, strReportTemplateId), DB_STRING),
};

const UTableDef* UExamModeToRptTemplatePair::TableDef() { return &kTable; }

UExamModeToRptTemplatePair::UExamModeToRptTemplatePair()
    : UPersistObject(s_Exam2ReportTemplateTableFieldDef, 2, &m_Data)
{
}

UExamModeToRptTemplatePair::UExamModeToRptTemplatePair(const UGUID& exam_mode, const std::string& str_template_id)
    : UExamModeToRptTemplatePair()
{
    m_Data.guidExamMode = exam_mode;
    m_Data.strReportTemplateId = str_template_id;
}

UExamModeToRptTemplatePair::UExamModeToRptTemplatePair(const UExamModeToRptTemplatePair& other)
    : UExamModeToRptTemplatePair()
{
    *this = other;
}

UExamModeToRptTemplatePair& UExamModeToRptTemplatePair::operator=(const UExamModeToRptTemplatePair& other)
{
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

UExamModeToRptTemplatePair::~UExamModeToRptTemplatePair() = default;
