#pragma once

#include "UGUID.h"
#include "UMeasQualifier.h"

#include <cstdint>
#include <string>

// A generic measurement to be cloned into a custom item: the generic
// operation, the exam mode it is measured in, the new item's name and its
// qualifier. The flow-feature facades fill one record per facade and post
// its address to the measurement manager, which reads it when the message
// arrives; the facades' callers also get records of their own to keep.
struct CustomizedStreamixMassMeas
{
    int32_t m_nOpId = -1;
    UGUID m_ExamMode;
    std::string m_strName;
    UMeasQualifier m_Qualifier;
};
