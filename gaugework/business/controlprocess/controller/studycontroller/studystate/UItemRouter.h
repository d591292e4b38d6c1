#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <list>
#include <vector>

// A cursor along a chain of item ids, innermost first; a fresh router
// stands on the entry at menu level (the last id).
class GAUGEWORK_EXPORT UItemRouter
{
public:
    UItemRouter() = default;
    explicit UItemRouter(const std::list<int32_t>& list);

    void PushBack(int32_t n_id);
    // The id under the cursor, -1 outside the route.
    int32_t Current() const;
    // One step inward; whether the cursor is still inside the route.
    bool Next();
    bool IsLast() const;
    void Reset();

private:
    bool Valid() const;

    int32_t m_nIndex = -1;
    std::vector<int32_t> mRoute;
};
