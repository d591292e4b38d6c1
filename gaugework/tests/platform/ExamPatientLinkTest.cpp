// What the platform reads from the open exam's patient information in the
// working database: the species that decides veterinary operations, the
// SD display need and the standard GA cycle; and their answers with no
// working database at all.
//
// The working database holder cannot be emptied: these tests register a
// database of their own and put a fresh empty one back before they end;
// the answers without any database are checked in a fresh child process.

#include "OSFunctions.h"
#include "PlatformFixture.h"
#include "ScopedAssertRecorder.h"
#include "UDBMeasManage.h"
#include "UMeasDataManager.h"
#include "UMeasItemImgTypeMatchTester.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetInfoAccessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace
{
class ExamPreset : public UMeasPresetInfoAccessor
{
public:
    int32_t nAnimal = 0;
    bool bSdDisplay = true;
    int32_t nCycle = 287;
    int32_t GetDefaultAnimalType() override { return nAnimal; }
    bool IsSdDisplay() override { return bSdDisplay; }
    int32_t GetGACycleForEDD() override { return nCycle; }
};

class ExamPatientLinkTest : public platform_test::PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        m_pPreset = new ExamPreset();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pPreset);
    }
    void TearDown() override
    {
        // An empty exam stands for none from here on.
        Register(UMeasPatientInfoDataDef());
        PlatformTest::TearDown();
    }

    static void Register(const UMeasPatientInfoDataDef& info)
    {
        ScopedAssertRecorder quiet; // no recalculation handler is installed here
        UMeasDataManager::Instance()->RegisterMeasDB(new UDBMeasManage(info));
    }

    // An exam on 2026-03-01 whose reference date of the given kind is the date.
    static UMeasPatientInfoDataDef Pregnant(OBEDDTYPE e_type, int32_t n_date)
    {
        UMeasPatientInfoDataDef info;
        info.m_ExamDateTime = UDateTime(UDate(2026, 3, 1), UTime(10, 0, 0, 0));
        info.m_eGAInputType = e_type;
        info.m_nGAInputDate = n_date;
        return info;
    }

    ExamPreset* m_pPreset = nullptr;
};

constexpr int32_t Packed(int y, int m, int d) { return y * 65536 + m * 256 + d; }
} // namespace

TEST_F(ExamPatientLinkTest, VeterinaryOperationsFitTheSpeciesOfTheOpenExam)
{
    UBaseMeasOpDef* p_vet = Op(3103); // parameter 1 is 12: species 2
    UBaseMeasOpDef* p_general = Op(3102);
    ASSERT_NE(p_vet, nullptr);
    struct Case
    {
        int32_t nExamSpecies; // -1: the exam names none
        int32_t nPresetAnimal;
        bool bFits;
    };
    const Case cases[] = {
        {2, 3, true},   // the exam's species wins over the preset's animal
        {3, 2, false},
        {-1, 2, true},  // none in the exam: the preset's animal
        {-1, 3, false},
        {9, 2, false},  // a species without an author type fits no veterinary region
    };
    for (const Case& c : cases)
    {
        UMeasPatientInfoDataDef info;
        info.m_eVetSpecies = static_cast<VetSpecies>(c.nExamSpecies);
        Register(info);
        m_pPreset->nAnimal = c.nPresetAnimal;
        EXPECT_EQ(UMeasItemImgTypeMatchTester::MenuItemMatchedVetType(p_vet), c.bFits)
            << c.nExamSpecies << " " << c.nPresetAnimal;
        EXPECT_TRUE(UMeasItemImgTypeMatchTester::MenuItemMatchedVetType(p_general));
    }
}

TEST_F(ExamPatientLinkTest, SDNeedsTheSwitchAndAValidEDDFromTheExamsReferenceDate)
{
    struct Case
    {
        const char* szName;
        UMeasPatientInfoDataDef info;
        bool bSwitch;
        bool bNeeded;
    };
    const Case cases[] = {
        {"LMP ten weeks before", Pregnant(static_cast<OBEDDTYPE>(0), Packed(2025, 12, 21)), true, true},
        {"switched off", Pregnant(static_cast<OBEDDTYPE>(0), Packed(2025, 12, 21)), false, false},
        {"no reference date", Pregnant(OBEDD_NONE, -1), true, false},
        {"a reference after the exam", Pregnant(static_cast<OBEDDTYPE>(0), Packed(2026, 6, 1)), true, false},
    };
    for (const Case& c : cases)
    {
        Register(c.info);
        m_pPreset->bSdDisplay = c.bSwitch;
        UMeasParamMng* p = UMeasParamMng::GetInstance();
        p->SetSDDispFlag();
        EXPECT_EQ(p->GetSDDispFlag(), c.bNeeded) << c.szName;
        // A new exam is read again on the next refresh.
        Register(Pregnant(OBEDD_NONE, -1));
        p->RefreshSDDispFlag();
        EXPECT_FALSE(p->GetSDDispFlag()) << c.szName;
    }
}

TEST_F(ExamPatientLinkTest, TheStandardGACycleIsThePresetsOnTheMainTaskOnly)
{
    Register(UMeasPatientInfoDataDef());
    const UMeasParamMng* p = UMeasParamMng::GetInstance();
    m_pPreset->nCycle = 287;
    EXPECT_EQ(p->GetStdGA(), 287);
    const int32_t n_saved = UMeasPatientInfoDataDef::s_std_ga_cycle.load();
    for (const int32_t n_recorded : {280, 287})
    {
        UMeasPatientInfoDataDef::s_std_ga_cycle = n_recorded;
        m_pPreset->nCycle = 300; // never asked off the main task
        int32_t n_worker = 0;
        std::thread([&] { n_worker = p->GetStdGA(); }).join();
        EXPECT_EQ(n_worker, n_recorded);
    }
    UMeasPatientInfoDataDef::s_std_ga_cycle = n_saved;
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    EXPECT_EQ(p->GetStdGA(), n_saved) << "no preset on the main task";
}

TEST_F(ExamPatientLinkTest, WithoutAWorkingDatabaseTheAnswersAreThoseOfNoExam)
{
    UBaseMeasOpDef* p_vet = Op(3103);
    ASSERT_NE(p_vet, nullptr);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A fresh process: nothing was ever registered.
            m_pPreset->nAnimal = 2;
            const bool b_vet = UMeasItemImgTypeMatchTester::MenuItemMatchedVetType(p_vet);
            UMeasParamMng* p = UMeasParamMng::GetInstance();
            p->SetSDDispFlag();
            const bool b_ok = UMeasDataManager::Instance()->GetCurMeasDB() == nullptr && b_vet &&
                              !p->GetSDDispFlag() && p->GetStdGA() == 0;
            std::_Exit(b_ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
