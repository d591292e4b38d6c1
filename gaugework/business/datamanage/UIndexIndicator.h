#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

// Chooses the index ("MeasSequence") under which the next result of an item
// is stored. An item keeps at most m_nSize results; while an index is free
// it is used, afterwards the oldest one is overwritten, so that the stored
// results of an item form a ring in the order they were saved. The recorded
// indices are kept oldest first. "None" is -1 throughout.
class GAUGEWORK_EXPORT UIndexIndicator
{
public:
    static constexpr int16_t MAX_NUM_OF_MEAS_VALUE_SAVED_TIMES = 200;

    // Sized by the preset's number of kept results (6 without a host
    // accessor), limited to MAX_NUM_OF_MEAS_VALUE_SAVED_TIMES.
    UIndexIndicator();

    // A new number of kept results; when more are recorded, the oldest go.
    void ChangeSize(int16_t nNewSize);
    // The smallest index not recorded, or -1 when all are used.
    int16_t GetFreeIndex() const;
    // The free index, else the oldest recorded one (-1 when the size is 0).
    int16_t GetAvailableIndex() const;
    // The index after the largest recorded one while there is room, else a
    // free one, else the oldest recorded one.
    int16_t GetNextIndexFromCurMax() const;
    // Records the index as the latest (moving it when already recorded);
    // false for an index outside 0 to m_nSize - 1.
    bool AddElement(int32_t n_index);
    // Removes and returns the oldest index, -1 when none is recorded.
    int16_t DeleteElement();
    // Removes the index and returns it, -1 when it is not recorded.
    int16_t DeleteElement(int32_t n_index);
    // The last recorded index, -1 when none is recorded.
    int16_t GetLatestIndex() const;

    int16_t m_nSize = 0;
    int16_t m_nCount = 0;
    int16_t m_aIndex[MAX_NUM_OF_MEAS_VALUE_SAVED_TIMES] = {};

private:
    // The position of the index among the recorded ones, -1 when absent.
    int32_t Find(int32_t n_index) const;
    void RemoveAt(int32_t n_pos);
};
