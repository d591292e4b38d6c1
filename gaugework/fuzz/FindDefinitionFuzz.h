#pragma once

// One fuzz input for the find definition parser: the bytes as the find
// definition file. Nothing crashes; whatever is read keeps the parser's
// rules: unique names of at most 16 characters, identifiers built from
// them, regions 1 to 9, every group's items in its region, and every read
// definition found again by its identifier unless a later one took it.
// Shared by the fuzz program and the test that replays its inputs.

#include "UAnalyzeParser.h"
#include "UFindGroupDef.h"
#include "UFindItemDef.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace find_definition_fuzz
{
inline void Require(bool b_holds)
{
    if (!b_holds)
        std::abort();
}

inline void CheckDefinition(UAnalyzeParser& parser, const UBaseFindItemDef& def, int32_t n_region)
{
    Require(def.GetUniqueName().size() <= 16);
    Require(def.GetId() == UAnalyzeParser::MakeIdFromUniqueName(def.GetUniqueName()));
    Require(def.GetAppRegion() == n_region);
    Require(def.GetTag().empty());
    Require(parser.GetFindDefByGuid(def.GetId()) != nullptr);
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size, const std::string& path)
{
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    UAnalyzeParser parser(path);
    for (int32_t n_region = -2; n_region <= 10; ++n_region)
    {
        std::vector<UFindGroupDef*> vec_groups{nullptr};
        parser.GetFindDefByAppRegion(n_region, vec_groups);
        if (n_region < 1 || n_region > 9)
            Require(vec_groups.empty());
        for (const UFindGroupDef* p_group : vec_groups)
        {
            Require(p_group != nullptr && p_group->IsFindGroup());
            CheckDefinition(parser, *p_group, n_region);
            for (const UFindItemDef* p_item : p_group->GetItems())
            {
                Require(p_item != nullptr && p_item->IsFindItem());
                CheckDefinition(parser, *p_item, n_region);
            }
        }
    }
}
} // namespace find_definition_fuzz
