#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasResultItem.h"

#include <cstdint>
#include <vector>

// The results of one controller as published to the result windows, the
// host programs and the frame files.
class GAUGEWORK_EXPORT UMeasResultGroup
{
public:
    UMeasResultGroup();
    UMeasResultGroup(const UMeasResultGroup& other);
    // A source whose state is false asks for its window to be cleared: it
    // is assigned without items.
    UMeasResultGroup& operator=(const UMeasResultGroup& other);
    ~UMeasResultGroup();

    // Drops the mark, items and result list and puts back the defaults of
    // the other fields; group id, state and UID stay.
    void Clear();
    bool IsEmpty() const { return m_vecItem.empty(); }

    // The UID and the result list take no part.
    bool operator==(const UMeasResultGroup& other) const;
    bool operator!=(const UMeasResultGroup& other) const { return !(*this == other); }

    // A copy of the text (null clears it).
    void SetMarkText(const char* sz_text);

    // The first item whose key names the item id; null when none does.
    UMeasResultItem* GetItemByDataId(int32_t n_item_id);
    // Moves the item's result to display position n_index, in the items
    // and (when the index lies inside it) in the result list.
    bool AdjustResultIndex(int32_t n_item_id, int32_t n_index);

    UGUID m_uid{0};
    int32_t m_nGroupId = 0;
    // true: results to show; false: the group's window is to be cleared.
    bool m_bState = false;
    int32_t m_nMeasId = -1;
    int32_t m_nChannel = 1;
    // Read back from a frame file.
    bool m_bLoaded = false;
    int32_t m_nMarkType = 2;
    int64_t m_nMarkData = 0;
    char* m_szMarkText = nullptr;
    std::vector<UMeasResultItem> m_vecItem;
    // The item ids the operation can show, in display order.
    std::vector<int32_t> m_vecResultList;

private:
    bool IsMarkEqual(const UMeasResultGroup& other) const;
};
