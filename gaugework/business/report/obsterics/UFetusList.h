#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

// The most fetuses a report shows at once.
inline constexpr int32_t OB_FETUS_NUM = 4;

// The fetuses selected for display, in the order they were added. Entries
// not in use hold -100 (never set) or -1 (cleared).
class GAUGEWORK_EXPORT UFetusList
{
public:
    static constexpr int32_t UNINIT_VALUE = -100;
    static constexpr int32_t CLEARED_VALUE = -1;

    UFetusList() { UnInit(); }

    void UnInit();
    void Clear();
    bool IsUnInit() const;

    // False when the fetus is already listed or the list is full.
    bool AddFetus(int32_t n_fetus);
    void RemoveFetus(int32_t n_fetus);
    bool HasFetus(int32_t n_fetus) const;

    // The value at 0 to 3; any other index is reported and gives -1.
    int32_t operator[](int32_t n_index) const;
    const int32_t* GetFetusList() const { return m_nFetusValues; }
    int32_t GetFetusNum() const { return m_nFetusNum; }

private:
    // The entries a walk may read: the count, never more than the array.
    int32_t UsedCount() const;

    int32_t m_nFetusValues[OB_FETUS_NUM];
    int32_t m_nFetusNum = 0;
};
