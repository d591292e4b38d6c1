// The Keen B-line sum laid out in lines narrower than 901 pixels of the
// system font; the expected lines come from widths measured with FreeType
// by tests/data/report/walk/walk_oracles.py (bline.tsv).

#include "FontSystemSupport.h"
#include "RudevUrudev.h"
#include "TextTableRows.h"
#include "UFontDescriptor.h"
#include "UParseReportTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The system font for the scope: DejaVu Sans at 12 points.
class ScopedSystemSans
{
public:
    ScopedSystemSans() : m_pSaved(RudevUrudev::GetSystemFont())
    {
        const UFontAttribute attribute = ScopedFontSystem::Sans(12);
        m_Font.SetFontAttribute(attribute, attribute);
        RudevUrudev::SetSystemFont(&m_Font);
    }
    ~ScopedSystemSans() { RudevUrudev::SetSystemFont(m_pSaved); }
    ScopedSystemSans(const ScopedSystemSans&) = delete;
    ScopedSystemSans& operator=(const ScopedSystemSans&) = delete;

private:
    ScopedFontSystem m_Fonts;
    UFontDescriptor m_Font;
    UFontDescriptor* m_pSaved;
};

std::string JoinLines(const std::vector<std::string>& vec_lines)
{
    std::string str_out;
    for (size_t i = 0; i < vec_lines.size(); ++i)
        str_out += (i > 0 ? "|" : "") + vec_lines[i];
    return str_out;
}
} // namespace

TEST(BLineLayoutTest, TokensFillLinesBelowTheLimit)
{
    ScopedSystemSans font;
    const std::vector<text_table::Row> rows =
        text_table::ReadRows(std::string(TEST_DATA_DIR) + "/report/walk/bline.tsv", 2);
    ASSERT_GE(rows.size(), 3U);
    size_t n_multi_line = 0;
    for (const text_table::Row& row : rows)
    {
        SCOPED_TRACE(row.strLine);
        const std::vector<std::string> vec_lines = UParseReportTemplate::BreakBLineTokens(row.vecFields[0], 901);
        EXPECT_EQ(JoinLines(vec_lines), row.vecFields[1]);
        n_multi_line += vec_lines.size() > 1 ? 1 : 0;
    }
    // The table has sums that break, or the limit would go untested.
    EXPECT_GE(n_multi_line, 2U);
    EXPECT_TRUE(UParseReportTemplate::BreakBLineTokens("", 901).empty());
}
