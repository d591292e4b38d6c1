#pragma once

// A small map of int keys to int values kept in insertion order; lookups
// are linear, which suits the few entries of a controller's index cache.

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

class GAUGEWORK_EXPORT UMeasMap
{
public:
    struct Pair
    {
        int32_t key = 0;
        int32_t value = 0;
    };

    explicit UMeasMap(int32_t n_capacity = 16);

    // Replaces the value of a present key (its position is kept), else appends.
    void SetPair(int32_t n_key, int32_t n_value);
    // False, with the value untouched, when the key is absent.
    bool GetPair(int32_t n_key, int32_t& n_value) const;
    void Clear();
    int32_t ToVector(std::vector<Pair>& vec_pairs) const;

private:
    int32_t Find(int32_t n_key) const;

    std::vector<Pair> m_vecPairs;
};
