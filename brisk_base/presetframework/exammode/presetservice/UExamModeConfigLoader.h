#pragma once

#include "BriskBaseExport.h"
#include "UGUID.h"

#include <string>
#include <vector>

class UAppFieldDef;
class UExamMode2Probe;
class UExamModePersist;
class UImageParameterPersist;
class UProbeDef;

// Reads the exam-mode configuration that ships with the system, without a
// database: the files the host names, the host's probe list, the release
// matrix's standard probe map and the update file. Stateless: each call
// parses with a parser of its own.
class BRISK_BASE_EXPORT UExamModeConfigLoader
{
public:
    bool LoadAppFields(int& n_version, std::vector<UAppFieldDef>& vec_fields);
    // Records of type STANDARD.
    bool LoadStandardExamModes(int& n_version, std::vector<UExamModePersist>& vec_modes);
    bool LoadImageParameters(int& n_version, std::vector<UImageParameterPersist>& vec_ips);
    bool LoadProbes(std::vector<UProbeDef>& vec_probes);
    // The integer plays no part.
    bool LoadStandardProbeMap(int n_unused, std::vector<UExamMode2Probe>& vec_links);
    // Probes and exam modes added and removed by updates newer than n_version.
    bool LoadVersion(int n_version, std::vector<int>& vec_added, std::vector<int>& vec_removed);
    bool LoadVersion(int n_version, std::vector<UGUID>& vec_added, std::vector<UGUID>& vec_removed);

private:
    // The configured ExamModeUpdateFile D/F read as D/S/F, S the host's
    // folder name; empty when the location is not configured.
    std::string GetUpdateFile();
};
