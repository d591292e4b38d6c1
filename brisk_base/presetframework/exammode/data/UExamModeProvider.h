#pragma once

#include "BriskBaseExport.h"
#include "UAppFieldDef.h"
#include "UExamModeDef.h"
#include "UExamModeTypes.h"
#include "UExamModeWithPosition.h"
#include "UImageParameterDef.h"
#include "UProbeDef.h"

#include <string>
#include <vector>

class UExamModeService;

// The read-only facade over the exam-mode service: it holds no data, only
// the service it found through the preset service manager. Every query
// answers false, null or 0 and leaves its outputs alone when there is no
// service; the queries about the current exam mode do the same when the
// service has none in use.
class BRISK_BASE_EXPORT UExamModeProvider
{
public:
    UExamModeProvider();
    UExamModeProvider(const UExamModeProvider& other) = default;
    UExamModeProvider& operator=(const UExamModeProvider& other) = default;
    virtual ~UExamModeProvider();

    bool HasService() const { return m_pExamModeService != nullptr; }

    // Application fields.
    bool GetAllAppField(std::vector<UAppFieldDef>& vec_out);
    bool GetAllAppField(std::vector<UGUID>& vec_out);
    bool GetAppFieldByGUID(const UGUID& guid, UAppFieldDef& out);
    bool GetAppFieldByName(const char* sz_name, UAppFieldDef& out);
    bool GetAppFieldByExamModeID(const UGUID& exam_mode, UAppFieldDef& out);
    void GetCurAppField(UAppFieldDef& out);
    void GetCurAppField(UGUID& out);
    bool IsValidAppFiled(const UGUID& guid);

    // Exam modes.
    bool GetAllExamMode(std::vector<UExamModeDef>& vec_out);
    bool GetAllExamMode(std::vector<UGUID>& vec_out);
    bool GetExamModeByGUID(const UGUID& guid, UExamModeDef& out);
    bool GetExamModeByGUIDEx(const UGUID& guid, UGUID& out);
    bool GetExamModeByName(const char* sz_name, UExamModeDef& out);
    bool GetExamModeByName(const char* sz_name, UGUID& out);
    bool GetExamModeByNameAbbr(const char* sz_abbr, UGUID& out);
    UExamModeDef* GetExamModebySrcName(const std::string& str_source);
    bool GetExamModesByAppField(const UAppFieldDef& field, std::vector<UExamModeDef>& vec_out);
    bool GetStandardExamMode(std::vector<UGUID>& vec_out);
    bool GetIMTExamMode(UExamModeDef& out);
    bool IsExamModeExist(const UGUID& guid);
    void ReloadExamModeMap(const std::string& str_product);

    // Probes and their exam-mode lists.
    bool GetAllProbe(std::vector<int>& vec_out);
    bool GetAllProbe(std::vector<UProbeDef>& vec_out);
    bool GetProbeByIndex(int n_index, UProbeDef& out);
    bool GetProbeByName(const std::string& str_name, UProbeDef& out);
    bool GetAllProbesByExamMode(const UExamModeDef& mode, std::vector<int>& vec_out);
    bool GetProbesByExamMode(const UExamModeDef& mode, std::vector<int>& vec_out);
    bool GetProbesByExamMode(const UExamModeDef& mode, std::vector<UProbeDef>& vec_out);
    bool GetAllExamModesByProbe(const UProbeDef& probe, std::vector<UGUID>& vec_out);
    bool GetAllExamModesByProbe(const UProbeDef& probe, std::vector<UExamModeDef>& vec_out);
    bool GetExamModesByProbe(const UProbeDef& probe, std::vector<UGUID>& vec_out);
    bool GetExamModesByProbe(const UProbeDef& probe, std::vector<UExamModeDef>& vec_out);
    bool GetExamModesWithPositionByProbe(const UProbeDef& probe, std::vector<UExamModeWithPosition>& vec_out);
    bool GetExamModesWithPositionByProbe(int n_probe, std::vector<UExamModeWithPosition>& vec_out);
    bool GetPositionByExam2Probe(int n_probe, const UGUID& exam_mode, int& n_position);
    bool IsExamModeMatchProbe(const UGUID& exam_mode, int n_probe);
    bool IsExamModeValid(int n_probe, const UGUID& exam_mode);
    bool GetStandardExamModesOfProbe(const UProbeDef& probe, std::vector<UGUID>& vec_out);

    // The current state.
    void GetCurExamMode(UExamModeDef& out);
    void GetCurExamMode(UGUID& out);
    bool GetCurExamModeAndProbe(UGUID& exam_mode, int& n_probe);
    bool GetCurExamModeAndProbe(UExamModeDef& exam_mode, UProbeDef& probe);
    int GetCurProbe(UProbeDef& out);
    int GetCurProbe();
    void GetCurSourceExamMode(UGUID& out);

    // Image parameters.
    bool GetAllIPList(std::vector<UImageParameterDef>& vec_out);
    bool GetAllIPListByProbe2Exam(int n_probe, const UGUID& exam_mode, std::vector<UImageParameterDef>& vec_out);
    bool GetSysIPListByProbe2Exam(int n_probe, const UGUID& exam_mode, std::vector<UImageParameterDef>& vec_out);
    bool GetBasicIP(int n_probe, const UGUID& exam_mode, UImageParameterDef& out);
    bool GetImageParamByIPID(int n_probe, const UGUID& exam_mode, const std::string& str_ipid,
                             UImageParameterDef& out);
    bool GetCurIP(UImageParameterDef& out);
    int GetIPCnt(int n_probe, const UGUID& exam_mode);
    bool GetIPType(int n_probe, const UGUID& exam_mode, const std::string& str_ipid, ImageParameterType& out);
    bool IsSysIP(int n_probe, const UGUID& exam_mode, const std::string& str_ipid);
    // "<current probe>-<current source exam mode>-<suffix>"; empty without
    // a current exam mode.
    std::string GetIPByCaptionSuffix(const std::string& str_suffix);

private:
    // The service's current exam mode in use, or null (without the
    // service's assertion, which belongs to a broken model, not to a
    // provider asking politely).
    UExamModeDef* CurrentExamMode();

    UExamModeService* m_pExamModeService = nullptr; // not owned
};
