/*
 * Lets a formula keep its own name, then looks for a changed name among the system names and, only
 * if it is free there, among the custom ones.
 */
#include "UEditFormulaNameChecker.h"

#include <cstring>

bool UEditFormulaNameChecker::Check(int n_item_id, int n_system_msg, int n_custom_msg, const char* sz_id,
                                    const char* sz_name, const char* sz_old_name)
{
    // strcmp needs two real texts, so a null on either side goes on to the full checks.
    if (sz_name != nullptr && sz_old_name != nullptr && std::strcmp(sz_name, sz_old_name) == 0)
        return false;
    return CheckSystemFormula(n_item_id, n_system_msg, n_custom_msg, sz_id, sz_name, sz_old_name) ||
           CheckCustomFormula(n_item_id, n_system_msg, n_custom_msg, sz_id, sz_name, sz_old_name);
}
