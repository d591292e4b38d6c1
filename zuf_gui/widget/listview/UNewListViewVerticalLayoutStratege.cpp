/*
 * Only the destructor is defined out of line; the class is otherwise inline.
 */
#include "UNewListViewVerticalLayoutStratege.h"

UNewListViewVerticalLayoutStratege::~UNewListViewVerticalLayoutStratege() = default;
