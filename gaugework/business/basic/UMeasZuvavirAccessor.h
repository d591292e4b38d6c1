#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasAccessorHolder.h"

#include <cstdint>
#include <string>
#include <vector>

class UBaseFindItemDef;
class UDBInterface;
class UFindGroupDef;
class UMeasPatientInfoDataDef;
class UPatientArchives;
class UPatientInfo;
class UStressEchoRptDataGroup;

// What the measurement package asks of the hosting program about patients,
// exams, users and licences. Every operation has a default: it answers the
// empty or false value named beside it and changes nothing.
class GAUGEWORK_EXPORT UMeasZuvavirAccessor
{
public:
    UMeasZuvavirAccessor() = default;
    virtual ~UMeasZuvavirAccessor();
    UMeasZuvavirAccessor(const UMeasZuvavirAccessor&) = delete;
    UMeasZuvavirAccessor& operator=(const UMeasZuvavirAccessor&) = delete;

    // Fills the patient record of the exam the three indexes name.
    virtual void GetPatientInfo(int32_t /*patient*/, int32_t /*study*/, int32_t /*series*/, UMeasPatientInfoDataDef*) {}
    // Copies between the host's patient record and the measurement one.
    virtual void CopyPatientInfo(UMeasPatientInfoDataDef*, const UPatientInfo*) {}
    virtual void CopyPatientInfo(UPatientInfo*, const UMeasPatientInfoDataDef*) {}
    virtual void CopyPatientInfoToMeas(UMeasPatientInfoDataDef*, const UPatientInfo*) {}
    // The flags of the exam mode of a series: stress echo, its second flag,
    // fetal TTQA, tissue tracking, vector flow; the default leaves them.
    virtual void GetCurExamModeInfo(UPatientArchives*, int32_t /*series*/, bool&, bool&, bool&, bool&, bool&) {}
    virtual std::string GetExamModeCaption(const UGUID&) { return std::string(); }
    virtual void GetItemStringValue(UDBInterface*, const char*, int32_t, int32_t, std::string&) {}

    // Replaces a stored image id by the id the image has in the file.
    virtual void QueryNewImageID(UGUID&, const std::string&) {}

    // The standard find groups of a region (owned by the accessor), a find
    // definition by GUID, the standard values of a find item.
    virtual void GetFindDefByAppRegion(int32_t, std::vector<UFindGroupDef*>&) {}
    virtual UBaseFindItemDef* GetFindDefByGuid(const UGUID&) { return nullptr; }
    virtual void GetReportFindItemStdValue(const UGUID&, std::vector<std::string>&) {}

    // Report rows of analyses made elsewhere: rows of three (LV analysis) or
    // four (fetal TTQA) texts.
    virtual bool GetLVAnalysisData(int32_t /*series*/, UPatientArchives*, std::vector<std::vector<std::string>>&,
                                   bool /*current exam*/)
    {
        return false;
    }
    virtual void GetStressEchoRptData(UStressEchoRptDataGroup&, UPatientArchives*, int32_t /*patient*/,
                                      int32_t /*series*/)
    {
    }
    virtual void GetFetalTTQAData(int32_t /*series*/, UPatientArchives*, std::vector<std::vector<std::string>>&) {}

    // The logged-in user's role ("Engineer" for the service engineer).
    virtual std::string GetCurrenUserRole() { return std::string(); }
    // Told the template folder before the report designer starts.
    virtual void MoveTemplateForReportel(const std::string&) {}
    // Whether the licence of a measurement package (UMeasConfig's numbers)
    // is present: every package by default.
    virtual bool IsMeasPackAvailable(int32_t) { return true; }
    virtual bool IsBackApp() { return false; }
};

class GAUGEWORK_EXPORT UMeasZuvavirAccessorMng : public UMeasAccessorHolder<UMeasZuvavirAccessor>
{
public:
    static UMeasZuvavirAccessorMng* Instance();
};
