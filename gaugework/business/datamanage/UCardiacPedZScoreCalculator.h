#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UCardiacPedZScoreParam;

// The z-score of a paediatric cardiac value against the body surface area,
// from the process-wide regression table (which it reads and never owns).
class GAUGEWORK_EXPORT UCardiacPedZScoreCalculator
{
public:
    UCardiacPedZScoreCalculator();
    ~UCardiacPedZScoreCalculator();
    UCardiacPedZScoreCalculator(const UCardiacPedZScoreCalculator&) = delete;
    UCardiacPedZScoreCalculator& operator=(const UCardiacPedZScoreCalculator&) = delete;

    // The value in millimetres (or square centimetres), the BSA in square
    // metres; 0 for an item without a row or a row whose s is about 0.
    float CalcCardiPedZScore(int32_t n_item_id, float f_value, float f_bsa) const;
    bool HasZScore(int32_t n_item_id) const;
    bool Is3Item(int32_t n_item_id) const;
    bool Is18Item(int32_t n_item_id) const;

private:
    const UCardiacPedZScoreParam* m_pParam;
};
