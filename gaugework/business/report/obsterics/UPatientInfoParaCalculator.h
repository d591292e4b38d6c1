#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"
#include "UQualifierTypes.h"

#include <string>

class UDBIntData;
class UDBInterface;
class UReportTemplate;

// The ultrasound gestational age (GA) of a fetus, averaged over the
// obstetric biometry items that the report template holds, and the
// ultrasound delivery date (EDD) derived from it. Every report page that
// shows an ultrasound GA or EDD takes it from here, so one averaging rule
// governs all of them. A missing GA leaves the texts as the caller gave
// them: callers clear them first when "empty" must mean "no value".
class GAUGEWORK_EXPORT UPatientInfoParaCalculator
{
public:
    UPatientInfoParaCalculator() = delete;

    // The GA in days (unit 4) and its state: 2 valid, 1 out of range, 0 no
    // value. A missing store or template is reported and leaves ga as it
    // was.
    static void GetUltraSoundGA(UDBInterface* p_db, UReportTemplate* p_template, QUAL_FETUS_ENUM e_fetus,
                                UDBIntData& ga);
    // The valid GA as weeks and days ("14w2d"); ga, when given, receives
    // the GA record whatever its state.
    static void GetUltraSoundGA(UDBInterface* p_db, UReportTemplate* p_template, QUAL_FETUS_ENUM e_fetus,
                                std::string& str_text, UDBIntData* p_ga);
    // The EDD as a date text: from the GA given (one the record form
    // computed) or computed here, counted from the exam date of a stored
    // exam, or from today for an exam not stored yet.
    static void GetUltraSoundEDD(UDBInterface* p_db, UReportTemplate* p_template, QUAL_FETUS_ENUM e_fetus,
                                 std::string& str_text, const UDBIntData* p_ga);

    // n_count blanks; empty for 0 or less.
    static std::string GenerateBlankString(int n_count);
    // Two fetuses or more in an obstetric report.
    static bool IsNeedCreateFetusSelectCtrls(int n_fetus_count, MEAS_PACK_TYPE e_pack_type);
};
