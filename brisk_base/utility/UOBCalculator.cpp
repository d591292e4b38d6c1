/*
 * Converts between obstetric reference dates and gestational ages, using the LMP as the common
 * middle step. Other references are first moved back to an LMP by a fixed number of days, then the
 * age is counted or the delivery date is added from there. Packed dates are unpacked only for the
 * day arithmetic and packed again afterwards. An invalid result is itself a negative date, so it
 * passes through a chain of calls without checks between them.
 */
#include "UOBCalculator.h"

#include "UDate.h"
#include "UException.h"

namespace
{
constexpr int kMaxGA = 315;

// A packed date's day, or the empty date when the value is no valid day.
UDate Unpack(int packed)
{
    // This also catches INVALID_OB_VALUE handed on by an earlier step.
    if (packed < 0)
        return UDate();
    // 132645647 is 2024 x 65536 + 3 x 256 + 15 and unpacks to 15 March 2024.
    const int year = packed >> 16;
    const int month = (packed >> 8) & 0xFF;
    const int day = packed & 0xFF;
    if (!UDate::IsValid(year, month, day))
        return UDate();
    return UDate(year, month, day);
}

int Pack(const UDate& date)
{
    return date.Year() * 65536 + date.Month() * 256 + date.Day();
}
} // namespace

UOBCalculator::UOBCalculator(int stdGACycle) : m_nStdGACycle(stdGACycle)
{
    ZUF_ASSERT_MSG(stdGACycle == HUMAN_STD_GA || stdGACycle == HUMAN_STD_GA_FRENCH,
                   "The Human standard GA cycle is false!");
}

bool UOBCalculator::IsValidGA(int ga)
{
    return ga >= 1 && ga <= kMaxGA;
}

bool UOBCalculator::IsValidGAForEDD(int ga)
{
    return ga > 0;
}

int UOBCalculator::AddDays(int date, int days)
{
    const UDate day = Unpack(date);
    if (!day.IsValid())
        return INVALID_OB_VALUE;
    // Far outside the valid days either way; keeps the sum inside int.
    if (days < -4000000 || days > 4000000)
        return INVALID_OB_VALUE;
    const UDate moved = day.AddDays(days);
    return moved.IsValid() ? Pack(moved) : INVALID_OB_VALUE;
}

bool UOBCalculator::DaysBetween(int from, int to, int& days)
{
    const UDate first = Unpack(from);
    const UDate second = Unpack(to);
    if (!first.IsValid() || !second.IsValid())
        return false;
    days = first.DaysTo(second);
    return true;
}

int UOBCalculator::CalcGAfromLMP(int lmp, int date) const
{
    int days = 0;
    // The LMP day itself gives 0 days and is refused, as is any date before it or more than 315
    // days after.
    if (!DaysBetween(lmp, date, days) || !IsValidGA(days))
        return INVALID_OB_VALUE;
    return days;
}

int UOBCalculator::CalcGA(OBEDDTYPE type, int refDate, int refGA, int date) const
{
    switch (type)
    {
    case OBEDD_LMP:
        return CalcGAfromLMP(refDate, date);
    case OBEDD_IVF:
    case OBEDD_BBT:
    case OBEDD_DOC:
        return CalcGAfromBBT(refDate, date);
    case OBEDD_PRV:
        return CalcGAfromPRV(refDate, refGA, date);
    case OBEDD_EDD:
        return CalcGAfromEDC(refDate, date);
    // OBEDD_NONE ends here too, as do values outside the enumeration.
    default:
        return INVALID_OB_VALUE;
    }
}

int UOBCalculator::CalcGAfromIVF(int ivf, int date) const
{
    return CalcGAfromBBT(ivf, date);
}

int UOBCalculator::CalcGAfromBBT(int bbt, int date) const
{
    // On the BBT date itself the age is therefore 14 days, and 10 days later it is 24.
    return CalcGAfromLMP(CalcLMPfromBBT(bbt), date);
}

int UOBCalculator::CalcGAfromPRV(int prvDate, int prvGA, int date) const
{
    // An age of 100 days at the previous exam puts the LMP 100 days before it, so 30 days after
    // that exam the age is 130.
    return CalcGAfromLMP(CalcLMPfromGA(prvGA, prvDate), date);
}

int UOBCalculator::CalcGAfromEDC(int edc, int date) const
{
    // With a cycle of 280, a date 10 days before the EDC gives 270.
    return CalcGAfromLMP(CalcLMPfromEDC(edc), date);
}

int UOBCalculator::CalcLMPfromGA(int ga, int date) const
{
    if (!IsValidGA(ga))
        return INVALID_OB_VALUE;
    return AddDays(date, -ga);
}

int UOBCalculator::CalcLMPfromEDC(int edc) const
{
    return AddDays(edc, -m_nStdGACycle);
}

int UOBCalculator::CalcLMPfromBBT(int bbt) const
{
    return AddDays(bbt, -DAYS_LMP_TO_BBT);
}

int UOBCalculator::CalcEDCfromLMP(int lmp) const
{
    return AddDays(lmp, m_nStdGACycle);
}

int UOBCalculator::CalcEDCfromGA(int ga, int date) const
{
    return CalcEDCfromLMP(CalcLMPfromGA(ga, date));
}

int UOBCalculator::CalcEDCfromBBT(int bbt) const
{
    return CalcEDCfromLMP(CalcLMPfromBBT(bbt));
}

int UOBCalculator::CalcBBTfromEDC(int edc) const
{
    return AddDays(CalcLMPfromEDC(edc), DAYS_LMP_TO_BBT);
}
