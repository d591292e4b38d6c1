#pragma once

#include "GaugeworkExport.h"

#include <vector>

// Obstetric definition lists that the report and analysis code share.
class GAUGEWORK_EXPORT UObMeasDefToolV2
{
public:
    // The biophysical profile items in their report order: heart-rate
    // reactivity, movement, breathing movement, tone, amniotic fluid and the
    // total score. The list is emptied first.
    static void FillFetusScoreItem(std::vector<int>& vec_items);
};
