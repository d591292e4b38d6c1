#pragma once

// The preset messages the exam-mode service answers. The sender owns the
// record, fills it and sends its address as the message's long parameter.

#include "BriskBaseExport.h"
#include "UExamMode2Probe.h"
#include "UGUID.h"
#include "UPresetMsg.h"

#include <map>
#include <string>
#include <vector>

enum EXAM_MODE_MSG_ID : std::int32_t
{
    EXAM_MODE_MSG_NEW = 23329,
    EXAM_MODE_MSG_RENAME = 23345,
    EXAM_MODE_MSG_SWITCH_EXAM_MODE_PROBE = 23346,
    EXAM_MODE_MSG_SWITCH_IP = 23347,
    EXAM_MODE_MSG_UPDATE_EXAM_MODE_PROBE = 23348,
    EXAM_MODE_MSG_UPDATE_DEFAULT_EXAM_MODE = 23349,
    EXAM_MODE_MSG_GET_INC_IMPORT = 23350,
};

// Its own name: the manager's record of the same message id is another
// class, and one library cannot hold two classes of one name.
class BRISK_BASE_EXPORT UExamModeNewMsg : public UPresetMsg
{
public:
    std::string m_strCaption;
    int m_nProbe = -1;
    UGUID m_TemplateExamMode{0};
    UGUID m_NewExamMode{0}; // out
};

class BRISK_BASE_EXPORT UPresetRenameExamModeMsg : public UPresetMsg
{
public:
    UGUID m_ExamMode{0};
    std::string m_strCaption;
};

class BRISK_BASE_EXPORT UPresetSwitchExamModeProbeMsg : public UPresetMsg
{
public:
    UGUID m_ExamMode{0};
    int m_nProbe = -1;
};

class BRISK_BASE_EXPORT UPresetSwitchIPMsg : public UPresetMsg
{
public:
    int m_nProbe = -1;
    UGUID m_ExamMode{0};
    std::string m_strIPID;
};

class BRISK_BASE_EXPORT UPresetUpdateExamModeProbeMsg : public UPresetMsg
{
public:
    std::vector<UExamMode2Probe> m_vecPlaces;
};

class BRISK_BASE_EXPORT UPresetUpdateDefaultExamModeMsg : public UPresetMsg
{
public:
    std::map<int, UGUID> m_mapDefaults;
};

class BRISK_BASE_EXPORT UPresetGetIncImportExamModeMsg : public UPresetMsg
{
public:
    std::string m_strPackage;
    std::vector<UGUID> m_vecNew;      // out: exam modes new to this system
    std::vector<UGUID> m_vecExisting; // out: the local standard exam modes they stem from
    std::vector<UGUID> m_vecAll;      // out: every exam mode of the package
};
