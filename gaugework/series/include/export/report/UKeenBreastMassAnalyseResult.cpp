#include "UKeenBreastMassAnalyseResult.h"

void UKeenBreastMassAnalyseResult::Clear()
{
    *this = UKeenBreastMassAnalyseResult();
}
