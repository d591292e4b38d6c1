#pragma once

// A compact text picture of report view data for golden-file checks: one
// line per group and item, indented by depth.
//   G <group type> #<id> "<caption>" [q="<qualifier>"] [gq=[a|b]] [h=[..]]
//     [maternal="<caption>"] [expand] [top] [overview] [columns=n]
//   I #<id> t<item type> "<caption>" [q=..] [v="<final>"] [u=..] [max=n]
//     [m=<mean method>] [r=[<index>:<value>:<valid>,..]] [extras] [h=[..]]
// Fields that are empty or at their default are left out, so each golden
// file names only what its behaviour sets. ExpectGolden compares a dump
// with a file below the test data folder.

#include "UMeasQualifier.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"
#include "UReportSingleItem.h"
#include "UReportViewData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace report_dump
{
inline std::string JoinTexts(const std::vector<std::string>& vec_texts)
{
    std::string str_out;
    for (size_t i = 0; i < vec_texts.size(); ++i)
        str_out += (i == 0 ? "" : "|") + vec_texts[i];
    return str_out;
}

inline void AddField(std::ostringstream& os, const char* sz_name, const std::string& str_value)
{
    if (!str_value.empty())
        os << ' ' << sz_name << "=\"" << str_value << '"';
}

inline std::string QualifierText(const UReportSingleItem* p_item)
{
    return p_item->GetMeasQualifier() != nullptr ? p_item->GetMeasQualifier()->GetQualifier() : std::string();
}

inline void DumpItem(std::ostringstream& os, UReportSingleItem* p_item, int n_depth)
{
    os << std::string(static_cast<size_t>(n_depth) * 2, ' ');
    if (p_item == nullptr)
    {
        os << "null\n";
        return;
    }
    if (p_item->GetType() == UReportGrpItems::s_nGroupItemType)
    {
        auto* p_group = static_cast<UReportGrpItems*>(p_item);
        os << "G " << p_group->GetGroupType() << " #" << p_group->GetId() << " \"" << p_group->GetCaption() << '"';
        AddField(os, "q", QualifierText(p_group));
        std::vector<std::string> vec_group_qualifiers;
        for (const UMeasQualifier& qualifier : p_group->GetGrpQualifierList())
            vec_group_qualifiers.push_back(qualifier.GetQualifier());
        if (!vec_group_qualifiers.empty())
            os << " gq=[" << JoinTexts(vec_group_qualifiers) << ']';
        if (!p_group->GetHeaderData().empty())
            os << " h=[" << JoinTexts(p_group->GetHeaderData()) << ']';
        if (p_group->HasMaternalData())
            os << " maternal=\"" << p_group->GetMaternalCaption() << '"';
        if (p_group->GetExpandFlag())
            os << " expand";
        if (p_group->GetTopStudyFlag())
            os << " top";
        if (p_group->GetOverviewImgFlag())
            os << " overview";
        if (p_group->GetColumnNum() != 1)
            os << " columns=" << p_group->GetColumnNum();
        os << '\n';
        for (UReportSingleItem* p_sub : p_group->GetRptItems())
            DumpItem(os, p_sub, n_depth + 1);
        return;
    }
    os << "I #" << p_item->GetId() << " t" << p_item->GetType() << " \"" << p_item->GetCaption() << '"';
    AddField(os, "q", QualifierText(p_item));
    if (auto* p_meas = dynamic_cast<UReportMeasItem*>(p_item))
    {
        AddField(os, "v", p_meas->GetFinalValue());
        AddField(os, "u", p_meas->GetUnit());
        if (p_meas->GetMaxSaveTimes() != UReportSingleItem::s_nDefaultMaxSaveTimes)
            os << " max=" << p_meas->GetMaxSaveTimes();
        if (p_meas->GetMeasMethodNum() != -1)
            os << " m=" << p_meas->GetMeasMethodNum();
        if (!p_meas->GetResultItem().empty())
        {
            os << " r=[";
            bool b_first = true;
            for (const UMeasDBData& record : p_meas->GetResultItem())
            {
                os << (b_first ? "" : ",") << record.m_nIndex << ':' << record.m_strValue << ':'
                   << record.m_nValidFlag;
                b_first = false;
            }
            os << ']';
        }
        AddField(os, "f", p_meas->GetFormula());
        AddField(os, "sd", p_meas->GetSD());
        AddField(os, "pct", p_meas->GetPercent());
        AddField(os, "ga", p_meas->GetGA());
        AddField(os, "avg", p_meas->GetIsAVGGAItem());
        AddField(os, "zfl", p_meas->GetZScoreFL());
        AddField(os, "zbpd", p_meas->GetZScoreBPD());
        AddField(os, "zga", p_meas->GetZScoreGA());
        AddField(os, "zped", p_meas->GetCardiPedZScore());
    }
    if (p_item->GetLRProperty())
        os << " lr";
    if (!p_item->GetHeaderData().empty())
        os << " h=[" << JoinTexts(p_item->GetHeaderData()) << ']';
    os << '\n';
}

inline std::string DumpGroup(UReportSingleItem* p_group)
{
    std::ostringstream os;
    DumpItem(os, p_group, 0);
    return os.str();
}

// Every measurement group of the view data, in order, after a line with
// the pack type.
inline std::string DumpViewData(UReportViewData* p_view)
{
    std::ostringstream os;
    if (p_view == nullptr)
        return "null\n";
    os << "view pack=" << p_view->GetPackType() << '\n';
    for (int32_t i = 0; i < p_view->GetCountOfGrp(); ++i)
        DumpItem(os, p_view->GetMeasGrpData(i), 0);
    return os.str();
}

// Compares a dump with a golden file below the test data folder; a
// mismatch shows the whole dump so that the file can be checked by eye.
inline void ExpectGolden(const std::string& str_dump, const std::string& str_relative)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/" + str_relative, std::ios::binary);
    ASSERT_TRUE(in.good()) << "missing golden file " << str_relative << "; the dump is:\n" << str_dump;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(str_dump, expected.str()) << "golden file " << str_relative;
}
} // namespace report_dump
