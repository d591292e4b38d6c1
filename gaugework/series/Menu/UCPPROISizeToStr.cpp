#include "UCPPROISizeToStr.h"

#include "UMeasParamTextTools.h"

#include <cstdint>
#include <string>

char* UCPPROISizeToStr::Execute(long long value) const
{
    static const meas_param_text::ValueText s_rows[] = {{0, "0.5X0.5cm"}, {1, "1X1cm"},   {2, "1.5X1.5cm"},
                                                         {3, "1X0.5cm"},   {4, "2X0.5cm"}, {5, "0.5X1cm"},
                                                         {6, "0.5X2cm"},   {7, "Manual#02"}};
    return meas_param_text::NewTableText(s_rows, value, false);
}
