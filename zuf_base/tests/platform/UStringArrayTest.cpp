/*
 * Checks the string array through its public calls: indexing, the insert and remove forms, lookup
 * and sorting. Tests fill an array with ArrayMake, change it, and compare a plain vector copy from
 * Items with the expected texts. Where sharing matters, the addresses of the element texts are
 * compared instead of their characters.
 */
#include "UString.h"
#include "UStringArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Stays below size() because an index outside gives null, and a std::string cannot be built from a
// null pointer.
std::vector<std::string> Items(const UStringArray& a)
{
    std::vector<std::string> out;
    for (int i = 0; i < a.size(); ++i)
        out.emplace_back(a[i]);
    return out;
}

UStringArray ArrayMake(std::initializer_list<const char*> texts)
{
    UStringArray a;
    for (const char* t : texts)
        a.insert(UString(t));
    return a;
}

using V = std::vector<std::string>;
} // namespace

TEST(UStringArrayTest, IndexingOutsideGivesNull)
{
    UStringArray a = ArrayMake({"x", "y"});
    EXPECT_EQ(a.size(), 2);
    // Valid indexes for two elements are 0 and 1; both neighbours, -1 and 2, give null instead of
    // raising, so callers can test the pointer.
    EXPECT_EQ(a[-1], nullptr);
    EXPECT_EQ(a[2], nullptr);
    EXPECT_STREQ(a[0], "x");
    EXPECT_STREQ(a[1], "y");
    UStringArray empty;
    EXPECT_EQ(empty.size(), 0);
    EXPECT_EQ(empty[0], nullptr);
}

TEST(UStringArrayTest, ElementsShareTheirBodies)
{
    const UString text("shared");
    UStringArray a;
    a.insert(text);
    // Equal addresses, not just equal texts, show that inserting, copying and assigning the array
    // take references to the string's body and copy no characters.
    EXPECT_EQ(a[0], text.CStr());
    UStringArray copy(a);
    EXPECT_EQ(copy[0], text.CStr());
    UStringArray assigned;
    // The old element must be gone after the assignment: the array is replaced, not extended.
    assigned.insert(UString("old"));
    assigned = a;
    EXPECT_EQ(Items(assigned), V{"shared"});
    EXPECT_EQ(assigned[0], text.CStr());
    UStringArray& same = assigned;
    assigned = same;
    EXPECT_EQ(Items(assigned), V{"shared"});
}

TEST(UStringArrayTest, InsertForms)
{
    const UString abc("abc");
    struct Case
    {
        int count;
        const char* appended;
    };
    // The count limits how many bytes are taken: 2 gives "ab", while -1 or anything from the
    // length upwards gives the whole text. A count of 0 still adds one element, an empty one.
    const Case counts[] = {{0, ""}, {2, "ab"}, {-1, "abc"}, {3, "abc"}, {10, "abc"}};
    for (const auto& c : counts)
    {
        UStringArray a;
        a.insert(abc, c.count);
        EXPECT_EQ(Items(a), V{c.appended}) << c.count;
    }

    UStringArray a;
    a.insert(0, abc); // on an empty array: nothing
    EXPECT_EQ(a.size(), 0);
    a = ArrayMake({"a", "b", "c"});
    a.insert(a.size() - 1, UString("X")); // before the last element
    EXPECT_EQ(Items(a), (V{"a", "b", "X", "c"}));
    a.insert(0, UString("F"));
    EXPECT_EQ(Items(a), (V{"F", "a", "b", "X", "c"}));
    // With five elements the accepted positions are 0 to 4, so both 5 and -1 leave the array
    // unchanged.
    a.insert(a.size(), UString("never")); // this form cannot append
    a.insert(-1, UString("never"));
    EXPECT_EQ(a.size(), 5);

    UStringArray b = ArrayMake({"1", "2"});
    b.insert(ArrayMake({"3", "4"}));
    EXPECT_EQ(Items(b), (V{"1", "2", "3", "4"}));
    b.insert(b); // appending itself doubles it
    EXPECT_EQ(Items(b), (V{"1", "2", "3", "4", "1", "2", "3", "4"}));
}

TEST(UStringArrayTest, RemoveForms)
{
    struct RangeCase
    {
        int first;
        int last;
        bool ok;
        V result;
    };
    // Both ends are inclusive, so 1..1 removes just "b". A reversed range or one that reaches
    // outside, such as 0..4 on four elements, is refused whole and not cut to fit.
    const RangeCase ranges[] = {
        {1, 1, true, {"a", "c", "d"}},     {2, 1, false, {"a", "b", "c", "d"}}, {0, 4, false, {"a", "b", "c", "d"}},
        {0, 3, true, {}},                  {-1, 0, false, {"a", "b", "c", "d"}}, {1, 3, true, {"a"}},
    };
    for (const auto& c : ranges)
    {
        UStringArray a = ArrayMake({"a", "b", "c", "d"});
        EXPECT_EQ(a.remove(c.first, c.last), c.ok) << c.first << ".." << c.last;
        EXPECT_EQ(Items(a), c.result) << c.first << ".." << c.last;
    }

    UStringArray a = ArrayMake({"x", "y", "x"});
    EXPECT_TRUE(a.remove(UString("x"))); // only the first of two equal elements
    EXPECT_EQ(Items(a), (V{"y", "x"}));
    EXPECT_FALSE(a.remove(UString("z")));
    EXPECT_FALSE(a.remove(2));
    EXPECT_FALSE(a.remove(-1));
    EXPECT_TRUE(a.remove(0));
    EXPECT_EQ(Items(a), V{"x"});
    a.clear();
    EXPECT_EQ(a.size(), 0);
    EXPECT_FALSE(a.remove(0));
}

TEST(UStringArrayTest, HasString)
{
    UStringArray a = ArrayMake({"alpha", "", "Beta"});
    EXPECT_TRUE(a.HasString(UString("alpha")));
    EXPECT_TRUE(a.HasString(UString("")));
    // A string built from nothing equals the stored "" element, but an array without elements does
    // not contain it.
    EXPECT_TRUE(a.HasString(UString()));
    EXPECT_FALSE(a.HasString(UString("beta")));
    EXPECT_FALSE(UStringArray().HasString(UString()));
}

TEST(UStringArrayTest, SortOrders)
{
    struct Case
    {
        int order;
        V result;
    };
    // Order 0 keeps the insertion order. The others compare bytes as unsigned, which puts 0xB0
    // after "b" and not before "B".
    const Case cases[] = {
        {0, {"b", "a", "B", "\xB0\xA1", "ab"}},
        {1, {"B", "a", "ab", "b", "\xB0\xA1"}}, // upper case first, high bytes last
        {2, {"\xB0\xA1", "b", "ab", "a", "B"}},
        {7, {"\xB0\xA1", "b", "ab", "a", "B"}}, // any other value sorts descending
    };
    for (const auto& c : cases)
    {
        UStringArray a = ArrayMake({"b", "a", "B", "\xB0\xA1", "ab"});
        a.Sort(static_cast<UStringArray::SortOrder>(c.order));
        EXPECT_EQ(Items(a), c.result) << c.order;
    }
}
