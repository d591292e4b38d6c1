// The patient record of an exam: its defaults, the plain and derived
// getters, ages, gestational ages and EDDs, and the gestation cycle by
// thread.

#include "GACycleAccessor.h"
#include "NLSTranslate.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "UDBData.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetInfoAccessor.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{
// Packs a date as the record stores it: the year above bit 16, the month in bits 8 to 15, the day
// in the low byte. For 1 January 2026 that is 132775936 + 256 + 1 = 132776193. Nothing is checked,
// so the tests can also build days that do not exist.
constexpr int32_t Packed(int y, int m, int d) { return y * 65536 + m * 256 + d; }


// Gives each test a record with a fixed exam date and puts back the process-wide state that the
// getters depend on: the main task id, the preset accessor, the standard cycle and the
// translations. A test that changes further global state must restore it here as well, or later
// tests will see it.
class PatientInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old id must be read before the next line overwrites it, since TearDown restores it
        // from here.
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        // The accessor is asked for the gestation cycle only on the main task, so the thread
        // running the test has to count as that task.
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        // With no accessor registered, the cycle comes from the shared default of 280 days until a
        // test registers its own.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        // Ages and gestational ages are counted up to this day. It lies 31 + 28 = 59 days after 1
        // January 2026, which is where the 59 in the tables below comes from.
        m_info.m_ExamDateTime = UDateTime(UDate(2026, 3, 1), UTime(10, 30, 0, 0));
    }
    void TearDown() override
    {
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        // This value is static and shared by all records and threads; a leftover 287 would shift
        // every later age reckoned from a due date by seven days.
        UMeasPatientInfoDataDef::s_std_ga_cycle = UOBCalculator::HUMAN_STD_GA;
        NLSResetForTesting();
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
    }

    UMeasPatientInfoDataDef m_info;
    uint32_t m_nSavedMainTask = 0;
};
} // namespace

TEST_F(PatientInfoTest, NewRecordHoldsTheDefaults)
{
    // A separate record is needed because SetUp has already given m_info an exam date.
    const UMeasPatientInfoDataDef info;
    // In the numeric fields -1 means not entered. It cannot be 0, because 0 is a real answer for
    // counts such as gravidity. Keys start at 0, gestation at 1, and the units start at usable
    // values.
    const struct
    {
        const char* name;
        int32_t value;
        int32_t expected;
    } ints[] = {
        {"exam key 1", info.m_nExamKey1, 0},        {"exam key 2", info.m_nExamKey2, 0},
        {"patient key", info.m_nPatientKey, 0},     {"reference GA", info.m_nReferenceGA, -1},
        {"BSA formula", info.m_eBSAFormula, 0},     {"species", info.m_eVetSpecies, -1},
        {"gestation", info.m_nGestation, 1},        {"exam type", info.m_nExamType, -1},
        {"height unit", info.m_eHeightUnit, 3001},  {"weight unit", info.m_eWeightUnit, 8000},
        {"age", info.m_nAge, -1},                   {"age unit", info.m_eAgeUnit, 21003},
        {"BP high", info.m_nBPHigh, -1},            {"BP high unit", info.m_eBPHighUnit, 4002},
        {"BP low", info.m_nBPLow, -1},              {"BP low unit", info.m_eBPLowUnit, 4002},
        {"HR", info.m_nHR, -1},                     {"HR unit", info.m_eHRUnit, 11000},
        {"RAP", info.m_nRAP, -1},                   {"RAP unit", info.m_eRAPUnit, 4002},
        {"PSA unit", info.m_ePSAUnit, 1002},        {"PPSA unit", info.m_ePPSAUnit, 22000},
        {"BPL low", info.m_nBPLLow, -1},            {"BPL low unit", info.m_eBPLLowUnit, 4002},
        {"BPL high", info.m_nBPLHigh, -1},          {"BPL high unit", info.m_eBPLHighUnit, 4002},
        {"BPR low", info.m_nBPRLow, -1},            {"BPR low unit", info.m_eBPRLowUnit, 4002},
        {"BPR high", info.m_nBPRHigh, -1},          {"BPR high unit", info.m_eBPRHighUnit, 4002},
        {"GA input date", info.m_nGAInputDate, -1}, {"GA input type", info.m_eGAInputType, 5},
        {"gender", info.m_nGender, -1},             {"birthday", info.m_nBirthday, -1},
        {"LMP", info.m_nGenLMPDate, -1},            {"gravidity", info.m_nGravidity, -1},
        {"parturition", info.m_nParturition, -1},   {"ectopic", info.m_nEctopic, -1},
        {"abortion", info.m_nAbortion, -1},
    };
    // The label in each message tells which field is wrong, and the loop goes on so one bad
    // default does not hide others.
    for (const auto& c : ints)
    {
        EXPECT_EQ(c.value, c.expected) << c.name;
    }
    EXPECT_FLOAT_EQ(info.m_fHeight, -1.0f);
    EXPECT_FLOAT_EQ(info.m_fWeight, -1.0f);
    EXPECT_FLOAT_EQ(info.m_fPSA, -1.0f);
    // Unlike the other three float fields, this one starts with a usable number instead of -1.
    EXPECT_FLOAT_EQ(info.m_fPPSA, 0.12f);
    // A Julian day of 0 marks a date that was never set.
    EXPECT_EQ(info.m_ExamDateTime.Date().GetJulian(), 0);
    EXPECT_TRUE(info.m_ExamMode.IsNull());
    for (const std::string* p_text :
         {&info.m_strPatientId, &info.m_strOtherPatientId, &info.m_strOperator, &info.m_strSpare1,
          &info.m_strNamePart1, &info.m_strNamePart2, &info.m_strNamePart3, &info.m_strSpare2, &info.m_strSpare3,
          &info.m_strSpare4, &info.m_strPhysician, &info.m_strAccessionNumber, &info.m_strDescription,
          &info.m_strPrimaryIndications, &info.m_strSecondaryIndications, &info.m_strCPT4Code,
          &info.m_strCPT4Description})
    {
        EXPECT_TRUE(p_text->empty());
    }
    // This also depends on earlier tests having restored the shared cycle in TearDown.
    EXPECT_EQ(UMeasPatientInfoDataDef::s_std_ga_cycle.load(), 280);
    // A new record is anonymous, not invalid; nothing derived has a value.
    EXPECT_TRUE(info.IsValid());
    EXPECT_TRUE(info.IsAnonymous());
    // The reference kind is 5 and the date is -1 in a new record, so there is nothing to count
    // from.
    EXPECT_EQ(info.GetGA(), -1);
}

TEST_F(PatientInfoTest, PatientKeyDecidesValidAndAnonymous)
{
    // Only -1 makes a record invalid, so -5 is still valid. A patient is known only from key 1
    // upwards; the keys 0, -1 and -5 are all anonymous.
    const struct
    {
        int32_t key;
        bool valid;
        bool anonymous;
    } cases[] = {{-1, false, true}, {0, true, true}, {-5, true, true}, {1, true, false}, {4711, true, false}};
    for (const auto& c : cases)
    {
        m_info.m_nPatientKey = c.key;
        EXPECT_EQ(m_info.IsValid(), c.valid) << c.key;
        EXPECT_EQ(m_info.IsAnonymous(), c.anonymous) << c.key;
    }
}

TEST_F(PatientInfoTest, TextGettersGiveNonEmptyTexts)
{
    using Getter = void (UMeasPatientInfoDataDef::*)(UDBStrData&) const;
    // Each row ties a text field to its getter by member pointers, so a getter that reads the
    // wrong field finds an empty text and fails.
    const struct
    {
        std::string UMeasPatientInfoDataDef::*field;
        Getter getter;
    } cases[] = {
        {&UMeasPatientInfoDataDef::m_strPatientId, &UMeasPatientInfoDataDef::GetPatientId},
        {&UMeasPatientInfoDataDef::m_strOtherPatientId, &UMeasPatientInfoDataDef::GetOtherPatientId},
        {&UMeasPatientInfoDataDef::m_strAccessionNumber, &UMeasPatientInfoDataDef::GetAccessionNumber},
        {&UMeasPatientInfoDataDef::m_strDescription, &UMeasPatientInfoDataDef::GetDescription},
        {&UMeasPatientInfoDataDef::m_strPrimaryIndications, &UMeasPatientInfoDataDef::GetPrimaryIndications},
        {&UMeasPatientInfoDataDef::m_strSecondaryIndications, &UMeasPatientInfoDataDef::GetSecondaryIndications},
        {&UMeasPatientInfoDataDef::m_strCPT4Code, &UMeasPatientInfoDataDef::GetCPT4Code},
        {&UMeasPatientInfoDataDef::m_strCPT4Description, &UMeasPatientInfoDataDef::GetCPT4Description},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // A fresh record per row leaves the other texts empty, so the expected text can only come
        // from the field under test.
        UMeasPatientInfoDataDef info;
        info.*cases[i].field = "text " + std::to_string(i);
        UDBStrData data;
        (info.*cases[i].getter)(data);
        // In these results flag 2 goes with a usable value and flag 0 with none.
        EXPECT_EQ(data.GetFlag(), 2) << i;
        EXPECT_EQ(data.GetUnit(), 13000) << i;
        EXPECT_EQ(std::string(data.GetValue()), "text " + std::to_string(i));

        // The same result object is used again, so the getter has to replace the earlier text. Of
        // the 1500 characters, the first 1024 are kept and no error is flagged.
        info.*cases[i].field = std::string(1500, 'x'); // cut to the record's room
        (info.*cases[i].getter)(data);
        EXPECT_EQ(std::string(data.GetValue()), std::string(1024, 'x')) << i;

        // The result still holds the long text at this point; the flag must fall back to 0 even
        // though the object was filled before.
        info.*cases[i].field = "";
        (info.*cases[i].getter)(data);
        EXPECT_EQ(data.GetFlag(), 0) << i;
    }
    // An empty patient id also empties the text.
    UDBStrData data;
    // Planting a text first shows that the getter clears it, since a new object would be empty
    // anyway.
    data.SetValue("stale");
    m_info.GetPatientId(data);
    EXPECT_EQ(data.GetFlag(), 0);
    EXPECT_STREQ(data.GetValue(), "");
}

TEST_F(PatientInfoTest, FullNameJoinsThePresentPartsWithCommas)
{
    // A missing part brings neither text nor comma: First and Third without a second part give
    // "First,Third", not two commas in a row.
    const struct
    {
        const char* part1;
        const char* part2;
        const char* part3;
        std::string name;
    } cases[] = {
        {"", "Second", "", "Second"},
        {"First", "", "Third", "First,Third"},
        {"First", "Second", "Third", "First,Second,Third"},
        {"", "", "Third", "Third"},
        {"", "", "", ""},
    };
    for (const auto& c : cases)
    {
        m_info.m_strNamePart1 = c.part1;
        m_info.m_strNamePart2 = c.part2;
        m_info.m_strNamePart3 = c.part3;
        UDBStrData data;
        m_info.GetPatientName(data);
        // The name is flagged as present even when all three parts are empty, unlike the other
        // texts. Code that needs a real name has to look at the text itself.
        EXPECT_EQ(data.GetFlag(), 2) << c.name;
        EXPECT_EQ(data.GetUnit(), 13000);
        EXPECT_EQ(std::string(data.GetValue()), c.name);
    }
    // The joined name is cut at 256 characters, far less than the 1024 of the other texts: 200 of
    // a, one comma, then 55 of b.
    m_info.m_strNamePart1 = std::string(200, 'a');
    m_info.m_strNamePart2 = std::string(200, 'b');
    m_info.m_strNamePart3 = "";
    UDBStrData data;
    m_info.GetPatientName(data);
    EXPECT_EQ(std::string(data.GetValue()), std::string(200, 'a') + "," + std::string(55, 'b'));
}

TEST_F(PatientInfoTest, GenderIsTranslated)
{
    // The block is a run of pairs, source text then translation, each closed by a zero byte.
    // Static storage keeps it alive until the translations are reset in TearDown.
    static const char block[] = "Male\0Masculin\0Female\0Feminin\0";
    // Subtracting 1 leaves out the terminator that the language adds to the literal; the zero byte
    // written after the last word stays in.
    NLSSetup(block, sizeof(block) - 1);
    const struct
    {
        int32_t gender;
        int32_t flag;
        const char* text;
    } cases[] = {{0, 2, "Masculin"}, {1, 2, "Feminin"}, {-1, 0, ""}, {2, 0, ""}};
    for (const auto& c : cases)
    {
        m_info.m_nGender = c.gender;
        UDBStrData data;
        m_info.GetPatientGender(data);
        EXPECT_EQ(data.GetFlag(), c.flag) << c.gender;
        // Text and unit are compared only for a flagged value; without one, this test makes no
        // promise about them.
        if (c.flag == 2)
        {
            EXPECT_STREQ(data.GetValue(), c.text);
            EXPECT_EQ(data.GetUnit(), 13000);
        }
    }
}

TEST_F(PatientInfoTest, NumberGettersAndTheirConditions)
{
    using Getter = void (UMeasPatientInfoDataDef::*)(UDBIntData&) const;
    // The first valid number differs: a heart rate or gestation of 0 counts as missing, while 0 is
    // a proper answer for the pregnancy counts and the exam type.
    const struct
    {
        const char* name;
        int32_t UMeasPatientInfoDataDef::*field;
        Getter getter;
        int32_t first_valid;
        int32_t unit;
    } cases[] = {
        {"HR", &UMeasPatientInfoDataDef::m_nHR, &UMeasPatientInfoDataDef::GetPatientHR, 1, 11000},
        {"gestation", &UMeasPatientInfoDataDef::m_nGestation, &UMeasPatientInfoDataDef::GetGestation, 1, 13000},
        {"gravidity", &UMeasPatientInfoDataDef::m_nGravidity, &UMeasPatientInfoDataDef::GetGravidity, 0, 13000},
        {"parturition", &UMeasPatientInfoDataDef::m_nParturition, &UMeasPatientInfoDataDef::GetParturition, 0,
         13000},
        {"ectopic", &UMeasPatientInfoDataDef::m_nEctopic, &UMeasPatientInfoDataDef::GetEctopic, 0, 13000},
        {"abortion", &UMeasPatientInfoDataDef::m_nAbortion, &UMeasPatientInfoDataDef::GetAbortion, 0, 13000},
        {"exam type", &UMeasPatientInfoDataDef::m_nExamType, &UMeasPatientInfoDataDef::GetExamType, 0, 13000},
    };
    for (const auto& c : cases)
    {
        // This tests just below the limit, on it and well above it: 0, 1 and 8 for the heart rate,
        // -1, 0 and 7 for gravidity.
        for (int32_t n : {c.first_valid - 1, c.first_valid, c.first_valid + 7})
        {
            UMeasPatientInfoDataDef info;
            info.m_eHRUnit = 11001; // the heart rate is always given per minute
            // The field is written through the member pointer after the unit, so the rest of the
            // record keeps its defaults.
            info.*c.field = n;
            UDBIntData data;
            (info.*c.getter)(data);
            const bool valid = n >= c.first_valid;
            EXPECT_EQ(data.GetFlag(), valid ? 2 : 0) << c.name << " " << n;
            if (valid)
            {
                EXPECT_EQ(data.GetValue(), n) << c.name;
                EXPECT_EQ(data.GetUnit(), c.unit) << c.name;
            }
        }
    }
}

TEST_F(PatientInfoTest, StatureWeightAndBodySurface)
{
    // Stature and weight are accepted from 0 upwards with a small tolerance, so -0.0000005 still
    // counts as 0 while -1 means missing. A body surface needs both numbers above 0, so the rows
    // with a 0 give none.
    const struct
    {
        float height;
        float weight;
        int32_t stature_flag;
        int32_t weight_flag;
        bool human_bsa;
    } cases[] = {
        {170.0f, 65.0f, 2, 2, true},   {0.0f, 65.0f, 2, 2, false}, // a height of 0 is a stature, not a BSA
        {170.0f, 0.0f, 2, 2, false},   {-1.0f, -1.0f, 0, 0, false},
        {-0.0000005f, 3.0f, 2, 2, false},
    };
    for (const auto& c : cases)
    {
        m_info.m_fHeight = c.height;
        m_info.m_fWeight = c.weight;
        UDBFloatData stature;
        UDBFloatData weight;
        UDBFloatData human;
        UDBFloatData ped;
        m_info.GetPatientStature(stature);
        m_info.GetPatientAvdp(weight);
        m_info.GetHumanBSA(human);
        m_info.GetCardiPedBSA(ped);
        EXPECT_EQ(stature.GetFlag(), c.stature_flag) << c.height;
        EXPECT_EQ(weight.GetFlag(), c.weight_flag) << c.weight;
        // One condition covers both units because stature and weight share the same flag in each
        // row of this table.
        if (c.stature_flag == 2)
        {
            EXPECT_EQ(stature.GetUnit(), 3001);
            EXPECT_FLOAT_EQ(stature.GetValue(), c.height);
            EXPECT_EQ(weight.GetUnit(), 8000);
        }
        EXPECT_EQ(human.GetFlag(), c.human_bsa ? 2 : 0) << c.height << " " << c.weight;
        EXPECT_EQ(ped.GetFlag(), c.human_bsa ? 2 : 0) << c.height << " " << c.weight;
    }
    // The loop has left the values of its last row in the record, so a normal body has to be set
    // again before the areas are compared.
    m_info.m_fHeight = 170.0f;
    m_info.m_fWeight = 65.0f;
    m_info.m_eBSAFormula = BSA_FORMULA_DUBOIS;
    UDBFloatData human;
    m_info.GetHumanBSA(human);
    EXPECT_EQ(human.GetUnit(), 2000);
    // The expected area comes from the calculator itself. What is tested here is that the getter
    // passes on the right numbers, units and formula.
    EXPECT_FLOAT_EQ(human.GetValue(), UBSACalculator::CalculateHumanBSA(170.0f, 3001, 65.0f, 8000, BSA_FORMULA_DUBOIS));
    // The two formulas must differ for this body, otherwise the comparison above could not show
    // that the record's formula was used.
    EXPECT_NE(human.GetValue(), UBSACalculator::CalculateHumanBSA(170.0f, 3001, 65.0f, 8000, BSA_FORMULA_73_58));
    UDBFloatData ped;
    m_info.GetCardiPedBSA(ped);
    // This area takes no formula, so the one chosen in the record has no influence on it.
    EXPECT_FLOAT_EQ(ped.GetValue(), UBSACalculator::CalculateCardiPedBSA(170.0f, 3001, 65.0f, 8000));

    // The veterinary area needs the weight and a species with a formula.
    const struct
    {
        int32_t species;
        int32_t flag;
    } vets[] = {{VET_DOG, 2}, {VET_CAT, 2}, {VET_OVINE, 2}, {VET_OTHER, 0}, {-1, 0}};
    // The weight of 65 set above is still in the record, so only the species decides between a
    // value and none.
    for (const auto& v : vets)
    {
        m_info.m_eVetSpecies = static_cast<VetSpecies>(v.species);
        UDBFloatData bsa;
        UDBFloatData vet;
        // GetBSA follows the species as well. With no species it gives no value, although height
        // and weight are present and the human area could be computed; it does not fall back to
        // that.
        m_info.GetBSA(bsa);
        m_info.GetVetBSA(vet);
        EXPECT_EQ(bsa.GetFlag(), v.flag) << v.species;
        EXPECT_EQ(vet.GetFlag(), v.flag) << v.species;
        if (v.flag == 2)
        {
            EXPECT_EQ(bsa.GetUnit(), 2000);
            EXPECT_FLOAT_EQ(bsa.GetValue(),
                            UBSACalculator::CalculateVetBSA(65.0f, 8000, static_cast<VetSpecies>(v.species)));
            EXPECT_FLOAT_EQ(vet.GetValue(), bsa.GetValue());
        }
    }
}

TEST_F(PatientInfoTest, DatesModeAndItemValue)
{
    // A birthday counts only if it is a real calendar day: 30 February and month 13 are refused
    // just like the unset values 0 and -1.
    const struct
    {
        int32_t birthday;
        int32_t flag;
    } birthdays[] = {{Packed(1990, 2, 28), 2}, {Packed(1990, 2, 30), 0}, {0, 0}, {-1, 0}, {Packed(2000, 13, 1), 0}};
    for (const auto& b : birthdays)
    {
        m_info.m_nBirthday = b.birthday;
        UDBDateData data;
        m_info.GetPatientBirthday(data);
        EXPECT_EQ(data.GetFlag(), b.flag) << b.birthday;
        // The first row is the only valid birthday, so its date can be written out here.
        if (b.flag == 2)
        {
            EXPECT_EQ(data.GetValue(), UDate(1990, 2, 28));
            EXPECT_EQ(data.GetUnit(), 13000);
        }
    }

    UDBDateTimeData when;
    m_info.GetExamDateTime(when);
    // A date with time is flagged 3, not the 2 of the other getters, so a caller testing for
    // exactly 2 would miss it.
    EXPECT_EQ(when.GetFlag(), 3);
    EXPECT_EQ(when.GetValue().Date(), UDate(2026, 3, 1));
    UMeasPatientInfoDataDef empty;
    // Reusing the filled result shows that a record without an exam date resets the flag to 0.
    empty.GetExamDateTime(when);
    EXPECT_EQ(when.GetFlag(), 0);

    UDBStrData mode;
    empty.GetExamMode(mode);
    EXPECT_EQ(mode.GetFlag(), 0);
    m_info.m_ExamMode = UGUID("01234567-89ab-cdef-0123-456789abcdef");
    m_info.GetExamMode(mode);
    EXPECT_EQ(mode.GetFlag(), 2);
    EXPECT_EQ(mode.GetUnit(), 13000);
    char sz_expected[64];
    // The expected text is made by the id's own formatter, so the test does not fix how it is
    // spelt.
    m_info.m_ExamMode.GetString(sz_expected);
    EXPECT_STREQ(mode.GetValue(), sz_expected);
    // Parsing the text back must give the same id, so no digit was lost in the result.
    EXPECT_EQ(UGUID(mode.GetValue()), m_info.m_ExamMode);

    m_info.m_nRAP = 9;
    m_info.m_eRAPUnit = 4001;
    // The answer is the same for all four ids, 0 and -1 included: the RAP value with the unit
    // stored beside it, neither converted nor rejected.
    for (int32_t n_id : {1051, 113310, 0, -1})
    {
        int32_t n_value = 0;
        int32_t n_unit = 0;
        m_info.GetItemValueById(n_id, n_value, n_unit);
        EXPECT_EQ(n_value, 9) << n_id;
        EXPECT_EQ(n_unit, 4001) << n_id;
    }
}

TEST_F(PatientInfoTest, AgeFromTheBirthdayOrTheEnteredAge)
{
    const UDate birth(2016, 3, 15);
    // Only completed years and months count. One day before the tenth birthday gives 9 years or
    // 119 months, the day itself 10 or 120. Days are a plain difference: 25 - 15 = 10. An exam on
    // the day of birth gives 0, which is a valid age.
    const struct
    {
        UDate exam;
        int32_t unit;
        bool ok;
        int32_t age;
    } cases[] = {
        {UDate(2026, 3, 14), 21003, true, 9},  {UDate(2026, 3, 14), 21002, true, 119},
        {UDate(2026, 3, 15), 21003, true, 10}, {UDate(2026, 3, 15), 21002, true, 120},
        {UDate(2016, 3, 25), 21000, true, 10}, {UDate(2016, 3, 15), 21000, true, 0},
        {UDate(2016, 3, 14), 21000, false, -1}, // before the birthday
        {UDate(2026, 3, 15), 21001, false, -1}, // weeks are not computed
        {UDate(2026, 3, 15), 3, false, -1},     {UDate(), 21003, false, -1},
    };
    for (const auto& c : cases)
    {
        m_info.m_ExamDateTime = UDateTime(c.exam, UTime());
        // The odd start value shows that a refused calculation writes -1 and does not leave the
        // caller's number standing.
        int32_t n_age = 77;
        EXPECT_EQ(m_info.CalcAge(birth, c.unit, &n_age), c.ok) << c.exam.GetJulian() << " " << c.unit;
        EXPECT_EQ(n_age, c.age) << c.exam.GetJulian() << " " << c.unit;
    }
    m_info.m_ExamDateTime = UDateTime(UDate(2026, 3, 15), UTime());
    int32_t n_age = 0;
    EXPECT_FALSE(m_info.CalcAge(UDate(), 21003, &n_age));
    // A null output pointer is answered with false, so callers may pass one without a crash.
    EXPECT_FALSE(m_info.CalcAge(birth, 21003, nullptr));

    // GetAge: the birthday first for method 0 and for days from an age not
    // in days; otherwise, or without a computed age, the entered age.
    m_info.m_nAge = 3;
    // Three years entered against ten by the birthday: the result alone tells which source was
    // used.
    m_info.m_eAgeUnit = 21003;
    const struct
    {
        int32_t birthday;
        int32_t unit;
        UAgeCalcMethod method;
        int32_t age;
    } ages[] = {
        {Packed(2016, 3, 15), 21003, AGE_CALC_FROM_BIRTHDAY, 10},
        {Packed(2016, 3, 15), 21002, AGE_CALC_FROM_BIRTHDAY, 120},
        {Packed(2016, 3, 15), 21003, AGE_CALC_FROM_ENTERED_AGE, 3},
        {Packed(2016, 3, 15), 21002, AGE_CALC_FROM_ENTERED_AGE, 36},
        {Packed(2026, 3, 5), 21000, AGE_CALC_FROM_ENTERED_AGE, 10}, // days from the birthday
        {Packed(2027, 1, 1), 21003, AGE_CALC_FROM_BIRTHDAY, 3},     // exam before the birthday
        {-1, 21003, AGE_CALC_FROM_BIRTHDAY, 3},
    };
    for (const auto& a : ages)
    {
        m_info.m_nBirthday = a.birthday;
        EXPECT_EQ(m_info.GetAge(a.unit, a.method), a.age) << a.birthday << " " << a.unit << " " << a.method;
    }
    m_info.m_nBirthday = -1;
    // Without a birthday even days come from the entered age. The expected number is taken from
    // the converter and cut to whole days, so the test does not fix the length of a year.
    EXPECT_EQ(m_info.GetAge(21000, AGE_CALC_FROM_BIRTHDAY),
              static_cast<int32_t>(UUnitConverter::Convert(21003, 3.0f, 21000)));
    // Days entered as days are used as they are.
    m_info.m_nBirthday = Packed(2026, 3, 5);
    // The birthday would give 10 days here, so 40 shows that the entered age wins when its unit is
    // already days.
    m_info.m_nAge = 40;
    m_info.m_eAgeUnit = 21000;
    EXPECT_EQ(m_info.GetAge(21000, AGE_CALC_FROM_ENTERED_AGE), 40);

    // The recorder catches the asserts that the next two calls raise on purpose. It must exist
    // before them and lasts to the end of the test.
    ScopedAssertRecorder asserts;
    // A unit that is no age unit gives 0, not the -1 used elsewhere for a missing age, and raises
    // one assert per call.
    EXPECT_EQ(m_info.GetAge(13000, AGE_CALC_FROM_BIRTHDAY), 0);
    EXPECT_EQ(m_info.GetAge(21004, AGE_CALC_FROM_ENTERED_AGE), 0);
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Reported()[0], "false");
}

TEST_F(PatientInfoTest, GestationalAgeFromTheReference)
{
    // Each kind counts differently up to 1 March 2026. A BBT of 15 January is 45 days back, plus
    // 14 makes 59. A previous exam on 1 February adds 28 days to its 30 and gives 58. A due date
    // 220 days ahead gives 280 - 220 = 60.
    const struct
    {
        int32_t type;
        int32_t date;
        int32_t prev_ga;
        int32_t ga;
        int32_t flag;
    } cases[] = {
        {5, Packed(2026, 1, 1), -1, -1, 0}, // no reference kind, even with a date
        {0, -1, -1, -1, 0},                 // no date
        {0, 0, -1, -1, 0},
        {0, Packed(2026, 1, 1), -1, 59, 2},                    // LMP
        {3, Packed(2026, 1, 15), -1, 59, 2},                   // BBT: 14 days after the LMP
        {1, Packed(2026, 1, 15), -1, 59, 2},                   // IVF counts as BBT
        {6, Packed(2026, 1, 15), -1, 59, 2},                   // conception counts as BBT
        {2, Packed(2026, 2, 1), 30, 58, 2},                    // previous exam's GA
        {4, Packed(2026, 10, 7), -1, 60, 2},                   // EDD: 220 days ahead
        {9, Packed(2026, 1, 1), -1, -1, 0},                    // no such kind
        {0, Packed(2026, 13, 40), -1, -1, 0},                  // no such day
        {0, Packed(2027, 1, 1), -1, -1, 0},                    // after the exam
    };
    for (const auto& c : cases)
    {
        // The cast lets a number outside the known kinds, such as 9, reach the record; it must be
        // treated as no reference.
        m_info.m_eGAInputType = static_cast<OBEDDTYPE>(c.type);
        m_info.m_nGAInputDate = c.date;
        // Only the row for the previous exam sets an age here; the other kinds succeed with -1 in
        // this field, so they do not need it.
        m_info.m_nReferenceGA = c.prev_ga;
        EXPECT_EQ(m_info.GetGA(), c.ga) << "kind " << c.type << " date " << c.date;
        UDBIntData data;
        // The two forms of GetGA must agree: where the plain one returns -1, the other flags 0.
        m_info.GetGA(data);
        EXPECT_EQ(data.GetFlag(), c.flag) << "kind " << c.type << " date " << c.date;
        if (c.flag != 0)
        {
            EXPECT_EQ(data.GetValue(), c.ga);
            EXPECT_EQ(data.GetUnit(), 21000);
        }
    }
}

TEST_F(PatientInfoTest, LmpAndReferenceDatesGiveGaAndEdd)
{
    // The LMP getters answer only for kind 0 and the BBT date only for kind 3, but GetBBTGAValue
    // and GetBBTEDDDate work from any reference kind. With a date that yields no valid age they
    // flag 1; without a date they flag 0.
    const struct
    {
        int32_t type;
        int32_t date;
        int32_t lmp_flag;   // GetLMPInputDate, GetLMPGAValue, GetLMPEDDDate
        int32_t bbt_flag;   // GetBBTInputDate
        int32_t ref_flag;   // GetBBTGAValue, GetBBTEDDDate
        int32_t ga;
        UDate edd;
    } cases[] = {
        {0, Packed(2026, 1, 1), 2, 0, 2, 59, UDate(2026, 1, 1).AddDays(280)},
        {3, Packed(2026, 1, 15), 0, 2, 2, 59, UDate(2026, 1, 1).AddDays(280)},
        {4, Packed(2026, 10, 7), 0, 0, 2, 60, UDate(2026, 10, 7)},
        {5, Packed(2026, 1, 1), 0, 0, 1, -1, UDate()}, // no kind: no valid GA
        {3, Packed(2026, 4, 1), 0, 2, 1, -1, UDate()}, // after the exam
        {0, -1, 0, 0, 0, -1, UDate()},
        {3, 0, 0, 0, 0, -1, UDate()},
    };
    for (const auto& c : cases)
    {
        m_info.m_eGAInputType = static_cast<OBEDDTYPE>(c.type);
        m_info.m_nGAInputDate = c.date;
        // The getters run in a loop over many dates, so each message carries the kind and the date
        // that failed.
        const std::string label = "kind " + std::to_string(c.type) + " date " + std::to_string(c.date);
        UDBDateData lmp_date;
        UDBDateData bbt_date;
        UDBIntData lmp_ga;
        UDBDateData lmp_edd;
        UDBIntData ref_ga;
        UDBDateData ref_edd;
        m_info.GetLMPInputDate(lmp_date);
        m_info.GetBBTInputDate(bbt_date);
        m_info.GetLMPGAValue(lmp_ga);
        m_info.GetLMPEDDDate(lmp_edd);
        m_info.GetBBTGAValue(ref_ga);
        m_info.GetBBTEDDDate(ref_edd);
        EXPECT_EQ(lmp_date.GetFlag(), c.lmp_flag) << label;
        EXPECT_EQ(lmp_ga.GetFlag(), c.lmp_flag) << label;
        EXPECT_EQ(lmp_edd.GetFlag(), c.lmp_flag) << label;
        EXPECT_EQ(bbt_date.GetFlag(), c.bbt_flag) << label;
        EXPECT_EQ(ref_ga.GetFlag(), c.ref_flag) << label;
        EXPECT_EQ(ref_edd.GetFlag(), c.ref_flag) << label;
        // For flag 1 no value is compared, so callers should take a number or date only with flag
        // 2.
        if (c.lmp_flag == 2)
        {
            EXPECT_EQ(lmp_date.GetValue(), UDate(2026, 1, 1));
            EXPECT_EQ(lmp_ga.GetValue(), c.ga) << label;
            // The value is the same count of days that GetGA gives, but it is labelled with unit 4
            // here and 21000 there.
            EXPECT_EQ(lmp_ga.GetUnit(), 4);
            EXPECT_EQ(lmp_edd.GetValue(), c.edd) << label;
        }
        if (c.bbt_flag == 2)
        {
            // The shifts undo Packed, so the expected day comes from the row itself.
            EXPECT_EQ(bbt_date.GetValue(), UDate(c.date >> 16, (c.date >> 8) & 0xFF, c.date & 0xFF));
        }
        if (c.ref_flag == 2)
        {
            EXPECT_EQ(ref_ga.GetValue(), c.ga) << label;
            EXPECT_EQ(ref_ga.GetUnit(), 4);
            EXPECT_EQ(ref_edd.GetValue(), c.edd) << label;
            EXPECT_EQ(ref_edd.GetUnit(), 13000);
        }
    }
    // An LMP after the exam gives an out-of-range GA.
    m_info.m_eGAInputType = OBEDD_LMP;
    // One day after the exam is already enough to leave the valid range.
    m_info.m_nGAInputDate = Packed(2026, 3, 2);
    UDBIntData lmp_ga;
    m_info.GetLMPGAValue(lmp_ga);
    EXPECT_EQ(lmp_ga.GetFlag(), 1);
}

TEST_F(PatientInfoTest, CycleComesFromTheHostOnTheMainTaskOnly)
{
    m_info.m_eGAInputType = OBEDD_EDD;
    m_info.m_nGAInputDate = Packed(2026, 10, 7); // 220 days after the exam
    // The shared default supplies the cycle, and 280 - 220 = 60 is the age in the next check.
    EXPECT_EQ(m_info.GetStdGACycle(), 280);    // no accessor
    EXPECT_EQ(m_info.GetGA(), 60);
    // The longer cycle moves the age by the same seven days: 287 - 220 = 67.
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new meas_test::GACycleAccessor(287));
    EXPECT_EQ(m_info.GetStdGACycle(), 287);
    EXPECT_EQ(m_info.GetGA(), 67);
    int32_t n_other_thread = 0;
    // The new thread is not the main task, so it uses the shared value, still 280, and gets 60.
    // This also shows that asking on the main task does not update that value. Joining at once
    // makes the captured variable ready to read.
    std::thread([&] { n_other_thread = m_info.GetGA(); }).join();
    EXPECT_EQ(n_other_thread, 60);
    // Storing the cycle in the shared variable is what makes other threads follow the host's
    // setting.
    UMeasPatientInfoDataDef::s_std_ga_cycle = 287;
    std::thread([&] { n_other_thread = m_info.GetGA(); }).join();
    EXPECT_EQ(n_other_thread, 67);
    // An accessor without a preset (0) does not date the pregnancy.
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new meas_test::GACycleAccessor(0));
    // The shared value goes back to 280 so that the fallback is visible; with 287 left in it, this
    // check would fail.
    UMeasPatientInfoDataDef::s_std_ga_cycle = 280;
    EXPECT_EQ(m_info.GetStdGACycle(), 280);

    // Numbers outside the list, such as -1 and 17, are answered with 64, the same as species 0, so
    // a caller never gets a cycle of 0 here.
    const struct
    {
        int32_t species;
        int32_t cycle;
    } vets[] = {{0, 64}, {1, 58}, {2, 330}, {3, 285}, {4, 145}, {5, 64}, {-1, 64}, {17, 64}};
    for (const auto& v : vets)
    {
        EXPECT_EQ(UMeasPatientInfoDataDef::GetVetStdGACycle(static_cast<VetSpecies>(v.species)), v.cycle)
            << v.species;
    }
}

TEST_F(PatientInfoTest, CopiesCarryEveryField)
{
    m_info.m_nPatientKey = 12;
    m_info.m_nRAP = 5;
    m_info.m_strNamePart2 = "Name";
    m_info.m_strSpare3 = "kept";
    m_info.m_eGAInputType = OBEDD_LMP;
    m_info.m_nGAInputDate = Packed(2026, 1, 1);
    UMeasPatientInfoDataDef copy;
    // Assigning to an existing record tests the assignment operator; the copy constructor has its
    // own check at the end.
    copy = m_info;
    // Changing the source after the copy shows that the texts are not shared between the two
    // records.
    m_info.m_strSpare3 = "changed";
    EXPECT_EQ(copy.m_nPatientKey, 12);
    EXPECT_EQ(copy.m_nRAP, 5);
    EXPECT_EQ(copy.m_strNamePart2, "Name");
    EXPECT_EQ(copy.m_strSpare3, "kept");
    EXPECT_EQ(copy.m_ExamDateTime.Date(), UDate(2026, 3, 1));
    // The age needs the reference kind, its date and the exam date together, so 59 shows that all
    // three were copied.
    EXPECT_EQ(copy.GetGA(), 59);
    // Building from the copy, not the original, also checks that a copied record can itself be
    // copied without loss.
    const UMeasPatientInfoDataDef constructed(copy);
    EXPECT_EQ(constructed.GetGA(), 59);
    EXPECT_EQ(constructed.m_strSpare3, "kept");
}
