#pragma once

#include "BriskBaseExport.h"
#include "UGUID.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ProbeExamModeFunction
{
    std::string strCaption;
    std::string strName;
    std::int32_t nRelease = 0;
};

struct ProbeExamModeEntry
{
    std::string strCaption;
    UGUID ExamMode{0};
    std::int32_t nRelease = 0;
    std::vector<ProbeExamModeFunction> vecFunctions;
};

struct ProbeExamModeProbe
{
    std::string strCaption;
    std::int32_t nIndex = 0;
    std::int32_t nRelease = 0;
    std::vector<ProbeExamModeEntry> vecExamModes;
};

// Reads the release matrix named by the location PROBE_EXAM_MODE_FUNCTION:
// regulations, their countries, and per region the probes with their exam
// modes and functions. Every call reads the file anew.
class BRISK_BASE_EXPORT UProbeExamModeFuncParse
{
public:
    virtual ~UProbeExamModeFuncParse();

    // Regulation name -> its country names in document order, without
    // repeats; a repeated regulation is skipped.
    void ParseRegulationCountry(std::map<std::string, std::vector<std::string>>& map_regulation_country);
    // Appends the probes of one region: the regulation's country of that
    // name, else its fallback country, else the regulation itself.
    void ParseProbeExamModeFunction(const std::string& str_regulation, const std::string& str_country,
                                    const std::string& str_fallback, std::vector<ProbeExamModeProbe>& vec_probes);

    // How often the file has been read in this process (for the tests of
    // the loading cost).
    static int GetFileReadCount();
};
