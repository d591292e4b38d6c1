#include "UMeasStudy.h"

#include "UStudyStateSet.h"

void UMeasStudy::ResetChannelMng() { UStudyStateSet::Instance().Reset(); }
