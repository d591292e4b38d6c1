#pragma once

// The host side of the exam-mode service in tests: a host interface with
// configuration files and probes the test chooses, a release matrix, and
// the texts of the configuration files.

#include "PresetTestHost.h"
#include "UExamMode2Probe.h"
#include "UExamModeConfigInterface.h"
#include "UProbeDef.h"

#include <string>
#include <vector>

// The host: configuration files, probes and positions the test chooses.
class ExamHostInterface : public FakePresetInterface
{
public:
    using FakePresetInterface::FakePresetInterface;
    void GetAppFieldFile(std::string& s) override { s = m_strAppFieldFile; }
    void GetStandardExamModeFile(std::string& s) override { s = m_strExamModeFile; }
    bool LoadProbes(std::vector<UProbeDef>& out) override
    {
        out = m_vecProbes;
        return true;
    }
    int GetMaxExamModePerProbe() override { return m_nMaxPerProbe; }

    std::string m_strAppFieldFile;
    std::string m_strExamModeFile;
    std::vector<UProbeDef> m_vecProbes{UProbeDef(1, "C5"), UProbeDef(2, "L12")};
    int m_nMaxPerProbe = 8;
};

// The release matrix as the service sees it.
class FakeReleaseMatrix : public UExamModeConfigInterface
{
public:
    bool GetAllProbeMapExamMode(std::vector<UExamMode2Probe>& out) override
    {
        out = m_vecMap;
        return !out.empty();
    }
    bool GetAllExamMode(std::vector<UGUID>& out) override
    {
        out = m_vecListed;
        return !out.empty();
    }
    std::vector<UExamMode2Probe> m_vecMap;
    std::vector<UGUID> m_vecListed;
};

inline const char* kAppFields = "<AppField version=\"1\">"
                                "<item application=\"ABD_APP_FIELD\" caption=\"Abdomen\"/>"
                                "<item application=\"VAS_APP_FIELD\" caption=\"Vascular\"/>"
                                "<item application=\"GYN_APP_FIELD\" caption=\"Gyn\"/></AppField>";

inline std::string ExamModes(const std::vector<std::string>& items)
{
    std::string text = "<ExamMode version=\"1\">";
    for (const std::string& item : items)
        text += item;
    return text + "</ExamMode>";
}

inline std::string Mode(const char* name, const char* field, const char* abbr)
{
    return std::string("<item mode=\"") + name + "\" application=\"" + field + "\" caption=\"" + abbr +
           "\" captionAbbr=\"" + abbr + "\"/>";
}

inline const std::vector<std::string> kFourModes = {
    Mode("ADULT_ABD_EXAM", "ABD_APP_FIELD", "Abd"), Mode("CAROTID_EXAM", "VAS_APP_FIELD", "Car"),
    Mode("IMT_EXAM", "VAS_APP_FIELD", "IMT"), Mode("GYN_EXAM", "GYN_APP_FIELD", "Gyn")};

