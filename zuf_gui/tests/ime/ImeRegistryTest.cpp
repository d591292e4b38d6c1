// The registry of dictionary services (ownership, initialisation and
// deletion, each counted) and the user-word records.

#include "UImeDictServiceManager.h"
#include "UImeEngDefCustom.h"
#include "UImePinYinDefCustom.h"
#include "UImeWubiDefCustom.h"

#include "PagedImeDbService.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Counts its InitDb calls; the base counts its deletion.
class CountingService : public PagedImeDbService
{
public:
    explicit CountingService(int* deleted) : PagedImeDbService(deleted) {}
    bool InitDb() override
    {
        ++m_nInits;
        return false;
    }
    int m_nInits = 0;
};

constexpr int kRegistryLanguage = 17;
constexpr int kOtherLanguage = 18;

class ImeRegistryTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Registry()->UnRegisterImeService(kRegistryLanguage);
        Registry()->UnRegisterImeService(kOtherLanguage);
    }
    static UImeDictServiceManager* Registry() { return UImeDictServiceManager::GetInstance(); }
};
} // namespace

TEST_F(ImeRegistryTest, ASecondServiceReplacesAndDeletesTheFirst)
{
    EXPECT_EQ(Registry(), UImeDictServiceManager::GetInstance());
    EXPECT_EQ(Registry()->GetImeDbService(kRegistryLanguage), nullptr);
    int first_deleted = 0;
    int second_deleted = 0;
    auto* first = new CountingService(&first_deleted);
    auto* second = new CountingService(&second_deleted);
    Registry()->RegisterImeService(kRegistryLanguage, first);
    // InitDb runs whatever it answers.
    EXPECT_EQ(first->m_nInits, 1);
    EXPECT_EQ(Registry()->GetImeDbService(kRegistryLanguage), first);
    Registry()->RegisterImeService(kRegistryLanguage, second);
    EXPECT_EQ(first_deleted, 1);
    EXPECT_EQ(second->m_nInits, 1);
    EXPECT_EQ(Registry()->GetImeDbService(kRegistryLanguage), second);

    // The same service again is initialised again and kept.
    Registry()->RegisterImeService(kRegistryLanguage, second);
    EXPECT_EQ(second->m_nInits, 2);
    EXPECT_EQ(second_deleted, 0);
    EXPECT_EQ(Registry()->GetImeDbService(kRegistryLanguage), second);

    // Unregistering twice deletes once; a language without a service is
    // left alone.
    Registry()->UnRegisterImeService(kRegistryLanguage);
    Registry()->UnRegisterImeService(kRegistryLanguage);
    Registry()->UnRegisterImeService(kOtherLanguage);
    EXPECT_EQ(second_deleted, 1);
    EXPECT_EQ(Registry()->GetImeDbService(kRegistryLanguage), nullptr);
}

TEST_F(ImeRegistryTest, NullAndDoublyOwnedServicesAreRefused)
{
    ScopedAssertRecorder asserts;
    int deleted = 0;
    auto* service = new CountingService(&deleted);
    Registry()->RegisterImeService(kRegistryLanguage, service);
    Registry()->RegisterImeService(kRegistryLanguage, nullptr);
    EXPECT_EQ(Registry()->GetImeDbService(kRegistryLanguage), service);
    Registry()->RegisterImeService(kOtherLanguage, service);
    EXPECT_EQ(Registry()->GetImeDbService(kOtherLanguage), nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_service", "!b_held_elsewhere"}));
    EXPECT_EQ(service->m_nInits, 1);
    Registry()->UnRegisterImeService(kRegistryLanguage);
    EXPECT_EQ(deleted, 1);
}

TEST(ImeRecordTest, RecordsCarryTheirKindAndFields)
{
    const UImeDefCustom plain;
    EXPECT_EQ(plain.GetImeUserType(), 0);

    const UImeEngDefCustom word("Word");
    EXPECT_EQ(word.GetImeUserType(), 1);
    EXPECT_EQ(word.GetLetters(), "W");
    EXPECT_EQ(word.GetWord(), "Word");
    EXPECT_EQ(word.GetContent(), "Word");
    const UImeEngDefCustom empty("");
    const UImeEngDefCustom unset;
    for (const UImeEngDefCustom* record : {&empty, &unset})
    {
        EXPECT_EQ(record->GetLetters(), "");
        EXPECT_EQ(record->GetWord(), "");
        EXPECT_EQ(record->GetContent(), "");
    }

    const UImePinYinDefCustom pinyin("nh", "nihao", "ni hao", 1);
    EXPECT_EQ(pinyin.GetImeUserType(), 2);
    EXPECT_EQ(pinyin.GetLetters(), "nh");
    EXPECT_EQ(pinyin.GetPinYin(), "nihao");
    EXPECT_EQ(pinyin.GetWords(), "ni hao");
    EXPECT_EQ(pinyin.GetCount(), 1);

    const UImeWubiDefCustom wubi("g", "ggll", "wang");
    EXPECT_EQ(wubi.GetImeUserType(), 3);
    EXPECT_EQ(wubi.GetLetters(), "g");
    EXPECT_EQ(wubi.GetWuBi(), "ggll");
    EXPECT_EQ(wubi.GetWords(), "wang");

    // Records are values: a copy keeps its kind and fields.
    const UImeEngDefCustom copy = word;
    const UImeDefCustom& as_base = copy;
    EXPECT_EQ(as_base.GetImeUserType(), 1);
    EXPECT_EQ(copy.GetWord(), "Word");
}
