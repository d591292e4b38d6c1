#pragma once

#include "UGUID.h"
#include "UPresetIPTransferStruct.h"
#include "UPresetMsg.h"
#include "UPresetNotifier.h"

#include <string>
#include <vector>

class UPresetService;

// Records of the messages the service manager handles (ids in PRESET_MSG_ID).
// Plain structures: the sender fills the inputs, sends the address and reads
// the outputs after the call; the manager copies what it needs first, so a
// record may be reused.

// Asked only when some of a package's entries exist already (the manager
// passes null): true overwrites them too, false adds only the new entries.
using UPresetOverwriteQuestion = bool (*)(void*);

// Common head of the package messages: the package file and the notifier
// (copied from the caller's) through which the handler reports progress.
class BRISK_BASE_EXPORT UPresetPackageMsg : public UPresetMsg
{
public:
    std::string m_strPath;
    UPresetNotifier m_notifier;
};

// 23296
class BRISK_BASE_EXPORT UPresetImportAllMsg : public UPresetPackageMsg
{
public:
    std::vector<int> m_vecExcludedIds;
    UPresetOverwriteQuestion m_pOverwrite = nullptr;
};

// 23297 and 23307: one service, by object id.
class BRISK_BASE_EXPORT UPresetImportModuleMsg : public UPresetPackageMsg
{
public:
    int m_nServiceId = 0;
};
class BRISK_BASE_EXPORT UPresetExportModuleMsg : public UPresetPackageMsg
{
public:
    int m_nServiceId = 0;
};

// 23298, 23299 and 23300: the result code becomes 1 when entries were
// imported.
class BRISK_BASE_EXPORT UPresetImportProbeMsg : public UPresetPackageMsg
{
public:
    UPresetOverwriteQuestion m_pOverwrite = nullptr;
};
class BRISK_BASE_EXPORT UPresetImportExamModeMsg : public UPresetPackageMsg
{
public:
    UPresetOverwriteQuestion m_pOverwrite = nullptr;
};
class BRISK_BASE_EXPORT UPresetImportSceneMsg : public UPresetPackageMsg
{
public:
    UPresetOverwriteQuestion m_pOverwrite = nullptr;
};

// 23301
class BRISK_BASE_EXPORT UPresetExportAllMsg : public UPresetPackageMsg
{
};

// 23308 and 23309 (same fields).
class BRISK_BASE_EXPORT UPresetExportRegionMsg : public UPresetPackageMsg
{
public:
    int m_nServiceId = 0;
    std::vector<std::string> m_vecRegions;
};
class BRISK_BASE_EXPORT UPresetImportRegionMsg : public UPresetExportRegionMsg
{
};

// 23310: always answered true.
class BRISK_BASE_EXPORT UPresetResetRegionConfigMsg : public UPresetMsg
{
public:
    bool m_bAllServices = false;
    int m_nServiceId = 0;
};

// 23311, 23312, 23313
class BRISK_BASE_EXPORT UPresetExportProbeMsg : public UPresetPackageMsg
{
public:
    std::vector<int> m_vecProbes;
};
class BRISK_BASE_EXPORT UPresetExportExamModeMsg : public UPresetPackageMsg
{
public:
    std::vector<UGUID> m_vecExamModes;
};
class BRISK_BASE_EXPORT UPresetExportSceneMsg : public UPresetPackageMsg
{
public:
    std::vector<std::string> m_vecScenes;
};

// 23314, 23315, 23316
class BRISK_BASE_EXPORT UPresetDeleteProbeMsg : public UPresetMsg
{
public:
    std::vector<int> m_vecProbes;
};
class BRISK_BASE_EXPORT UPresetDeleteExamModeMsg : public UPresetMsg
{
public:
    std::vector<UGUID> m_vecExamModes;
};
class BRISK_BASE_EXPORT UPresetDeleteIPMsg : public UPresetMsg
{
public:
    std::vector<UPresetIPTransferStruct> m_vecIPs;
};

// 23317, 23318
class BRISK_BASE_EXPORT UPresetCopyExamModeMsg : public UPresetMsg
{
public:
    UGUID m_from;
    UGUID m_to;
};
class BRISK_BASE_EXPORT UPresetCopyProbeMsg : public UPresetMsg
{
public:
    int m_nFrom = 0;
    int m_nTo = 0;
};

// 23319: the excluded services are not asked to add the scene.
class BRISK_BASE_EXPORT UPresetAddSceneMsg : public UPresetMsg
{
public:
    std::string m_strName;
    int m_nType = 0;
    std::vector<int> m_vecExcludedIds;
};

// 23320, 23321
class BRISK_BASE_EXPORT UPresetDeleteSceneMsg : public UPresetMsg
{
public:
    std::string m_strName;
};
class BRISK_BASE_EXPORT UPresetSwitchSceneMsg : public UPresetMsg
{
public:
    std::string m_strName;
};

// 23322: kind 1 finds the services that hold the named scene, kind 0 those
// whose type shares a bit with the mask; found services are appended.
class BRISK_BASE_EXPORT UPresetQuerySceneMsg : public UPresetMsg
{
public:
    static constexpr int s_nByMask = 0;
    static constexpr int s_nByName = 1;

    int m_nKind = s_nByName;
    int m_nMask = 0;
    std::string m_strName;
    std::vector<UPresetService*> m_vecServices; // out; owned by the manager
};

// 23324: m_pUnused is the sender's; the manager never reads it.
class BRISK_BASE_EXPORT UPresetLoadFactoryMsg : public UPresetMsg
{
public:
    UPresetNotifier m_notifier;
    bool m_bAllServices = false;
    int m_nServiceId = 0;
    int* m_pUnused = nullptr;
    std::vector<int> m_vecExcludedIds;
};

// 23329
class BRISK_BASE_EXPORT UPresetNewExamModeMsg : public UPresetMsg
{
public:
    std::string m_strName;
    int m_nProbe = 0;
    UGUID m_source;
    UGUID m_newExamMode; // out
    UPresetNotifier m_notifier;
};

// 23330
class BRISK_BASE_EXPORT UPresetNewIPMsg : public UPresetMsg
{
public:
    std::string m_strCaption;
    int m_nProbe = 0;
    UGUID m_examMode;
    std::string m_strNewId; // out
    UPresetNotifier m_notifier;
};

// 23346: always answered true.
class BRISK_BASE_EXPORT UPresetClearRegionInfoMsg : public UPresetMsg
{
};
