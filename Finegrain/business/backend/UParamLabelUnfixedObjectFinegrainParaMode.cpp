/*
 * Turns the parameter pack's mode name into label text through a small table of display names.
 */
#include "UParamLabelUnfixedObjectFinegrainParaMode.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

const char* UParamLabelUnfixedObjectFinegrainParaMode::FormatText(char* buffer)
{
    static const std::pair<const char*, const char*> kNames[] = {{"Vas-Density", "Vas Density"},
                                                                 {"Flow-Velocity", "Flow Velocity"},
                                                                 {"Flow-Direction", "Flow Direction"},
                                                                 {"VD-Direction", "VD Direction"}};
    const std::string& mode = Pack().ParaModeName;
    // Starts from the raw name, so a mode missing from the table is still shown as it stands once
    // the report returns.
    const char* shown = mode.c_str();
    bool known = false;
    for (const auto& [name, text] : kNames)
        if (mode == name) {
            // For example "Vas-Density" becomes "Vas Density". The table's names differ, so one
            // row at most matches and no break is needed.
            shown = text;
            known = true;
        }
    if (!known)
        UException::Assert("0", "unknown parametric mode", __FILE__, __LINE__);
    std::snprintf(buffer, kTextBytes, "%s%s", Separator(), shown);
    return buffer;
}
