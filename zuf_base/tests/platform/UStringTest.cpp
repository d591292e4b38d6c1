/*
 * Checks the string class from body sharing through reading, searching, editing, number parsing
 * and formatting to UTF-16 conversion. Handles of equal text may point at one counted body, so
 * many tests compare CStr() addresses: the same address means shared or changed in place, a
 * different one means copied. Most groups walk a table of cases and run the C-text and the string
 * overload on the same row. Wrong arguments are checked twice, by counting the reports caught in a
 * scoped log and by expecting an exception or an unchanged text. The conversion tests switch a
 * process-wide codec, so they set the code page first.
 */
#include "CaptureLogOutput.h"
#include "ScopedGbkCodePage.h"
#include "UGlobalCharsetCodec.h"
#include "UString.h"
#include "UStringArray.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/single_threaded.h>
#include <thread>
#include <vector>

namespace
{
// The array gives null for an index outside it, so the loop must stop at size(): a std::string
// cannot be built from null.
std::vector<std::string> StringItems(const UStringArray& a)
{
    std::vector<std::string> out;
    for (int i = 0; i < a.size(); ++i)
        out.emplace_back(a[i]);
    return out;
}

// Takes over the array that Unicode() returns and frees it after copying, so a result may be
// passed here just once. The copy ends at the first zero unit; a text with a zero unit inside
// would look shorter than it is.
std::u16string StringUnits(const char16_t* p)
{
    std::u16string out = p;
    delete[] p;
    return out;
}

const char* SharedEmptyText()
{
    // The static handle keeps its reference until the program ends, so the returned address stays
    // valid and can be compared with that of any other string.
    static const UString empty;
    return empty.CStr();
}
} // namespace

// ---------------------------------------------------------------- sharing

TEST(UStringSharingTest, CopiesShareOneBodyUntilOneWrites)
{
    UString a("hello");
    UString b(a);
    UString c;
    c = a;
    EXPECT_EQ(a.CStr(), b.CStr());
    EXPECT_EQ(a.CStr(), c.CStr());

    // Three handles hold "hello" here. The write must move b to a new body and take its reference
    // off the old one, or the in-place check on a at the end would fail.
    b.Append(" world");
    EXPECT_NE(b.CStr(), a.CStr());
    EXPECT_STREQ(b.CStr(), "hello world");
    EXPECT_STREQ(a.CStr(), "hello");
    EXPECT_EQ(a.CStr(), c.CStr()); // the others keep the old body

    c.ToUpper();
    EXPECT_STREQ(c.CStr(), "HELLO");
    EXPECT_STREQ(a.CStr(), "hello");
    // a is now the body's only holder and is changed in place.
    const char* before = a.CStr();
    // Had b or c left a reference behind when it moved away, this change would copy the body and
    // the address would differ.
    a.ToUpper();
    EXPECT_EQ(a.CStr(), before);
}

// Assignments between handles of one body leave its count as it was: the
// last holder is its only one and changes it in place.
TEST(UStringSharingTest, AssignmentsWithinOneBodyKeepItsCount)
{
    UString a("same");
    const char* body = a.CStr();
    {
        UString b(a);
        UString c(b);
        // Source and target already hold the same body, so taking one reference and giving one
        // back must cancel out. An error in one direction leaks the body; in the other it frees
        // the body while still in use.
        b = a;
        a = b;
        // The references name the same objects, which makes the two assignments below true
        // self-assignments.
        UString& same_c = c;
        UString& same_a = a;
        c = same_c;
        a = same_a;
        EXPECT_EQ(b.CStr(), body);
        EXPECT_EQ(c.CStr(), body);
        // After this c no longer counts for the first body, and the end of the block removes b.
        // That leaves a as the single holder, which the in-place ToUpper below relies on.
        c = UString("other"); // gives its reference back once
        EXPECT_STREQ(c.CStr(), "other");
    }
    EXPECT_EQ(a.CStr(), body);
    a.ToUpper();
    EXPECT_EQ(a.CStr(), body);
    EXPECT_STREQ(a.CStr(), "SAME");
}

// Runs each change on a copy that shares its body with the original, then checks that the original
// keeps its text and that the two addresses differ.
TEST(UStringSharingTest, EveryModifierUnsharesFirst)
{
    struct Case
    {
        const char* name;
        void (*change)(UString&);
        const char* expected;
    };
    // The lambdas capture nothing, so they convert to plain function pointers. ToLower gets its
    // own body although "a,b a" has no upper-case letter: on a text that is not empty it unshares
    // without first looking for something to change.
    const Case cases[] = {
        {"Append", [](UString& s) { s.Append("!"); }, "a,b a!"},
        {"Append string", [](UString& s) { s.Append(UString("!")); }, "a,b a!"},
        {"+=", [](UString& s) { s += "!"; }, "a,b a!"},
        {"Insert", [](UString& s) { s.Insert("<", 0); }, "<a,b a"},
        {"Remove", [](UString& s) { s.Remove(0, 2); }, "b a"},
        {"Replace", [](UString& s) { s.Replace("a", "x"); }, "x,b x"},
        {"Clear", [](UString& s) { s.Clear(); }, ""},
        {"ToLower", [](UString& s) { s.ToLower(); }, "a,b a"},
        {"ToUpper", [](UString& s) { s.ToUpper(); }, "A,B A"},
        {"At", [](UString& s) { s.At(0) = 'z'; }, "z,b a"},
        {"operator[]", [](UString& s) { s[1] = ';'; }, "a;b a"},
        {"assign", [](UString& s) { s = "other"; }, "other"},
    };
    for (const auto& c : cases)
    {
        // Both strings are built anew for each row, so every change starts from a body with
        // exactly two holders.
        UString original("a,b a");
        UString copy(original);
        c.change(copy);
        EXPECT_STREQ(original.CStr(), "a,b a") << c.name;
        EXPECT_STREQ(copy.CStr(), c.expected) << c.name;
        EXPECT_NE(copy.CStr(), original.CStr()) << c.name;
    }
}

// An edit that turns out to have no effect must return before it unshares. Without that, harmless
// calls such as appending an empty text would each cost a copy of the characters.
TEST(UStringSharingTest, OperationsThatChangeNothingKeepSharing)
{
    UString a("abc");
    UString b(a);
    b.Append("");
    b.Append(static_cast<const char*>(nullptr));
    b.Append(UString());
    b += "";
    b.Insert("", 1);
    // A count of zero removes nothing, so the position alone does not cause a copy.
    b.Remove(1, 0);
    b.Replace("x", "y");
    b.Replace("", "y");
    b.Trim();
    b = "abc"; // equal text: nothing changes
    EXPECT_EQ(b.CStr(), a.CStr());

    // On an empty string the case changes leave early and keep the common empty body, unlike
    // ToLower on a text with characters, which unshares in any case.
    UString empty;
    empty.ToLower();
    empty.ToUpper();
    empty.Trim();
    EXPECT_EQ(empty.CStr(), SharedEmptyText());
}

TEST(UStringSharingTest, WritableAccessStopsSharingForGood)
{
    UString a("abc");
    // The returned reference can be written at any later time, unseen by the string. From here on
    // the body must stay with this one handle, or such a write would change other strings too.
    char& first = a.At(0);
    UString copy(a);
    EXPECT_NE(copy.CStr(), a.CStr()); // copies copy the characters now
    // This write comes after the copy was made. Had the copy shared the body, it would now read
    // "xbc" as well.
    first = 'x';
    EXPECT_STREQ(a.CStr(), "xbc");
    EXPECT_STREQ(copy.CStr(), "abc");

    UString& same = a;
    // An unshareable source is normally copied into the target. When both are the same object, the
    // text must not be let go before it is read.
    a = same; // self-assignment keeps the text
    EXPECT_STREQ(a.CStr(), "xbc");

    UString assigned;
    assigned = a;
    EXPECT_NE(assigned.CStr(), a.CStr());
    // Still unshareable after further changes.
    a.Append("d");
    UString later(a);
    EXPECT_NE(later.CStr(), a.CStr());
    EXPECT_STREQ(later.CStr(), "xbcd");

    // A copy made before the writable access keeps the old text.
    UString b("pqr");
    UString before(b);
    // The body has two holders at this point, so the writable access first moves b to its own
    // copy; the other handle stays on the old one.
    b[2] = 's';
    EXPECT_STREQ(b.CStr(), "pqs");
    EXPECT_STREQ(before.CStr(), "pqr");
}

// Pins down which ways of getting an empty string use the one static body and which use a body of
// their own. Code that compares addresses or counts references depends on the difference.
TEST(UStringSharingTest, OnlyStringsBuiltEmptyShareTheStaticEmptyBody)
{
    UString d1;
    UString d2;
    UString fromNull(static_cast<const char*>(nullptr));
    UString fromNull16(static_cast<const char16_t*>(nullptr));
    // An empty C text gets its own body, while a null pointer gives the static one. Both read as
    // empty.
    UString fromEmpty("");
    EXPECT_EQ(d1.CStr(), d2.CStr());
    EXPECT_EQ(d1.CStr(), fromNull.CStr());
    EXPECT_EQ(d1.CStr(), fromNull16.CStr());
    EXPECT_NE(d1.CStr(), fromEmpty.CStr());
    EXPECT_TRUE(fromEmpty.IsEmpty());

    UString text("abc");
    // A count of zero gives the static empty body even though the source has text.
    EXPECT_EQ(text.SubString(1, 0).CStr(), d1.CStr());
    EXPECT_EQ(UString().SubString(0, 2).CStr(), d1.CStr());
    EXPECT_EQ(UString::Format(UString(), 1).CStr(), d1.CStr());
    EXPECT_EQ(UString::Format(static_cast<const char*>(nullptr)).CStr(), d1.CStr());

    // Emptied strings keep a body of their own.
    UString cleared("x");
    UString sharer(cleared);
    // Clearing a shared string must not empty the other holder, so the cleared handle moves to a
    // new empty body and the sharer keeps "x".
    cleared.Clear();
    EXPECT_TRUE(cleared.IsEmpty());
    EXPECT_NE(cleared.CStr(), d1.CStr());
    EXPECT_STREQ(sharer.CStr(), "x");
    UString removed("abcd");
    removed.Remove(0, 4);
    EXPECT_TRUE(removed.IsEmpty());
    EXPECT_NE(removed.CStr(), d1.CStr());
    UString trimmed(" \r\n");
    trimmed.Trim();
    EXPECT_TRUE(trimmed.IsEmpty());
    EXPECT_NE(trimmed.CStr(), d1.CStr());

    // The empty body is never written: a change makes a body of its own.
    UString grown;
    // All strings built empty point at the same static body; writing into it would put "x" into
    // every one of them.
    grown.Append("x");
    EXPECT_STREQ(grown.CStr(), "x");
    EXPECT_STREQ(d1.CStr(), "");
    EXPECT_EQ(d1.CStr(), SharedEmptyText());
}

TEST(UStringSharingTest, HandlesOfOneBodyOnManyThreads)
{
    UString original("shared between threads");
    std::vector<std::thread> threads;
    // Four threads run 20000 rounds each, 80000 in all, and each round takes references to the
    // same body and gives them back. Lost updates of a count that is not atomic would show as a
    // wrong count or a freed body.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&original] {
            for (int i = 0; i < 20000; ++i)
            {
                UString copy(original);
                UString assigned;
                assigned = copy;
                // The text has 22 bytes (6 + 1 + 7 + 1 + 7). Any other length means that the body
                // was damaged, and the process stops on the spot.
                if (assigned.Length() != 22)
                    std::abort();
            }
        });
    // The threads use the original by reference, so all must have ended before it is changed below
    // or destroyed.
    for (auto& t : threads)
        t.join();
    // Every reference was given back: the only holder changes in place.
    const char* before = original.CStr();
    // Works in place only if the count is back to exactly one after all rounds.
    original.ToUpper();
    EXPECT_EQ(original.CStr(), before);
    EXPECT_STREQ(original.CStr(), "SHARED BETWEEN THREADS");
}

// ---------------------------------------------------------------- construction and reading

TEST(UStringTest, AssignmentFromCText)
{
    UString s("abc");
    {
        ScopedCaptureLog log;
        // A null pointer is reported once and otherwise ignored: the old text stays, and it is not
        // turned into an empty string.
        s = static_cast<const char*>(nullptr);
        EXPECT_EQ(log.AssertCount("NULL != str"), 1);
    }
    EXPECT_STREQ(s.CStr(), "abc");
    // The source pointer lies in the body that the assignment replaces. The characters "bc" must
    // be taken before that body is overwritten or freed.
    s = s.CStr() + 1; // the text may live inside the string itself
    EXPECT_STREQ(s.CStr(), "bc");
    // Assigning "" empties the string but does not switch it to the static empty body.
    s = "";
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_NE(s.CStr(), SharedEmptyText());
}

TEST(UStringTest, LengthIsBytes)
{
    ScopedGbkCodePage codePage;
    // The literal is split because a hex escape takes all hex digits that follow: written
    // together, the "ab" would become part of \xA1. The text has 4 bytes but 3 characters, since
    // B0 A1 is one GBK character.
    UString s("\xB0\xA1" "ab");
    EXPECT_EQ(s.Length(), 4);
    EXPECT_EQ(s.CharsCount(), 3); // GBK at start
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_EQ(UString().Length(), 0);
    EXPECT_TRUE(UString().IsEmpty());
}

TEST(UStringTest, CharacterAccessReportsAndRaises)
{
    // A const and a writable string are both needed, because At and operator[] have a form for
    // each and the two behave differently.
    const UString s("abc");
    UString w("abc");
    EXPECT_EQ(s.At(0), 'a');
    EXPECT_EQ(s[2], 'c');
    EXPECT_EQ(w.At(1), 'b');

    struct Case
    {
        const char* text;
        int index;
        int emptyReports;
    };
    // Covers the index equal to the length, one past it in neither direction being tolerated by
    // At, and indexes far outside. An empty text gives an additional report about being empty.
    const Case bad[] = {{"abc", 3, 0}, {"abc", -1, 0}, {"abc", 100, 0}, {"", 0, 1}, {"", -2, 1}};
    for (const auto& c : bad)
    {
        ScopedCaptureLog log;
        const UString cs(c.text);
        UString ws(c.text);
        EXPECT_THROW(cs.At(c.index), std::out_of_range);
        EXPECT_THROW(ws.At(c.index), std::out_of_range);
        // The position just after the last byte, such as 3 for "abc" or 0 for "", is readable
        // through operator[] and gives zero. At raises for that same index.
        if (c.index != ws.Length())
            EXPECT_THROW(ws[c.index], std::out_of_range);
        else
            EXPECT_EQ(ws[c.index], '\0');
        // Three accesses are made per row: the const At, the writable At and the writable
        // operator[]. Each reports once, including the one that returns zero without raising.
        EXPECT_EQ(log.AssertCount("index >= 0 && index <= Length()-1"), 3) << c.text << c.index;
        EXPECT_EQ(log.AssertCount("!IsEmpty()"), 3 * c.emptyReports) << c.text << c.index;
        // A failed writable access does not stop sharing.
        UString copyAfter(ws);
        EXPECT_EQ(copyAfter.CStr(), ws.CStr());
    }

    // Reading the terminating zero through the const operator[] is allowed
    // after the report: callers test the first byte of texts that may be empty.
    ScopedCaptureLog log;
    const UString empty;
    // Only this access reports an empty text, while both this one and the one on s report the
    // index. That gives the counts 1 and 2 below.
    EXPECT_EQ(empty[0], '\0');
    EXPECT_EQ(s[3], '\0');
    EXPECT_EQ(log.AssertCount("!IsEmpty()"), 1);
    EXPECT_EQ(log.AssertCount("index >= 0 && index <= Length()-1"), 2);
    EXPECT_THROW(s[4], std::out_of_range);
    EXPECT_THROW(s[-1], std::out_of_range);

    // The same through the writable form, which must not touch the body.
    UString writable("ab");
    const UString sharer(writable);
    // Index 2 is the terminating zero of "ab". The reference given for it does not lead into the
    // body, so the write below neither removes the terminator nor ends sharing.
    char& end = writable[2];
    EXPECT_EQ(end, '\0');
    end = 'x';
    EXPECT_STREQ(writable.CStr(), "ab");
    EXPECT_EQ(writable.CStr(), sharer.CStr()); // still shared, still shareable
    UString emptyWritable;
    // The writable form gets the same treatment on an empty string; taking a body of its own here
    // would move it off the static one.
    EXPECT_EQ(emptyWritable[0], '\0');
    EXPECT_EQ(emptyWritable.CStr(), SharedEmptyText());
}

// ---------------------------------------------------------------- comparison

TEST(UStringTest, CompareAsUnsignedBytes)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };
    // The rows with bytes from 0x80 up decide whether bytes compare unsigned: 0x80 is 128 and
    // sorts after 0x7F, but as a signed char it would be -128 and sort before it. A text that is a
    // prefix of the other is the smaller one.
    const Case cases[] = {
        {"abc", "abc", 0}, {"abc", "abd", -1}, {"abd", "abc", 1},    {"ab", "abc", -1}, {"abc", "ab", 1},
        {"", "a", -1},     {"a", "", 1},       {"", "", 0},          {"B", "a", -1},    {"\xB0\xA1", "z", 1},
        {"a\x80", "a\x7F", 1},
    };
    // Reduces a result to -1, 0 or 1, so the table checks the sign of Compare and not its size.
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    for (const auto& c : cases)
    {
        const UString a(c.a);
        const UString b(c.b);
        EXPECT_EQ(sign(a.Compare(b)), c.sign) << c.a << " ? " << c.b;
        EXPECT_EQ(sign(a.Compare(c.b)), c.sign) << c.a << " ? " << c.b;
        // The operators must agree with Compare for every row, first with a string and then with a
        // C text on the right-hand side.
        EXPECT_EQ(a == b, c.sign == 0);
        EXPECT_EQ(a != b, c.sign != 0);
        EXPECT_EQ(a < b, c.sign < 0);
        EXPECT_EQ(a <= b, c.sign <= 0);
        EXPECT_EQ(a > b, c.sign > 0);
        EXPECT_EQ(a >= b, c.sign >= 0);
        EXPECT_EQ(a == c.b, c.sign == 0);
        EXPECT_EQ(a != c.b, c.sign != 0);
        EXPECT_EQ(a < c.b, c.sign < 0);
        EXPECT_EQ(a <= c.b, c.sign <= 0);
        EXPECT_EQ(a > c.b, c.sign > 0);
        EXPECT_EQ(a >= c.b, c.sign >= 0);
    }
    // Here the exact value is fixed, not just the sign.
    EXPECT_EQ(UString().Compare(UString("x")), -1);
}

TEST(UStringTest, NullOperandsOfComparisonsAreReported)
{
    const UString s("abc");
    const UString empty;
    const char* null = nullptr;
    ScopedCaptureLog log;
    EXPECT_NE(s.Compare(null), 0);
    EXPECT_EQ(empty.Compare(null), 0); // a null operand compares as the empty text
    EXPECT_FALSE(s == null);
    EXPECT_TRUE(s != null);
    EXPECT_FALSE(s < null);
    EXPECT_FALSE(s <= null);
    EXPECT_TRUE(s > null);
    EXPECT_TRUE(s >= null);
    // Eight comparisons were made and each must report the null once. An operator built from two
    // other comparisons of the same operand would raise the count.
    EXPECT_EQ(log.AssertCount("NULL != str"), 8);
}

TEST(UStringTest, ContainIsAByteSetTest)
{
    struct Case
    {
        const char* text;
        const char* set;
        bool result;
    };
    // The operand is a set of bytes, not a substring: "cab" matches "bca" although the sequence
    // never occurs, and "abz" matches "xyz" through the z alone. An empty or null set matches
    // nothing.
    const Case cases[] = {
        {"abz", "xyz", true}, {"abc", "xyz", false}, {"abc", "", false}, {"", "abc", false},
        {"abc", nullptr, false}, {"a b", " ", true}, {"cab", "bca", true},
    };
    for (const auto& c : cases)
    {
        const UString text(c.text);
        EXPECT_EQ(text.Contain(c.set), c.result) << c.text << " / " << (c.set ? c.set : "null");
        EXPECT_EQ(text.Contain(UString(c.set)), c.result) << c.text << " / " << (c.set ? c.set : "null");
    }
}

TEST(UStringTest, StartAndEnd)
{
    struct Case
    {
        const char* text;
        const char* operand;
        bool starts;
        bool ends;
    };
    // An empty operand is neither a start nor an end of any text, not even of an empty one. This
    // differs from std::string, where an empty prefix matches everything.
    const Case cases[] = {
        {"abcabc", "abc", true, true}, {"abcd", "ab", true, false}, {"abcd", "cd", false, true},
        {"abc", "", false, false},     {"abc", nullptr, false, false}, {"", "", false, false},
        {"", "a", false, false},       {"ab", "abc", false, false},   {"abc", "abc", true, true},
    };
    for (const auto& c : cases)
    {
        const UString text(c.text);
        EXPECT_EQ(text.StartWith(c.operand), c.starts) << c.text << " / " << (c.operand ? c.operand : "null");
        EXPECT_EQ(text.StartWith(UString(c.operand)), c.starts) << c.text;
        EXPECT_EQ(text.EndWith(c.operand), c.ends) << c.text << " / " << (c.operand ? c.operand : "null");
        EXPECT_EQ(text.EndWith(UString(c.operand)), c.ends) << c.text;
    }
    EXPECT_TRUE(UString("abc").StartWith('a'));
    EXPECT_FALSE(UString("abc").StartWith('b'));
    // The zero character does not match at either end, although a zero byte follows the text in
    // memory.
    EXPECT_FALSE(UString("abc").StartWith('\0'));
    EXPECT_FALSE(UString().StartWith('a'));
    EXPECT_TRUE(UString("abc").EndWith('c'));
    EXPECT_FALSE(UString("abc").EndWith('a'));
    EXPECT_FALSE(UString("abc").EndWith('\0'));
    EXPECT_FALSE(UString().EndWith('c'));
}

// ---------------------------------------------------------------- searching

TEST(UStringTest, FindCases)
{
    struct Case
    {
        const char* text;
        const char* what;
        int pos;
        int result;
    };
    // An empty operand is found at the start position itself, provided that it lies inside the
    // text: position 3 of "abcdef" gives 3, position 6 gives -1. The empty text is the exception
    // and accepts position 0. "ef" from 5 fails because only one byte is left there.
    const Case cases[] = {
        {"abcdef", "", 3, 3},     {"abcdef", nullptr, 3, 3}, {"abcdef", "a", 6, -1}, {"abcdef", "a", 0, 0},
        {"abcabc", "bc", 2, 4},   {"abcabc", "bc", 1, 1},    {"abcdef", "x", 0, -1}, {"abcdef", "a", -1, -1},
        {"abcdef", "", 6, -1},    {"", "", 0, 0},            {"", nullptr, 0, 0},    {"", "", 1, -1},
        {"", "a", 0, -1},         {"abcdef", "ef", 5, -1},   {"abcdef", "f", 5, 5},
    };
    for (const auto& c : cases)
    {
        const UString text(c.text);
        EXPECT_EQ(text.Find(c.what, c.pos), c.result) << c.text << " / " << (c.what ? c.what : "null") << " @" << c.pos;
        // A null C text makes an empty string, so the null rows must give the same results through
        // this overload.
        EXPECT_EQ(text.Find(UString(c.what), c.pos), c.result) << c.text << " @" << c.pos;
    }
    struct CharCase
    {
        const char* text;
        char ch;
        int pos;
        int result;
    };
    const CharCase chars[] = {{"abcdef", 'c', -1, -1}, {"abcdef", 'c', 0, 2}, {"abcdef", 'c', 3, -1},
                              {"abcdef", 'f', 5, 5},   {"abcdef", 'a', 6, -1}, {"", 'a', 0, -1}};
    for (const auto& c : chars)
        EXPECT_EQ(UString(c.text).Find(c.ch, c.pos), c.result) << c.text << " " << c.ch << " @" << c.pos;
}

TEST(UStringTest, RFindCases)
{
    struct Case
    {
        const char* text;
        const char* what;
        int pos;
        int result;
    };
    // The position is the highest index at which a match may start, and -1 means the whole text:
    // "bc" from 3 in "abcabc" gives 1, from 4 it gives 4. Positions past the end are cut to the
    // length, so an empty operand at 50 gives 6.
    const Case cases[] = {
        {"abcabc", "bc", -1, 4}, {"abcabc", "bc", 3, 1}, {"abcabc", "bc", 4, 4}, {"abcabc", "bc", 0, -1},
        {"abcabc", "x", -1, -1}, {"abcabc", "", 2, 2},   {"abcabc", "", 50, 6},  {"", "", 3, 0},
        {"", nullptr, -1, 0},    {"", "a", -1, -1},      {"abc", "abc", 0, 0},
    };
    for (const auto& c : cases)
    {
        const UString text(c.text);
        EXPECT_EQ(text.RFind(c.what, c.pos), c.result) << c.text << " / " << (c.what ? c.what : "null") << " @" << c.pos;
        EXPECT_EQ(text.RFind(UString(c.what), c.pos), c.result) << c.text << " @" << c.pos;
    }
    struct CharCase
    {
        const char* text;
        char ch;
        int pos;
        int result;
    };
    // A position of 99 counts as the last character and finds the second "a" at 3. For Find, by
    // contrast, a position outside the text gives -1.
    const CharCase chars[] = {{"abca", 'a', -1, 3}, {"abca", 'a', 2, 0}, {"abca", 'a', 99, 3},
                              {"abca", 'x', -1, -1}, {"", 'a', -1, -1}, {"abca", 'b', 0, -1}};
    for (const auto& c : chars)
        EXPECT_EQ(UString(c.text).RFind(c.ch, c.pos), c.result) << c.text << " " << c.ch << " @" << c.pos;
}

// ---------------------------------------------------------------- modification

TEST(UStringTest, AppendAndConcatenation)
{
    UString s("ab");
    s.Append(s);
    EXPECT_STREQ(s.CStr(), "abab"); // appending a string to itself doubles it
    // Here the string appended to itself also shares its body with s. It must unshare, double its
    // own copy and leave s at "abab".
    UString shared(s);
    shared.Append(shared);
    EXPECT_STREQ(shared.CStr(), "abababab");
    EXPECT_STREQ(s.CStr(), "abab");
    // The operand points at the last two bytes of the string's own buffer. If the buffer is moved
    // or freed to make room, those bytes must have been copied or found again first.
    s += s.CStr() + 2; // a text inside the string itself
    EXPECT_STREQ(s.CStr(), "ababab");
    s += UString("!");
    EXPECT_STREQ(s.CStr(), "ababab!");

    const UString base("x");
    const UString sum = base + "y";
    EXPECT_STREQ(sum.CStr(), "xy");
    EXPECT_STREQ((base + UString("z")).CStr(), "xz");
    EXPECT_STREQ(base.CStr(), "x");
    // Nothing to append: the result shares this body.
    const UString same = base + "";
    EXPECT_EQ(same.CStr(), base.CStr());
}

TEST(UStringTest, InsertCases)
{
    struct Case
    {
        const char* text;
        const char* insert;
        int pos;
        const char* result;
        int reports;
        bool throws;
    };
    // Positions from 0 up to and including the length are valid, so 3 on "abc" appends. Reporting
    // and raising are separate: a bad position is reported even for an empty operand, as in the
    // last row, but raises only when there is something to insert.
    const Case cases[] = {
        {"abc", "X", 0, "Xabc", 0, false}, {"abc", "X", 1, "aXbc", 0, false}, {"abc", "XY", 3, "abcXY", 0, false},
        {"abc", "", 1, "abc", 0, false},   {"abc", nullptr, 1, "abc", 0, false}, {"", "X", 0, "X", 0, false},
        {"abc", "X", 4, "abc", 1, true},   {"abc", "X", -1, "abc", 1, true},  {"abc", "", 9, "abc", 1, false},
    };
    for (const auto& c : cases)
    {
        for (bool asString : {false, true})
        {
            ScopedCaptureLog log;
            UString s(c.text);
            // Wrapping the call lets one statement pick the overload and be used under both
            // expectation macros.
            auto insert = [&] {
                if (asString)
                    s.Insert(UString(c.insert), c.pos);
                else
                    s.Insert(c.insert, c.pos);
            };
            if (c.throws)
                EXPECT_THROW(insert(), std::out_of_range);
            else
                EXPECT_NO_THROW(insert());
            // Checked after a raised exception too: a refused insert must leave the text as it
            // was.
            EXPECT_STREQ(s.CStr(), c.result) << c.text << " @" << c.pos;
            EXPECT_EQ(log.AssertCount("pos >= 0 && pos <= Length()"), c.reports) << c.text << " @" << c.pos;
        }
    }
}

TEST(UStringTest, RemoveCases)
{
    struct Case
    {
        const char* text;
        int pos;
        int count;
        const char* result;
        int reports;
        bool throws;
    };
    // A count of -1 removes the rest, and a count that is too large is cut, so 2,10 on "abcd"
    // leaves "ab". A position equal to the length is reported but does not raise; further outside
    // it raises, unless the count is 0. An empty text at position 0 is not even reported.
    const Case cases[] = {
        {"abcd", 1, -1, "a", 0, false},  {"abcd", 2, 10, "ab", 0, false},  {"abcd", 0, 4, "", 0, false},
        {"abcd", 1, 2, "ad", 0, false},  {"abcd", 3, 1, "abc", 0, false},  {"abcd", 1, 0, "abcd", 0, false},
        {"", 0, 3, "", 0, false},        {"abcd", 4, 1, "abcd", 1, false}, {"abcd", 5, 1, "abcd", 1, true},
        {"abcd", -1, 1, "abcd", 1, true}, {"abcd", 9, 0, "abcd", 1, false}, {"", 1, 1, "", 1, true},
    };
    for (const auto& c : cases)
    {
        ScopedCaptureLog log;
        UString s(c.text);
        if (c.throws)
            EXPECT_THROW(s.Remove(c.pos, c.count), std::out_of_range);
        else
            EXPECT_NO_THROW(s.Remove(c.pos, c.count));
        EXPECT_STREQ(s.CStr(), c.result) << c.text << " " << c.pos << "," << c.count;
        EXPECT_EQ(log.AssertCount("pos >= 0 && pos <= length - 1"), c.reports) << c.text << " " << c.pos;
    }
}

TEST(UStringTest, ReplaceCases)
{
    struct Case
    {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    // Matches are taken from left to right without overlap: in "aaa" the first two letters become
    // "b" and the last stays, giving "ba". Inserted text is not searched again, otherwise
    // replacing "a" by "aa" would not end.
    const Case cases[] = {
        {"aba", "a", "aa", "aabaa"}, {"aaa", "aa", "b", "ba"},   {"abc", "", "x", "abc"},
        {"abc", "b", "", "ac"},       {"abcbc", "bc", "X", "aXX"}, {"abc", "x", "y", "abc"},
        {"", "a", "b", ""},           {"abc", "abc", "", ""},     {"\xB0\xA1-\xB0\xA1", "\xB0\xA1", "z", "z-z"},
    };
    for (const auto& c : cases)
    {
        UString s(c.text);
        s.Replace(c.from, c.to);
        EXPECT_STREQ(s.CStr(), c.result) << c.text << " " << c.from << "->" << c.to;
        UString t(c.text);
        t.Replace(UString(c.from), UString(c.to));
        EXPECT_STREQ(t.CStr(), c.result) << c.text << " " << c.from << "->" << c.to;
    }
    UString s("a-a");
    // A null replacement works like an empty one and deletes the matches, while a null search text
    // below changes nothing.
    s.Replace("a", nullptr);
    EXPECT_STREQ(s.CStr(), "-");
    UString t("abc");
    t.Replace(nullptr, "x");
    EXPECT_STREQ(t.CStr(), "abc");
    UString self("ab");
    // The search text is the string's own buffer, so it must not be overwritten or freed while
    // matches are still being looked for.
    self.Replace(self.CStr(), "x"); // operands inside the string itself
    EXPECT_STREQ(self.CStr(), "x");
}

TEST(UStringTest, CaseAndTrim)
{
    UString s("Ab\xB0\xA1z-9");
    // Only ASCII letters change case. Changing the bytes of a two-byte character would turn it
    // into a different one.
    s.ToUpper();
    EXPECT_STREQ(s.CStr(), "AB\xB0\xA1Z-9"); // other bytes stay as they are
    s.ToLower();
    EXPECT_STREQ(s.CStr(), "ab\xB0\xA1z-9");

    struct Case
    {
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        {" \t a b \r\n", "a b"}, {"\r\n", ""}, {"", ""}, {"abc", "abc"}, {"  x", "x"}, {"x\t", "x"},
        {"\vx\v", "\vx\v"}, // only the four blanks are removed
    };
    for (const auto& c : cases)
    {
        UString t(c.text);
        // Trim returns something that reads as the trimmed string, so calls can be chained.
        EXPECT_STREQ(t.Trim().CStr(), c.result) << c.text;
    }
}

// ---------------------------------------------------------------- derived values

TEST(UStringTest, SubStringCases)
{
    struct Case
    {
        const char* text;
        int pos;
        int count;
        const char* result;
        int reports;
        bool throws;
    };
    // A negative count means the rest of the text, so 1,-5 on "abcd" gives "bcd". A position
    // outside is reported in each case, but a count of 0 prevents the exception, and a position
    // equal to the length gives an empty result. An empty source returns an empty result for any
    // position tried here, 7 included, without a report.
    const Case cases[] = {
        {"abcd", 1, 0, "", 0, false},   {"abcd", 1, -5, "bcd", 0, false}, {"abcd", 4, 2, "", 1, false},
        {"abcd", 0, 2, "ab", 0, false}, {"abcd", 2, 10, "cd", 0, false},  {"abcd", 3, 1, "d", 0, false},
        {"", 0, 5, "", 0, false},       {"", 7, 5, "", 0, false},        {"abcd", 5, 1, "", 1, true},
        {"abcd", -1, 1, "", 1, true},   {"abcd", -1, 0, "", 1, false},
    };
    for (const auto& c : cases)
    {
        ScopedCaptureLog log;
        const UString s(c.text);
        if (c.throws)
        {
            EXPECT_THROW(s.SubString(c.pos, c.count), std::out_of_range) << c.text << " " << c.pos;
        }
        else
        {
            const UString sub = s.SubString(c.pos, c.count);
            EXPECT_STREQ(sub.CStr(), c.result) << c.text << " " << c.pos << "," << c.count;
            // The result must hold its own characters, not an address inside the source, which
            // could be changed or destroyed first.
            EXPECT_NE(sub.CStr(), s.CStr());
        }
        EXPECT_EQ(log.AssertCount("pos >= 0 && pos <= length - 1"), c.reports) << c.text << " " << c.pos;
    }
    // "pos equal to the length gives an empty result" in a body of its own.
    ScopedCaptureLog log;
    // Differs from a count of zero, which gives the static empty body for the same text.
    EXPECT_NE(UString("abcd").SubString(4, 2).CStr(), SharedEmptyText());
    EXPECT_STREQ(UString("abcd").SubString(1).CStr(), "bcd");
}

TEST(UStringTest, SplitCases)
{
    struct Case
    {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    // Empty pieces are dropped, so "a,,b," gives just two pieces and ",,," gives none. Text after
    // the last separator does count as a piece, as the "b" in "x,y" does not need to be followed
    // by one... it becomes "y" here.
    const Case cases[] = {
        {"a,,b,", ",", {"a", "b"}},
        {"abc", ",", {}}, // no separator: nothing, not even the whole text
        {"abc", "", {}},
        {"abc", nullptr, {}},
        {"", ",", {}},
        {",abc", ",", {"abc"}},
        {"a::b::c", "::", {"a", "b", "c"}},
        {"a:b::c", "::", {"a:b", "c"}}, // the separator is matched as a whole
        {",,,", ",", {}},
        {"x,y", ",", {"x", "y"}},
    };
    for (const auto& c : cases)
    {
        UStringArray out;
        // The array is not emptied by Split: an element put in beforehand must still come first,
        // with the pieces after it.
        out.insert(UString("kept"));
        UString(c.text).Split(c.separator, out);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(StringItems(out), expected) << c.text;
        if (c.separator != nullptr)
        {
            UStringArray out2;
            UString(c.text).Split(UString(c.separator), out2);
            EXPECT_EQ(StringItems(out2), c.pieces) << c.text;
        }
    }
}

TEST(UStringTest, IsIntCases)
{
    struct Case
    {
        const char* text;
        bool isInt;
    };
    // Blanks around the number and a single sign are allowed. The size is not checked, so a number
    // far too large for an int still passes; a true result therefore does not promise that ToInt
    // succeeds.
    const Case cases[] = {
        {" -12 ", true}, {"+7", true}, {"0", true},     {"99999999999999", true}, {"+", false}, {"-", false},
        {"1.5", false},  {"12a", false}, {"", false},   {"   ", false},           {"1 2", false}, {"--1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UString(c.text).IsInt(), c.isInt) << "'" << c.text << "'";
}

TEST(UStringTest, ToIntCases)
{
    struct Case
    {
        const char* text;
        int value;
        int validReports;
    };
    // Parsing stops at the first byte that is not a digit, so "12a" gives 12 although IsInt
    // refuses it. Empty and blank texts give 0 silently, and both ends of the int range are
    // accepted.
    const Case cases[] = {
        {"", 0, 0},     {"   ", 0, 0},   {" 42", 42, 0},  {"-12 ", -12, 0},         {"+7", 7, 0},
        {"12a", 12, 0}, {"-0012", -12, 0}, {"2147483647", INT_MAX, 0}, {"-2147483648", INT_MIN, 0},
    };
    for (const auto& c : cases)
    {
        ScopedCaptureLog log;
        EXPECT_EQ(UString(c.text).ToInt(), c.value) << "'" << c.text << "'";
        EXPECT_EQ(log.AssertCount(), 0) << "'" << c.text << "'";
    }
}

TEST(UStringTest, ToIntOfALoneSignReportsAndGivesZero)
{
    for (const char* sign : {"+", "-", " - "})
    {
        ScopedCaptureLog log;
        // Starts at -1 so that the 0 checked below must come from the conversion.
        int value = -1;
        EXPECT_NO_THROW(value = UString(sign).ToInt());
        EXPECT_EQ(value, 0);
        // The blanks in " - " are removed first; what is left is a lone sign with nothing after
        // it, which is reported but does not raise.
        EXPECT_EQ(log.AssertCount("length > 1"), 1) << sign;
    }
}

TEST(UStringTest, ToIntErrors)
{
    {
        ScopedCaptureLog log;
        try
        {
            UString("abc").ToInt();
            // Reached only when the call above returns, so a missing exception counts as a
            // failure.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ(e.what(), "invalid stoi argument");
        }
        EXPECT_EQ(log.AssertCount("valid"), 1);
        EXPECT_THROW(UString("-x1").ToInt(), std::invalid_argument);
        // The log is the same for both calls and its count adds up, hence 2 after the second one.
        EXPECT_EQ(log.AssertCount("valid"), 2);
    }
    // The first two lie exactly one outside the int range on either side. The third has twenty
    // digits and does not fit 64 bits either, so a wider running total could overflow as well.
    for (const char* big : {"2147483648", "-2147483649", "99999999999999999999"})
    {
        try
        {
            UString(big).ToInt();
            ADD_FAILURE() << big;
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_STREQ(e.what(), "stoi argument out of range");
        }
    }
}

TEST(UStringTest, CharacterClasses)
{
    for (char c = 'a'; c <= 'z'; ++c)
        EXPECT_TRUE(UString::IsAlpha(c));
    for (char c = 'A'; c <= 'Z'; ++c)
        EXPECT_TRUE(UString::IsAlpha(c));
    for (char c = '0'; c <= '9'; ++c)
    {
        EXPECT_TRUE(UString::IsDigit(c));
        EXPECT_FALSE(UString::IsAlpha(c));
    }
    // Six of these are the direct neighbours of the accepted ranges, for example '@' before 'A'
    // and '{' after 'z'. '\xB0' is negative where char is signed, so it must not be used as a
    // table index without conversion.
    for (char c : {'@', '[', '`', '{', '/', ':', ' ', '\xB0', '\0'})
    {
        EXPECT_FALSE(UString::IsAlpha(c)) << int(c);
        EXPECT_FALSE(UString::IsDigit(c)) << int(c);
    }
}

// ---------------------------------------------------------------- formatting

TEST(UStringTest, FormatCases)
{
    EXPECT_STREQ(UString::Format("%d-%s", 7, "x").CStr(), "7-x");
    // Width 5 with one decimal pads 3.1 to "003.1", and 255 in hexadecimal is "ff".
    EXPECT_STREQ(UString::Format("%05.1f|%x|%c", 3.14159, 255, 'q').CStr(), "003.1|ff|q");
    EXPECT_STREQ(UString::Format(static_cast<const char*>(nullptr)).CStr(), "");
    const UString empty = UString::Format("%s", "");
    EXPECT_TRUE(empty.IsEmpty());
    // With a C-text format an empty result uses the static body. The form that takes a string as
    // format differs here.
    EXPECT_EQ(empty.CStr(), SharedEmptyText());

    // No fixed buffer: the length is counted first.
    const std::string big(100000, 'z');
    const UString long_ = UString::Format("<%s>", big.c_str());
    // 100000 letters and the two angle brackets make 100002 bytes; none may be cut off.
    EXPECT_EQ(long_.Length(), 100002);
    EXPECT_EQ(std::string(long_.CStr()), "<" + big + ">");
}

TEST(UStringTest, FormatWithAStringFormat)
{
    const UString format("%d-%s");
    const UString s = UString::Format(format, 7, "x");
    EXPECT_STREQ(s.CStr(), "7-x");
    const UString gbk = UString::Format(UString("\xB0\xA1%s"), "\xB0\xA2");
    EXPECT_STREQ(gbk.CStr(), "\xB0\xA1\xB0\xA2"); // bytes pass unchanged
    // An empty result still has a body of its own; an empty format does not.
    const UString none = UString::Format(UString("%s"), "");
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_NE(none.CStr(), SharedEmptyText());
    // An empty format is caught before any formatting is done, which is why no separate body is
    // made for it.
    EXPECT_EQ(UString::Format(UString("")).CStr(), SharedEmptyText());
}

// ---------------------------------------------------------------- UTF-16

TEST(UStringUnicodeTest, UnicodeUnderGbkAndUtf8)
{
    ScopedGbkCodePage codePage;
    const UString gbk("A\xB0\xA1\x0C");
    EXPECT_EQ(gbk.CharsCount(), 3);
    EXPECT_EQ(StringUnits(gbk.Unicode()), u"A\u554A\u00B0"); // 0x0C is the degree symbol
    EXPECT_EQ(StringUnits(UString().Unicode()), u"");
    // No second byte follows, so there is no pair to convert and the byte value itself becomes the
    // unit.
    EXPECT_EQ(StringUnits(UString("\xB0").Unicode()), u"\u00B0"); // a lone lead byte is one character

    // Switches the process-wide codec. The same calls then read the bytes as UTF-8: E5 95 8A
    // becomes U+554A and E2 82 AC becomes U+20AC, so seven bytes give 3 characters.
    UGlobalCharsetCodec::Instance()->SetLanguage(13);
    const UString utf8("A\xE5\x95\x8A\xE2\x82\xAC");
    EXPECT_EQ(utf8.CharsCount(), 3);
    EXPECT_EQ(StringUnits(utf8.Unicode()), u"A\u554A\u20AC");
    // The stored bytes are not touched by the change of code page.
    EXPECT_STREQ(gbk.CStr(), "A\xB0\xA1\x0C");
}

TEST(UStringUnicodeTest, ConstructionFromUtf16)
{
    ScopedGbkCodePage codePage;
    // The constructor converts into the code page active at this moment: U+554A becomes B0 A1 and
    // U+4E2D becomes D6 D0. The units themselves are not kept.
    const UString gbk(u"\u554AA\u4E2D");
    EXPECT_STREQ(gbk.CStr(), "\xB0\xA1" "A\xD6\xD0");
    EXPECT_EQ(StringUnits(gbk.Unicode()), u"\u554AA\u4E2D"); // round trip
    const UString emptyText(u"");
    EXPECT_TRUE(emptyText.IsEmpty());
    {
        ScopedCaptureLog log;
        // A character without a form in the current code page gives an empty string and one
        // report, no exception. After the switch to UTF-8 below the same character converts to E0
        // B8 81.
        const UString thai(u"\u0E01"); // not in GBK
        EXPECT_TRUE(thai.IsEmpty());
        EXPECT_EQ(log.AssertCount("false"), 1);
    }
    UGlobalCharsetCodec::Instance()->SetLanguage(13);
    const UString utf8(u"\u554AA\u0E01");
    EXPECT_STREQ(utf8.CStr(), "\xE5\x95\x8A" "A\xE0\xB8\x81");
}

// ---------------------------------------------------------------- zero bytes inside the text

namespace
{
// A string holding exactly these bytes, zero bytes included (the C-text
// constructors stop at the first zero byte).
UString Bytes(const std::string& bytes)
{
    // Builds a text of the right length from filler first, because the length cannot be set
    // through a C text with zeros. Each byte is then written through At, so a result that is not
    // empty has a body that copies cannot share.
    UString s(std::string(bytes.size(), 'x').c_str());
    for (size_t i = 0; i < bytes.size(); ++i)
        s.At(static_cast<int>(i)) = bytes[i];
    return s;
}

// Reads by Length() and not up to the first zero, so bytes behind an embedded zero are compared
// too.
std::string Stored(const UString& s)
{
    return std::string(s.CStr(), static_cast<size_t>(s.Length()));
}
} // namespace

TEST(UStringZeroByteTest, StringOperandsAreMatchedWhole)
{
    using namespace std::string_literals;
    // Holds std::string members because const char* would lose everything behind the first zero
    // byte; the s suffix on the literals keeps it.
    struct Case
    {
        std::string text;
        std::string what;
        int pos;
        int find;
        int rfind;
    };
    // In the seven-byte text the zero bytes are at 2 and 5. Find gives 2 from position 0 and 5
    // from position 3, while RFind gives 2 when limited to 3 and 5 for the whole text. As before,
    // -1 is refused by Find and means everything for RFind.
    const Case cases[] = {
        {"ab\0cd"s, "b\0x"s, 0, -1, -1}, // only a prefix up to the zero byte occurs
        {"ab\0cd"s, "b\0c"s, 0, 1, -1},  {"ab\0cd"s, "b\0c"s, -1, -1, 1},
        {"ab\0cd\0c"s, "\0c"s, 0, 2, -1}, // an operand that starts with the zero byte is not empty
        {"ab\0cd\0c"s, "\0c"s, 3, 5, 2},  {"ab\0cd\0c"s, "\0c"s, -1, -1, 5},
        {"abcd"s, "\0"s, 0, -1, -1},
    };
    for (const auto& c : cases)
    {
        const UString text = Bytes(c.text);
        const UString what = Bytes(c.what);
        // A failure names the row by its index, since the texts themselves contain zero bytes.
        EXPECT_EQ(text.Find(what, c.pos), c.find) << &c - cases;
        EXPECT_EQ(text.RFind(what, c.pos), c.rfind) << &c - cases;
    }

    UString s("ab");
    // All three bytes must arrive between "a" and "b". Measuring the operand as a C text would
    // insert only the "x".
    s.Insert(Bytes("x\0y"s), 1);
    EXPECT_EQ(Stored(s), "ax\0yb"s);
    s.Insert(Bytes("\0"s), 0);
    EXPECT_EQ(Stored(s), "\0ax\0yb"s);

    // The other members that take a string operand already use all of it.
    const UString text = Bytes("ab\0cd"s);
    EXPECT_TRUE(text.Contain(Bytes("\0"s)));
    EXPECT_FALSE(text.StartWith(Bytes("ab\0x"s)));
    EXPECT_TRUE(text.EndWith(Bytes("\0cd"s)));
    // The difference lies behind the zero byte, "c" against "d"; a comparison that stops at the
    // zero would call the texts equal.
    EXPECT_LT(text.Compare(Bytes("ab\0d"s)), 0);
    EXPECT_EQ(Stored(UString(text).Append(Bytes("\0e"s))), "ab\0cd\0e"s);
    EXPECT_EQ(Stored(UString(text).Replace(Bytes("b\0c"s), Bytes("\0"s))), "a\0d"s);
    UStringArray pieces;
    Bytes("a\0b\0c"s).Split(Bytes("\0"s), pieces);
    EXPECT_EQ(StringItems(pieces), (std::vector<std::string>{"a", "b", "c"}));
}

// ---------------------------------------------------------------- arguments of a string format

namespace
{
// Asks whether the call compiles and turns the answer into a bool. This gives false only if Format
// refuses the argument in its declaration; an error raised inside its body would break the build
// instead.
template <typename... Args>
concept FormatTakes = requires(const UString& format, const Args&... args) { UString::Format(format, args...); };
} // namespace

// A class object in the C argument list is read as raw bytes: only strings,
// which pass their text, and plain values may be given.
static_assert(FormatTakes<int, double, char, const char*, char[3], UString, const void*, std::nullptr_t>);
static_assert(!FormatTakes<std::string>);
// A valid first argument must not let a wrong later one through.
static_assert(!FormatTakes<int, std::vector<int>>);

TEST(UStringTest, StringArgumentsOfAStringFormatPassTheirText)
{
    const UString shared("ab");
    UString own("cd");
    own.At(0) = 'C'; // a body that is never shared
    // Strings with a shared and with an unshareable body both arrive as their characters, mixed
    // freely with C texts and numbers.
    EXPECT_STREQ(UString::Format(UString("<%s|%s|%s|%d>"), shared, own, "ef", 7).CStr(), "<ab|Cd|ef|7>");
    EXPECT_STREQ(UString::Format(UString("[%s]"), UString()).CStr(), "[]");
}

// ---------------------------------------------------------------- UTF-16 of long UTF-8 forms

TEST(UStringUnicodeTest, FiveAndSixByteUtf8FormsBecomeTheReplacementCharacter)
{
    ScopedGbkCodePage codePage;
    UGlobalCharsetCodec::Instance()->SetLanguage(13);
    struct Case
    {
        const char* text;
        std::u16string units;
    };
    // Five-byte forms start with F8, six-byte ones with FC, and each becomes one U+FFFD. So does
    // the four-byte F0 9F 98 80, whose character does not fit one 16-bit unit, so no surrogate
    // pairs appear. The three-byte character after them must still be read correctly.
    const Case cases[] = {
        {"A\xF8\x88\x80\x80\x80" "B", u"A\uFFFDB"},
        {"A\xFC\x84\x80\x80\x80\x80" "B", u"A\uFFFDB"},
        {"\xF0\x9F\x98\x80\xF8\x88\x80\x80\x80\xE4\xB8\xAD", u"\uFFFD\uFFFD\u4E2D"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const UString text(c.text);
        const char16_t* units = text.Unicode();
        // All CharsCount() units, so that a zero unit inside shows.
        const std::u16string got(units, static_cast<size_t>(text.CharsCount()));
        // The caller owns the array; it is freed only after its units were copied.
        delete[] units;
        EXPECT_EQ(got, c.units);
    }
}

// ---------------------------------------------------------------- assignment between strings

namespace
{
// Runs the assignment cases and gives a line per broken expectation (empty
// when all hold), so that they can run both here and in a fresh process
// where no thread was ever started: assignment takes another path there.
std::string AssignmentFailures()
{
    std::string failures;
    // Collects the text of each failed check instead of stopping, so one run shows all of them.
    auto expect = [&failures](bool ok, const char* what) {
        if (!ok)
            failures += std::string(what) + "\n";
    };
    // True when s (lower-case text) is its body's only holder: a change then
    // happens in place, where a shared body would be copied first.
    auto alone = [](UString& s) {
        // The address is taken before the change and compared after it. If the body was shared,
        // the string ends up on a copy of its own, so this check alters what it measures and
        // belongs after any address comparison. Text with upper-case letters would not be
        // restored.
        const char* before = s.CStr();
        s.ToUpper();
        const bool inPlace = s.CStr() == before;
        s.ToLower();
        return inPlace;
    };

    {
        UString a("self");
        const char* body = a.CStr();
        UString& same = a;
        a = same;
        expect(a.CStr() == body && a == "self", "self-assignment keeps the body and text");
        expect(alone(a), "self-assignment leaves the only holder alone");
    }
    {
        UString a("abcdef");
        // The right side is a temporary cut from the string itself. Its body "bcd" replaces the
        // old one, and when the temporary ends, the string must remain the only holder.
        a = a.SubString(1, 3);
        expect(a == "bcd" && a.Length() == 3, "assignment of a part of itself");
        expect(alone(a), "the part is held by the string only");
    }
    {
        UString source("source");
        UString target("old text");
        UString otherHolder(target);
        // The old body has two holders here, so it must lose one reference and survive for the
        // other holder.
        target = source;
        expect(target.CStr() == source.CStr(), "assignment shares the source's body");
        expect(otherHolder == "old text", "the old body's other holder keeps its text");
        expect(alone(otherHolder), "the old body's count drops by one");
        // Both handles share a body at this point, so the write gives the source a new one and
        // leaves the target as the only holder of the old.
        source.ToUpper();
        expect(source == "SOURCE" && target == "source", "a write after assignment unshares the writer");
        expect(alone(target), "the source's extra reference was given back on its write");
    }
    {
        UString a("a text");
        UString b("b text");
        // Even rounds assign the text of a, odd rounds a new string. The last round is 1000, which
        // is even, so b ends on the body of a.
        for (int i = 0; i < 1001; ++i)
            b = (i & 1) ? UString("b text") : a;
        expect(b.CStr() == a.CStr(), "repeated assignment ends on the last source");
        UString last("x");
        last = b;
        b = UString();
        expect(b.IsEmpty() && b.CStr() == SharedEmptyText(), "assignment of an empty string shares the empty body");
        // This drops the last extra reference to the body of a, taken two assignments earlier. A
        // single reference lost in the 1001 rounds would make the next check fail.
        last = b;
        expect(alone(a), "every reference taken by the assignments was given back");
    }
    {
        UString empty;
        UString text("into empty");
        // The old body is the static empty one, which must survive being let go.
        empty = text;
        expect(empty.CStr() == text.CStr(), "assignment into a string built empty");
        UString e1, e2;
        e1 = e2;
        expect(e1.CStr() == SharedEmptyText() && e1.IsEmpty(), "empty to empty keeps the static body");
        e1.Append("x");
        expect(e2.IsEmpty() && e2.CStr() == SharedEmptyText(), "the static empty body is never written");
    }
    {
        // A body with a writable reference out is copied, never shared.
        UString fixed("abc");
        char& middle = fixed.At(1);
        middle = '\0'; // an embedded zero byte
        UString target("t");
        target = fixed;
        expect(target.CStr() != fixed.CStr(), "an unshareable source is copied");
        // Compares four bytes: the three of the text and the terminator. A copy made with C-text
        // functions would end after the "a".
        expect(target.Length() == 3 && std::memcmp(target.CStr(), "a\0c", 4) == 0,
               "the copy keeps the length and the embedded zero");
        // The reference still points into the body of fixed, long after the assignment; the target
        // must not see the write.
        middle = 'z';
        expect(fixed == "azc" && target.Length() == 3 && target.CStr()[1] == '\0',
               "a write through the reference does not reach the copy");
        UString shared("shared");
        // The old body goes away with this assignment, so the reference into it must not be used
        // any more.
        fixed = shared;
        expect(fixed.CStr() == shared.CStr(), "an unshareable old body is let go for a shared one");
    }
    return failures;
}
} // namespace

TEST(UStringAssignmentTest, SharingCountsAndTextsHold)
{
    EXPECT_EQ(AssignmentFailures(), "");
}

TEST(UStringAssignmentTest, SharingCountsAndTextsHoldInAProcessThatNeverStartedAThread)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child runs the test program anew instead of continuing from a fork, so
    // threads started by earlier tests do not count in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 0 when all checks hold, 1 when some failed, 2 when
    // it was not single-threaded. Only 0 passes, and the text on stderr tells what went wrong.
    EXPECT_EXIT(
        {
            // A fresh process: no thread was started in it yet.
            if (!__libc_single_threaded)
            {
                // Without this check the cases could pass on the multi-threaded path and the other
                // path would go untested unnoticed.
                std::fputs("not single-threaded\n", stderr);
                std::_Exit(2);
            }
            const std::string failures = AssignmentFailures();
            std::fputs(failures.c_str(), stderr);
            std::_Exit(failures.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The flag applies to the whole process, so the former style is put back for the tests that
    // follow.
    GTEST_FLAG_SET(death_test_style, style);
}
