/*
 * Maps exam type numbers to caption keys and passes those keys on for translation.
 */
#include "UPatInfoToolkit.h"

#include "NLSTranslate.h"

namespace
{
// Indexed by the exam type.
constexpr const char* kExamTypeKeys[] = {
    "OB",  "GYN", "CARD",   "VAS",         "ABD",         "URO",         "SMP",            "PED",         "BREAST",
    "",    "",    "EM FAST", "EM ABD",     "EM OB",       "EM Vascular", "EM Superficial", "Nerve Blocks",
};
// The table is indexed directly, so unnamed types 9 and 10 need their empty entries; dropping one
// would shift every later caption and stop the build here.
static_assert(sizeof(kExamTypeKeys) / sizeof(kExamTypeKeys[0]) == EXAM_TYPE_NERVE_BLOCKS + 1);
} // namespace

const char* UPatInfoToolkit::GetExamTypeStr(int examType)
{
    if (examType < EXAM_TYPE_OB || examType > EXAM_TYPE_NERVE_BLOCKS)
        return "";
    return kExamTypeKeys[examType];
}

const char* UPatInfoToolkit::GetExamTypeName(int examType)
{
    return NLSTranslate(const_cast<char*>(GetExamTypeStr(examType)));
}
