#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

#include <cstdint>
#include <vector>

class UMeasItemInfo;

// Proposes which menu entry follows the one just started. The base
// proposes nothing; subclasses add the automatic searches.
class GAUGEWORK_EXPORT UDefaultMeasStrategy
{
public:
    enum UDefaultStrategy : int32_t
    {
        NONE_ITEM_STRATEGY = 0,
        FIRST_ITEM_STRATEGY = 1,
        FIXED_ITEM_STRATEGY = 2,
        AUTO_ITEM_STRATEGY = 3,
        LATEST_ITEM_STRATEGY = 4,
        LV_AUTO_ITEM_STRATEGY = 5
    };

    explicit UDefaultMeasStrategy(UDefaultStrategy e_strategy) : m_eStrategy(e_strategy) {}
    virtual ~UDefaultMeasStrategy() = default;
    UDefaultMeasStrategy(const UDefaultMeasStrategy&) = delete;
    UDefaultMeasStrategy& operator=(const UDefaultMeasStrategy&) = delete;

    virtual UDefaultMeasStrategy* Clone() = 0;
    virtual bool IsNextStrategy() const { return false; }
    virtual int32_t SelectItem(int32_t n_item_id, const std::vector<UMeasItemInfo>* p_items, RULER_TYPE e_ruler);
    virtual UDefaultStrategy GetDefaultStrategy() { return m_eStrategy; }
    virtual int32_t CorrectNextItem(int32_t n_op_id, std::vector<int32_t>* p_finished,
                                    std::vector<UMeasItemInfo>* p_items);

    // Index of the first entry with the id over the whole menu, or -1.
    static int32_t FindItem(int32_t n_item_id, const std::vector<UMeasItemInfo>* p_items);
    // The automatic ruler types and those together with the other rulers
    // that need a special start.
    static bool IsAutoRulerType(int32_t n_ruler);
    static bool IsSpecialRulerType(int32_t n_ruler);

    UDefaultStrategy m_eStrategy;
    int32_t m_nDispItemNum = 0;

protected:
    // Number of entries taking part in the automatic search.
    int32_t DispCount(const std::vector<UMeasItemInfo>* p_items) const;
};
