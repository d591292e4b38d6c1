#pragma once

#include "GaugeworkExport.h"
#include "UReportDataFilterBase.h"

#include <map>
#include <string>

class UDBIntData;

// The report filter of the obstetric patient-information rows measured by
// ultrasound: the age by the last ultrasound, the composite or average
// ultrasound age and the delivery date derived from it, for the current
// fetus or for every fetus. The rows are built once, on the first request;
// the view data then belongs to the caller.
class GAUGEWORK_EXPORT UMeasPatientInfoDataFilterV2 : public UReportDataFilterBase
{
public:
    UMeasPatientInfoDataFilterV2(UReportDataManagerV2* p_manager, QUAL_FETUS_ENUM e_fetus);
    ~UMeasPatientInfoDataFilterV2() override;
    // Copies share the view data.
    UMeasPatientInfoDataFilterV2(const UMeasPatientInfoDataFilterV2&) = default;
    UMeasPatientInfoDataFilterV2& operator=(const UMeasPatientInfoDataFilterV2&) = default;
    UMeasPatientInfoDataFilterV2(UMeasPatientInfoDataFilterV2&&) = default;
    UMeasPatientInfoDataFilterV2& operator=(UMeasPatientInfoDataFilterV2&&) = default;

    UReportViewData* GetRptViewData() override { return nullptr; }
    // Null without a measurement store; otherwise the same object on every
    // call, filled on the first.
    UMeasPatientInfoViewData* GetPatientInfoViewData() override;

private:
    void AddMeasPtInfoGroup();
    std::string ConvertCaption(const std::string& str_key) const;
    std::string GetAgeByLastUltz();
    void GetUltraSoundGA(QUAL_FETUS_ENUM e_fetus, UDBIntData& age);
    // The week-day text of a valid age; the text stays as it was otherwise.
    void GetUltraSoundGA(QUAL_FETUS_ENUM e_fetus, std::string& str_text, UDBIntData* p_unused);
    // The delivery date of the given age (computed when none is given); the
    // text stays as it was when there is none.
    void GetUltraSoundEDD(QUAL_FETUS_ENUM e_fetus, std::string& str_text, UDBIntData* p_age = nullptr);
    // The row of one value per fetus ("12w1d(A)  13w0d(B)") in split
    // reports, else the current fetus' value.
    template <typename ValueOf>
    std::string PerFetusText(ValueOf value_of);

    UMeasPatientInfoViewData* m_pPtInfoViewData = nullptr;
    std::map<std::string, const char*> m_mapRows;
    std::map<std::string, std::string> m_mapCaptions;
};
