#pragma once

// A report application's accessor over real store files: each exam of a
// patient is a series index, an exam date-time and a measurement store
// file that the test makes through the store's own interface (MakeExam).
// The value queries read those files as a report application does
// (UMeasHistTable), and GetItemValuesInSessions reads through the sessions
// it is handed, one per series, so that a session that is not open reads
// nothing. Whether the open store is used and whether it is hidden are
// settable; the data indexes asked for are recorded.

#include "MeasValueSaver.h"
#include "StubReportAccessor.h"
#include "UDBMeasManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDateTime.h"
#include "UMeasDBTransfer.h"
#include "UMeasHistTable.h"
#include "UMeasItemData.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UQueryExpression.h"
#include "UReportHistValue.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

class FileReportAccessor : public StubReportAccessor
{
public:
    struct Exam
    {
        int32_t nPatient = 0;
        int32_t nSeries = 0;
        UDateTime time;
        std::string strPath;
    };

    // One value to store in an exam's file: item, qualifier text, data
    // index, unit and value.
    struct StoredValue
    {
        int32_t nItem = 0;
        std::string strQualifier;
        int32_t nIndex = 0;
        int32_t nUnit = 13000;
        float fValue = 0.0f;
    };

    // Makes the exam's store file through the store's interface and lists
    // the exam; an empty path lists an exam without a file. False when a
    // value or the file could not be saved.
    bool MakeExam(int32_t n_patient, int32_t n_series, const UDateTime& time, const std::string& str_path,
                  const std::vector<StoredValue>& vec_values)
    {
        vecExams.push_back({n_patient, n_series, time, str_path});
        if (str_path.empty())
            return true;
        UMeasPatientInfoDataDef info;
        info.m_nPatientKey = n_patient;
        info.m_nExamIndex = n_series;
        info.m_ExamDateTime = time;
        UDBMeasManage store(info);
        bool b_saved = true;
        for (const StoredValue& value : vec_values)
            b_saved = meas_value_saver::SaveOneValue(store, value.nItem, value.nIndex, value.nUnit, value.fValue, 2,
                                                     value.strQualifier) &&
                      b_saved;
        return UMeasDBTransfer::SaveMeasData(&store, str_path.c_str()) && b_saved;
    }

    // With bAnswerExamFiles set: the exams' times, and the file and record
    // of the exam at a time (the earlier exams' ultrasound GA reads them).
    void GetExamDateList(int32_t n_patient, std::vector<UDateTime>& vec_dates, UPatientArchives*) override
    {
        if (!bAnswerExamFiles)
            return;
        for (const Exam& exam : vecExams)
            if (exam.nPatient == n_patient)
                vec_dates.push_back(exam.time);
    }
    bool GetExamMeasFile(UDateTime* p_time, int32_t n_patient, UPatientArchives*, int32_t*,
                         UMeasPatientInfoDataDef& info, std::string& str_path) override
    {
        for (const Exam& exam : vecExams)
        {
            if (!bAnswerExamFiles || exam.nPatient != n_patient || p_time == nullptr || !(exam.time == *p_time))
                continue;
            info.m_nPatientKey = n_patient;
            info.m_nExamIndex = exam.nSeries;
            info.m_ExamDateTime = exam.time;
            str_path = exam.strPath;
            return true;
        }
        return false;
    }

    bool IsPatientStoreHidden(int32_t) override { return bStoreHidden; }
    bool IsOpenStoreDataUsed() override { return bOpenStoreUsed; }

    void GetSeriesIndexList(int32_t n_patient, std::vector<int32_t>& vec_series, UPatientArchives*) override
    {
        for (const Exam& exam : vecExams)
            if (exam.nPatient == n_patient)
                vec_series.push_back(exam.nSeries);
    }
    void GetSeriesMeasDBPath(int32_t n_series, std::string& str_path, UPatientArchives*) override
    {
        if (const Exam* p_exam = Find(n_series))
            str_path = p_exam->strPath;
    }
    void GetSeriesMeasFilePath(std::string& str_path, int32_t n_series, UPatientArchives*) override
    {
        if (const Exam* p_exam = Find(n_series))
            str_path = p_exam->strPath;
    }
    void GetSeriesExamDateTime(int32_t n_series, UDateTime& time, UPatientArchives*) override
    {
        if (const Exam* p_exam = Find(n_series))
            time = p_exam->time;
    }

    void GetAllExamItemValues(int32_t n_patient, const std::string& str_qualifier, int32_t n_item,
                              std::vector<UReportHistValue>& vec_values, UPatientArchives*) override
    {
        ++nValueQueries;
        ReadExams(n_patient, -1, str_qualifier, n_item, vec_values);
    }
    void GetOtherExamItemValues(int32_t n_patient, const std::string& str_qualifier, int32_t n_item,
                                int32_t n_series, std::vector<UReportHistValue>& vec_values,
                                UPatientArchives*) override
    {
        ++nValueQueries;
        ReadExams(n_patient, n_series, str_qualifier, n_item, vec_values);
    }
    void GetItemQualifiers(int32_t n_patient, int32_t n_item, std::set<std::string>& set_texts,
                           UPatientArchives*) override
    {
        for (const Exam& exam : vecExams)
        {
            if (exam.nPatient != n_patient || !HasFile(exam))
                continue;
            UMeasHistTable table(exam.strPath.c_str());
            table.GetQualifierById(n_item, set_texts);
        }
    }
    void GetHistoryItemIds(int32_t n_patient, const std::string& str_qualifier, std::vector<int32_t>& vec_ids,
                           int32_t n_series, UPatientArchives*) override
    {
        for (const Exam& exam : vecExams)
        {
            if (exam.nPatient != n_patient || exam.nSeries == n_series || !HasFile(exam))
                continue;
            std::set<int32_t> set_items;
            UMeasHistTable(exam.strPath.c_str()).GetMeasItemList(str_qualifier.c_str(), set_items);
            vec_ids.insert(vec_ids.end(), set_items.begin(), set_items.end());
        }
    }

    void GetItemValuesInSessions(const std::vector<int32_t>& vec_series, const std::vector<UDBSession*>& vec_sessions,
                                 const std::string& str_qualifier, int32_t n_item, int32_t n_data_index,
                                 std::vector<UReportHistValue>& vec_values, UPatientArchives*) override
    {
        vecDataIndexes.push_back(n_data_index);
        if (vec_series.size() != vec_sessions.size())
            bSessionsMismatched = true;
        for (size_t i = 0; i < vec_series.size() && i < vec_sessions.size(); ++i)
        {
            UDBSession* p_session = vec_sessions[i];
            const Exam* p_exam = Find(vec_series[i]);
            if (p_session == nullptr || p_exam == nullptr || !p_session->IsDBOpenSuccess())
                continue;
            ReadThroughSession(*p_session, *p_exam, str_qualifier, n_item, vec_values);
        }
    }

    std::vector<Exam> vecExams;
    bool bAnswerExamFiles = false;
    bool bOpenStoreUsed = true;
    bool bStoreHidden = false;
    std::vector<int32_t> vecDataIndexes;
    // A session list of another length than its series list was handed in.
    bool bSessionsMismatched = false;
    int nValueQueries = 0;

private:
    // Opening a store creates a missing file: exams without one are passed
    // over.
    static bool HasFile(const Exam& exam)
    {
        std::error_code error;
        return !exam.strPath.empty() && std::filesystem::is_regular_file(exam.strPath, error);
    }
    const Exam* Find(int32_t n_series) const
    {
        for (const Exam& exam : vecExams)
            if (exam.nSeries == n_series)
                return &exam;
        return nullptr;
    }

    // The measured values (index 0 and up) of the patient's exams but the
    // one skipped, the values of one exam next to each other.
    void ReadExams(int32_t n_patient, int32_t n_skipped, const std::string& str_qualifier, int32_t n_item,
                   std::vector<UReportHistValue>& vec_values)
    {
        for (const Exam& exam : vecExams)
        {
            if (exam.nPatient != n_patient || exam.nSeries == n_skipped || !HasFile(exam))
                continue;
            std::vector<UMeasItemData> vec_items;
            UMeasHistTable(exam.strPath.c_str()).GetMeasData(n_item, str_qualifier.c_str(), exam.nSeries, exam.time,
                                                             vec_items);
            for (const UMeasItemData& item : vec_items)
                vec_values.push_back(UReportHistValue::FromItemData(item));
        }
    }

    static void ReadThroughSession(UDBSession& session, const Exam& exam, const std::string& str_qualifier,
                                   int32_t n_item, std::vector<UReportHistValue>& vec_values)
    {
        UQueryExpression condition;
        condition.And(UQueryExpression::EqualExp("ItemId", n_item));
        condition.And(UQueryExpression::EqualExp("Qualifier", str_qualifier));
        const std::string str_sql = std::string("SELECT Value, Unit, MeasSequence FROM MeasData WHERE ") +
                                    condition.ToString() + " AND MeasSequence >= 0 ORDER BY rowid";
        const int64_t n_time = UMeasItemData::ExamTime(exam.time);
        for (UDBRecordSet* p_rows = session.ExecQuery(str_sql.c_str()); p_rows != nullptr && !p_rows->AtEnd();
             p_rows->StepRow())
        {
            UReportHistValue value;
            value.m_nSeriesIndex = exam.nSeries;
            value.m_nUnit = p_rows->ReadInt("Unit");
            value.m_dValue = p_rows->ReadFloat("Value");
            value.m_nCode2 = p_rows->ReadInt("MeasSequence");
            value.m_nExamTime = n_time;
            value.m_strText = p_rows->ReadString("Value");
            vec_values.push_back(value);
        }
        session.Finalize();
    }
};
