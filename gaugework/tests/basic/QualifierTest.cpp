/*
 * Pins how measurement qualifiers turn into text and back. A qualifier holds at most one value per
 * category, and the table behind UMeasQualInfoWrapper gives the names, keys and value ranges that
 * the text is made from. The round-trip tests set values, read the text, parse it into a second
 * object and compare the two. Where a call should assert or log, a ScopedCaptureLog is alive
 * around it and the captured entries are counted afterwards. The thyroid test at the end works on
 * static state, so it resets that state before and after use.
 */
#include "CaptureLogOutput.h"
#include "ScopedNlsTable.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasQualifier.h"
#include "UMeasThyroidQualModify.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Terms = std::vector<std::pair<UQualifierCategory, int>>;

// Joins the terms as category:value pairs for failure messages, with the category as its number:
// {{QUAL_LOC, 2}} gives "1:2 ", trailing blank included.
std::string Describe(const Terms& terms)
{
    std::string text;
    for (const auto& [c, v] : terms)
        text += std::to_string(c) + ":" + std::to_string(v) + " ";
    return text;
}
} // namespace

// The text form is a file format: these texts are what stores hold.
TEST(MeasQualifier, TextsBuildParseAndRoundTrip)
{
    struct Case
    {
        Terms terms; // set in this order
        std::string text;
    };
    // Some rows set their terms against category order on purpose: Loc first and Fetus second
    // still gives "Fetus=C;Loc=Right". The doubled backslashes are C++ escapes, so the stored text
    // has a single one between the parts of a position.
    const std::vector<Case> cases = {
        {{}, ""},
        {{{QUAL_LOC, 1}}, "Loc=Left"},
        {{{QUAL_LOC, 2}}, "Loc=Right"},
        {{{QUAL_POSITION_PROPERTY, 15}, {QUAL_POSITION, 31}}, "Position=Right\\Thmus\\Left;PositionProperty=Left"},
        {{{QUAL_POSITION, 22}, {QUAL_POSITION_PROPERTY, 7}}, "Position=Prox\\Mid\\Dist\\None;PositionProperty=Dist"},
        {{{QUAL_LOC, 2}, {QUAL_FETUS, 3}}, "Fetus=C;Loc=Right"},
        {{{QUAL_FETUS, 15}}, "Fetus=O"},
        {{{QUAL_DIST, 4}, {QUAL_WALL, 2}}, "Dist=None;Wall=Far"},
        {{{QUAL_ANGLE, 1}}, "Angle=60"},
        {{{QUAL_ANGLE, 9}}, "Angle=300"},
        {{{QUAL_ANGLE, 13}}, "Angle=Empty"},
        {{{QUAL_MASS_NO, 12}, {QUAL_POLE, 1}}, "MassNo=12;Pole=U-Pole"},
        {{{QUAL_SHELL, 1}}, "Shell=None"},
        {{{QUAL_SHELL, 2}}, "Shell=-9.5"},
        {{{QUAL_SHELL, 21}}, "Shell=0.0"},
        {{{QUAL_SHELL, 40}, {QUAL_METRIC, 0}}, "Shell=9.5;Metric=E"},
        {{{QUAL_HQE, 2}, {QUAL_CPP, 8}, {QUAL_METRIC, 1}}, "Metric=Cs;HQE=Off;CPP=8"},
        {{{QUAL_POSITION, 32}, {QUAL_POSITION_PROPERTY, 60}}, "Position=FollicleSeq;PositionProperty=Seq_30"},
        {{{QUAL_POSITION_PROPERTY, 63}}, "PositionProperty=ThmusLobe"},
    };
    for (const auto& c : cases)
    {
        UMeasQualifier built;
        for (const auto& [category, value] : c.terms)
            ASSERT_TRUE(built.SetValueByCategory(category, value)) << Describe(c.terms);
        EXPECT_EQ(built.GetQualifier(), c.text) << Describe(c.terms);
        EXPECT_EQ(built.CreateQualifierString(), c.text);
        // The flag is read after the text has been made. Right after a call that removes a term it
        // is true, as RefusedValuesChangeNothingAndMinusOneRemoves shows, so moving this line
        // above the two text calls would change what it tests.
        EXPECT_FALSE(built.IsChanged());

        UMeasQualifier parsed(c.text);
        ASSERT_TRUE(parsed.ParseQualifierString()) << c.text;
        EXPECT_EQ(parsed, built) << c.text;
        EXPECT_EQ(parsed.GetQualifier(), c.text);
        // Comparing value by value keeps the check from resting on operator== alone.
        for (const auto& [category, value] : c.terms)
            EXPECT_EQ(parsed.GetValueByCategory(category), value) << c.text;
    }
}

// Covers the whole table instead of picked rows, so a value added to a category's range is tested
// without an edit here. It also requires ranges without gaps, because one refused value between
// first and last ends the test.
TEST(MeasQualifier, EveryValueOfTheTableRoundTrips)
{
    for (int category = 0; category < QUAL_CATEGORY_COUNT; ++category)
    {
        int first = 0, last = 0;
        ASSERT_TRUE(UMeasQualInfoWrapper::GetCategoryRange(category, first, last));
        // The range includes last, hence the <=; with < the final key of each category would go
        // untested.
        for (int value = first; value <= last; ++value)
        {
            UMeasQualifier q;
            ASSERT_TRUE(q.SetValueByCategory(static_cast<UQualifierCategory>(category), value));
            UMeasQualifier back(q.GetQualifier());
            ASSERT_TRUE(back.ParseQualifierString()) << q.GetQualifier();
            EXPECT_EQ(back.GetValueByCategory(static_cast<UQualifierCategory>(category)), value) << q.GetQualifier();
        }
    }
}

// Parsing takes terms in any order, but the text read back is rebuilt in category order. A text is
// therefore not kept character for character: this one goes in starting with PositionProperty and
// comes out starting with Fetus.
TEST(MeasQualifier, TermsOutOfOrderReadBackInCategoryOrder)
{
    UMeasQualifier q("PositionProperty=Left;Loc=Right;Fetus=A");
    ASSERT_TRUE(q.ParseQualifierString());
    EXPECT_EQ(q.GetQualifier(), "Fetus=A;Loc=Right;PositionProperty=Left");
}

TEST(MeasQualifier, UnreadableTextsLeaveNoCategory)
{
    // Parsing is all or nothing: "Loc=Left;Wall=Far;X" has two good terms, yet none of them is
    // kept. The last two rows are well formed but name keys outside the table; "Shell=10.0", for
    // instance, lies one step of 0.5 past the highest shell key, "9.5".
    const char* const texts[] = {
        "Loc",                 // no "="
        "Loc=",                // no key
        "=Left",               // no name
        "Side=Left",           // no such category
        "Loc=Up",              // no such key
        "loc=left",            // names and keys are exact
        "Loc=Left;Loc=Right",  // one value per category
        "Loc=Left;Wall=Far;X", // a bad term after good ones
        "Loc = Left",          // blanks belong to names and keys
        "Loc=Left=Right",
        "Angle=30",
        "Shell=10.0",
    };
    for (const char* text : texts)
    {
        UMeasQualifier q(text);
        EXPECT_FALSE(q.ParseQualifierString()) << text;
        EXPECT_TRUE(q.GetCategoryMap().empty()) << text;
        EXPECT_TRUE(q.IsChanged()) << text;
        EXPECT_EQ(q.GetQualifier(), "") << text;
        // An absent category reads as -1, so -1 can't be a real value in any category.
        EXPECT_EQ(q.GetLocationQualifier(), -1);
    }
    UMeasQualifier empty("");
    EXPECT_TRUE(empty.ParseQualifierString());
    EXPECT_TRUE(empty.GetCategoryMap().empty());
    EXPECT_TRUE(empty.IsChanged());
    // After a parse that yields terms the flag is down, unlike the cases above, which end with an
    // empty map and the flag up.
    UMeasQualifier loc("Loc=Left");
    EXPECT_TRUE(loc.ParseQualifierString());
    EXPECT_FALSE(loc.IsChanged());
}

// Separates two outcomes by return value: a value outside the range gives false and leaves terms,
// text and flag alone, while -1 gives true and drops the term.
TEST(MeasQualifier, RefusedValuesChangeNothingAndMinusOneRemoves)
{
    struct Case
    {
        UQualifierCategory category;
        int value;
    };
    // Most rows sit just outside a range: Fetus runs from 1 to 15, so 0 and 16 are refused. Metric
    // starts at 0 and -1 means removal, so its nearest refused value on the low side is -2.
    const Case refused[] = {{QUAL_FETUS, 0},  {QUAL_FETUS, 16},  {QUAL_LOC, 3},     {QUAL_DIST, 0},
                            {QUAL_WALL, 4},   {QUAL_ANGLE, 14},  {QUAL_MASS_NO, 13}, {QUAL_POLE, 4},
                            {QUAL_SHELL, 0},  {QUAL_SHELL, 41},  {QUAL_METRIC, -2}, {QUAL_METRIC, 3},
                            {QUAL_HQE, 0},    {QUAL_CPP, 9},     {QUAL_POSITION, 33}, {QUAL_POSITION_PROPERTY, 64},
                            {QUAL_POSITION_PROPERTY, 0}};
    for (const auto& c : refused)
    {
        // Each row starts from a fresh qualifier, so a value wrongly accepted in one row can't
        // affect the next.
        UMeasQualifier q("Loc=Left");
        ASSERT_TRUE(q.ParseQualifierString());
        EXPECT_FALSE(q.SetValueByCategory(c.category, c.value)) << c.category << "=" << c.value;
        EXPECT_FALSE(q.IsChanged());
        EXPECT_EQ(q.GetQualifier(), "Loc=Left");
        // Loc is there from the start, so {QUAL_LOC, 3} shows that a refused value doesn't remove
        // or replace the present one. For the other categories nothing may have been added.
        EXPECT_EQ(q.HasCategory(c.category), c.category == QUAL_LOC);
    }

    UMeasQualifier q("Fetus=B;Loc=Left;Wall=Near");
    ASSERT_TRUE(q.ParseQualifierString());
    EXPECT_TRUE(q.SetValueByCategory(QUAL_LOC, -1));
    EXPECT_TRUE(q.IsChanged());
    EXPECT_FALSE(q.HasCategory(QUAL_LOC));
    EXPECT_EQ(q.GetLocationQualifier(), -1);
    EXPECT_EQ(q.GetQualifier(), "Fetus=B;Wall=Near");
    // Removing a category that is already gone also succeeds, so callers need not ask HasCategory
    // first.
    EXPECT_TRUE(q.SetValueByCategory(QUAL_LOC, -1));
    EXPECT_EQ(q.GetFetusQualifier(), 2);
    EXPECT_EQ(q.GetWallQualifier(), 1);

    // The categories run from 0 to 12. A number on either side of that is refused with false and
    // also raises one assertion per call, so two calls must give a count of two.
    ScopedCaptureLog capture;
    EXPECT_FALSE(q.SetValueByCategory(static_cast<UQualifierCategory>(13), 1));
    EXPECT_FALSE(q.SetValueByCategory(static_cast<UQualifierCategory>(-1), 1));
    EXPECT_EQ(capture.AssertCount(), 2);
}

TEST(MeasQualifier, ClearAndPositionProperty)
{
    UMeasQualifier q("Position=Right\\Thmus\\Left;PositionProperty=Left");
    ASSERT_TRUE(q.ParseQualifierString());
    EXPECT_EQ(q.GetPositionPropertyQualifier(), 15);
    q.SetPositionPropertyQualifier(QUAL_POSITION_PROPERTY_THMUS);
    EXPECT_EQ(q.GetQualifier(), "Position=Right\\Thmus\\Left;PositionProperty=Thmus");
    {
        // The inner block limits the capture to this one call. Passing -1 through this setter
        // removes the term, as the text below confirms, but it also writes one log line.
        ScopedCaptureLog capture;
        q.SetPositionPropertyQualifier(-1);
        EXPECT_EQ(capture.LinesOf("zuvavir.gaugework").size(), 1u);
    }
    EXPECT_EQ(q.GetQualifier(), "Position=Right\\Thmus\\Left");
    q.Clear();
    EXPECT_TRUE(q.IsChanged());
    EXPECT_EQ(q.GetQualifier(), "");
}

// The comparison is between sets of categories: order and repeats in the list don't matter and
// values play no part. Both a missing and an extra category make it false.
TEST(MeasQualifier, EqualCategorySets)
{
    UMeasQualifier q("Fetus=A;Loc=Left");
    ASSERT_TRUE(q.ParseQualifierString());
    EXPECT_TRUE(q.HasEqualCategorys({QUAL_LOC, QUAL_FETUS}));
    EXPECT_TRUE(q.HasEqualCategorys({QUAL_LOC, QUAL_FETUS, QUAL_LOC}));
    EXPECT_FALSE(q.HasEqualCategorys({QUAL_LOC}));
    EXPECT_FALSE(q.HasEqualCategorys({QUAL_LOC, QUAL_FETUS, QUAL_WALL}));
    EXPECT_TRUE(UMeasQualifier().HasEqualCategorys({}));
}

// Composing builds the product of the value ranges: 2 Loc values times 3 Wall values give 6
// qualifiers, with Wall changing fastest.
TEST(MeasQualifier, ComposeGivesEveryCombination)
{
    std::vector<UMeasQualifier> all;
    UMeasQualifier::ComposeQualifiers({QUAL_LOC, QUAL_WALL}, all);
    std::vector<std::string> texts;
    for (const auto& q : all)
        texts.push_back(q.GetQualifier());
    EXPECT_EQ(texts, (std::vector<std::string>{"Loc=Left;Wall=Near", "Loc=Left;Wall=Far", "Loc=Left;Wall=Empty",
                                               "Loc=Right;Wall=Near", "Loc=Right;Wall=Far", "Loc=Right;Wall=Empty"}));
    // The vector still holds the six earlier results, so a size of 3 proves that the call replaces
    // its contents and doesn't append.
    UMeasQualifier::ComposeQualifiers({QUAL_METRIC}, all);
    EXPECT_EQ(all.size(), 3u);
    // No categories give no qualifiers at all, not one qualifier without terms.
    UMeasQualifier::ComposeQualifiers({}, all);
    EXPECT_TRUE(all.empty());
}

TEST(MeasQualifier, PositionPropertyLists)
{
    std::vector<QUAL_POSITION_PROPERTY_ENUM> thyroid;
    UMeasQualifier::GetValiablePositionProperties(31, thyroid);
    EXPECT_EQ(thyroid, (std::vector<QUAL_POSITION_PROPERTY_ENUM>{QUAL_POSITION_PROPERTY_RIGHT,
                                                                 QUAL_POSITION_PROPERTY_THMUS,
                                                                 QUAL_POSITION_PROPERTY_LEFT}));
    std::vector<int> follicle;
    UMeasQualInfoWrapper::GetValiablePositionProperties(32, follicle);
    ASSERT_EQ(follicle.size(), 30u);
    // Position 32 owns the consecutive properties 31 to 60, which is why its index arithmetic
    // below is plain addition.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(follicle[static_cast<size_t>(i)], 31 + i);
    // The 7 is a marker: for a position without properties the list is left as it was, not
    // emptied. A caller that reuses a vector must clear it first.
    std::vector<int> none{7};
    UMeasQualInfoWrapper::GetValiablePositionProperties(3, none);
    EXPECT_EQ(none, std::vector<int>{7});

    EXPECT_EQ(UMeasQualifier::GetPositionPropertyByIndex(32, 0), 31);
    // An index past the end wraps round the list. Position 32 has 30 entries, so index 31 becomes
    // 1 and gives 31 + 1 = 32; position 31 has 3 entries, so index 4 becomes 1 and gives its
    // second entry, 30.
    EXPECT_EQ(UMeasQualifier::GetPositionPropertyByIndex(32, 31), 32);
    EXPECT_EQ(UMeasQualifier::GetPositionPropertyByIndex(31, 4), 30);
    EXPECT_EQ(UMeasQualifier::GetPositionPropertyByIndex(1, 0), -1);
    // The reverse lookup counts from 0: 40 - 31 = 9. It gives -1 both for a property outside the
    // list and for a position that has no list.
    EXPECT_EQ(UMeasQualifier::GetPositionPropertyIndex(32, 40), 9);
    EXPECT_EQ(UMeasQualifier::GetPositionPropertyIndex(32, 5), -1);
    EXPECT_EQ(UMeasQualifier::GetPositionPropertyIndex(1, 5), -1);
}

// The list is expanded in place: each qualifier becomes one copy per property of the position, so
// 2 entries times 3 properties make 6. Copies of the same source stay together, in property order.
TEST(MeasQualifier, AddPositionQualifierMakesOneCopyPerProperty)
{
    std::vector<UMeasQualifier> list(2);
    list[0].SetValueByCategory(QUAL_LOC, 1);
    list[1].SetValueByCategory(QUAL_LOC, 2);
    UMeasQualInfoWrapper::AddPositionQualifier(31, list);
    std::vector<std::string> texts;
    for (const auto& q : list)
        texts.push_back(q.GetQualifier());
    const std::string pos = "Position=Right\\Thmus\\Left;PositionProperty=";
    EXPECT_EQ(texts, (std::vector<std::string>{"Loc=Left;" + pos + "Right", "Loc=Left;" + pos + "Thmus",
                                               "Loc=Left;" + pos + "Left", "Loc=Right;" + pos + "Right",
                                               "Loc=Right;" + pos + "Thmus", "Loc=Right;" + pos + "Left"}));
    // Position 5 has no effect on the number of entries, so the six from the first call remain.
    UMeasQualInfoWrapper::AddPositionQualifier(5, list);
    EXPECT_EQ(list.size(), 6u);
}

// Shell values step by 0.5 around 21, so the result is (n - 21) / 2: 2 gives -9.5 and 40 gives
// 9.5.
TEST(MeasQualifier, ShellValues)
{
    EXPECT_FLOAT_EQ(UMeasQualifier::ConvertShellValue(2), -9.5f);
    EXPECT_FLOAT_EQ(UMeasQualifier::ConvertShellValue(21), 0.0f);
    EXPECT_FLOAT_EQ(UMeasQualifier::ConvertShellValue(40), 9.5f);
    ScopedCaptureLog capture;
    UMeasQualifier::ConvertShellValue(41);
    // The assertion is matched by the text of its condition, so rewording that condition in the
    // library means changing this string too.
    EXPECT_EQ(capture.AssertCount("n_shell <= QUAL_ELAS_SHELL_POS_95"), 1);
}

// Captions are what is displayed and may differ from the keys used in stored text: Wall value 2
// has the key "Far" but the caption "Far#2". The lookup by description expects the key.
TEST(QualInfoWrapper, CaptionsKeysAndLookups)
{
    ScopedNlsTable nls;
    struct Case
    {
        int category;
        int value;
        const char* caption; // null: not in the table
    };
    const Case cases[] = {
        {1, 1, "Left"},     {1, 2, "Right"},   {3, 2, "Far#2"},   {4, 1, "60"},    {4, 12, "Posterior"},
        {0, 1, "A"},        {0, 15, "O"},      {8, 0, "E"},       {9, 1, "On"},    {11, 22, "Prox\\Mid\\Dist\\None"},
        {11, 31, "Right\\Thmus\\Left"},        {12, 30, "Isthmus"}, {12, 61, "Right Lobe"},
        {1, -1, nullptr},   {1, 0, nullptr},   {1, 3, nullptr},   {13, 1, nullptr}, {-1, 1, nullptr},
    };
    for (const auto& c : cases)
    {
        const char* caption = UMeasQualInfoWrapper::GetQualValueCaption(c.category, c.value);
        if (c.caption == nullptr)
            EXPECT_EQ(caption, nullptr) << c.category << "/" << c.value;
        else
            EXPECT_STREQ(caption, c.caption) << c.category << "/" << c.value;
    }
    EXPECT_EQ(UMeasQualInfoWrapper::GetQualValueByDesc(11, "Right\\Thmus\\Left"), 31);
    EXPECT_EQ(UMeasQualInfoWrapper::GetQualValueByDesc(11, ""), -1);
    EXPECT_EQ(UMeasQualInfoWrapper::GetQualValueByDesc(1, "Left"), 1);
    EXPECT_EQ(UMeasQualInfoWrapper::GetQualValueByDesc(1, "Middle"), -1);
    // An unknown category and an unknown key both give -1, so the result doesn't tell which of the
    // two was wrong.
    EXPECT_EQ(UMeasQualInfoWrapper::GetQualValueByDesc(20, "Left"), -1);

    // The position in this array is the category number, and the same names stand left of "=" in
    // stored text. Reordering or renaming categories breaks both.
    const char* names[] = {"Fetus", "Loc", "Dist", "Wall", "Angle", "MassNo", "Pole",
                           "Shell", "Metric", "HQE", "CPP", "Position", "PositionProperty"};
    for (int category = 0; category < 13; ++category)
    {
        EXPECT_STREQ(UMeasQualInfoWrapper::GetCategoryName(category), names[category]);
        EXPECT_EQ(UMeasQualInfoWrapper::GetCategoryByName(names[category]), category);
    }
    EXPECT_EQ(UMeasQualInfoWrapper::GetCategoryName(13), nullptr);
    // "None" is a key in some categories, such as Dist and Shell, but never a category name.
    EXPECT_EQ(UMeasQualInfoWrapper::GetCategoryByName("None"), -1);
}

TEST(QualInfoWrapper, KeysAreUniqueWithinEachCategory)
{
    // A repeated key would read back as another value.
    for (int category = 0; category < QUAL_CATEGORY_COUNT; ++category)
    {
        int first = 0, last = 0;
        ASSERT_TRUE(UMeasQualInfoWrapper::GetCategoryRange(category, first, last));
        for (int value = first; value <= last; ++value)
        {
            const char* key = UMeasQualInfoWrapper::GetQualValueKey(category, value);
            ASSERT_NE(key, nullptr) << category << "/" << value;
            // If two values shared a key, the lookup could return only one of them and the other
            // would fail here. Keys may repeat across categories: "Left" belongs to both Loc and
            // PositionProperty.
            EXPECT_EQ(UMeasQualInfoWrapper::GetQualValueByDesc(category, key), value) << key;
            // These two characters separate terms and split name from key, so a key holding either
            // one could not be parsed back.
            EXPECT_EQ(std::string(key).find_first_of(";="), std::string::npos) << key;
        }
    }
}

TEST(ThyroidQualModify, OnlyRegisteredIdsTakeTheThyroidProperties)
{
    UMeasThyroidQualModify::ResetForTesting();
    UMeasThyroidQualModify::RegisterThyroidId(4711);
    struct Case
    {
        int id;
        int property;
        int expected;
    };
    // For a registered id, 15, 14 and 30 become 62, 61 and 63. Other properties, and an absent one
    // (-1), stay as they are, and so does everything under the unregistered id 4712.
    const Case cases[] = {{4711, 15, 62}, {4711, 14, 61}, {4711, 30, 63}, {4711, 5, 5},
                          {4711, -1, -1}, {4712, 15, 15}, {4712, 30, 30}};
    for (const auto& c : cases)
    {
        UMeasQualifier q;
        q.SetPositionPropertyQualifier(c.property);
        UMeasThyroidQualModify::CheckModifyQual(c.id, &q);
        EXPECT_EQ(q.GetPositionPropertyQualifier(), c.expected) << c.id << "/" << c.property;
    }
    UMeasThyroidQualModify::CheckModifyQual(4711, nullptr);
    EXPECT_TRUE(UMeasThyroidQualModify::IsCanModify(4711));
    // Without this reset the registered id would stay in static state and reach tests that run
    // later in the same process.
    UMeasThyroidQualModify::ResetForTesting();
    EXPECT_FALSE(UMeasThyroidQualModify::IsCanModify(4711));
}
