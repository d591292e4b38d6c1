#include "UMeasEExportXMLWriter.h"

UMeasEExportXMLWriter::UMeasEExportXMLWriter(UReportTemplate* p_template, UDBInterface* p_db, int32_t n_series,
                                             UPatientArchives* p_archives)
    : m_pTemplate(p_template), m_pDBInterface(p_db), m_nSeries(n_series), m_pArchives(p_archives)
{
}

UMeasEExportXMLWriter::~UMeasEExportXMLWriter() = default;

// The data lists are not gathered yet: there is nothing to write.
bool UMeasEExportXMLWriter::HasData() const { return false; }

bool UMeasEExportXMLWriter::WriteToXML(const std::string&) { return false; }
