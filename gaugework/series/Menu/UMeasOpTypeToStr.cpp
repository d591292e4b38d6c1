/*
 * Finds the table row whose mask equals the value exactly and returns its translated name as new
 * text, which the caller frees.
 */
#include "UMeasOpTypeToStr.h"

#include "UMeasParamTextTools.h"
#include "UMeasPresetPanelCotrollerBase.h"

#include <cstdint>
#include <string>

char* UMeasOpTypeToStr::Execute(long long value) const
{
    for (const UOpTypesPairDef& row : UMeasPresetPanelCotrollerBase::optypes)
    {
        if (row.nTypeMask == value)
            return meas_param_text::NewTranslatedText(row.szName);
    }
    return meas_param_text::NewText("");
}
