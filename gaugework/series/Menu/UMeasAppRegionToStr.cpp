/*
 * Walks the region table from its start and translates the name of the first row whose number
 * equals the value; without a match the text is empty.
 */
#include "UMeasAppRegionToStr.h"

#include "UMeasParamTextTools.h"
#include "UMeasOptionManager.h"

#include <cstdint>
#include <string>

char* UMeasAppRegionToStr::Execute(long long value) const
{
    UMeasOptionManager::AppRegionIterator it;
    while (it.Next())
    {
        if (it.Current().nRegion == value)
            return meas_param_text::NewTranslatedText(it.Current().szName);
    }
    return meas_param_text::NewText("");
}
