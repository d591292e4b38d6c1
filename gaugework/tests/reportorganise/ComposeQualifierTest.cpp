// The qualifier combinations of a definition from its marks: side,
// distance, fetus and segment flags and the position set.

#include "ReportOrganiseSupport.h"

#include "ScopedAssertRecorder.h"
#include "UMeasDefManagerEx.h"
#include "UParseReportTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using organise_test::MakeTemplate;
using organise_test::OrganiseFixture;

// The texts keep the order of the list, so a comparison with an expected vector checks the order
// of the combinations as well as their content.
std::vector<std::string> Texts(const std::vector<UMeasQualifier>& lst)
{
    std::vector<std::string> vec_texts;
    for (const UMeasQualifier& qualifier : lst)
        vec_texts.push_back(qualifier.GetQualifier());
    return vec_texts;
}

class ComposeQualifierTest : public OrganiseFixture
{
};

// Shows how the marks of an item select the combinations: a side mark gives one entry per side
// with Right first, a fetal mark gives only the fetus passed in, and no mark gives one entry with
// empty text, not an empty list.
TEST_F(ComposeQualifierTest, ItemMarksBecomeFlags)
{
    Open(MakeTemplate("GEN", 1, 1, 9690));
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    struct Case
    {
        int32_t nItem;
        std::vector<std::string> vecExpected;
    };
    const Case cases[] = {
        {organise_test::kSideItem, {"Loc=Right", "Loc=Left"}},
        {organise_test::kFetalItem, {"Fetus=B"}},
        {organise_test::kMaternalItem, {""}},
    };
    for (const Case& c : cases)
    {
        std::vector<UMeasQualifier> lst;
        // A missing definition ends the whole test here, before the null pointer reaches the
        // compose call, which would only report it and leave the list empty.
        ASSERT_NE(p_defs->GetItemById(c.nItem), nullptr) << c.nItem;
        // The 2 is the fetus number. It shows up as "Fetus=B" for the fetal item and leaves no
        // trace in the side and maternal results.
        UParseReportTemplate::ComposeItemQualifier(p_defs->GetItemById(c.nItem), 2, lst);
        EXPECT_EQ(Texts(lst), c.vecExpected) << c.nItem;
    }
    // A position set splits every side by the set's positions, each side's
    // positions together.
    std::vector<UMeasQualifier> lst;
    UParseReportTemplate::ComposeItemQualifier(p_defs->GetItemById(organise_test::kSidePosItem), 1, lst);
    ASSERT_GT(lst.size(), 2U);
    EXPECT_EQ(lst.size() % 2, 0U);
    for (size_t i = 0; i < lst.size(); ++i)
    {
        // Side 2 (right) fills the first half and side 1 (left) the second. With six combinations,
        // indexes 0 to 2 would be right and 3 to 5 left.
        EXPECT_EQ(lst[i].GetLocationQualifier(), i < lst.size() / 2 ? 2 : 1) << lst[i].GetQualifier();
        EXPECT_NE(lst[i].GetPositionPropertyQualifier(), -1) << lst[i].GetQualifier();
    }
    // The same marks on an operation and on a standard study give the same
    // combinations.
    std::vector<UMeasQualifier> from_op;
    UParseReportTemplate::ComposeOpQualifier(p_defs->GetOpItemById(9900), 1, from_op);
    EXPECT_EQ(Texts(from_op), (std::vector<std::string>{"Loc=Right", "Loc=Left"}));
    std::vector<UMeasQualifier> from_study;
    UParseReportTemplate::ComposeStudyQualifier(p_defs->GetReportStudyDef(organise_test::kSidePosStudy), 1,
                                                from_study);
    // Compared with the list of the item above, which was composed for the same fetus number 1, so
    // both the texts and their order must agree.
    EXPECT_EQ(Texts(from_study), Texts(lst));
}

TEST_F(ComposeQualifierTest, MissingDefinitionIsReportedAndAddsNothing)
{
    Open(MakeTemplate("GEN", 1, 1, 9690));
    // Created after Open, so that only the reports of the three calls below are compared.
    ScopedAssertRecorder asserts;
    std::vector<UMeasQualifier> lst;
    UParseReportTemplate::ComposeItemQualifier(nullptr, 1, lst);
    UParseReportTemplate::ComposeOpQualifier(nullptr, 1, lst);
    UParseReportTemplate::ComposeStudyQualifier(nullptr, 1, lst);
    EXPECT_TRUE(lst.empty());
    // One report per call, and the same text from all three: the operation and the study variants
    // also report "p_item".
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_item", "p_item", "p_item"}));
}
} // namespace
