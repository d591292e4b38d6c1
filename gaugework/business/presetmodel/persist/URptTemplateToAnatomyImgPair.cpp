#include "URptTemplateToAnatomyImgPair.h"

#include "UPresetRecordFields.h"

#include <cstddef>

namespace
{
const UTableFieldDef kCols[] = {
    PresetColumn("ReportTemplateId", DB_STRING),
    PresetColumn("AnatomyImageName", DB_STRING),
};
const UTableDef kTable = PresetTable("RptTemplate2AnatomyImage", kCols, 2);
using D = URptTemplateToAnatomyImgPair::Data;
} // namespace

const UPersistFieldDef URptTemplateToAnatomyImgPair::s_RptTemplate2AnatomyImageTableFieldDef[2] = {
    PresetField(&kTable, "ReportTemplateId", offsetof(D, strReportTemplateId), DB_STRING),
    PresetField(&kTable, "AnatomyImageName", offsetof(D, strAnatomyImageName), DB_STRING),
};

const UTableDef* URptTemplateToAnatomyImgPair::TableDef() { return &kTable; }

URptTemplateToAnatomyImgPair::URptTemplateToAnatomyImgPair() : UPersistObject(s_RptTemplate2AnatomyImageTableFieldDef, 2, &m_Data) {}

URptTemplateToAnatomyImgPair::URptTemplateToAnatomyImgPair(const std::string& str_template_id, const std::string& str_image) : URptTemplateToAnatomyImgPair()
{
    m_Data.strReportTemplateId = str_template_id;
    m_Data.strAnatomyImageName = str_image;
}

URptTemplateToAnatomyImgPair::URptTemplateToAnatomyImgPair(const URptTemplateToAnatomyImgPair& other) : URptTemplateToAnatomyImgPair() { *this = other; }

URptTemplateToAnatomyImgPair& URptTemplateToAnatomyImgPair::operator=(const URptTemplateToAnatomyImgPair& other)
{
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

URptTemplateToAnatomyImgPair::~URptTemplateToAnatomyImgPair() = default;
