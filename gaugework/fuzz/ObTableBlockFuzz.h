#pragma once

// One fuzz input for the decoders of the host's built-in OB table blocks.
// The first byte picks the block kind (bit 0: single-SD or multi-SD) and
// whether the rest is also laid at the very end of the block (bit 1), so
// that records can run up to its last byte. The rest is the start of a
// block of the full size a host supplies; the remainder stays zero.
// The block is decoded, every table it yields is searched, and the table
// library over it answers every question about its authors. Nothing may
// crash or read past the block; a decoded table has as many rows as it
// says and keys them by the SD type it was asked for. Shared by the fuzz
// program and the test that replays its inputs (both over definitions that
// know the items "OB.BPD", "OB.HC", "OB.AC" and "OB.FL").

#include "OB_GROW_TABLE.h"
#include "UFixedObSdTableHandler.h"
#include "UFixedObTable.h"
#include "UFixedObTableHandler.h"
#include "UItemValueQueryParam.h"
#include "UOBTableManager.h"
#include "UObTable.h"
#include "UQueryOBTableInfo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ob_block_fuzz
{
inline void Require(bool b_holds, const char* sz_what)
{
    if (b_holds)
        return;
    std::fprintf(stderr, "OB block property broken: %s\n", sz_what);
    std::abort();
}

// Values that probe a table: its own rows and limits, and what lies beyond.
inline std::vector<float> Probes(const UObTable& table)
{
    std::vector<float> vec = {table.GetLowLimit(), table.GetHighLimit(), 0.0f, -1.0f, 1e30f,
                              std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    const int32_t n_rows = std::min(table.GetNumofTableItem(), 8);
    for (int32_t i = 0; i < n_rows; ++i)
        vec.push_back(table.GetMeasValue(i));
    if (n_rows >= 2)
        vec.push_back(0.5f * (table.GetMeasValue(0) + table.GetMeasValue(1)));
    return vec;
}

inline void CheckTable(const UObTable& table, UObTableItem::UObTableType e_type, int32_t n_sd)
{
    Require(table.GetTableType() == e_type, "a slot yields a table of another kind");
    Require(table.GetSdType() == n_sd, "a slot yields a table of another SD type");
    Require(table.GetNumofTableItem() >= 0, "a decoded table has a negative row count");
    for (float f_value : Probes(table))
    {
        int16_t n_ga = 0;
        float f_sd = 0.0f;
        bool b_has = false;
        Require(table.QueryTable(f_value, table.GetValueUnitType(), n_ga, f_sd, b_has), "a lookup is refused");
        Require(table.QueryTable(f_value, 3001, n_ga, f_sd, b_has), "a lookup in another unit is refused");
        int16_t n_low = 0;
        int16_t n_high = 0;
        if (table.GetValidGARange(f_value, table.GetValueUnitType(), n_low, n_high))
            Require(n_low != n_high, "a GA range of a single day is reported");
    }
    for (int32_t n_ga : {-1, 0, 1, 100, 280, 65535, 70000})
    {
        UItemValueQueryParam param;
        Require(table.QueryItemMeanValue(n_ga, param), "a mean lookup is refused");
    }
    OB_GROW_TABLE grow;
    table.GetGrowTableItem(grow);
    if (e_type == UObTableItem::FG_TABLE)
    {
        const size_t n_rows = static_cast<size_t>(table.GetNumofTableItem());
        Require(grow.vValues.size() == n_rows && grow.vGA.size() == n_rows, "a curve misses rows");
        const size_t n_bounds = table.HasSdValue() ? n_rows : 0;
        Require(grow.vLow.size() == n_bounds && grow.vHigh.size() == n_bounds,
                "a curve's bounds do not match its rows");
    }
}

inline void CheckLibrary(UOBTableManager& lib, const std::vector<UFixedObTable>& vec_bundles)
{
    // A block may name thousands of authors; a few of them show what the
    // library does with their tables, all of them would only slow the search.
    std::set<std::string> set_ids;
    for (size_t i = 0; i < vec_bundles.size() && set_ids.size() < 8; ++i)
        set_ids.insert(vec_bundles[i].GetAuthorId());
    for (const std::string& str_id : set_ids)
    {
        for (float f_value : {0.0f, 25.0f, 1e30f, std::numeric_limits<float>::quiet_NaN()})
        {
            for (bool b_fg : {false, true})
            {
                int16_t n_ga = 0;
                float f_sd = 0.0f;
                bool b_has = false;
                lib.CalcGA(b_fg, 0, str_id.c_str(), f_value, 3002, n_ga, f_sd, b_has);
            }
            int16_t n_low = 0;
            int16_t n_high = 0;
            if (lib.GetValidGARange(str_id.c_str(), f_value, 3002, n_low, n_high))
                Require(n_low >= 0, "a GA range starts below day 0"); // damaged spreads may turn it over
        }
        for (int32_t n_ga : {0, 140, 280})
        {
            UItemValueQueryParam param;
            param.strAuthorId = str_id;
            param.nGA = n_ga;
            lib.GetItemMeanValue(param);
        }
        OB_GROW_TABLE grow;
        grow.strAuthorId = str_id;
        lib.GetGrowTable(grow);
        for (int32_t e_type : {UObTableItem::FG_TABLE, UObTableItem::GA_TABLE, UObTableItem::UNDEF_TABLE})
        {
            UQueryOBTableInfo query;
            query.nMeasId = vec_bundles.front().GetMeasId();
            query.strAuthorId = str_id;
            query.eTableType = static_cast<UObTableItem::UObTableType>(e_type);
            lib.GetOBTable(query);
            if (query.HasValidTable())
                Require(query.GetOBTable()->GetNumofTableItem() >= 0, "a query answers with a broken table");
        }
        lib.IsAuthorTableExist(str_id.c_str(), OB_TABLE_GA);
        lib.IsAuthorTableExist(str_id.c_str(), OB_TABLE_FG);
    }
    for (const UFixedObTable& bundle : vec_bundles)
    {
        UObAuthorList list;
        lib.GetObFGTableList(bundle.GetMeasId(), list.nCount, list.arrAuthors);
        Require(list.nCount >= 0 && list.nCount <= UObAuthorList::s_nMaxAuthors, "an author list overflows");
    }
    std::set<int32_t> set_items;
    lib.GetGAItemsSet(set_items);
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const bool b_multi = (data[0] & 1) != 0;
    const bool b_at_end = (data[0] & 2) != 0;
    const std::uint8_t* p_payload = data + 1;
    const size_t n_payload = std::min(size - 1, UObTableHandler::s_nBlockSize);
    // Exactly the block's size, so that a read past it is caught.
    std::vector<uint8_t> vec_block(UObTableHandler::s_nBlockSize, 0);
    if (b_at_end && n_payload > 0)
        std::memcpy(vec_block.data() + vec_block.size() - n_payload, p_payload, n_payload);
    if (n_payload > 0)
        std::memcpy(vec_block.data(), p_payload, n_payload);

    std::unique_ptr<UObTableHandler> p_handler;
    if (b_multi)
        p_handler = std::make_unique<UFixedObSdTableHandler>();
    else
        p_handler = std::make_unique<UFixedObTableHandler>();
    std::vector<UFixedObTable> vec_bundles;
    const bool b_loaded = p_handler->InitTable(vec_block.data(), vec_bundles);
    for (const auto* p_authors : {&p_handler->GetGAAuthors(), &p_handler->GetFGAuthors()})
        for (const UObAuthor& author : *p_authors)
            Require(author.nMeasId > 0 && author.strAuthorId.rfind('_') != std::string::npos,
                    "an author without an item or an author id");
    for (const UFixedObTable& bundle : vec_bundles)
    {
        Require(bundle.GetMeasId() > 0, "a bundle of an unknown item");
        for (auto e_type : {UObTableItem::FG_TABLE, UObTableItem::GA_TABLE})
        {
            for (int32_t n_sd = 0; n_sd < SD_TYPE_COUNT; ++n_sd)
            {
                std::unique_ptr<UObTable> p_table(bundle.GetTable(e_type, n_sd));
                if (p_table != nullptr)
                    CheckTable(*p_table, e_type, n_sd);
            }
        }
    }

    const int64_t n_address = static_cast<int64_t>(reinterpret_cast<uintptr_t>(vec_block.data()));
    UOBTableManager lib(b_multi ? 0 : n_address, b_multi ? n_address : 0);
    if (!b_multi)
        Require(lib.IsFixedTableLoaded() == b_loaded, "the library and the decoder disagree on the load");
    if (!vec_bundles.empty())
        CheckLibrary(lib, vec_bundles);
}
} // namespace ob_block_fuzz
