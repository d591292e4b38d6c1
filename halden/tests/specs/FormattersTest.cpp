// The touch panel's formatters, function descriptions and the registry of
// description creators.

#include "UAbstractFuncDescCreator.h"
#include "UFractionToStr.h"
#include "UFuncDescCreatorFactory.h"
#include "UImgFuncDesc.h"
#include "UMeasFuncDesc.h"
#include "UPageToStr.h"
#include "UStringToStr.h"

#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The text of a formatter's result, which the caller frees; "<null>" for
// none.
std::string Formatted(const UParamToStr& formatter, long long value, size_t* bytes = nullptr)
{
    std::unique_ptr<char[]> text(formatter.Execute(value));
    if (!text)
        return "<null>";
    if (bytes != nullptr)
        *bytes = strlen(text.get());
    return text.get();
}

// A creator that knows one name and notes its deletion.
class OneNameCreator : public UAbstractFuncDescCreator
{
public:
    OneNameCreator(std::string name, int id, int* deleted) : m_Name(std::move(name)), m_nId(id), m_pDeleted(deleted) {}
    ~OneNameCreator() override { ++*m_pDeleted; }
    UFuncDesc* CreateDesc(const char* name) override
    {
        return name != nullptr && m_Name == name ? new UFuncDesc(m_nId, m_Name, nullptr) : nullptr;
    }

private:
    std::string m_Name;
    int m_nId;
    int* m_pDeleted;
};

// Registers creators for a test and gives every key it used a null
// creator after (the registry lives as long as the process).
class FuncDescRegistryTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (int key : m_Keys)
            UFuncDescCreatorFactory::Instance()->RegisterFuncDescCreator(key, nullptr);
    }
    void Register(int key, UAbstractFuncDescCreator* creator)
    {
        m_Keys.push_back(key);
        UFuncDescCreatorFactory::Instance()->RegisterFuncDescCreator(key, creator);
    }
    // The id of the description made for the name, -1 for none.
    static int MadeId(const char* name, const std::string& app)
    {
        std::unique_ptr<UFuncDesc> desc(UFuncDescCreatorFactory::Instance()->CreateFuncDesc(name, app));
        return desc ? desc->m_nId : -1;
    }

    std::vector<int> m_Keys;
};
} // namespace

TEST(FormattersTest, FractionOfAMaximum)
{
    struct Row
    {
        int maximum;
        long long value;
        const char* text;
    };
    const Row rows[] = {
        {10, 3, "3 / 10"},  {10, 10, "10 / 10"}, {10, 0, "0 / 10"}, {10, 11, ""}, {10, -1, ""},
        {0, 0, "0 / 0"},    {-5, -5, ""},        {-5, 0, ""},       {10, 1LL << 33, ""},
    };
    ScopedAssertRecorder asserts;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.maximum) + ", " + std::to_string(row.value));
        const UFractionToStr formatter(row.maximum);
        EXPECT_EQ(Formatted(formatter, row.value), row.text);
        // The array is at least 15 bytes, zero after the text.
        std::unique_ptr<char[]> text(formatter.Execute(row.value));
        for (size_t i = strlen(row.text); i < 15; ++i)
            EXPECT_EQ(text[i], '\0') << i;
    }
    EXPECT_EQ(asserts.Count(), 0u);
    // A text longer than 14 characters is reported and returned whole.
    const UFractionToStr wide(2000000000);
    EXPECT_EQ(Formatted(wide, 1999999999), "1999999999 / 2000000000");
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"strlen(str) <= 14"});
    // Copies keep the maximum.
    const UFractionToStr copy(UFractionToStr(7));
    EXPECT_EQ(Formatted(copy, 7), "7 / 7");
}

TEST(FormattersTest, PackedPagesAndTexts)
{
    const UPageToStr pages;
    EXPECT_EQ(Formatted(pages, (2LL << 16) | 5), "(2/5)");
    EXPECT_EQ(Formatted(pages, (3LL << 16) | 65535), "(3/-1)");
    EXPECT_EQ(Formatted(pages, 0xFFFF0000LL | 1), "(-1/1)");
    EXPECT_EQ(Formatted(pages, 0), "(0/0)");
    EXPECT_TRUE(pages.IsIntParam());
    EXPECT_FALSE(pages.IsStrParam());

    const UStringToStr texts;
    const char* source = "B-Mode";
    EXPECT_EQ(Formatted(texts, reinterpret_cast<long long>(source)), "B-Mode");
    std::unique_ptr<char[]> copy(texts.Execute(reinterpret_cast<long long>(source)));
    EXPECT_NE(copy.get(), source) << "a new copy";
    EXPECT_EQ(Formatted(texts, 0), "<null>");
}

TEST(FuncDescTest, MeasAndImageDescriptions)
{
    UPageToStr formatter;
    const UMeasFuncDesc meas(41, 7, "Dist", &formatter, true);
    const UMeasFuncDesc copied(meas);
    EXPECT_EQ(copied.m_nId, 41);
    EXPECT_EQ(copied.m_nMeasParam, 7);
    EXPECT_EQ(copied.m_strFuncName, "Dist");
    EXPECT_EQ(copied.m_pParamToStr, &formatter);
    EXPECT_TRUE(copied.m_bMeasFlag);

    UImgFuncDesc sub(3, "Sub", nullptr);
    UImgFuncDesc img(2, "Gain", &formatter);
    EXPECT_EQ(img.m_pSubFuncDesc, nullptr);
    img.SetSubFuncDesc(&sub);
    UImgFuncDesc assigned(0, "", nullptr);
    assigned = img;
    EXPECT_EQ(assigned.m_pSubFuncDesc, &sub) << "shared, not copied";
    EXPECT_EQ(assigned.m_strFuncName, "Gain");
}

TEST(FuncDescTest, MergingKeepsTheTargetAndDropsKnownIds)
{
    std::vector<UImgFuncDesc> target = {UImgFuncDesc(2, "two", nullptr)};
    const std::vector<UImgFuncDesc> source = {UImgFuncDesc(1, "one", nullptr), UImgFuncDesc(2, "other two", nullptr),
                                              UImgFuncDesc(2, "third two", nullptr), UImgFuncDesc(3, "three", nullptr),
                                              UImgFuncDesc(1, "one again", nullptr)};
    UImgFuncDesc::MergeTwoFuncSet(target, source);
    std::vector<std::string> names;
    for (const UImgFuncDesc& d : target)
        names.push_back(std::to_string(d.m_nId) + " " + d.m_strFuncName);
    EXPECT_EQ(names, (std::vector<std::string>{"2 two", "1 one", "3 three"}));
}

TEST_F(FuncDescRegistryTest, CreatorsByKeyAndApplicationName)
{
    int deleted = 0;
    Register(UFuncDescCreatorFactory::KEY_MEAS, new OneNameCreator("Dist", 100, &deleted));
    Register(UFuncDescCreatorFactory::KEY_COMMENT, new OneNameCreator("Arrow", 101, &deleted));
    Register(UFuncDescCreatorFactory::KEY_BODYMARK, new OneNameCreator("Mark", 102, &deleted));
    Register(UFuncDescCreatorFactory::KEY_OTHER, new OneNameCreator("Dist", 105, &deleted));
    struct Row
    {
        const char* name;
        const char* app;
        int id;
    };
    const Row rows[] = {
        {"Dist", "Meas", 100},  {"Arrow", "Comment", 101}, {"Mark", "BodyMark", 102}, {"Dist", "meas", 105},
        {"Dist", "Other", 105}, {"Dist", "", 105},         {"Nothing", "Meas", -1},   {"Arrow", "Meas", -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MadeId(row.name, row.app), row.id) << row.name << " / " << row.app;
    std::unique_ptr<UFuncDesc> byKey(UFuncDescCreatorFactory::Instance()->CreateFuncDesc("Arrow", 1));
    ASSERT_NE(byKey, nullptr);
    EXPECT_EQ(byKey->m_nId, 101);
    EXPECT_EQ(deleted, 0);
}

TEST_F(FuncDescRegistryTest, UnknownKeyGivesNullAndReplacingDeletes)
{
    EXPECT_EQ(UFuncDescCreatorFactory::Instance()->GetFuncDescCreator(424242), nullptr);
    EXPECT_EQ(UFuncDescCreatorFactory::Instance()->CreateFuncDesc("Dist", 424242), nullptr);
    int deleted = 0;
    auto* first = new OneNameCreator("Arrow", 1, &deleted);
    Register(1, first);
    EXPECT_EQ(UFuncDescCreatorFactory::Instance()->GetFuncDescCreator(1), first);
    Register(1, new OneNameCreator("Arrow", 2, &deleted));
    EXPECT_EQ(deleted, 1) << "the first creator is deleted";
    EXPECT_EQ(MadeId("Arrow", "Comment"), 2);
    Register(1, nullptr);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(UFuncDescCreatorFactory::Instance()->GetFuncDescCreator(1), nullptr);
    EXPECT_EQ(MadeId("Arrow", "Comment"), -1);
}
