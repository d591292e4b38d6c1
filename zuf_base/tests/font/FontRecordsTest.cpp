// The plain records the font parts hand to one another.

#include "UFontAttribute.h"
#include "UFontGlyphDim.h"
#include "UFontGlyphGrids.h"
#include "UFontManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Equality is private to the attribute and the font manager.
class UFontAttributeTestAccess
{
public:
    // Both operators are called separately, so an inequality that disagrees with equality is
    // caught as well.
    static bool Equal(const UFontAttribute& a, const UFontAttribute& b) { return a == b; }
    static bool NotEqual(const UFontAttribute& a, const UFontAttribute& b) { return a != b; }
};

namespace
{
// Filled by position, both in FieldsOf and in the expected rows of the tests. Five bools and then
// four integers stand side by side, so a member moved here without moving the values there still
// compiles and compares the wrong things.
struct AttributeFields
{
    std::string fontname;
    std::string auxname;
    int32_t size;
    bool bold, italic, underline, strikeout, outline;
    int32_t gray, extraspan, yoffset, strategy;
};

// Takes a snapshot by value, so later changes to the attribute do not reach it. The strategy is
// cast to a number so that the rows can hold it as a plain integer.
AttributeFields FieldsOf(const UFontAttribute& a)
{
    return {a.fontname, a.auxname, a.size,  a.bold,      a.italic,  a.underline,
            a.strikeout, a.outline, a.gray, a.extraspan, a.yoffset, static_cast<int32_t>(a.strategy)};
}

// Compares field by field instead of with the attribute's own equality, which keeps these checks
// independent of the operator tested further down. EXPECT rather than ASSERT lets one run report
// each field that differs.
void ExpectFields(const UFontAttribute& a, const AttributeFields& want)
{
    const AttributeFields got = FieldsOf(a);
    EXPECT_EQ(got.fontname, want.fontname);
    EXPECT_EQ(got.auxname, want.auxname);
    EXPECT_EQ(got.size, want.size);
    EXPECT_EQ(got.bold, want.bold);
    EXPECT_EQ(got.italic, want.italic);
    EXPECT_EQ(got.underline, want.underline);
    EXPECT_EQ(got.strikeout, want.strikeout);
    EXPECT_EQ(got.outline, want.outline);
    EXPECT_EQ(got.gray, want.gray);
    EXPECT_EQ(got.extraspan, want.extraspan);
    EXPECT_EQ(got.yoffset, want.yoffset);
    EXPECT_EQ(got.strategy, want.strategy);
}
} // namespace

// Two defaults are not zero: a default attribute has size 10, and the strategy is 1 whichever
// constructor ran.
TEST(FontAttribute, ConstructorsFillGivenFieldsAndZeroTheRest)
{
    struct Case
    {
        const char* what;
        UFontAttribute attribute;
        AttributeFields want;
    };
    // The flags alternate in the second row and are inverted in the third, so a constructor that
    // swaps two neighbouring flags fails. The numbers 3, 31 and -511 differ for the same reason,
    // and the negative one shows that the offset keeps its sign.
    const Case cases[] = {
        {"default", UFontAttribute(), {"", "", 10, false, false, false, false, false, 0, 0, 0, 1}},
        {"style flags",
         UFontAttribute("Sans", 12, true, false, true, false, true),
         {"Sans", "", 12, true, false, true, false, true, 0, 0, 0, 1}},
        {"with gray",
         UFontAttribute("Sans", 13, false, true, false, true, false, 17),
         {"Sans", "", 13, false, true, false, true, false, 17, 0, 0, 1}},
        {"with span and offset",
         UFontAttribute("Sans", 14, true, true, true, true, true, 3, 31, -511),
         {"Sans", "", 14, true, true, true, true, true, 3, 31, -511, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectFields(c.attribute, c.want);
    }
}

TEST(FontAttribute, CopyAndAssignmentKeepEveryField)
{
    // The numbers are distinct, and the next two lines move auxname and strategy off their
    // defaults. A copy that skipped a field would otherwise still look right.
    UFontAttribute source("Serif", 20, true, false, true, false, true, 5, 6, 7);
    source.auxname = "second";
    source.SetStrategy(UFontAttribute::GRID_FIRST);

    const UFontAttribute copy(source);
    // Declared first and assigned on its own line, because an initialiser here would run the copy
    // constructor again and leave operator= untested.
    UFontAttribute assigned;
    assigned = source;
    const AttributeFields want = FieldsOf(source);
    ExpectFields(copy, want);
    ExpectFields(assigned, want);
    // Confirms that SetStrategy took effect: 2 is not the 1 a new attribute starts with.
    EXPECT_EQ(want.strategy, 2);
    EXPECT_TRUE(UFontAttributeTestAccess::Equal(copy, source));
    EXPECT_FALSE(UFontAttributeTestAccess::NotEqual(assigned, source));
}

TEST(FontAttribute, EveryFieldTakesPartInEquality)
{
    // Gray, extraspan and yoffset start non-zero because the changes below set them to 0. With
    // zeros here those three rows would change nothing.
    const UFontAttribute base("Sans", 12, false, false, false, false, false, 1, 2, 3);
    // Each entry alters one field, so a failure names the field the comparison leaves out. The
    // fontname entry differs only in case, which makes the comparison case-sensitive. A field
    // added to the attribute needs an entry here.
    const std::vector<std::pair<const char*, std::function<void(UFontAttribute&)>>> changes = {
        {"fontname", [](UFontAttribute& a) { a.fontname = "sans"; }},
        {"auxname", [](UFontAttribute& a) { a.auxname = "x"; }},
        {"size", [](UFontAttribute& a) { a.size = 13; }},
        {"bold", [](UFontAttribute& a) { a.bold = true; }},
        {"italic", [](UFontAttribute& a) { a.italic = true; }},
        {"underline", [](UFontAttribute& a) { a.underline = true; }},
        {"strikeout", [](UFontAttribute& a) { a.strikeout = true; }},
        {"outline", [](UFontAttribute& a) { a.outline = true; }},
        {"gray", [](UFontAttribute& a) { a.gray = 0; }},
        {"extraspan", [](UFontAttribute& a) { a.extraspan = 0; }},
        {"yoffset", [](UFontAttribute& a) { a.yoffset = 0; }},
        {"strategy", [](UFontAttribute& a) { a.SetStrategy(UFontAttribute::OUTLINE_FIRST_TOO); }},
    };
    for (const auto& [field, change] : changes)
    {
        SCOPED_TRACE(field);
        // A fresh copy for each entry; changes piling up on one object would hide a field that is
        // ignored.
        UFontAttribute other(base);
        change(other);
        EXPECT_FALSE(UFontAttributeTestAccess::Equal(base, other));
        EXPECT_TRUE(UFontAttributeTestAccess::NotEqual(base, other));
    }
}

TEST(FontGlyphRecords, DefaultsAreZeroAndCopiesShareTheGrid)
{
    const UFontGlyphDim dim;
    EXPECT_EQ(dim.width, 0);
    EXPECT_EQ(dim.height, 0);
    const UFontGlyphDim given(7, 9);
    EXPECT_EQ(given.width, 7);
    EXPECT_EQ(given.height, 9);

    const UFontGlyphGrids empty;
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
    EXPECT_EQ(empty.xoff, 0);
    EXPECT_EQ(empty.yoff, 0);
    EXPECT_EQ(empty.bmpbuf, nullptr);
    EXPECT_EQ(empty.pitch, 0);
    EXPECT_EQ(empty.rows, 0);
    EXPECT_EQ(empty.graylevels, 0);
    EXPECT_EQ(empty.extraYOffset, 0);

    // Written through after the copy is made: the copy must see 0xFF instead of 0x80, which holds
    // only if it keeps the pointer and not the bytes.
    unsigned char cache[4] = {0x80, 0x40, 0x20, 0x10};
    UFontGlyphGrids glyph;
    glyph.bmpbuf = cache;
    glyph.pitch = 1;
    glyph.rows = 4;
    const UFontGlyphGrids copy(glyph);
    EXPECT_EQ(copy.bmpbuf, cache);
    cache[0] = 0xFF;
    EXPECT_EQ(copy.bmpbuf[0], 0xFF);
}

TEST(FontLibParam, LibraryOrdersByNameThenFlagsAndIgnoresTheRest)
{
    // Leaves the id as the constructor set it, since the id takes no part in the order.
    auto param = [](const char* name, bool bold, bool italic, bool grid, int32_t size, const char* alias) {
        UFontManager::FontLibParam p;
        p.name = name;
        p.bold = bold;
        p.italic = italic;
        p.grid = grid;
        p.size = size;
        p.alias = alias;
        return p;
    };
    // Each value is the position its key should take, so walking the map and joining the values
    // must spell the digits in order. Entry 3 (italic and grid) coming before entry 4 (bold alone)
    // shows that bold outweighs the other two flags together.
    UFontManager::FontLibMap library;
    // Inserted out of order; the high byte of a national name sorts after
    // every ASCII letter.
    library[param("\xCB\xCE", false, false, false, 0, "")] = "6";
    library[param("Sans", true, true, false, 0, "")] = "5";
    library[param("Sans", true, false, false, 0, "")] = "4";
    library[param("Sans", false, true, true, 0, "")] = "3";
    library[param("Sans", false, true, false, 0, "")] = "2";
    library[param("Sans", false, false, false, 0, "")] = "1";
    library[param("GRID_ENGLISH", false, false, true, 16, "")] = "0";

    std::string order;
    for (const auto& entry : library)
        order += entry.second;
    EXPECT_EQ(order, "0123456");

    // Size, alias and id are no part of the key.
    EXPECT_EQ(library.count(param("GRID_ENGLISH", false, false, true, 32, "other")), 1u);
    // Seven entries mean that no two keys were taken as equal, as a repeated key would have
    // overwritten a value. The count above looks up without inserting.
    EXPECT_EQ(library.size(), 7u);
}
