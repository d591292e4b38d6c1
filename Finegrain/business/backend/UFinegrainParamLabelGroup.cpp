/*
 * Loads the configuration of the chosen mode, adds that mode's labels in the listed order and
 * updates them last, once all are present.
 */
#include "UFinegrainParamLabelGroup.h"

UFinegrainParamLabelGroup::UFinegrainParamLabelGroup(int kind, const UGUID& image) : UParamLabelGroup(image)
{
    if (kind != 0) {
        LoadConfig("FinegrainTissue");
        for (const char* key : {"Freq", "Depth", "Gain", "FrameRate", "DynamicRange", "Vantix"})
            AddLabel(key);
    } else {
        LoadConfig("FinegrainHarmonic");
        for (const char* key : {"ParaMode", "Opacity", "Contrast"})
            AddLabel(key);
    }
    UpdateLabels();
}
