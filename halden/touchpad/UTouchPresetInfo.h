#pragma once

// One function as a touch function library lists it: its id, its kind of
// control and its size; the two further fields are -1 in every listing.
struct UTouchPresetInfo
{
    int FuncId = 0;
    int TouchType = 0;
    int ItemSize = 0;
    int Reserved1 = -1;
    int Reserved2 = -1;

    bool operator==(const UTouchPresetInfo& o) const
    {
        return FuncId == o.FuncId && TouchType == o.TouchType && ItemSize == o.ItemSize &&
               Reserved1 == o.Reserved1 && Reserved2 == o.Reserved2;
    }
};
