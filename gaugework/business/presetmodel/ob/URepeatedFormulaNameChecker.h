#pragma once

#include "GaugeworkExport.h"

#include <string>

// Whether the name a user gives a custom OB formula is taken by another
// formula or table of the item: among the calculator's author list of the
// system message, or the OB formula page's list of the custom message.
class GAUGEWORK_EXPORT URepeatedFormulaNameChecker
{
public:
    virtual ~URepeatedFormulaNameChecker() = default;
    // True means the name is taken.
    virtual bool Check(int n_item_id, int n_system_msg, int n_custom_msg, const char* sz_id, const char* sz_name,
                       const char* sz_old_name) = 0;
    virtual bool CheckSystemFormula(int n_item_id, int n_system_msg, int n_custom_msg, const char* sz_id,
                                    const char* sz_name, const char* sz_old_name);
    virtual bool CheckCustomFormula(int n_item_id, int n_system_msg, int n_custom_msg, const char* sz_id,
                                    const char* sz_name, const char* sz_old_name);

    // The id of a new formula of an item: the item's unique name (for a
    // custom item the GUID the definition manager keeps for it), "_GA_" or
    // "_FG_", the name. Empty for an id that is no item definition.
    static std::string GenerateNewFormulaId(int n_item_id, const char* sz_name, bool b_ga);

protected:
    // Whether a name of the receiver's author list of the item equals the
    // name exactly.
    static bool IsNameInList(int n_receiver, int n_msg, int n_item_id, const char* sz_name);
};
