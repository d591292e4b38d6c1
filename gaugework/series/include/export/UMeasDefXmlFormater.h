#pragma once

// The measurement definitions described for the outside report designer:
// the standard report definition, the custom item definition and the report
// preset documents (XML, in the temporary report folder), and the plain line
// lists of the standard definitions per application-region package that the
// preset panel exports into a folder the user picks. Every file is written
// whole or not at all; a result of true means the file is there.

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UMeasStudyDefEx;
class UReportTemplate;
class UXmlDocument;
class UXmlElement;

class GAUGEWORK_EXPORT UMeasDefXmlFormater
{
public:
    static std::string m_strReportDefFile;         // "MeasRptDef.xml"
    static std::string m_strCustomMeasRptDefFile;  // "CustomMeasRptDef.xml"
    static std::string m_strReportPresetFile;      // "MeasRptPreset.xml"

    // Each sets `str_path` to the document's path and writes it; false (and
    // no file) when the location is not configured or the document could
    // not be built or written whole. FormatCustomMeasDef without the custom
    // package leaves `str_path` and any earlier file alone.
    static bool FormatReportDef(std::string& str_path);
    static bool FormatCustomMeasDef(std::string& str_path);
    static bool FormatReportPreset(std::string& str_path);

    // One ".csv" line list per region package and "AutoCalc.csv" in the
    // folder; true only when the folder exists and every file was written.
    static bool FormatStdMeasDef(std::string str_folder);
    // Appends the study's lines at the given depth; always true.
    static bool ParserMeasStdStudy(UMeasStudyDefEx* p_study, std::vector<std::string>& vec_lines, int32_t n_depth);

    // The longest full path the lists are written to; a longer one is refused.
    static constexpr size_t s_nMaxListPath = 255;

private:
    static UXmlElement* AddReportResultNode(int32_t n_id, UXmlDocument* p_doc, bool b_standard, bool b_custom);
    static UXmlElement* AddReportMeasOpItem(int32_t n_id, UXmlDocument* p_doc, std::string str_context);
    static UXmlElement* AddReportCalcOpItem(int32_t n_id, UXmlDocument* p_doc);
    static UXmlElement* AddReportStudyItem(int32_t n_id, UXmlDocument* p_doc);

    static void SetRptTmplAttribute(UReportTemplate* p_template, UXmlElement* p_element);
    static UXmlElement* AddCustomRptStudyNode(int32_t n_id, UXmlDocument* p_doc);
    static UXmlElement* AddMeasStdNode(int32_t n_id, UXmlDocument* p_doc, std::string str_context);
};
