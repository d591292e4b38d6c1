#pragma once

#include "UVaveFUFileInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UVaveFUChartController;
class UVaveFUFile;

// The follow-up comparison of the process: one record per compared exam,
// the exams' order (by date), one chart controller per charted parameter
// (19: the time-intensity curve) and the active one, the parameter order,
// the follow-up file pair that saves it and whether it changed since.
// Main thread only; made on first use.
class UVaveFUManager
{
public:
    // The time-intensity curve chart's type.
    static constexpr int32_t kTicChartType = 19;

    static UVaveFUManager* GetInstance();
    // For tests: forgets the comparison and starts over as a new manager.
    static void ResetForTesting();

    // Loads the exams of the paths (index i belongs to path i), or the
    // saved comparison of the first ".cfu" path.
    void LoadFiles(const std::vector<int32_t>& indices, const std::vector<std::string>& paths);

    // A new controller of the type, made active; null (assertion) when the
    // type has one.
    UVaveFUChartController* CreateController(int32_t type);
    void DeleteController(int32_t type);
    void DeleteController(UVaveFUChartController* controller);
    UVaveFUChartController* FindController(int32_t type) const;
    void SetActiveController(UVaveFUChartController* controller);
    UVaveFUChartController* GetActiveController() const { return m_pActiveController; }
    const std::map<int32_t, std::unique_ptr<UVaveFUChartController>>& GetControllers() const { return m_Controllers; }

    bool GetFileInfo(const std::string& path, UVaveFUFileInfo& info) const;
    const UVaveFUFile* FindFile(const std::string& path) const;
    const std::map<std::string, std::unique_ptr<UVaveFUFile>>& GetFiles() const { return m_Files; }
    std::vector<std::string>& GetFilePaths() { return m_FilePaths; }
    void SetFileChecked(const std::string& path, bool checked);
    void RefreshControllers();

    void MoveParamDown(int32_t type);
    void MoveParamUp(int32_t type);
    const std::vector<int32_t>& GetParamOrder() const { return m_ParamOrder; }

    // Writes the follow-up file pair when modified; modified is cleared
    // only when it was written.
    bool Save();

    const std::string& GetFollowUpFilePath() const { return m_strFollowUpFilePath; }
    const std::string& GetRawDataFilePath() const { return m_strRawDataFilePath; }
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }
    bool IsSaved() const { return m_bSaved; }
    void SetSaved(bool saved) { m_bSaved = saved; }

    UVaveFUManager(const UVaveFUManager&) = delete;
    UVaveFUManager& operator=(const UVaveFUManager&) = delete;

private:
    UVaveFUManager();
    ~UVaveFUManager();

    void SortFilesByDate();
    bool LoadFollowUpFile();
    // The raw-data file beside the follow-up file: F/G.cfu -> F/G/G.bin.
    void MakeRawDataFilePath();

    std::map<std::string, std::unique_ptr<UVaveFUFile>> m_Files;
    std::map<int32_t, std::unique_ptr<UVaveFUChartController>> m_Controllers;
    UVaveFUChartController* m_pActiveController = nullptr;
    std::vector<std::string> m_FilePaths;
    std::vector<int32_t> m_ParamOrder;
    std::string m_strFollowUpFilePath;
    std::string m_strRawDataFilePath;
    bool m_bModified = true;
    bool m_bSaved = false;
};

// The path of a new follow-up file for the exam path: the path kept up to
// the folder after "PATIENTDATA", the patient's (the first two parts when
// the text is only inside a longer name), a new identifier and the
// extension, in the path's own separator. `out` stays unchanged without
// "PATIENTDATA".
void MakeFollowUpFilePath(const std::string& examPath, std::string& out, const std::string& extension);
