#pragma once

#include "BriskBaseExport.h"
#include "UGUID.h"
#include "UPresetIPTransferStruct.h"

#include <string>
#include <vector>

class UPresetService;
class UPresetVersion;
class UProbeDef;

// Implemented by the host program: its folders, names, numbers and lists,
// asked for by the preset framework whenever it needs one. Folders are
// absolute paths.
class BRISK_BASE_EXPORT UPresetInterface
{
public:
    virtual ~UPresetInterface();

    // Folder of the factory presets.
    virtual void GetFactoryPath(std::string& str_path) = 0;
    // Folder of the user's presets; a scene X owns its subfolder X.
    virtual void GetPresetPath(std::string& str_path) = 0;
    // Working folder of packing and unpacking (true from the package
    // handlers, false from the region backup).
    virtual void GetTempPath(std::string& str_path, bool b_package) = 0;
    // Folder of the temporary package written for an optical disc.
    virtual void GetPackerPath(std::string& str_path) = 0;
    // Machine type stamped into each preset database's version record.
    virtual void GetMachineType(std::string& str_type) = 0;
    // Suffix of the preset database files, also the version record's file
    // type text.
    virtual void GetFileSuffix(std::string& str_suffix) = 0;
    virtual void GetCurrentScene(std::string& str_scene) = 0;
    virtual void GetDefaultScene(std::string& str_scene) = 0;
    virtual void GetAppFieldFile(std::string& str_file) = 0;
    virtual void GetStandardExamModeFile(std::string& str_file) = 0;
    virtual void GetImageParameterFile(std::string& str_file) = 0;
    // File-type number of the version record.
    virtual int GetFileType() = 0;
    // Law code of package headers that give none.
    virtual int GetLaw() = 0;
    virtual void GetUpdatePath(std::string& str_path) = 0;
    virtual bool LoadProbes(std::vector<UProbeDef>& vec_probes) = 0;
    virtual void GetModuleProbeIncrement(int n_module, std::vector<int>& vec_added, std::vector<int>& vec_removed) = 0;
    virtual void GetModuleExamModeIncrement(int n_module, std::vector<UGUID>& vec_added,
                                            std::vector<UGUID>& vec_removed) = 0;
    // One version record per service title; false when the version file
    // cannot be read.
    virtual bool GetVersionList(std::vector<UPresetVersion>& vec_versions) = 0;
    virtual int GetMaxExamModePerProbe() = 0;
    // Asked with false when a factory database is missing before a factory
    // load; the answer becomes the load's result.
    virtual bool RestoreFactory(bool b_flag) = 0;
    // Copies a finished package onto an optical-disc destination.
    virtual bool CopyPackage(const std::string& str_destination, const std::string& str_package) = 0;
    virtual bool IsSupportScene();
    virtual bool GetProbeIncrement(std::vector<UPresetService*> vec_services, std::vector<int>& vec_added,
                                   std::vector<int>& vec_removed) = 0;
    virtual bool GetIPIncrement(std::vector<UPresetService*> vec_services,
                                std::vector<UPresetIPTransferStruct>& vec_added,
                                std::vector<UPresetIPTransferStruct>& vec_removed) = 0;
};
