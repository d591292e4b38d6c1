#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>

class UDBInterface;
class UPatientArchives;
class UReportTemplate;

// Writes the elastography data of an exam to the exchange file. It gathers
// its data when it is made; the gathering comes with the measurement data
// exchange, and until then a writer holds no data and writes nothing.
class GAUGEWORK_EXPORT UMeasEExportXMLWriter
{
public:
    UMeasEExportXMLWriter(UReportTemplate* p_template, UDBInterface* p_db, int32_t n_series,
                          UPatientArchives* p_archives);
    UMeasEExportXMLWriter(const UMeasEExportXMLWriter&) = delete;
    UMeasEExportXMLWriter& operator=(const UMeasEExportXMLWriter&) = delete;
    ~UMeasEExportXMLWriter();

    // Whether any of its data lists holds an entry.
    bool HasData() const;
    bool WriteToXML(const std::string& str_path);

private:
    UReportTemplate* m_pTemplate = nullptr;
    UDBInterface* m_pDBInterface = nullptr;
    int32_t m_nSeries = -1;
    UPatientArchives* m_pArchives = nullptr;
};
