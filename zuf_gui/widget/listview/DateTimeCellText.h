#pragma once

// The text of the date and date-time list cells: the value in one of the
// cell's three formats, or an empty text (reported) for another format.

#include "UDateTime.h"
#include "UException.h"
#include "UListCell.h"

#include <cstring>
#include <vector>

inline void SetDateTimeCellText(UListCell& cell, const UDateTime& value, const char* const (&formats)[3], int format)
{
    if (format < 0 || format > 2)
    {
        UException::Assert("false", "", "UDateTimeListCell", __LINE__);
        cell.SetText("");
        return;
    }
    std::vector<char> text(std::strlen(formats[format]) + 128, '\0');
    value.ToString(formats[format], text.data(), false);
    cell.SetText(text.data());
}
