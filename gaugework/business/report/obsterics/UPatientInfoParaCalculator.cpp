/*
 * Turns the averaged gestational age that the store computes into week-and-day text and into a
 * delivery date. The record overload of GetUltraSoundGA is the base: the text overload formats its
 * result, and GetUltraSoundEDD falls back on it when the caller brings no GA. Nothing is kept
 * between calls, and output texts are written only once a usable value exists.
 */
#include "UPatientInfoParaCalculator.h"

#include "UAvgGACalcManager.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDataFormatTool.h"
#include "UDateConvertor.h"
#include "UException.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UOBCalculator.h"
#include "UReportTemplate.h"
#include "UStrConvertor.h"
#include "USysTimer.h"


namespace
{
constexpr const char* kSourceFile = "business/report/obsterics/UPatientInfoCommAccessor";

// Year in the upper 16 bits, then a byte each for month and day: 2024-03-15 gives 2024 * 65536 + 3
// * 256 + 15 = 132645647.
int32_t PackedDate(const UDate& date) { return date.Year() * 65536 + date.Month() * 256 + date.Day(); }
} // namespace

void UPatientInfoParaCalculator::GetUltraSoundGA(UDBInterface* p_db, UReportTemplate* p_template,
                                                 QUAL_FETUS_ENUM e_fetus, UDBIntData& ga)
{
    if (p_db == nullptr)
        UException::Assert("p_db", "", kSourceFile, __LINE__);
    if (p_template == nullptr)
        UException::Assert("p_report_template", "", kSourceFile, __LINE__);
    // Should Assert return, this keeps the null pointers from being dereferenced below.
    if (p_db == nullptr || p_template == nullptr)
        return;
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_FETUS, e_fetus);
    p_db->GetUA(ga, &qualifier, UAvgGACalcManager::GetInstance()->GetTemplateAvgCalcList(*p_template));
}

void UPatientInfoParaCalculator::GetUltraSoundGA(UDBInterface* p_db, UReportTemplate* p_template,
                                                 QUAL_FETUS_ENUM e_fetus, std::string& str_text, UDBIntData* p_ga)
{
    UDBIntData ga;
    GetUltraSoundGA(p_db, p_template, e_fetus, ga);
    // An out-of-range GA writes no text, yet its record still reaches p_ga, so the caller can tell
    // it from a missing one.
    if (ga.GetFlag() == MEAS_DATA_IN_RANGE)
        UDataFormatTool::FormatData2WeekDayString(ga.GetValue(), str_text);
    if (p_ga != nullptr)
        *p_ga = ga;
}

void UPatientInfoParaCalculator::GetUltraSoundEDD(UDBInterface* p_db, UReportTemplate* p_template,
                                                  QUAL_FETUS_ENUM e_fetus, std::string& str_text,
                                                  const UDBIntData* p_ga)
{
    if (p_db == nullptr)
        return;
    UDBIntData ga;
    // With a GA given, p_template and e_fetus are not read, so a null template does no harm on
    // this path.
    if (p_ga != nullptr)
        ga = *p_ga;
    else
        GetUltraSoundGA(p_db, p_template, e_fetus, ga);
    if (ga.GetFlag() != MEAS_DATA_IN_RANGE || !UOBCalculator::IsValidGAForEDD(ga.GetValue()))
        return;
    UMeasPatientInfoDataDef info;
    p_db->GetPatientBasicData(info);
    // An exam not stored yet (series index 0) is dated today.
    const UDate reference = info.m_nExamIndex >= 1 ? info.m_ExamDateTime.Date() : USysTimer::CurrentDateTime().Date();
    const UOBCalculator calculator(UMeasPatientInfoDataDef::CurrentGACycle());
    // The calculator takes and returns dates as packed integers, hence the conversion on both
    // sides.
    const UDate edd = UDateConvertor::int_to_date(calculator.CalcEDCfromGA(ga.GetValue(), PackedDate(reference)));
    if (!edd.IsValid())
        return;
    char sz_date[128] = {};
    UStrConvertor::BuildDate(edd, sz_date, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
    str_text = sz_date;
}

std::string UPatientInfoParaCalculator::GenerateBlankString(int n_count)
{
    // The test comes before the cast because a negative count would become a huge size_t.
    return n_count > 0 ? std::string(static_cast<size_t>(n_count), ' ') : std::string();
}

bool UPatientInfoParaCalculator::IsNeedCreateFetusSelectCtrls(int n_fetus_count, MEAS_PACK_TYPE e_pack_type)
{
    return n_fetus_count >= 2 && e_pack_type == MEAS_PACK_OBSTETRICS;
}
