/*
 * Passes the parent, id and rectangle on to the base dialog and leaves the item data unused.
 */
#include "UCustomNewItemDialog.h"

UCustomNewItemDialog::UCustomNewItemDialog(UObject* p_parent, int n_id, short x, short y, short w, short h,
                                           UCustomCreateItemData* /*p_data*/)
    : UBaseDialog(p_parent, n_id, x, y, w, h, nullptr, true)
{
}

UCustomNewItemDialog::~UCustomNewItemDialog() = default;
