/*
 * Stores its own copy of the key; passing null clears an earlier one.
 */
#include "UPatientExamComboFilter.h"

void UPatientExamComboFilter::SetAllQueryKey(const char* key)
{
    m_strAllQueryKey = key != nullptr ? key : "";
}
