#pragma once

#include "URepeatedFormulaNameChecker.h"

// The new name of a formula being edited: its own old name is never taken.
class GAUGEWORK_EXPORT UEditFormulaNameChecker : public URepeatedFormulaNameChecker
{
public:
    bool Check(int n_item_id, int n_system_msg, int n_custom_msg, const char* sz_id, const char* sz_name,
               const char* sz_old_name) override;
};
