/*
 * Holds the text of one tree cell and orders cells by it, ignoring case and taking null text as
 * empty.
 */
#include "UTreeCell.h"

#include "UException.h"

#include <strings.h>

UTreeCell::UTreeCell(UTreeNode* node, const char* text) : mNode(node), mText(text != nullptr ? text : "") {}

UTreeCell::~UTreeCell() = default;

bool UTreeCell::CheckOther(const void* other)
{
    ZUF_ASSERT_MSG(other, "tree_cell");
    return other != nullptr;
}

bool UTreeCell::Complare(UTreeCell* other)
{
    if (!CheckOther(other))
        return false;
    return strcasecmp(mText.c_str(), other->mText.c_str()) > 0;
}
