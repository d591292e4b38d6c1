#pragma once

// One fuzz input for stored analysis texts read through the public reads
// of the breast and thyroid items over an in-memory store. The first byte
// picks the item, the rest is the text as a store held it. Reads never
// crash; a list read gives at most one value per piece, decoded values lie
// in 0 to 65535 (or -1), a refused read leaves its output alone, and the
// report texts stay within the captions of that many values.
// Shared by the fuzz program and the test that replays its inputs.

#include "AnalysisValueListFuzz.h"
#include "UBreastAnalysisItemV2.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UThyroidAnalysisItemV2.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace analysis_stored_text_fuzz
{
inline void Require(bool b_holds, const char* sz_what)
{
    if (b_holds)
        return;
    std::fprintf(stderr, "stored analysis text property broken: %s\n", sz_what);
    std::abort();
}

// Breast items of every kind and the thyroid items.
constexpr std::array<int, 10> kItems = {9044, 9046, 9054, 9052, 9060, 9061, 9550, 9553, 9554, 9555};

inline bool IsDecoded(int n_value) { return n_value == -1 || (n_value >= 0 && n_value <= 0xFFFF); }

inline void CheckBreast(UDBInterface& db, int n_item, size_t n_pieces)
{
    const auto e_item = static_cast<BREAST_ANAYLSIS_ITEM>(n_item);
    std::vector<int> vec_plain;
    if (UBreastAnalysisItemV2::GetAnalysisItemFromDB(e_item, &db, QUAL_LOC_LEFT, QUAL_MASSNO_1, vec_plain))
        Require(!vec_plain.empty() && vec_plain.size() <= n_pieces, "breast list size");
    else
        Require(vec_plain.empty(), "a refused breast read keeps its output");
    std::vector<int> vec_marked;
    bool b_mark = false;
    UBreastAnalysisItemV2::GetAnalysisItemFromDB(e_item, &db, QUAL_LOC_LEFT, QUAL_MASSNO_1, vec_marked, b_mark);
    Require(vec_marked.size() <= vec_plain.size(), "marked list size");
    if (n_item != 9054)
        Require(std::all_of(vec_marked.begin(), vec_marked.end(), IsDecoded), "decoded breast values");
    int n_value = -7;
    if (UBreastAnalysisItemV2::GetAnalysisItemFromDB(e_item, &db, QUAL_LOC_LEFT, QUAL_MASSNO_1, n_value, b_mark) &&
        UBreastAnalysisItemV2::IsPackedSingleItem(n_item))
        Require(IsDecoded(n_value), "decoded breast value");
    static const size_t s_nLongest = analysis_value_list_fuzz::LongestCaption();
    std::string str_names;
    UBreastAnalysisItemV2::GetItemNameStrFromDB(e_item, &db, QUAL_LOC_LEFT, QUAL_MASSNO_1, str_names);
    Require(str_names.size() <= vec_plain.size() * (s_nLongest + 1), "breast captions");
    const int n_row = -(n_item * 1000 + 100 + 1);
    // The category and its two blanks come before a subcategory.
    Require(UBreastAnalysisItemV2::GetRptItemValue(n_row, &db).size() <= (n_pieces + 1) * (s_nLongest + 2),
            "breast row value");
}

inline void CheckThyroid(UDBInterface& db, int n_item, size_t n_pieces)
{
    const auto e_item = static_cast<THYROID_ANAYLSIS_ITEM>(n_item);
    const auto e_left = static_cast<QUAL_POSITION_PROPERTY_ENUM>(0);
    std::vector<int> vec_plain;
    if (UThyroidAnalysisItemV2::GetAnalysisItemFromDB(e_item, &db, e_left, QUAL_MASSNO_1, vec_plain))
        Require(!vec_plain.empty() && vec_plain.size() <= n_pieces, "thyroid list size");
    std::vector<int> vec_marked;
    bool b_mark = false;
    UThyroidAnalysisItemV2::GetAnalysisItemFromDB(e_item, &db, e_left, QUAL_MASSNO_1, vec_marked, b_mark);
    Require(vec_marked.size() <= vec_plain.size(), "marked list size");
    Require(std::all_of(vec_marked.begin(), vec_marked.end(), IsDecoded), "decoded thyroid values");
    int n_value = -7;
    if (UThyroidAnalysisItemV2::GetAnalysisItemFromDB(e_item, &db, e_left, QUAL_MASSNO_1, n_value, b_mark))
        Require(IsDecoded(n_value), "decoded thyroid value");
    static const size_t s_nLongest = analysis_value_list_fuzz::LongestCaption();
    const int n_row = -(n_item * 1000 + 0 * 100 + 1);
    Require(UThyroidAnalysisItemV2::GetRptItemValue(n_row, &db).size() <= n_pieces * (s_nLongest + 1),
            "thyroid row value");
}

// The store is the caller's, so that a program keeps one for all inputs.
inline void CheckOneInput(const std::uint8_t* data, std::size_t size, UDBMeasManage& store)
{
    if (size == 0)
        return;
    const int n_item = kItems[data[0] % kItems.size()];
    // A store holds at most 1024 characters of text.
    const std::string str_text(reinterpret_cast<const char*>(data) + 1, std::min<size_t>(size - 1, 1024));
    UDBInterface db(&store);
    const bool b_breast = n_item < 9500;
    UMeasQualifier qualifier;
    if (b_breast)
        qualifier.SetValueByCategory(QUAL_LOC, QUAL_LOC_LEFT);
    else
    {
        qualifier.SetValueByCategory(QUAL_POSITION, QUAL_POSITION_THYROID);
        qualifier.SetPositionPropertyQualifier(QUAL_POSITION_PROPERTY_LEFT);
    }
    qualifier.SetValueByCategory(QUAL_MASS_NO, 1);
    store.SaveAnalysisData(str_text, std::to_string(n_item), qualifier.GetQualifier());
    const size_t n_pieces = static_cast<size_t>(std::count(str_text.begin(), str_text.end(), ';')) + 1;
    if (b_breast)
        CheckBreast(db, n_item, n_pieces);
    else
        CheckThyroid(db, n_item, n_pieces);
    store.ClearAnalysisData(std::to_string(n_item), qualifier.GetQualifier());
}
} // namespace analysis_stored_text_fuzz
