#pragma once

#include "BriskBaseExport.h"

#include <cstdint>

// What an exam's obstetric reference date is: the last menstrual period, an
// IVF transfer, a previous exam with its gestational age, a basal body
// temperature shift, an expected delivery date, or a date of conception.
enum OBEDDTYPE : int32_t
{
    OBEDD_LMP = 0,
    OBEDD_IVF = 1,
    OBEDD_PRV = 2,
    OBEDD_BBT = 3,
    OBEDD_EDD = 4,
    OBEDD_NONE = 5,
    OBEDD_DOC = 6,
};

// Obstetric date arithmetic. Dates are packed as year x 65536 + month x 256
// + day; a packed value that is no valid day (see UDate) is invalid, and
// every operation answers INVALID_OB_VALUE for an invalid input or result.
// Gestational ages (GA) are in days.
class BRISK_BASE_EXPORT UOBCalculator
{
public:
    static constexpr int HUMAN_STD_GA = 280;
    static constexpr int HUMAN_STD_GA_FRENCH = 287;
    // An IVF, BBT or conception date lies this many days after the LMP.
    static constexpr int DAYS_LMP_TO_BBT = 14;
    static constexpr int INVALID_OB_VALUE = -1;

    // The gestation cycle in days, LMP to EDD. A cycle other than the two
    // standard ones is reported and kept.
    explicit UOBCalculator(int stdGACycle);

    int GetStdGACycle() const { return m_nStdGACycle; }

    // 1 to 315 days.
    static bool IsValidGA(int ga);
    // Above 0.
    static bool IsValidGAForEDD(int ga);

    // The days from the LMP to the date when they are a valid GA.
    int CalcGAfromLMP(int lmp, int date) const;
    // The GA at the date from a reference date of the given kind (refGA is
    // the GA at a previous exam, for OBEDD_PRV only).
    int CalcGA(OBEDDTYPE type, int refDate, int refGA, int date) const;
    // An IVF date counts as a BBT date.
    int CalcGAfromIVF(int ivf, int date) const;
    int CalcGAfromBBT(int bbt, int date) const;
    int CalcGAfromPRV(int prvDate, int prvGA, int date) const;
    int CalcGAfromEDC(int edc, int date) const;

    // The date minus the GA, for a valid GA.
    int CalcLMPfromGA(int ga, int date) const;
    int CalcLMPfromEDC(int edc) const;
    int CalcLMPfromBBT(int bbt) const;

    // Naegele's rule: the LMP plus the cycle.
    int CalcEDCfromLMP(int lmp) const;
    int CalcEDCfromGA(int ga, int date) const;
    int CalcEDCfromBBT(int bbt) const;

    int CalcBBTfromEDC(int edc) const;

private:
    // The packed date moved by the days; INVALID_OB_VALUE when the date or
    // the result is no valid day.
    static int AddDays(int date, int days);
    // The days from one packed date to the other; false when either is
    // invalid.
    static bool DaysBetween(int from, int to, int& days);

    int m_nStdGACycle;
};
