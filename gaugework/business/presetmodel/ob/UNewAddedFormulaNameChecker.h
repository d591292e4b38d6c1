#pragma once

#include "URepeatedFormulaNameChecker.h"

// The name of a new formula: taken when the calculator's or the page's list
// of the item holds it.
class GAUGEWORK_EXPORT UNewAddedFormulaNameChecker : public URepeatedFormulaNameChecker
{
public:
    bool Check(int n_item_id, int n_system_msg, int n_custom_msg, const char* sz_id, const char* sz_name,
               const char* sz_old_name) override;
};
