#pragma once

#include "GaugeworkExport.h"
#include "UDateTime.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class UDBInterface;
class UDBSession;
class UMeasPatientInfoDataDef;
class UPatientArchives;
class UReportHistValue;
struct UMeasReportSettings;

// What the report data of the measurement package ask of a report
// application: earlier exams, their stored values and the report settings.
// The report application implements every operation; the archives pointer
// passed last is its report data manager's, opaque here.
class GAUGEWORK_EXPORT UMeasReportAccessor
{
public:
    UMeasReportAccessor() = default;
    virtual ~UMeasReportAccessor();
    UMeasReportAccessor(const UMeasReportAccessor&) = delete;
    UMeasReportAccessor& operator=(const UMeasReportAccessor&) = delete;

    virtual void GetReportSettings(UMeasReportSettings* p_settings) = 0;
    virtual void SetReportSettings(UMeasReportSettings* p_settings) = 0;
    virtual void GetDiagnostician(std::string& str_out, int32_t n_series) = 0;
    // The tag of the system preset item whose value 1 selects inch and pound.
    virtual int32_t GetUnitSystemTag() = 0;
    virtual bool IsPatientStoreHidden(int32_t n_patient) = 0;
    virtual bool HasSeriesData(int32_t n_series) = 0;
    virtual bool GetExamMeasFile(UDateTime* p_exam_time, int32_t n_patient, UPatientArchives* p_archives,
                                 int32_t* p_mode, UMeasPatientInfoDataDef& info, std::string& str_path) = 0;
    virtual bool IsCurrentPatient(int32_t n_patient) = 0;
    virtual bool IsValidSeries(int32_t n_series) = 0;
    virtual bool IsSeriesInArchives(int32_t n_series, UPatientArchives* p_archives) = 0;
    virtual void GetSeriesItemValues(int32_t n_series, int32_t n_item, const std::string& str_qualifier,
                                     std::vector<UReportHistValue>& vec_values, UPatientArchives* p_archives) = 0;
    virtual bool GetExamMeasMethod(int32_t n_series, int32_t n_item, const std::string& str_qualifier,
                                   int32_t& n_method, UPatientArchives* p_archives) = 0;
    virtual void GetExamDateList(int32_t n_patient, std::vector<UDateTime>& vec_dates,
                                 UPatientArchives* p_archives) = 0;
    virtual void GetAllExamItemValues(int32_t n_patient, const std::string& str_qualifier, int32_t n_item,
                                      std::vector<UReportHistValue>& vec_values, UPatientArchives* p_archives) = 0;
    virtual void GetOtherExamItemValues(int32_t n_patient, const std::string& str_qualifier, int32_t n_item,
                                        int32_t n_series, std::vector<UReportHistValue>& vec_values,
                                        UPatientArchives* p_archives) = 0;
    virtual void GetHistoryItemIds(int32_t n_patient, const std::string& str_qualifier, std::vector<int32_t>& vec_ids,
                                   int32_t n_series, UPatientArchives* p_archives) = 0;
    virtual void GetSeriesMeasFilePath(std::string& str_path, int32_t n_series, UPatientArchives* p_archives) = 0;
    virtual void GetPatientExtraValue(const std::string& str_key, std::string& str_value, bool b_flag,
                                      int32_t n_series) = 0;
    virtual void GetPatientBMIText(std::string& str_out, int32_t n_series, UPatientArchives* p_archives) = 0;
    virtual void GetPatientBSAText(std::string& str_out, int32_t n_series, UPatientArchives* p_archives) = 0;
    virtual void GetPatientComments(UDBInterface* p_db, std::string& str_out) = 0;
    virtual void GetDeliveryCount(const std::string& str_key, int32_t& n_count) = 0;
    virtual void GetItemQualifiers(int32_t n_patient, int32_t n_item, std::set<std::string>& set_texts,
                                   UPatientArchives* p_archives) = 0;
    virtual bool IsOpenStoreDataUsed() = 0;
    virtual void GetItemValuesInSessions(const std::vector<int32_t>& vec_series,
                                         const std::vector<UDBSession*>& vec_sessions,
                                         const std::string& str_qualifier, int32_t n_item, int32_t n_data_index,
                                         std::vector<UReportHistValue>& vec_values, UPatientArchives* p_archives) = 0;
    virtual void GetSeriesIndexList(int32_t n_patient, std::vector<int32_t>& vec_series,
                                    UPatientArchives* p_archives) = 0;
    virtual void GetSeriesMeasDBPath(int32_t n_series, std::string& str_path, UPatientArchives* p_archives) = 0;
    virtual void GetSeriesExamDateTime(int32_t n_series, UDateTime& time, UPatientArchives* p_archives) = 0;
    // Asked by the preview pack.
    virtual void GetPatientExamList(int32_t n_patient, std::vector<int32_t>& vec_exams,
                                    UPatientArchives* p_archives) = 0;
    virtual void GetExamMeasFilePath(std::string& str_path, int32_t n_exam, UPatientArchives* p_archives) = 0;
    virtual void GetExamDateTime(int32_t n_exam, UDateTime& time, UPatientArchives* p_archives) = 0;
};

// Keeps the report application's accessor. It stores what it is given and
// never frees it: the report application owns its accessor.
class GAUGEWORK_EXPORT UMeasReportAccessorMng
{
public:
    static UMeasReportAccessorMng* Instance();
    void RegistorAccessor(UMeasReportAccessor* p_accessor) { m_pAccessor = p_accessor; }
    // Null until one is registered.
    UMeasReportAccessor* GetAccessor() const { return m_pAccessor; }

private:
    UMeasReportAccessor* m_pAccessor = nullptr;
};
