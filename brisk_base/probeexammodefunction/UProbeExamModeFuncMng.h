#pragma once

#include "BriskBaseExport.h"
#include "UGUID.h"

#include <map>
#include <string>
#include <vector>

class UExamMode2Probe;
struct ProbeExamModeProbe;

// The release matrix in memory: which probes and exam modes are released,
// and which functions each released pair offers. Creating it installs the
// access of the exam-mode side (UExamModeConfigImp) in UExamModeConfigMng.
class BRISK_BASE_EXPORT UProbeExamModeFuncMng
{
public:
    static UProbeExamModeFuncMng* GetInstance();

    UProbeExamModeFuncMng(const UProbeExamModeFuncMng& other) = default;
    UProbeExamModeFuncMng& operator=(const UProbeExamModeFuncMng& other) = default;
    virtual ~UProbeExamModeFuncMng();

    // Loads every region of the matrix. Only the fallback country is used:
    // it stands in for a country element whose value is empty. A second call
    // adds the same entries again without repeating function names.
    void Initialize(const std::string& str_regulation, const std::string& str_country,
                    const std::string& str_fallback, const std::string& str_product);

    bool GetAllProbeID(std::vector<int>& vec_probes) const;
    // Every exam mode the matrix lists under any probe, in identifier order.
    bool GetAllExamMode(std::vector<UGUID>& vec_modes) const;
    // Appends one link per released exam mode of each released probe; the
    // places count from 0 within each probe, in identifier order.
    bool GetAllProbeMapExamMode(std::vector<UExamMode2Probe>& vec_links) const;
    bool IsFunctionAvailable(int n_probe, const UGUID& exam_mode, const std::string& str_function) const;
    // Whether the matrix lists the function for the pair, released or not.
    bool IsAllFunctionAvailable(int n_probe, const UGUID& exam_mode, const std::string& str_function) const;

    // Empties the maps and installs a fresh UExamModeConfigImp, as after
    // creation; tests put the process back with it.
    void ResetForTesting();

private:
    using FunctionMap = std::map<int, std::map<UGUID, std::vector<std::string>>>;

    UProbeExamModeFuncMng();

    void LoadProbeExamModeFuncProduct(const std::map<std::string, std::vector<std::string>>& map_regions,
                                      const std::string& str_fallback);
    void LoadAllProbeExamModeFuncProduct(const std::map<std::string, std::vector<std::string>>& map_regions,
                                         const std::string& str_fallback);
    static std::vector<ProbeExamModeProbe> ReadRegions(
        const std::map<std::string, std::vector<std::string>>& map_regions, const std::string& str_fallback);
    static bool ReleaseProbeExamModeFunc(int n_release) { return n_release == 1; }
    static bool HasFunction(const FunctionMap& map_functions, int n_probe, const UGUID& exam_mode,
                            const std::string& str_function);
    static void InstallConfigInterface();

    FunctionMap m_mapReleasedFunctions;
    FunctionMap m_mapAllFunctions;
    std::map<int, std::string> m_mapProbeCaptions;
    std::map<UGUID, std::string> m_mapExamModeCaptions;
};
