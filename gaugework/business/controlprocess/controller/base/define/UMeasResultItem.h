#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasQualifier.h"
#include "UMeasResultItemProperty.h"
#include "UMeasValidRange.h"

#include <cstdint>
#include <map>
#include <vector>

class UMeasValue;

// One displayed result of a result group. The key and name texts and the
// three values belong to the item; copies are deep.
class GAUGEWORK_EXPORT UMeasResultItem
{
public:
    UMeasResultItem();
    UMeasResultItem(const UMeasResultItem& other);
    UMeasResultItem& operator=(const UMeasResultItem& other);
    ~UMeasResultItem();

    // Frees the texts and values, empties properties and reference items,
    // and zeroes valid, unit and value range tag. The result UID, sub index,
    // sequence, valid range and the two flags stay.
    void Clear();

    // Key and name compare without regard to case; the result UID, sub
    // index, reference items, valid range, temporary flag and the second
    // and third values take no part.
    bool operator==(const UMeasResultItem& other) const;
    bool operator!=(const UMeasResultItem& other) const { return !(*this == other); }

    // Both null, or the item's value the same as p_value.
    bool IsValueEqual(const UMeasValue* p_value) const;

    // The key "op_item" of the two ids.
    void SetKey(int32_t n_op_id, int32_t n_item_id);
    // A copy of the text (null clears it).
    void SetName(const char* sz_name);
    // Takes ownership of the value (the previous one is freed).
    void SetValue(UMeasValue* p_value);

    int32_t GetOpId() const { return GetMeasOpId(m_szKey); }
    int32_t GetItemId() const { return GetMeasItemId(m_szKey); }
    // The number before the first "_" (the whole text when none), as the C
    // library's atoi reads it; -1 for a null key.
    static int32_t GetMeasOpId(const char* sz_key);
    // atoi of the text after the first "_"; -1 for a null key or one
    // without "_".
    static int32_t GetMeasItemId(const char* sz_key);

    UGUID m_resultUID{0};
    char* m_szKey = nullptr;
    bool m_bValid = false;
    // 0 and up: shown after the name as "(a)", "(b)" ...
    int32_t m_nSubIndex = -1;
    std::vector<UMeasResultItemProperty> m_vecProperty;
    std::map<int32_t, UMeasQualifier> m_mapRefItem;
    UMeasValidRange m_validRange;
    char* m_szName = nullptr;
    // 0 no number or inside the clinical range, 1 outside it but inside the
    // unit's range, 2 outside the unit's range.
    int32_t m_nValueRangeTag = 0;
    UMeasValue* m_pValue = nullptr;
    int32_t m_nUnit = 0;
    int32_t m_nMeasSequence = -1;
    bool m_bTemporary = false;
    bool m_bMarked = false;
    UMeasValue* m_pSecondValue = nullptr;
    UMeasValue* m_pThirdValue = nullptr;

private:
    void CopyFrom(const UMeasResultItem& other);
};
