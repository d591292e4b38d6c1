#pragma once

// One fuzz input for the custom table and formula file reader: the bytes as
// a file, imported on a GA, a growth and a fetal-weight page of an item.
// Nothing crashes; what reaches a page fits its fields: a formula has 0 to
// 2 variables per expression, an expression of at most 199 characters and a
// name of at most 32; a table has no more rows than the file has lines for.
// Shared by the fuzz program and the test that replays its inputs.

#include "UCustomObFormulaInfo.h"
#include "UCustomObTable.h"
#include "UCustomObTableAllocator.h"
#include "UFGMeasItemDataInterface.h"
#include "UFWMeasItemDataInterface.h"
#include "UGAMeasItemDataInterface.h"
#include "UMail.h"
#include "UObAddFormulaDataInterface.h"
#include "UObTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace ob_formula_file_fuzz
{
inline void Require(bool b_holds)
{
    if (!b_holds)
        std::abort();
}

inline void CheckFormula(const UCustomObFormula& formula)
{
    Require(formula.m_nVariableNum >= 0 && formula.m_nVariableNum <= 2);
    Require(formula.strExpression.size() <= 199);
}

// Takes what the pages were sent (the formulas are the page's to free);
// answers how many objects there were.
inline int CheckPosted(std::size_t n_size)
{
    int n_posted = 0;
    UMessage m{};
    while (UMail::TheMailBox.Get(m))
    {
        void* p_payload = reinterpret_cast<void*>(static_cast<std::intptr_t>(m.LParam));
        ++n_posted;
        if (m.Message == 26467 || m.Message == 26468)
        {
            std::unique_ptr<UCustomObFormulaInfo> p_formula(static_cast<UCustomObFormulaInfo*>(p_payload));
            Require(p_formula->strAuthorName.size() <= 32);
            CheckFormula(p_formula->calcFormula);
            CheckFormula(p_formula->upperFormula);
            CheckFormula(p_formula->lowerFormula);
        }
        else if (m.Message == 26466 || m.Message == 26456)
        {
            const auto* p_table = static_cast<const UCustomObTable*>(p_payload);
            Require(std::string(p_table->GetAuthorName()).size() <= 32);
            for (auto e_kind : {UObTableItem::GA_TABLE, UObTableItem::FG_TABLE})
                for (int32_t n_sd = 0; n_sd < SD_TYPE_COUNT; ++n_sd)
                    if (const UObTable* p_rows = p_table->GetTable(e_kind, n_sd))
                        Require(static_cast<std::size_t>(p_rows->GetNumofTableItem()) <= n_size / 2);
        }
    }
    UCustomObTableAllocator::Instance()->ReleaseObTable();
    return n_posted;
}

// path: a file the check may write; item: the page's item. Answers how
// many tables and formulas reached the pages.
inline int CheckOneInput(const std::uint8_t* data, std::size_t size, const std::string& path, int32_t n_item)
{
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    UMail::TheMailBox.Clear();
    UGAMeasItemDataInterface ga;
    UFGMeasItemDataInterface fg;
    UFWMeasItemDataInterface fw;
    int n_posted = 0;
    for (UOBPresetDataInterface* p_page : {static_cast<UOBPresetDataInterface*>(&ga),
                                           static_cast<UOBPresetDataInterface*>(&fg),
                                           static_cast<UOBPresetDataInterface*>(&fw)})
    {
        UObAddFormulaDataInterface adder(p_page, n_item);
        adder.ImportTableOrFormula(path.c_str());
        n_posted += CheckPosted(size);
    }
    return n_posted;
}
} // namespace ob_formula_file_fuzz
