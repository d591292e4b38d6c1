#pragma once

#include "UColorGroup.h"

// The five row text colours both item generators read from the system
// colour group: selected with focus (or floating), selected, attended (or
// floating), and twice the normal colour. Without a group all are 0.
inline void ReadItemTextColors(const UColorGroup* group, unsigned (&colours)[5])
{
    auto colour = [group](const char* role) { return group != nullptr ? group->GetSysColor(role) : 0u; };
    const unsigned normal = colour("LISTVIEW_NORMAL_FONT");
    for (unsigned& text : colours)
        text = normal;
    colours[0] = colour("LISTVIEW_SELECTED_FOCUS_FONT");
    colours[1] = colour("LISTVIEW_SELECTED_NONFOCUS_FONT");
    colours[2] = colour("LISTVIEW_MOUSEIN_FONT");
}
