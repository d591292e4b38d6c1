#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasPatientInfoDataDef.h"

#include <cstdint>
#include <map>
#include <string>

class UDBInterface;
class UPatinfoAccessor;
class UReportDataManagerV2;
class UReportTemplate;
struct SPatInfoColumnData;

// Fills the fields of a patient-information page: the layout's field key
// of a column ("PatientName", "ClinicalEDD", "CUA/AUA", ...) becomes a
// translated caption, the value text, the options of a selector and the
// codes with which the report application asks for a value again or
// reports a change. Values come from the patient-information accessor,
// from the ultrasound GA and EDD calculator and from the report
// application (host values). The report data manager, store and template
// are borrowed; the page that owns the provider sets them.
//
// Calling order: InitPatInfoFieldTables, then RefreshExamInfo (when there
// is a manager), then FillPatInfoColumn per column. Main task only.
class GAUGEWORK_EXPORT UPatInfoDataProvider
{
public:
    UPatInfoDataProvider() = default;
    UPatInfoDataProvider(const UPatInfoDataProvider&) = default;
    UPatInfoDataProvider& operator=(const UPatInfoDataProvider&) = default;

    // Builds the maps from field key to data key and to caption (an entry
    // set twice keeps the later one).
    void InitPatInfoFieldTables();
    // Takes the exam the report data manager shows; nothing without one.
    void RefreshExamInfo();
    // Fills one column; a field key the table does not know leaves the
    // column as it is.
    void FillPatInfoColumn(SPatInfoColumnData& column);
    void FillTrendColumn(SPatInfoColumnData& column, const char* sz_data_key);
    // The caption of the column's current caption text as a field key;
    // "error!!!" for a key without a caption.
    const char* GetFieldCaption(const SPatInfoColumnData& column) const;

    void SetReportDataManager(UReportDataManagerV2* p_manager) { m_pReportDataManager = p_manager; }
    UReportDataManagerV2* GetReportDataManager() const { return m_pReportDataManager; }
    void SetDBInterface(UDBInterface* p_db) { m_pDBInterface = p_db; }
    UDBInterface* GetDBInterface() const { return m_pDBInterface; }
    UReportTemplate* GetReportTemplate() const { return m_pReportTemplate; }
    // The exam keys of a page built without a report data manager.
    void SetExamInfo(int32_t n_patient, int32_t n_study, int32_t n_series, int32_t n_gestations, int32_t n_fetus,
                     const UGUID& exam_mode, const std::string& str_exam_text, int32_t n_cur_exam);
    int32_t GetCurFetus() const { return m_nCurFetus; }
    int32_t GetGestationCount() const { return m_nGestationCount; }
    const UMeasPatientInfoDataDef& GetPatientInfo() const { return m_PatientInfo; }

private:
    // The field captions shared by the plain and the trend fields.
    void SetLMPCaption(SPatInfoColumnData& column, UPatinfoAccessor& accessor) const;
    void SetClinicalEDDCaption(SPatInfoColumnData& column, UPatinfoAccessor& accessor) const;
    void SetGAMethodField(SPatInfoColumnData& column) const;
    void SetUltrasoundEDDField(SPatInfoColumnData& column) const;
    // Values of the report application and the obstetric items beside
    // the accessor's.
    void FillHostValue(SPatInfoColumnData& column, const std::string& str_field, const char* sz_data_key) const;
    void FillValue(SPatInfoColumnData& column, const std::string& str_data_key, UPatinfoAccessor& accessor) const;
    // The ultrasound GA and EDD, the comments and the accessor's values.
    void FillBasicValue(SPatInfoColumnData& column, const std::string& str_data_key,
                        UPatinfoAccessor& accessor) const;
    void FillSelectFetus(SPatInfoColumnData& column) const;
    bool IsGynecologyHeader() const;

    int32_t m_nPatientIndex = 0;
    int32_t m_nSeriesIndex = 0;
    int32_t m_nStudyIndex = 0;
    int32_t m_nGestationCount = 0;
    int32_t m_nCurFetus = 0;
    UGUID m_ExamModeGuid{0};
    int32_t m_nCurExamIndex = 0;
    std::string m_strExamText;
    UDBInterface* m_pDBInterface = nullptr;
    UReportDataManagerV2* m_pReportDataManager = nullptr;
    UReportTemplate* m_pReportTemplate = nullptr;
    UMeasPatientInfoDataDef m_PatientInfo;
    std::map<std::string, const char*> m_mapFieldDataKey;
    // Copies of the translations: a new translation table must not leave
    // the page pointing into the old one.
    std::map<std::string, std::string> m_mapFieldCaption;
};
