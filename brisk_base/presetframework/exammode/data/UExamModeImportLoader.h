#pragma once

#include "BriskBaseExport.h"
#include "UExamMode2Probe.h"
#include "UExamModePersist.h"
#include "UImageParameterPersist.h"
#include "UProbePersist.h"

#include <string>
#include <vector>

class UDBSession;

// Reads the probes, exam modes, probe links and image parameters out of the
// exam-mode database of an import package, in row order.
class BRISK_BASE_EXPORT UExamModeImportLoader
{
public:
    UExamModeImportLoader() = default;
    // Loads the path when it is not empty.
    explicit UExamModeImportLoader(const std::string& str_path);
    UExamModeImportLoader(const UExamModeImportLoader& other) = default;
    UExamModeImportLoader& operator=(const UExamModeImportLoader& other) = default;
    ~UExamModeImportLoader() = default;

    // False, with the lists as they were, when the path is empty, the
    // exam-mode service cannot be found, or the database lacks one of the
    // tables Probe, ExamModeCustomLib, ExamMode2ProbeXref, ImageParameterLib.
    bool Load(const std::string& str_path);

    // Each replaces the output with the loaded list; true when not empty.
    bool GetProbes(std::vector<UProbePersist>& vec_out) const;
    bool GetExamModes(std::vector<UExamModePersist>& vec_out) const;
    bool GetIPs(std::vector<UImageParameterPersist>& vec_out) const;
    bool GetProbeMaps(std::vector<UExamMode2Probe>& vec_out) const;
    bool GetExamModes(std::vector<UGUID>& vec_out) const;
    bool GetProbes(std::vector<int>& vec_out) const;

private:
    void LoadProbes(UDBSession* p_session);
    void LoadExamModes(UDBSession* p_session);
    void LoadProbeMaps(UDBSession* p_session);
    void LoadIP(UDBSession* p_session);

    std::vector<UProbePersist> m_vecProbes;
    std::vector<UExamModePersist> m_vecExamModes;
    std::vector<UImageParameterPersist> m_vecIPs;
    std::vector<UExamMode2Probe> m_vecProbeMaps;
};
