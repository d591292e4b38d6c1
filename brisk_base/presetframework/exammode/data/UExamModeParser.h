#pragma once

#include "BriskBaseExport.h"
#include "UGUID.h"

#include <cstdint>
#include <string>
#include <vector>

class UAppFieldDef;
class UExamMode2Probe;
class UExamModePersist;

// Why the last parse of an exam-mode configuration file failed; 0 when it
// did not. GetErrorString gives the text of each code.
enum ExamModeParseError : std::int32_t
{
    EXAM_MODE_PARSE_OK = 0,
    EXAM_MODE_PARSE_NO_FILE = 1,
    EXAM_MODE_PARSE_NO_BLOCK = 2,
    EXAM_MODE_PARSE_EXAM_MODE_GUID = 3,
    EXAM_MODE_PARSE_IPID = 4,
    EXAM_MODE_PARSE_APP_FIELD_GUID = 5,
    EXAM_MODE_PARSE_CAPTION = 6,
    EXAM_MODE_PARSE_CAPTION_ABBR = 7,
    EXAM_MODE_PARSE_EXAM_MODE_VERSION = 8,
    EXAM_MODE_PARSE_APP_FIELD_VERSION = 9,
};

// Reads the exam-mode configuration files into records. Every form appends
// to its lists.
class BRISK_BASE_EXPORT UExamModeParser
{
public:
    virtual ~UExamModeParser();

    // Probes added and removed by update blocks newer than n_version.
    virtual bool Parse(const char* sz_path, int n_version, std::vector<int>& vec_added,
                       std::vector<int>& vec_removed) = 0;
    // Exam modes added and removed by update blocks newer than n_version.
    virtual bool Parse(const char* sz_path, int n_version, std::vector<UGUID>& vec_added,
                       std::vector<UGUID>& vec_removed) = 0;
    // The standard exam-mode lists of the probes.
    virtual bool Parse(const char* sz_path, int& n_version, std::vector<UExamMode2Probe>& vec_links) = 0;
    virtual bool Parse(const char* sz_path, int& n_version, std::vector<UAppFieldDef>& vec_fields) = 0;
    virtual bool Parse(const char* sz_path, int& n_version, std::vector<UExamModePersist>& vec_modes) = 0;
    virtual void SetErrorCode(ExamModeParseError n_code) = 0;
    virtual std::string GetErrorString() = 0;
    virtual void Reset() = 0;
};
