// Model indexes, variants and their payloads.

#include "UBitPatternTransformerFacade.h"
#include "UBodyMarkPattern.h"
#include "UCustomAutoDefineDataSet.h"
#include "UDateConvertor.h"
#include "UDateTime.h"
#include "UImage.h"
#include "UModelIndex.h"
#include "UThumbImage.h"
#include "UVariant.h"

#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"
#include "ViewTableModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// A default-made index must be inert: the parent, child and sibling asked of it are invalid too,
// and row and column both read -1 rather than 0, which would be a real cell.
TEST(ViewsModelIndexTest, DefaultIndexIsInvalidAndSoAreItsRelatives)
{
    const UModelIndex index;
    EXPECT_FALSE(index.IsValid());
    EXPECT_EQ(index.Row(), -1);
    EXPECT_EQ(index.Column(), -1);
    EXPECT_FALSE(index.Parent().IsValid());
    EXPECT_FALSE(index.Child(0, 0).IsValid());
    EXPECT_FALSE(index.Sibling(0, 0).IsValid());
    EXPECT_FALSE(index.HasChild());
    // The variant starts with a text of its own, so the check below tells "left alone" apart from
    // "cleared": Data on an invalid index must not write to its output.
    UVariant out("kept");
    index.Data(TextRole, out);
    EXPECT_STREQ(out.AsString(), "kept");
}

// Equality is stricter than order. Two indexes can differ and still be neither less nor greater,
// so code that sorts or searches with operator< must not take "not less either way" to mean
// "equal".
TEST(ViewsModelIndexTest, EqualityComparesAllFieldsOrderOnlyRowAndColumn)
{
    int a = 0, b = 0;
    ViewTableModel model(2, 2);
    // Same row, column and model; just the last pointer differs, and that alone makes them
    // unequal.
    const UModelIndex first(1, 1, &model, &a), second(1, 1, &model, &b);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first < second);
    EXPECT_FALSE(second < first);
    EXPECT_EQ(first, UModelIndex(1, 1, &model, &a));
    // The row decides before the column: (0, 5) comes before (1, 0) although 5 > 0. On equal rows,
    // as in the next check, the column decides.
    EXPECT_TRUE(UModelIndex(0, 5, &model, &a) < UModelIndex(1, 0, &model, &a));
    EXPECT_TRUE(UModelIndex(1, 0, &model, &a) < UModelIndex(1, 1, &model, &a));
    // RowLessThan has to work without a model. Row 0 is less than row 1 whatever the columns 9 and
    // 0 say.
    EXPECT_TRUE(RowLessThan(UModelIndex(0, 9, nullptr, nullptr), UModelIndex(1, 0, nullptr, nullptr)));
}

TEST(ViewsModelIndexTest, IndexAsksItsModel)
{
    ViewTableModel model(3, 2);
    model.SetText(2, 1, "cell");
    const UModelIndex index = model.Index(2, 1, UModelIndex());
    ASSERT_TRUE(index.IsValid());
    UVariant out;
    index.Data(TextRole, out);
    EXPECT_STREQ(out.AsString(), "cell");
    // The cell has a text but was given nothing for the icon role, so the variant stays invalid
    // instead of receiving the text.
    UVariant none;
    index.Data(IconFileRole, none);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(index.Sibling(0, 0), model.Index(0, 0, UModelIndex()));
    EXPECT_FALSE(index.Child(0, 0).IsValid());
    EXPECT_FALSE(index.HasChild());
    // An invalid index stands for the root here: the table has children below the root, while a
    // cell has none.
    EXPECT_TRUE(model.HasChild(UModelIndex()));
    // The model has 3 rows, 0 to 2, so row 3 is the first one out of range and yields an invalid
    // index.
    EXPECT_FALSE(model.Index(3, 0, UModelIndex()).IsValid());
}

TEST(ViewsVariantTest, TextOfValues)
{
    // The value is 4294967301, whose low 32 bits hold 5, and 5 is the text expected.
    UVariant big(static_cast<int64_t>((1LL << 32) + 5));
    EXPECT_STREQ(big.AsString(), "5");
    UVariant negative(static_cast<int64_t>(-7));
    EXPECT_STREQ(negative.AsString(), "-7");
    UVariant d;
    d.SetDouble(2.5);
    // A double has no text form: AsString gives an empty string, and the number is reached through
    // AsDouble.
    EXPECT_STREQ(d.AsString(), "");
    EXPECT_DOUBLE_EQ(d.AsDouble(), 2.5);
    // The cast selects the text constructor. A null text still has the kind TextRole, unlike the
    // default variant below, whose kind is NoRole.
    UVariant nullText(static_cast<const char*>(nullptr));
    EXPECT_EQ(nullText.GetType(), TextRole);
    EXPECT_STREQ(nullText.AsString(), "");
    EXPECT_FALSE(UVariant().IsValid());
    EXPECT_EQ(UVariant().GetType(), NoRole);
}

TEST(ViewsVariantTest, CopiesAreDeepAndEmptySourcesChangeNothing)
{
    UVariant text("keep me");
    // Assigning an empty variant leaves the target as it was, so assignment is no way to clear a
    // variant.
    text = UVariant();
    EXPECT_STREQ(text.AsString(), "keep me");

    // The source lives on the heap so that it can be deleted before the copy is read; a copy
    // sharing its buffer would then read freed memory.
    auto* first = new UVariant;
    first->SetHighlightText("bc");
    const UVariant copy(*first);
    delete first;
    EXPECT_EQ(copy.GetType(), HighlightTextRole);
    EXPECT_STREQ(copy.AsString(), "bc");

    // Declared ahead of the thumbnail variants, so it is destroyed after them and the images they
    // hold.
    ScopedLargeBufPools pools;
    UVariant thumb;
    thumb.SetThumbFile("a.png", false, true);
    const unsigned px[4] = {1, 2, 3, 4};
    thumb.SetThumbImage(new UImage(2, 2, px, 2), true);
    UVariant thumbCopy(thumb);
    ASSERT_NE(thumbCopy.AsThumb(), nullptr);
    ASSERT_NE(thumbCopy.AsThumb()->GetImage(), nullptr);
    // Different addresses show that the copy has an image of its own.
    EXPECT_NE(thumbCopy.AsThumb()->GetImage(), thumb.AsThumb()->GetImage());
    EXPECT_STREQ(thumbCopy.AsThumb()->GetFileName(), "a.png");
}

TEST(ViewsVariantTest, ThumbImageOnAnotherKindIsRefused)
{
    ScopedLargeBufPools pools;
    ScopedAssertRecorder asserts;
    UVariant text("text");
    const unsigned px[1] = {7};
    // The picture is deleted: the leak checker finds it otherwise.
    text.SetThumbImage(new UImage(1, 1, px, 1), true);
    EXPECT_STREQ(text.AsString(), "text");
    // Fatal on purpose: the next line reads entry 0, which exists only if something was reported.
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "false");
}

TEST(ViewsVariantTest, AccessorsOfTheWrongKindReport)
{
    // Each row pairs an accessor with the exact text of the condition it reports, so rewording
    // such a condition in UVariant means changing the string here.
    struct Case
    {
        const char* name;
        void (*call)(const UVariant&);
        const char* report;
    } cases[] = {
        {"AsBool", [](const UVariant& v) { (void)v.AsBool(); }, "CheckedRole==mDataRole || PreparingRole==mDataRole"},
        {"AsCompareDataRole", [](const UVariant& v) { (void)v.AsCompareDataRole(); }, "CompareDataRole==mDataRole"},
        {"AsThumb", [](const UVariant& v) { (void)v.AsThumb(); }, "ThumbRole==mDataRole"},
        {"AsBodyMakeFlag", [](const UVariant& v) { EXPECT_EQ(v.AsBodyMakeFlag(), nullptr); },
         "ThumbBodyMarkFlagRole==mDataRole"},
        {"AsCustomAutoDefineDataSet", [](const UVariant& v) { (void)v.AsCustomAutoDefineDataSet(); },
         "CustomAutoDefineRole==mDataRole"},
    };
    const UVariant text("x");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new recorder for each case starts its count at zero, so one report per accessor can be
        // demanded.
        ScopedAssertRecorder asserts;
        c.call(text);
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Reported()[0], c.report);
    }
    ScopedAssertRecorder asserts;
    UVariant checked;
    // AsBool accepts two kinds. The same variant is first a checked flag, then a preparing flag,
    // and neither read may report.
    checked.SetChecked(true);
    EXPECT_TRUE(checked.AsBool());
    checked.SetPreparing(false);
    EXPECT_FALSE(checked.AsBool());
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST(ViewsVariantTest, Ordering)
{
    UVariant a, b;
    a.SetDouble(1.0);
    // Doubles compare with a tolerance: a difference of 0.0000005 counts as equal, while 0.00001
    // below already orders them.
    b.SetDouble(1.0000005);
    EXPECT_FALSE(a < b);
    b.SetDouble(1.00001);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    // Text and integer are different kinds, so the text is not less, whatever the values.
    EXPECT_FALSE(UVariant("a") < UVariant(static_cast<int64_t>(1)));
    EXPECT_TRUE(UVariant("a") < UVariant("b"));
    EXPECT_TRUE(UVariant(static_cast<int64_t>(-2)) < UVariant(static_cast<int64_t>(1)));
    // Thumbnails: no name first, then names in falling byte order.
    ScopedAssertRecorder asserts;
    UVariant x, y, none;
    x.SetThumbFile("x.png", false, true);
    y.SetThumbFile("y.png", false, true);
    none.SetThumbFile("", false, true);
    EXPECT_TRUE(y < x);
    EXPECT_FALSE(x < y);
    EXPECT_TRUE(none < x);
    EXPECT_FALSE(x < none);
    // The single report comes from the empty name. The count spans the three names set and the
    // four comparisons, so the recorder has to exist before them.
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "file_name && *file_name!=0");
}

TEST(ViewsVariantTest, BodyMarkIsAnOwnedCopyOfTheSourceBitmap)
{
    // A single-colour dot image: 3 dots in a 4 x 4 box, colour 0x00FF0000.
    const std::vector<short> image = {3, 0, 0x00FF, 0, 0, 0, 4, 4, 0, 0, 1, 2, 3, 3};
    UBitPatternTransformerFacade source(image.data());
    const short* sourceBits = source.GetBitMapData(0x010101);
    ASSERT_NE(sourceBits, nullptr);
    // The bits are copied out, so the expectation does not depend on the source's buffer. The
    // length is 8 leading shorts plus 2 for each of 3 dots: 14.
    const std::vector<short> expected(sourceBits, sourceBits + UBodyMarkPattern::ImageLength(sourceBits));
    EXPECT_EQ(expected.size(), 14u);

    auto* variant = new UVariant;
    variant->SetThumbBodyMarkFlag(source);
    ASSERT_NE(variant->AsBodyMakeFlag(), nullptr);
    const UVariant copy(*variant);
    // The variant goes before its copy is read, so the copy must hold its own mark and bits.
    delete variant;
    UBitPatternTransformerFacade* mark = copy.AsBodyMakeFlag();
    ASSERT_NE(mark, nullptr);
    const short* bits = mark->GetBitMapData(0x010101);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(std::vector<short>(bits, bits + UBodyMarkPattern::ImageLength(bits)), expected);
    EXPECT_EQ(UBodyMarkPattern::ImageLength(nullptr), 0);
    // Here each dot takes 4 shorts: 8 + 5 * 4 = 28. The array holds just the 8 leading shorts, so
    // ImageLength must work from those alone.
    const short multi[8] = {5, 2, 0, 0, 0, 0, 1, 1};
    EXPECT_EQ(UBodyMarkPattern::ImageLength(multi), 8 + 5 * 4);
}

TEST(ViewsVariantTest, CustomDataSets)
{
    ScopedAssertRecorder asserts;
    UCustomAutoDefineDataItem item(UVariant("label"), 4, 5, "Default", 9);
    // A size of 0 is reported but still stored, and the item then counts as having its size set.
    item.SetFontSize(0);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "fontsize>0");
    EXPECT_TRUE(item.IsFontSizeSet());
    EXPECT_EQ(item.GetFontSize(), 0);

    auto* set = new UCustomAutoDefineDataSet(true);
    set->AddItem(item);
    const UCustomAutoDefineDataSet copy(*set, false);
    EXPECT_TRUE(copy.GetFlag()); // the flag argument is overwritten
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Item(0).GetX(), 4);
    EXPECT_STREQ(copy.Item(0).GetFontName(), "Default");

    UVariant v;
    v.SetCustomAutoDefineDataSet(set); // adopted
    const UVariant vc(v);
    ASSERT_NE(vc.AsCustomAutoDefineDataSet(), nullptr);
    // The variant v still holds the original set at this point, so a different address proves that
    // copying the variant duplicated the set.
    EXPECT_NE(vc.AsCustomAutoDefineDataSet(), set);
    EXPECT_STREQ(vc.AsCustomAutoDefineDataSet()->Item(0).GetValue().AsString(), "label");
}

TEST(ViewsVariantTest, DatesAndTimes)
{
    const UDate day(2026, 12, 18), later(2026, 12, 19);
    const UVariant a(day, ULocale::DAY_AHEAD_FORMAT), b(later);
    EXPECT_EQ(a.GetType(), DateRole);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    // BuildDate returns an array that the caller must release with delete[]; the same goes for
    // BuildTime below.
    char* text = UDateConvertor::BuildDate(day, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(a.AsString(), text);
    EXPECT_NE(std::string(a.AsString()).find("2026"), std::string::npos);
    delete[] text;
    EXPECT_STREQ(UVariant(UDate()).AsString(), ""); // an invalid day

    const UTime noon(12, 0, 0, 0), one(13, 0, 0, 0);
    const UVariant t(noon), u(one);
    EXPECT_EQ(t.GetType(), TimeRole);
    EXPECT_TRUE(t < u);
    char* timeText = UDateConvertor::BuildTime(noon);
    EXPECT_STREQ(t.AsString(), timeText);
    delete[] timeText;

    auto* first = new UVariant(UDateTime(day, one), ULocale::MONTH_AHEAD_FORMAT);
    const UVariant copy(*first);
    delete first;
    ASSERT_EQ(copy.GetType(), DateTimeRole);
    ASSERT_NE(copy.AsDateTime(), nullptr);
    EXPECT_EQ(copy.AsDateTime()->m_Date, day);
    EXPECT_EQ(copy.AsDateTime()->m_Time, one);
    EXPECT_EQ(copy.AsDateTime()->m_eFormat, ULocale::MONTH_AHEAD_FORMAT);
    // The days are equal, so the time decides: 12:00 comes before 13:00, although the two variants
    // carry different formats.
    EXPECT_TRUE(UVariant(UDateTime(day, noon), ULocale::YEAR_AHEAD_FORMAT) < copy);
    EXPECT_FALSE(copy < UVariant(UDateTime(day, noon), ULocale::YEAR_AHEAD_FORMAT));
    EXPECT_NE(std::string(copy.AsString()).find("2026"), std::string::npos);
    // A date and a time are of different kinds: neither is less.
    EXPECT_FALSE(a < t);
    EXPECT_FALSE(t < a);
}
