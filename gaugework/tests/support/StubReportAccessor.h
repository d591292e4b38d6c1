/*
 * Lets a test build a report accessor without a patient store or database behind it. No operation
 * reads its arguments or writes through them, so an output string, list, set, date or number keeps
 * what the caller put there; nothing is cleared. The class holds no state, so calls may come in
 * any order and do not affect one another. A test class overrides the operations its subject calls
 * and inherits the rest.
 */
#pragma once

// A report application's accessor that answers nothing: every operation
// does nothing or answers false, 0 or empty. Tests derive from it and give
// the operations they need answers of their own.

#include "UMeasReportAccessor.h"

#include <set>
#include <string>
#include <vector>

// Every member is marked override, so a changed signature in UMeasReportAccessor stops the build
// here instead of leaving a function that is no longer called.
class StubReportAccessor : public UMeasReportAccessor
{
public:
    void GetReportSettings(UMeasReportSettings*) override {}
    void SetReportSettings(UMeasReportSettings*) override {}
    void GetDiagnostician(std::string&, int32_t) override {}
    int32_t GetUnitSystemTag() override { return 0; }
    bool IsPatientStoreHidden(int32_t) override { return false; }
    bool HasSeriesData(int32_t) override { return false; }
    // The false is the whole answer: the path string, the id behind the pointer and the patient
    // data stay as passed, so a caller must not read them after it.
    bool GetExamMeasFile(UDateTime*, int32_t, UPatientArchives*, int32_t*, UMeasPatientInfoDataDef&,
                         std::string&) override
    {
        return false;
    }
    bool IsCurrentPatient(int32_t) override { return false; }
    bool IsValidSeries(int32_t) override { return false; }
    bool IsSeriesInArchives(int32_t, UPatientArchives*) override { return false; }
    // The list is not emptied: a caller that passes one with two values still has two afterwards.
    void GetSeriesItemValues(int32_t, int32_t, const std::string&, std::vector<UReportHistValue>&,
                             UPatientArchives*) override
    {
    }
    // The method number keeps the caller's value beside the false.
    bool GetExamMeasMethod(int32_t, int32_t, const std::string&, int32_t&, UPatientArchives*) override
    {
        return false;
    }
    void GetExamDateList(int32_t, std::vector<UDateTime>&, UPatientArchives*) override {}
    void GetAllExamItemValues(int32_t, const std::string&, int32_t, std::vector<UReportHistValue>&,
                              UPatientArchives*) override
    {
    }
    void GetOtherExamItemValues(int32_t, const std::string&, int32_t, int32_t, std::vector<UReportHistValue>&,
                                UPatientArchives*) override
    {
    }
    void GetHistoryItemIds(int32_t, const std::string&, std::vector<int32_t>&, int32_t, UPatientArchives*) override {}
    void GetSeriesMeasFilePath(std::string&, int32_t, UPatientArchives*) override {}
    void GetPatientExtraValue(const std::string&, std::string&, bool, int32_t) override {}
    void GetPatientBMIText(std::string&, int32_t, UPatientArchives*) override {}
    void GetPatientBSAText(std::string&, int32_t, UPatientArchives*) override {}
    void GetPatientComments(UDBInterface*, std::string&) override {}
    void GetDeliveryCount(const std::string&, int32_t&) override {}
    void GetItemQualifiers(int32_t, int32_t, std::set<std::string>&, UPatientArchives*) override {}
    bool IsOpenStoreDataUsed() override { return false; }
    // A subclass that answers this has to append to or fill the list itself, since nothing here
    // prepares it.
    void GetItemValuesInSessions(const std::vector<int32_t>&, const std::vector<UDBSession*>&, const std::string&,
                                 int32_t, int32_t, std::vector<UReportHistValue>&, UPatientArchives*) override
    {
    }
    void GetSeriesIndexList(int32_t, std::vector<int32_t>&, UPatientArchives*) override {}
    void GetSeriesMeasDBPath(int32_t, std::string&, UPatientArchives*) override {}
    void GetSeriesExamDateTime(int32_t, UDateTime&, UPatientArchives*) override {}
    void GetPatientExamList(int32_t, std::vector<int32_t>&, UPatientArchives*) override {}
    void GetExamMeasFilePath(std::string&, int32_t, UPatientArchives*) override {}
    void GetExamDateTime(int32_t, UDateTime&, UPatientArchives*) override {}

};
