/*
 * Holds the matrix of probes, exam modes and functions as two nested maps, one filtered by release
 * values and one complete, and answers lookups from them. Initialize first asks the parser for the
 * regulations and their countries, then runs over these regions twice, once for each map, merging
 * all regions into one result. Both passes also fill the shared caption maps, and GetAllExamMode
 * takes its modes from there rather than from the function maps. Until Initialize has run, the
 * maps are empty and function lookups answer false.
 */
#include "UProbeExamModeFuncMng.h"

#include "UException.h"
#include "UExamMode2Probe.h"
#include "UExamModeConfigImp.h"
#include "UExamModeConfigMng.h"
#include "UStrLogItem.h"
#include "UProbeExamModeFuncParse.h"
#include "USysLog.h"

#include <algorithm>

UProbeExamModeFuncMng* UProbeExamModeFuncMng::GetInstance()
{
    static UProbeExamModeFuncMng s_Instance;
    return &s_Instance;
}

UProbeExamModeFuncMng::UProbeExamModeFuncMng()
{
    InstallConfigInterface();
}

UProbeExamModeFuncMng::~UProbeExamModeFuncMng()
{
    UExamModeConfigMng::ReleaseInstance();
}

void UProbeExamModeFuncMng::InstallConfigInterface()
{
    // Replaces whatever was installed; the slot does not delete it.
    UExamModeConfigMng::GetInstance()->RegisteInterface(new UExamModeConfigImp());
}

void UProbeExamModeFuncMng::ResetForTesting()
{
    m_mapReleasedFunctions.clear();
    m_mapAllFunctions.clear();
    m_mapProbeCaptions.clear();
    m_mapExamModeCaptions.clear();
    UExamModeConfigMng::GetInstance()->UnRegisteInterface();
    InstallConfigInterface();
}

void UProbeExamModeFuncMng::Initialize(const std::string& /*str_regulation*/, const std::string& /*str_country*/,
                                       const std::string& str_fallback, const std::string& /*str_product*/)
{
    std::map<std::string, std::vector<std::string>> map_regulation_country;
    UProbeExamModeFuncParse().ParseRegulationCountry(map_regulation_country);
    // An empty map leaves both loads below without a region to read, so they add nothing.
    ZUF_ASSERT(!map_regulation_country.empty());
    LoadProbeExamModeFuncProduct(map_regulation_country, str_fallback);
    LoadAllProbeExamModeFuncProduct(map_regulation_country, str_fallback);
}

std::vector<ProbeExamModeProbe> UProbeExamModeFuncMng::ReadRegions(
    const std::map<std::string, std::vector<std::string>>& map_regions, const std::string& str_fallback)
{
    std::vector<ProbeExamModeProbe> vec_probes;
    UProbeExamModeFuncParse parse;
    // A country with an empty value resolves to the fallback inside the parser. When a regulation
    // lists the countries "F" and "" and the fallback is "F", the probes of F are returned twice,
    // so the loaders have to merge repeats.
    for (const auto& [str_regulation, vec_countries] : map_regions)
        for (const std::string& str_country : vec_countries)
            parse.ParseProbeExamModeFunction(str_regulation, str_country, str_fallback, vec_probes);
    return vec_probes;
}

namespace
{
// Keeps the first position of a name and ignores repeats, since several regions can list the same
// function for a pair.
void AddOnce(std::vector<std::string>& vec_names, const std::string& str_name)
{
    if (std::find(vec_names.begin(), vec_names.end(), str_name) == vec_names.end())
        vec_names.push_back(str_name);
}
}  // namespace

void UProbeExamModeFuncMng::LoadProbeExamModeFuncProduct(
    const std::map<std::string, std::vector<std::string>>& map_regions, const std::string& str_fallback)
{
    for (const ProbeExamModeProbe& probe : ReadRegions(map_regions, str_fallback))
    {
        // A closed level hides everything below it: a probe with release 0 is skipped even when
        // its modes and functions carry 1.
        if (!ReleaseProbeExamModeFunc(probe.nRelease))
            continue;
        // The entry is created before any mode is looked at, so a released probe without released
        // modes still appears in GetAllProbeID but yields no link in GetAllProbeMapExamMode.
        auto& map_modes = m_mapReleasedFunctions[probe.nIndex];
        m_mapProbeCaptions[probe.nIndex] = probe.strCaption;
        for (const ProbeExamModeEntry& mode : probe.vecExamModes)
        {
            if (!ReleaseProbeExamModeFunc(mode.nRelease))
                continue;
            auto& vec_functions = map_modes[mode.ExamMode];
            for (const ProbeExamModeFunction& function : mode.vecFunctions)
                if (ReleaseProbeExamModeFunc(function.nRelease))
                    AddOnce(vec_functions, function.strName);
            // The first caption seen for a mode stays, while the probe caption above is
            // overwritten by each later region.
            m_mapExamModeCaptions.emplace(mode.ExamMode, mode.strCaption);
        }
    }
    // Every key here got its caption in a loading loop, so operator[] finds an entry and inserts
    // none.
    for (const auto& entry : m_mapReleasedFunctions)
        USysLog::Instance()->Info("zuvavir.preset",
                                  UStrLogItem(" support probe: %s", m_mapProbeCaptions[entry.first].c_str()));
}

void UProbeExamModeFuncMng::LoadAllProbeExamModeFuncProduct(
    const std::map<std::string, std::vector<std::string>>& map_regions, const std::string& str_fallback)
{
    for (const ProbeExamModeProbe& probe : ReadRegions(map_regions, str_fallback))
    {
        // No level is checked for release here. Function lists of different regions are united: a,
        // b and then b, c give a, b, c.
        auto& map_modes = m_mapAllFunctions[probe.nIndex];
        m_mapProbeCaptions[probe.nIndex] = probe.strCaption;
        for (const ProbeExamModeEntry& mode : probe.vecExamModes)
        {
            auto& vec_functions = map_modes[mode.ExamMode];
            for (const ProbeExamModeFunction& function : mode.vecFunctions)
                AddOnce(vec_functions, function.strName);
            m_mapExamModeCaptions.emplace(mode.ExamMode, mode.strCaption);
        }
    }
}

bool UProbeExamModeFuncMng::GetAllProbeID(std::vector<int>& vec_probes) const
{
    vec_probes.clear();
    for (const auto& entry : m_mapReleasedFunctions)
        vec_probes.push_back(entry.first);
    return !vec_probes.empty();
}

bool UProbeExamModeFuncMng::GetAllExamMode(std::vector<UGUID>& vec_modes) const
{
    vec_modes.clear();
    // The unfiltered load fills the captions too, so modes that are not released are included.
    for (const auto& entry : m_mapExamModeCaptions)
        vec_modes.push_back(entry.first);
    return !vec_modes.empty();
}

bool UProbeExamModeFuncMng::GetAllProbeMapExamMode(std::vector<UExamMode2Probe>& vec_links) const
{
    // Unlike the two getters above, this does not clear the vector, so a list that came in with
    // entries gives true even when nothing is added.
    for (const auto& [n_probe, map_modes] : m_mapReleasedFunctions)
    {
        int n_position = 0;
        for (const auto& mode : map_modes)
        {
            UExamMode2Probe link;
            link.SetData(mode.first, n_probe, n_position++);
            vec_links.push_back(link);
        }
    }
    return !vec_links.empty();
}

bool UProbeExamModeFuncMng::HasFunction(const FunctionMap& map_functions, int n_probe, const UGUID& exam_mode,
                                        const std::string& str_function)
{
    // A probe or mode that the map does not know answers false; the function name has to match
    // exactly, case included.
    const auto probe = map_functions.find(n_probe);
    if (probe == map_functions.end())
        return false;
    const auto mode = probe->second.find(exam_mode);
    if (mode == probe->second.end())
        return false;
    return std::find(mode->second.begin(), mode->second.end(), str_function) != mode->second.end();
}

bool UProbeExamModeFuncMng::IsFunctionAvailable(int n_probe, const UGUID& exam_mode,
                                                const std::string& str_function) const
{
    return HasFunction(m_mapReleasedFunctions, n_probe, exam_mode, str_function);
}

bool UProbeExamModeFuncMng::IsAllFunctionAvailable(int n_probe, const UGUID& exam_mode,
                                                   const std::string& str_function) const
{
    return HasFunction(m_mapAllFunctions, n_probe, exam_mode, str_function);
}
