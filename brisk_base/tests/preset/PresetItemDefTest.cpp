/*
 * Checks the definitions that give a preset item its id, type, memo, mode and default, and the
 * list that binds item ids to memory addresses. A default is handed out as an untyped pointer, so
 * its real type must agree with the item that reads it; a default of the wrong kind is reported
 * through an assert. Definitions own their text defaults, while binding entries hold addresses of
 * data that lives elsewhere.
 */
#include "ScopedAssertRecorder.h"
#include "UPresetItem.h"
#include "UPresetItemDef.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The default of a definition read through an item of its type, as the
// system values fall back to it.
template <class T>
T DefaultThroughItem(const UPresetItemDef& def)
{
    // T must be the C++ type that belongs to the definition's type, because both the copy into the
    // item and the copy out go by byte size.
    UPresetItemFactory factory;
    const std::unique_ptr<UPresetItem> item(factory.Create(def.GetType()));
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded here and the null item is handled by hand.
    EXPECT_NE(item, nullptr);
    if (!item)
        return T{};
    item->SetValue(def.GetDefaultValue(), UPresetItem::GetTypeSize(def.GetType()));
    T value{};
    unsigned size = sizeof(T);
    item->GetValue(&value, &size);
    return value;
}
} // namespace

TEST(PresetItemDefTest, DefaultsFeedTheMatchingItem)
{
    ScopedAssertRecorder asserts;
    EXPECT_EQ(DefaultThroughItem<bool>(UPresetItemDef(1, DB_BOOL, "On", 16, 1)), true);
    EXPECT_EQ(DefaultThroughItem<std::int16_t>(UPresetItemDef(2, DB_SHORT, "S", 16, -3)), -3);
    EXPECT_EQ(DefaultThroughItem<std::int32_t>(UPresetItemDef(3, DB_INT, "CursorSize", 16, 70000)), 70000);
    // 1.5 and 2.25 have exact binary forms, so comparing with equality works even after the double
    // default is narrowed to a float.
    EXPECT_EQ(DefaultThroughItem<float>(UPresetItemDef(4, DB_FLOAT, "F", 16, 1.5)), 1.5f);
    EXPECT_EQ(DefaultThroughItem<double>(UPresetItemDef(5, DB_DOUBLE, "D", 16, 2.25)), 2.25);
    EXPECT_EQ(DefaultThroughItem<std::int32_t>(UPresetItemDef(6, DB_INT, "Zero", 16)), 0);
    EXPECT_TRUE(asserts.Reported().empty());

    UPresetItemDef text(7, DB_STRING, "Formula", 16, "Hadlock");
    UPresetItemStr str;
    // The size of DB_STRING is 0, which tells SetValue that the pointer leads to a std::string and
    // not to characters.
    str.SetValue(text.GetDefaultValue(), UPresetItem::GetTypeSize(DB_STRING));
    std::string out;
    str.GetValue(&out, nullptr);
    EXPECT_EQ(out, "Hadlock");

    static const char kChars[] = "Auto";
    const UPresetItemDef chars(8, DB_CHAR_ARRAY, "Mode", 16, kChars);
    EXPECT_EQ(chars.GetDefaultValue(), kChars) << "the caller's characters are kept, not copied";
    // Types differ when no default is given: a blob has none and returns null, a text has an empty
    // string.
    EXPECT_EQ(UPresetItemDef(9, DB_BLOB, "B", 16).GetDefaultValue(), nullptr);
    EXPECT_NE(UPresetItemDef(10, DB_STRING, "Empty", 16).GetDefaultValue(), nullptr);
    // The temporary definition lives until the end of the whole expression, so its pointer can
    // still be read here. A null text counts as an empty one.
    EXPECT_EQ(*static_cast<const std::string*>(UPresetItemDef(11, DB_STRING, "N", 16, nullptr).GetDefaultValue()),
              "");
}

TEST(PresetItemDefTest, CopiesOwnTheirText)
{
    // Kept on the heap so that it can be destroyed while its copies live on.
    auto original = std::make_unique<UPresetItemDef>(7, DB_STRING, "Formula", 16, "Hadlock");
    UPresetItemDef copy(*original);
    // Starts with a text of its own, so the assignment has to replace a held value and not just
    // fill an empty one.
    UPresetItemDef assigned(1, DB_STRING, "Other", 2, "x");
    assigned = *original;
    EXPECT_NE(copy.GetDefaultValue(), original->GetDefaultValue());
    EXPECT_NE(assigned.GetDefaultValue(), original->GetDefaultValue());
    // If the copies shared the text, the reads below would touch freed memory.
    original.reset();
    EXPECT_EQ(*static_cast<const std::string*>(copy.GetDefaultValue()), "Hadlock");
    EXPECT_EQ(*static_cast<const std::string*>(assigned.GetDefaultValue()), "Hadlock");
    EXPECT_EQ(assigned.GetId(), 7);
    EXPECT_EQ(assigned.GetMemo(), "Formula");
    EXPECT_EQ(assigned.GetMode(), 16);
}

TEST(PresetItemDefTest, DefaultsOfTheWrongKindAreReported)
{
    {
        ScopedAssertRecorder asserts;
        const UPresetItemDef def(1, DB_FLOAT, "F", 16, 5);
        EXPECT_EQ(asserts.Reported().size(), 1u) << "an integer default for a float";
        // The stored default stays a 32-bit integer although the type is DB_FLOAT, so it must be
        // read back as one.
        EXPECT_EQ(*static_cast<const std::int32_t*>(def.GetDefaultValue()), 5) << "the integer is kept";
    }
    {
        ScopedAssertRecorder asserts;
        const UPresetItemDef def(1, DB_INT, "I", 16, 2.5);
        EXPECT_EQ(asserts.Reported().size(), 1u) << "a double default for an int";
        // The double is not truncated to 2; a default of the wrong kind is dropped.
        EXPECT_EQ(*static_cast<const std::int32_t*>(def.GetDefaultValue()), 0) << "a zero default";
    }
    {
        ScopedAssertRecorder asserts;
        // The text is not parsed, so the result is 0 and not 7.
        const UPresetItemDef def(1, DB_INT, "I", 16, "7");
        EXPECT_EQ(asserts.Reported().size(), 1u) << "a text default for an int";
        EXPECT_EQ(*static_cast<const std::int32_t*>(def.GetDefaultValue()), 0);
    }
    {
        ScopedAssertRecorder asserts;
        const UPresetItemDef def(1, DB_STRING, "S", 16, 3);
        EXPECT_EQ(asserts.Reported().size(), 1u) << "an integer default for a text";
        EXPECT_EQ(def.GetDefaultValue(), nullptr) << "never a pointer made from the integer";
    }
}

TEST(PresetItemDefTest, BindingListKeepsEntriesInOrder)
{
    std::int32_t size_var = 4;
    double ratio = 0;
    unsigned ratio_size = sizeof(ratio);
    const UPresetItemDef def(3, DB_INT, "CursorSize", 16, 9);

    UPresetObject list;
    // The entry points at the default inside def, as the address check below shows, so def has to
    // outlive the list and its copies.
    list.AddItem(def);
    list.AddItem(1, DB_INT, &size_var, true, nullptr);
    // Here the address comes as a 64-bit integer. The true marks it as absolute, so it is used as
    // it stands.
    list.AddItem(2, DB_DOUBLE, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&ratio)), true,
                 &ratio_size);
    list.AddItem(UPresetObjectItemDef(1, DB_INT, &size_var, true, nullptr)); // duplicates are kept
    ASSERT_EQ(list.GetSize(), 4);
    // Valid positions run from 0 to 3; one step outside on either side gives null.
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetItem(4), nullptr);

    const UPresetObject copy(list);
    // Changed after the copy was made. An entry shared by both lists would show 99 in the copy
    // too.
    list.GetItem(0)->SetId(99);
    UPresetObject& mutable_copy = const_cast<UPresetObject&>(copy);
    EXPECT_EQ(mutable_copy.GetItem(0)->GetId(), 3) << "a copy has its own entries";

    const UPresetObjectItemDef* from_def = mutable_copy.GetItem(0);
    EXPECT_EQ(from_def->GetType(), DB_INT);
    EXPECT_TRUE(from_def->GetAbs());
    EXPECT_EQ(from_def->GetAddress(), static_cast<const unsigned char*>(def.GetDefaultValue()));
    EXPECT_EQ(from_def->GetSize(), nullptr);
    EXPECT_EQ(mutable_copy.GetItem(1)->GetAddress(), reinterpret_cast<unsigned char*>(&size_var));
    EXPECT_EQ(mutable_copy.GetItem(2)->GetAddress(), reinterpret_cast<unsigned char*>(&ratio));
    EXPECT_EQ(mutable_copy.GetItem(2)->GetSize(), &ratio_size);
    EXPECT_EQ(mutable_copy.GetItem(3)->GetId(), 1);

    const UPresetObjectItemDef plain;
    EXPECT_EQ(plain.GetId(), 0);
    EXPECT_EQ(plain.GetType(), DB_NO_VALUE);
    EXPECT_FALSE(plain.GetAbs());
    EXPECT_EQ(plain.GetSize(), nullptr);

    // A relative entry counts its address from the entry itself.
    UPresetObjectItemDef relative(5, DB_INT, std::int64_t{16}, false, nullptr);
    EXPECT_EQ(relative.GetAddress(), reinterpret_cast<unsigned char*>(&relative) + 16);
}
