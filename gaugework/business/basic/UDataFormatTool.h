#pragma once

// The texts values are shown with in reports, result windows and exports.

#include "GaugeworkExport.h"
#include "UUnitConverter.h"

#include <string>

class GAUGEWORK_EXPORT UDataFormatTool
{
public:
    // How a fetal weight is shown.
    enum EFW_UNIT_MODE
    {
        EFW_UNIT_METRIC = 0,
        EFW_UNIT_BRITISH = 1,
        EFW_UNIT_BOTH = 2
    };

    // valueText: the value with `decimals` decimals, or for an abnormal
    // value the empty text (magnitude 1e15 or more, the mark of a value not
    // measured), "0" (magnitude at most 1e-6) or "?" (outside the unit's
    // range). unitText: the unit's translated name.
    static void FormatData2String(float value, UnitType unit, int decimals, std::string& valueText,
                                  std::string& unitText);
    // Weeks and days of a day count ("5w5d"); empty beyond the range the
    // week-day text covers.
    static void FormatData2WeekDayString(int days, std::string& text);
    // A fetal weight in valueUnit: the metric text (in targetUnit when that
    // is a metric weight unit, else in grams, with its decimals and name),
    // the British text ("<pounds>lbs <ounces>oz", ounces with one decimal)
    // or "metric (British)". Both units must be weight units: otherwise, and
    // for an unknown mode, the call is reported and writes the empty text.
    static void FormatEFWData2String(float value, UnitType valueUnit, int mode, UnitType targetUnit,
                                     std::string& text);
    // A growth percentile of the SD kind (USDType 3 to 5: the 3rd to 97th,
    // 5th to 95th and 10th to 90th percentile; kinds 1 and 2 count as 3),
    // rounded to a whole percent ("45%"). With bounded set, a value below
    // the kind's lower limit reads "<3%" (and so on) and one above the upper
    // limit ">97%"; kind 0 and other kinds are never bounded.
    static void FormatSDPercent2String(float value, int sdType, std::string& text, bool bounded);
};
