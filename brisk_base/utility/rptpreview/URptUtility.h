#pragma once

#include "BriskBaseExport.h"

struct URptPreviewBase;

class BRISK_BASE_EXPORT URptUtility
{
public:
    // Frees the item and, recursively, everything it owns (child lists, row
    // records with their cells, picture and table parts, fetus subtrees),
    // then sets the caller's pointer to null; null is left alone. What an
    // item owns follows from its class, never from m_eType: the builder
    // copies the type from the template, where a wrong number must not turn
    // into a wrong downcast or a leaked subtree. The walk keeps its own list
    // of pending items, so a deep tree does not deepen the stack.
    static void DeleteItem(URptPreviewBase*& item);
};
