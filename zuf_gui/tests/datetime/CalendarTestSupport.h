#pragma once

// What the calendars' tests read of the blocks, and the grids they are
// checked against: Python's calendar module for the Gregorian months, ICU
// for the Persian ones.

#include "UCalendarBlock.h"
#include "UDate.h"

#include "PersianPeer.h"
#include "RunProgram.h"

#include <sstream>
#include <string>
#include <vector>

inline std::vector<int> BlockValues(const std::vector<UCalendarBlock*>& blocks)
{
    std::vector<int> out;
    for (UCalendarBlock* b : blocks)
        out.push_back(b->GetBlockValue());
    return out;
}

// One character a block: '1' where the flag is set, else '0'.
inline std::string BlockFlags(const std::vector<UCalendarBlock*>& blocks, bool (UCalendarBlock::*flag)() const)
{
    std::string out;
    for (UCalendarBlock* b : blocks)
        out += (b->*flag)() ? '1' : '0';
    return out;
}

// The values of the selected blocks.
inline std::vector<int> SelectedValues(const std::vector<UCalendarBlock*>& blocks)
{
    std::vector<int> out;
    for (UCalendarBlock* b : blocks)
    {
        if (b->IsSelected())
            out.push_back(b->GetBlockValue());
    }
    return out;
}

// A month of the model: its 42 day values joined by commas and, one
// character a cell, whether the day belongs to another month.
struct ModelMonth
{
    int year = 0;
    int month = 0;
    std::string values;
    std::string outside;
};

// Every month from 1900 to 2100 as Python's calendar module lays it out;
// false when the model did not run.
inline bool ReadModelMonths(std::vector<ModelMonth>& months)
{
    std::string table;
    const std::vector<std::string> model{"python3", std::string(TEST_DATA_DIR) + "/datetime/month_grid_model.py",
                                         "1900", "2100"};
    if (RunProgram(model, table) != 0)
        return false;
    std::istringstream lines(table);
    ModelMonth m;
    while (lines >> m.year >> m.month >> m.values >> m.outside)
        months.push_back(m);
    return true;
}

inline std::string JoinedValues(const std::vector<int>& values)
{
    std::string out;
    for (int v : values)
        out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

// The model's out-of-month flags as a calendar shows them: rows 1 to 3 are
// never out of the month; rows 0, 4 and 5 exactly when the day belongs to
// another month.
inline std::string OutsideInEdgeRows(std::string outside)
{
    for (size_t i = 7; i < 28 && i < outside.size(); ++i)
        outside[i] = '0';
    return outside;
}

// A Persian month (month0 from 0) as ICU counts it: the Julian day of its
// first day, its length, and the 42 cells of its grid, which starts at the
// week day of that first day (a Sunday a week later) after the previous
// month's last days and runs on into the next month.
struct PersianMonthGrid
{
    int first = 0;
    int days = 0;
    std::vector<int> cells;
};

inline PersianMonthGrid PersianGrid(PersianPeer& icu, int year, int month0)
{
    PersianMonthGrid grid;
    grid.first = icu.ToJulian(year, month0, 1, &grid.days);
    int previousDays = 0;
    icu.ToJulian(month0 == 0 ? year - 1 : year, month0 == 0 ? 11 : month0 - 1, 1, &previousDays);
    const int weekDay = UDate(grid.first).DayOfWeek() % 7;
    const int p = weekDay == 0 ? 7 : weekDay;
    for (int i = 0; i < 42; ++i)
    {
        if (i < p)
            grid.cells.push_back(previousDays - (p - 1 - i));
        else if (i < p + grid.days)
            grid.cells.push_back(i - p + 1);
        else
            grid.cells.push_back(i - p - grid.days + 1);
    }
    return grid;
}
