// Variant texts, ordering and copy rules, and the payload objects' own
// copies and assignments.

#include "UCustomAutoDefineDataItem.h"
#include "UCustomAutoDefineDataSet.h"
#include "UDate.h"
#include "UDateTime.h"
#include "UThumbImage.h"
#include "UTime.h"
#include "UVariant.h"

#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace
{
UVariant Double(double d)
{
    UVariant v;
    v.SetDouble(d);
    return v;
}
UVariant Thumb(const char* name)
{
    UVariant v;
    v.SetThumbFile(name, false, true);
    return v;
}

// A payload of the tests' own, freed and copied only by the hooks.
int g_nReleased = 0;
int g_nGenerated = 0;
void ReleaseText(int64_t slot)
{
    if (slot == 0)
        return;
    ++g_nReleased;
    delete reinterpret_cast<std::string*>(static_cast<intptr_t>(slot));
}
void* GenerateText(int64_t slot)
{
    ++g_nGenerated;
    return new std::string(*reinterpret_cast<std::string*>(static_cast<intptr_t>(slot)));
}
const std::string& TextPayload(const UVariant& v)
{
    return *reinterpret_cast<std::string*>(static_cast<intptr_t>(v.AsInt()));
}
} // namespace

TEST(VariantRulesTest, TextOfEachKind)
{
    struct Case
    {
        const char* name;
        std::function<UVariant()> make;
        const char* text;
    } cases[] = {
        {"text", [] { return UVariant("abc"); }, "abc"},
        {"null text", [] { return UVariant(static_cast<const char*>(nullptr)); }, ""},
        {"icon", [] { UVariant v; v.SetIconFile("Icon"); return v; }, "Icon"},
        {"description", [] { UVariant v; v.SetThumbDescription("d"); return v; }, "d"},
        {"highlight", [] { UVariant v; v.SetHighlightText("hi"); return v; }, "hi"},
        {"2^32 + 5", [] { return UVariant(static_cast<int64_t>((int64_t{1} << 32) + 5)); }, "5"},
        {"2^31", [] { return UVariant(static_cast<int64_t>(int64_t{1} << 31)); }, "-2147483648"},
        {"-1", [] { return UVariant(static_cast<int64_t>(-1)); }, "-1"},
        {"int64 min", [] { return UVariant(std::numeric_limits<int64_t>::min()); }, "0"},
        {"int64 max", [] { return UVariant(std::numeric_limits<int64_t>::max()); }, "-1"},
        {"double", [] { return Double(2.5); }, ""},
        {"checked", [] { UVariant v; v.SetChecked(true); return v; }, ""},
        {"compare role", [] { UVariant v; v.SetCompareDataRole(ValueRole); return v; }, ""},
        {"thumbnail", [] { return Thumb("a.png"); }, ""},
        {"invalid time", [] { return UVariant(UTime(86400000)); }, ""},
        {"nothing", [] { return UVariant(); }, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const UVariant v = c.make();
        EXPECT_STREQ(v.AsString(), c.text);
        // The text stays readable until the next call.
        const char* first = v.AsString();
        EXPECT_STREQ(first, c.text);
    }
}

TEST(VariantRulesTest, Ordering)
{
    const UDate day(2026, 3, 4), next(2026, 3, 5);
    struct Case
    {
        const char* name;
        std::function<UVariant()> a, b;
        bool less, greater;
    } cases[] = {
        {"texts by unsigned bytes", [] { return UVariant("a"); }, [] { return UVariant("\xC3"); }, true, false},
        {"equal texts", [] { return UVariant("a"); }, [] { return UVariant("a"); }, false, false},
        {"values", [] { return UVariant(int64_t{-5}); }, [] { return UVariant(int64_t{1} << 40); }, true, false},
        {"near doubles", [] { return Double(1.0); }, [] { return Double(1.0000005); }, false, false},
        {"far doubles", [] { return Double(1.0); }, [] { return Double(1.00001); }, true, false},
        {"dates", [=] { return UVariant(day, ULocale::DAY_AHEAD_FORMAT); }, [=] { return UVariant(next); }, true,
         false},
        {"times", [] { return UVariant(UTime(5)); }, [] { return UVariant(UTime(6)); }, true, false},
        {"kinds differ", [] { return UVariant("1"); }, [] { return UVariant(int64_t{2}); }, false, false},
        {"nothing", [] { return UVariant(); }, [] { return UVariant(); }, false, false},
        {"highlights never order", [] { UVariant v; v.SetHighlightText("a"); return v; },
         [] { UVariant v; v.SetHighlightText("b"); return v; }, false, false},
        // Thumbnails: names in falling byte order, an empty name before
        // every other.
        {"thumbnail names fall", [] { return Thumb("y.png"); }, [] { return Thumb("x.png"); }, true, false},
        {"thumbnail empty name first", [] { return Thumb(""); }, [] { return Thumb("x.png"); }, true, false},
        {"thumbnails both empty", [] { return Thumb(""); }, [] { return Thumb(""); }, false, false},
    };
    ScopedAssertRecorder asserts; // empty thumbnail names are reported
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const UVariant a = c.a(), b = c.b();
        EXPECT_EQ(a < b, c.less);
        EXPECT_EQ(a > b, c.greater);
        EXPECT_EQ(b > a, c.less);
    }
}

TEST(VariantRulesTest, DoublesAndDatesOfAnotherKindAreReported)
{
    struct Case
    {
        const char* name;
        UVariant value;
    } cases[] = {
        {"inline value", UVariant(int64_t{0x1234})},
        {"text", UVariant("x")},
        {"nothing", UVariant()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedAssertRecorder asserts;
        // Used as a pointer, the inline value would be read from address 0x1234.
        EXPECT_EQ(c.value.AsDouble(), 0.0);
        EXPECT_EQ(c.value.AsDateTime(), nullptr);
        EXPECT_EQ(asserts.Count(), 2u);
    }
    ScopedAssertRecorder asserts;
    EXPECT_EQ(Double(-3.25).AsDouble(), -3.25);
    const UVariant stamp(UDateTime(UDate(2026, 1, 2), UTime(1000)), ULocale::YEAR_AHEAD_FORMAT);
    ASSERT_NE(stamp.AsDateTime(), nullptr);
    EXPECT_EQ(stamp.AsDateTime()->m_Time.GetMSecond(), 1000);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST(VariantRulesTest, CopiesUseTheHooksAndStayValidAfterTheSource)
{
    g_nReleased = g_nGenerated = 0;
    {
        auto* source = new UVariant;
        source->SetVarReleaser(&ReleaseText);
        source->SetVargenerator(&GenerateText);
        source->SetValue(static_cast<int64_t>(reinterpret_cast<intptr_t>(new std::string("payload"))));
        UVariant copied(*source);
        UVariant assigned("old text");
        assigned = *source;
        EXPECT_EQ(g_nGenerated, 2);
        delete source;
        EXPECT_EQ(g_nReleased, 1);
        EXPECT_EQ(TextPayload(copied), "payload");
        EXPECT_EQ(TextPayload(assigned), "payload");
        EXPECT_EQ(assigned.GetType(), ValueRole);
    }
    // Each copy freed its own payload through the releaser.
    EXPECT_EQ(g_nReleased, 3);

    // Deep copies of each owned kind outlive their source.
    for (DataRole role : {TextRole, IconFileRole, DoubleRole, DateRole, TimeRole, DateTimeRole, ThumbRole,
                          CustomAutoDefineRole})
    {
        SCOPED_TRACE(role);
        auto* source = new UVariant;
        switch (role)
        {
        case TextRole: source->SetText("t"); break;
        case IconFileRole: source->SetIconFile("i"); break;
        case DoubleRole: source->SetDouble(4.5); break;
        case DateRole: source->SetDate(UDate(2026, 5, 6), ULocale::YEAR_AHEAD_FORMAT); break;
        case TimeRole: *source = UVariant(UTime(77)); break;
        case DateTimeRole:
            source->SetDateTime(UDateTime(UDate(2026, 5, 6), UTime(8)), ULocale::YEAR_AHEAD_FORMAT);
            break;
        case ThumbRole: source->SetThumbFile("p.png", true, false); break;
        default:
        {
            auto* set = new UCustomAutoDefineDataSet(true);
            set->AddItem(UCustomAutoDefineDataItem(UVariant("over"), 1, 2, "Font", 3));
            source->SetCustomAutoDefineDataSet(set);
            break;
        }
        }
        const std::string text = source->AsString();
        UVariant copy;
        copy = *source;
        delete source;
        ASSERT_EQ(copy.GetType(), role);
        EXPECT_EQ(copy.AsString(), text);
        if (role == DoubleRole)
        {
            EXPECT_EQ(copy.AsDouble(), 4.5);
        }
        if (role == ThumbRole)
        {
            EXPECT_STREQ(copy.AsThumb()->GetFileName(), "p.png");
            EXPECT_TRUE(copy.AsThumb()->GetSecondFlag());
            EXPECT_FALSE(copy.AsThumb()->GetPictureFlag());
        }
        if (role == CustomAutoDefineRole)
        {
            EXPECT_STREQ(copy.AsCustomAutoDefineDataSet()->Item(0).GetValue().AsString(), "over");
        }
    }
}

TEST(VariantRulesTest, AnEmptySourceLeavesTheTargetAsItWas)
{
    g_nReleased = 0;
    UVariant target;
    target.SetVarReleaser(&ReleaseText);
    target.SetValue(static_cast<int64_t>(reinterpret_cast<intptr_t>(new std::string("mine"))));
    target = UVariant();
    EXPECT_EQ(g_nReleased, 0);
    EXPECT_EQ(TextPayload(target), "mine");
    // The releaser frees the payload on the next setter.
    target.SetValue(0);
    EXPECT_EQ(g_nReleased, 1);
}

TEST(VariantRulesTest, SelfAssignmentKeepsTheValue)
{
    UVariant text("self");
    UVariant& alias = text;
    text = alias;
    EXPECT_STREQ(text.AsString(), "self");

    UVariant set;
    auto* data = new UCustomAutoDefineDataSet(true);
    data->AddItem(UCustomAutoDefineDataItem(UVariant("kept"), 1, 2, "F", 3));
    set.SetCustomAutoDefineDataSet(data);
    UVariant& setAlias = set;
    set = setAlias;
    ASSERT_NE(set.AsCustomAutoDefineDataSet(), nullptr);
    EXPECT_STREQ(set.AsCustomAutoDefineDataSet()->Item(0).GetValue().AsString(), "kept");

    UCustomAutoDefineDataSet& dataAlias = *data;
    *data = dataAlias;
    ASSERT_EQ(data->Count(), 1);
    EXPECT_TRUE(data->GetFlag());

    UCustomAutoDefineDataItem item(UVariant("item"), 5, 6, "Font", 7);
    UCustomAutoDefineDataItem& itemAlias = item;
    item = itemAlias;
    item.CloneData(itemAlias);
    EXPECT_STREQ(item.GetValue().AsString(), "item");
    EXPECT_STREQ(item.GetFontName(), "Font");
    EXPECT_EQ(item.GetX(), 5);
}
