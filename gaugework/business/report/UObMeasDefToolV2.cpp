#include "UObMeasDefToolV2.h"

void UObMeasDefToolV2::FillFetusScoreItem(std::vector<int>& vec_items)
{
    vec_items.clear();
    vec_items.insert(vec_items.end(), {8049, 8050, 8051, 8052, 8048, 8054});
}
