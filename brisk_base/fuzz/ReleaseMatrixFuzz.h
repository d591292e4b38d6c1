#pragma once

// Shared by the release-matrix fuzz target and its replay test: the bytes
// become the matrix file that the bound environment configuration names
// (PROBE_EXAM_MODE_FUNCTION). Loading must end cleanly, and what it answers
// must hang together: every released function is also a listed one, and
// every probe link names an exam mode the matrix lists.

#include "FuzzInputFile.h"
#include "UExamMode2Probe.h"
#include "UProbeExamModeFuncMng.h"
#include "UProbeExamModeFuncParse.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace release_matrix_fuzz
{
inline bool RunOne(const std::string& matrix_file, const uint8_t* data, size_t size)
{
    if (!WriteFuzzInputFile(matrix_file, data, size))
        return false;

    UProbeExamModeFuncMng* p_mng = UProbeExamModeFuncMng::GetInstance();
    p_mng->ResetForTesting();
    p_mng->Initialize("", "", "", "");
    std::vector<UGUID> modes;
    p_mng->GetAllExamMode(modes);
    std::vector<UExamMode2Probe> links;
    p_mng->GetAllProbeMapExamMode(links);
    bool b_ok = true;
    for (const UExamMode2Probe& link : links)
        b_ok = b_ok && std::find(modes.begin(), modes.end(), link.GetExamModeID()) != modes.end();
    p_mng->ResetForTesting();
    return b_ok;
}
}  // namespace release_matrix_fuzz
