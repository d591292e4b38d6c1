#pragma once

// A compact text picture of report view data for the organisation's
// golden files: one line per group or item, indented by depth, with the
// group type, id, caption, qualifier text, group qualifiers, the group
// flags the organisation sets (maternal mark and caption, expand, top
// study, overview image, columns) and the final values.
//
//   G<group type> <id> "<caption>" [q=<qualifier>] [gq=<a>|<b>] [maternal="..."] [expand] [top] [overview]
//   I<item type> <id> "<caption>" [q=<qualifier>] [= "<final value>"]

#include "UMeasQualifier.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"
#include "UReportViewData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace organise_dump
{
inline std::string QualifierOf(const UReportSingleItem* p_item)
{
    const UMeasQualifier* p_qualifier = p_item->GetMeasQualifier();
    return p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string();
}

inline void DumpInto(std::ostringstream& out, UReportSingleItem* p_item, int n_depth)
{
    out << std::string(static_cast<size_t>(n_depth) * 2, ' ');
    if (p_item == nullptr)
    {
        out << "null\n";
        return;
    }
    const std::string str_qualifier = QualifierOf(p_item);
    if (p_item->GetType() == UReportGrpItems::s_nGroupItemType)
    {
        auto* p_group = static_cast<UReportGrpItems*>(p_item);
        out << "G" << p_group->GetGroupType() << " " << p_group->GetId() << " \"" << p_group->GetCaption() << "\"";
        if (!str_qualifier.empty())
            out << " q=" << str_qualifier;
        if (!p_group->GetGrpQualifierList().empty())
        {
            out << " gq=";
            bool b_first = true;
            for (const UMeasQualifier& qualifier : p_group->GetGrpQualifierList())
            {
                out << (b_first ? "" : "|") << qualifier.GetQualifier();
                b_first = false;
            }
        }
        if (p_group->HasMaternalData())
            out << " maternal=\"" << p_group->GetMaternalCaption() << "\"";
        if (p_group->GetExpandFlag())
            out << " expand";
        if (p_group->GetTopStudyFlag())
            out << " top";
        if (p_group->GetOverviewImgFlag())
            out << " overview";
        if (p_group->GetColumnNum() != 1)
            out << " columns=" << p_group->GetColumnNum();
        out << "\n";
        for (UReportSingleItem* p_sub : p_group->GetRptItems())
            DumpInto(out, p_sub, n_depth + 1);
        return;
    }
    out << "I" << p_item->GetType() << " " << p_item->GetId() << " \"" << p_item->GetCaption() << "\"";
    if (!str_qualifier.empty())
        out << " q=" << str_qualifier;
    if (const auto* p_meas = dynamic_cast<const UReportMeasItem*>(p_item))
    {
        if (!p_meas->GetFinalValue().empty())
            out << " = \"" << p_meas->GetFinalValue() << "\"";
    }
    out << "\n";
}

inline std::string DumpGroup(UReportSingleItem* p_item, int n_depth = 0)
{
    std::ostringstream out;
    DumpInto(out, p_item, n_depth);
    return out.str();
}

inline std::string DumpViewData(UReportViewData* p_view)
{
    if (p_view == nullptr)
        return "null\n";
    std::ostringstream out;
    for (int32_t i = 0; i < p_view->GetCountOfGrp(); ++i)
        DumpInto(out, p_view->GetMeasGrpData(i), 0);
    return out.str();
}

// Compares the dump with a golden file below the test data folder; a
// mismatch shows the whole dump so that the file can be checked by eye.
inline void ExpectGolden(const std::string& str_dump, const std::string& str_relative)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/" + str_relative, std::ios::binary);
    ASSERT_TRUE(in.good()) << "missing golden file " << str_relative << "; the dump is:\n" << str_dump;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(str_dump, expected.str()) << "golden file " << str_relative;
}
} // namespace organise_dump
