#include "UObjectUtils.h"

#include "UException.h"
#include "UObjectData.h"

bool ZOrder_LessThan(UObjectData* lhs, UObjectData* rhs, UObjectData* root)
{
    if (!(lhs && rhs && root))
    {
        ZUF_ASSERT(lhs && rhs && root);
        return false;
    }
    if (lhs == rhs || lhs == root)
        return false;
    if (rhs == root)
        return true;

    // Look for the pair of ancestors-or-self that decides: one is the other
    // (an ancestor is painted first), or they are siblings (the one behind
    // is painted first).
    for (UObjectData* a = lhs; a != nullptr && a != root; a = a->Parent())
    {
        for (UObjectData* b = rhs; b != nullptr && b != root; b = b->Parent())
        {
            if (a == b)
            {
                if (a == lhs)
                    return true;
                if (b == rhs)
                    return false;
                // Siblings below this common ancestor would have decided
                // earlier; go on looking.
                ZUF_ASSERT_MSG(false, "a common ancestor reached before the siblings below it");
                continue;
            }
            UObjectData* parent = a->Parent();
            if (parent == nullptr || parent != b->Parent())
                continue;
            UObjectData* last = parent->LastChild();
            for (UObjectData* c = parent->FirstChild();; c = c->Next())
            {
                if (c == a)
                    return false;
                if (c == b)
                    return true;
                if (c == last)
                    break;
            }
        }
    }
    ZUF_ASSERT_MSG(false, "lhs and rhs do not both lie under root");
    return false;
}
