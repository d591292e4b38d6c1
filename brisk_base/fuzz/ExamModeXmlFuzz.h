#pragma once

// Shared by the exam-mode configuration fuzz target and its replay test: the
// bytes become one configuration file, which every form of the parser reads.
// Each read must end cleanly, and a failed read must say why (a code other
// than 0), so that its text never claims success.

#include "FuzzInputFile.h"
#include "UAppFieldDef.h"
#include "UExamMode2Probe.h"
#include "UExamModePersist.h"
#include "UExamModeXMLParser.h"
#include "UImageParameterPersist.h"

#include <cstdint>
#include <string>
#include <vector>

namespace exam_mode_xml_fuzz
{
inline bool Consistent(UExamModeXMLParser& parser, bool b_result)
{
    return b_result == (parser.GetErrorCode() == EXAM_MODE_PARSE_OK);
}

inline bool RunOne(const std::string& file, const uint8_t* data, size_t size)
{
    if (!WriteFuzzInputFile(file, data, size))
        return false;

    UExamModeXMLParser parser;
    int version = 0;
    std::vector<UAppFieldDef> fields;
    std::vector<UExamModePersist> modes;
    std::vector<UImageParameterPersist> ips;
    std::vector<UExamMode2Probe> links;
    std::vector<int> probes_added, probes_removed;
    std::vector<UGUID> modes_added, modes_removed;
    bool b_ok = Consistent(parser, parser.Parse(file.c_str(), version, fields));
    b_ok = Consistent(parser, parser.Parse(file.c_str(), version, modes)) && b_ok;
    b_ok = Consistent(parser, parser.Parse(file.c_str(), version, ips)) && b_ok;
    b_ok = Consistent(parser, parser.Parse(file.c_str(), version, links)) && b_ok;
    b_ok = Consistent(parser, parser.Parse(file.c_str(), 0, probes_added, probes_removed)) && b_ok;
    b_ok = Consistent(parser, parser.Parse(file.c_str(), 0, modes_added, modes_removed)) && b_ok;
    for (const UExamMode2Probe& link : links)
        b_ok = b_ok && link.IsValidPosition();
    return b_ok;
}
}  // namespace exam_mode_xml_fuzz
