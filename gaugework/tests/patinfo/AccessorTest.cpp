// The patient-information accessor: every key of a filled record, the
// record with nothing entered, the unit system, one-arm pressures, the
// clinical dates by reference kind, captions of the reference kind, the
// exam mode and the bounds of the caller's buffer.

#include "PatInfoFixture.h"

#include "ExamModeTestHost.h"
#include "ExamModeTestManager.h"
#include "ExamModeXmlFiles.h"
#include "FakeMeasImgInterface.h"
#include "NLSTranslate.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"
#include "SystemPresetSession.h"
#include "UExamModeConfigInterface.h"
#include "UExamModeConfigMng.h"
#include "UExamModeService.h"
#include "UExamModeTypes.h"
#include "UPatientInfoKeys.h"
#include "UPatinfoAccessor.h"
#include "UPresetConfig.h"
#include "UPresetVersion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using patinfo_test::FilledRecord;

// The text of a key for a record, through an accessor over a store of its
// own; "(null)" for a key without a callback.
class RecordTexts
{
public:
    // Each member receives a pointer to the one before it, so store, interface and accessor must
    // be built in exactly this order.
    explicit RecordTexts(const UMeasPatientInfoDataDef& info) : m_store(info), m_db(&m_store), m_accessor(&m_db) {}

    // n_size is the room reported to the accessor, not the size of the real buffer. A test may
    // pass less than 256 to see a text cut off, but more would promise bytes that sz_buffer does
    // not have.
    std::string Text(const char* sz_key, int n_size = 256)
    {
        char sz_buffer[256];
        // The reference-kind key appends to whatever text the buffer already holds, so the buffer
        // must start out as an empty, terminated string. With leftover bytes its text would land
        // after garbage.
        std::memset(sz_buffer, 0, sizeof(sz_buffer));
        const char* sz = m_accessor.GetPatientInfo(sz_key, sz_buffer, n_size, nullptr);
        // The result is read through the returned pointer, not from sz_buffer. This keeps a known
        // key with nothing to show, which gives "", apart from a key without a callback, which
        // gives "(null)".
        return sz != nullptr ? std::string(sz) : std::string("(null)");
    }
    UPatinfoAccessor& Accessor() { return m_accessor; }

private:
    // Members are built in the order they are declared here, whatever the initialiser list says,
    // and destroyed in reverse. The accessor therefore goes first and never outlives the interface
    // and store it points to.
    UDBMeasManage m_store;
    UDBInterface m_db;
    UPatinfoAccessor m_accessor;
};

struct KeyCase
{
    const char* szKey;
    std::string strText;
};

class AccessorTest : public patinfo_test::PatInfoFixture
{
};
} // namespace

TEST_F(AccessorTest, EveryKeyOfAFilledRecord)
{
    // Texts that are looked up rather than spelled out below come from this map. A misspelled key
    // makes at() throw and fails the test instead of comparing with an empty text.
    const std::map<std::string, std::string> texts = patinfo_test::PatientTexts();
    RecordTexts record(FilledRecord());
    const std::vector<KeyCase> cases = {
        {P_PATIENT_NAME, "Doe,Jane,Q"},
        {P_PATIENT_ID, "P-001"},
        {P_OTHER_PATIENT_ID, "O-002"},
        {P_PATIENT_HEIGHT, "170.00cm"},
        {P_PATIENT_WEIGHT, "65.00kg"},
        {P_PATIENT_AGE, "31Years"},
        {P_PATIENT_SEX, "Female"},
        {P_PATIENT_BP, "120/80mmHg"},
        {P_PATIENT_HR, "72Bpm"},
        // No veterinary species: the body surface formula answers -1.
        {P_SURFACE_AREA, "-1.00m\xC2\xB2"},
        {P_PATIENT_LMP, texts.at("clinical-lmp-280")},
        {P_PATIENT_GEN_LMP, "2025/01/12"},
        {P_LMP_EDD, texts.at("clinical-edd-280")},
        {P_LMP_GA, texts.at("clinical-ga")},
        {P_PATIENT_RAP, "5.00mmHg"},
        {P_PATIENT_PSA, "2.50ng/ml"},
        {P_PATIENT_PPSA, "0.12ng/ml\x1A"},
        {P_PATIENT_BPL, "110/70mmHg"},
        {P_PATIENT_BPR, "115/75mmHg"},
        {P_PATIENT_OPERATOR, "Op One"},
        {P_PATIENT_EXAM_DATE, "2025/04/20"},
        {P_INPUT_LMP_EDD, "(LMP)"},
        {P_PATIENT_BIRTHDAY, "1994/02/03"},
        {P_PATIENT_PHYSICIAN, "Dr Who"},
        {P_PATIENT_DIAGNOSTICIAN, "Dr House"},
        {P_PATIENT_GESTATION, "2"},
        {P_PATIENT_GRAVIDITY, "3"},
        {P_PATIENT_PARTURITION, "1"},
        {P_PATIENT_ECTOPIC, "0"},
        {P_PATIENT_ABORTION, "1"},
        {P_PATIENT_DESCRIPTION, "Desc"},
        {P_PATIENT_PRIMARY_INDICATIONS, "Prim"},
        {P_PATIENT_SECONDARY_INDICATIONS, "Sec"},
        {P_PATIENT_CPT4_CODE, "76805"},
        {P_PATIENT_CPT4_DESCRIPTION, "OB US"},
        {P_PATIENT_EXAM_TYPE, "EM OB"},
        // No exam-mode service: no caption.
        {P_PATIENT_EXAM_MODE, ""},
        {P_PATIENT_ACCESSION_NUMBER, "ACC9"},
        {P_BPLL, "70"},
        {P_BPLH, "110"},
        {P_BPRL, "75"},
        {P_BPRH, "115"},
        {P_BP_UNIT, "mmHg"},
    };
    // The count guards the table itself: a row dropped by accident would otherwise pass unnoticed.
    // Adding a key to the cases means raising this number too.
    ASSERT_EQ(cases.size(), 43U);
    for (const KeyCase& c : cases)
        EXPECT_EQ(record.Text(c.szKey), c.strText) << c.szKey;
    // One entry after all the keys above means that the whole run asked for the diagnostician's
    // series only once. The check stands before the unknown keys, so it covers the valid ones
    // alone.
    EXPECT_EQ(m_report.vecDiagnosticianSeries, std::vector<int32_t>{5});
    // Keys are matched letter for letter; the data keys of page fields have
    // no callback.
    for (const char* sz_key : {"Patient Diagnostician", "Paitent diagnostician", "patient name", P_AVG_GA,
                               P_PATIENT_BMI, P_SELECT_FETUS, P_V_DELIVERY, ""})
        EXPECT_EQ(record.Text(sz_key), "(null)") << sz_key;
}

TEST_F(AccessorTest, NothingEnteredGivesEmptyTextsButSexAndPressureUnit)
{
    UMeasPatientInfoDataDef info;
    // These settings replace defaults with values that must also count as not entered: a negative
    // PPSA, a gestation count of 0 and an operator made only of blanks each give an empty text. A
    // count of 0 is not hidden everywhere, as the filled record shows "0" for the ectopic count.
    info.m_fPPSA = -1.0F;
    info.m_nGestation = 0;
    info.m_nExamIndex = 9;
    info.m_strOperator = "   ";
    RecordTexts record(info);
    for (const char* sz_key :
         {P_PATIENT_NAME, P_PATIENT_ID, P_PATIENT_HEIGHT, P_PATIENT_WEIGHT, P_PATIENT_AGE, P_PATIENT_BP, P_PATIENT_HR,
          P_SURFACE_AREA, P_PATIENT_LMP, P_PATIENT_GEN_LMP, P_LMP_EDD, P_LMP_GA, P_PATIENT_RAP, P_PATIENT_PSA,
          P_PATIENT_PPSA, P_PATIENT_BPL, P_PATIENT_BPR, P_PATIENT_OPERATOR, P_PATIENT_EXAM_DATE, P_PATIENT_BIRTHDAY,
          P_PATIENT_PHYSICIAN, P_PATIENT_DIAGNOSTICIAN, P_PATIENT_GESTATION, P_PATIENT_GRAVIDITY,
          P_PATIENT_PARTURITION, P_PATIENT_ECTOPIC, P_PATIENT_ABORTION, P_PATIENT_DESCRIPTION, P_PATIENT_EXAM_TYPE,
          P_PATIENT_ACCESSION_NUMBER, P_BPLL, P_BPLH, P_BPRL, P_BPRH})
        EXPECT_EQ(record.Text(sz_key), "") << sz_key;
    // Sex, pressure unit and reference kind are the keys here that still answer with a text when
    // nothing is entered. A caller cannot take a non-empty answer from them as a sign that the
    // record has data.
    EXPECT_EQ(record.Text(P_PATIENT_SEX), "Unknown");
    EXPECT_EQ(record.Text(P_BP_UNIT), "mmHg");
    EXPECT_EQ(record.Text(P_INPUT_LMP_EDD), "(LMP)");
    // The 9 is the exam index set on the record above, so the series is asked for by the record's
    // own exam.
    EXPECT_EQ(m_report.vecDiagnosticianSeries, std::vector<int32_t>{9});
}

// The report application names the system preset tag of the unit system;
// its value 1 shows heights in inches and weights in pounds.
TEST_F(AccessorTest, UnitSystemOneShowsInchesAndPounds)
{
    const std::map<std::string, std::string> texts = patinfo_test::PatientTexts();
    // The preset is stored under the tag that the report application names, which is how the
    // accessor finds it. The session is a local, so it stays in force for all the reads below.
    meas_test::SystemPresetSession presets({UPresetItemDef(m_report.nUnitSystemTag, DB_INT, "UnitSystem", 16, 1)});
    ASSERT_TRUE(presets.IsStarted());
    RecordTexts record(FilledRecord());
    EXPECT_EQ(record.Text(P_PATIENT_HEIGHT), texts.at("height-inch"));
    EXPECT_EQ(record.Text(P_PATIENT_WEIGHT), texts.at("weight-pound"));
    // The record and its accessor stay the same while the tag changes, and the height goes back to
    // centimetres. The unit system is thus looked up for each text and not kept from an earlier
    // call.
    m_report.nUnitSystemTag = 5556;
    EXPECT_EQ(record.Text(P_PATIENT_HEIGHT), "170.00cm") << "a tag without a value reads 0";
}

// A pressure of -1 means not entered, while 0 is a real reading. One missing value leaves its side
// of the slash blank, so 120 and -1 give "120/mmHg"; only when both are missing does the text
// become empty, without slash or unit.
TEST_F(AccessorTest, OneArmPressuresShowTheSlashAndTheUnit)
{
    struct ArmCase
    {
        int32_t nHigh;
        int32_t nLow;
        const char* szText;
    };
    const ArmCase cases[] = {{120, -1, "120/mmHg"}, {-1, 80, "/80mmHg"}, {-1, -1, ""}, {0, 0, "0/0mmHg"}};
    for (const ArmCase& c : cases)
    {
        UMeasPatientInfoDataDef info;
        // The same two values go into the general, left and right pressures, so one expected text
        // serves for all three keys.
        info.m_nBPHigh = c.nHigh;
        info.m_nBPLow = c.nLow;
        info.m_nBPLHigh = c.nHigh;
        info.m_nBPLLow = c.nLow;
        info.m_nBPRHigh = c.nHigh;
        info.m_nBPRLow = c.nLow;
        // Only the right arm's high value gets another unit. The general and left pressures keep
        // the default and must go on showing mmHg.
        info.m_eBPRHighUnit = 4004;
        RecordTexts record(info);
        EXPECT_EQ(record.Text(P_PATIENT_BP), c.szText) << c.nHigh << " " << c.nLow;
        EXPECT_EQ(record.Text(P_PATIENT_BPL), c.szText) << c.nHigh << " " << c.nLow;
        // The right arm's unit is the high value's.
        std::string str_right = c.szText;
        // The empty text has no unit to exchange: find() would return npos and replace() would
        // throw. For the other cases "120/mmHg" becomes "120/kPa".
        if (!str_right.empty())
            str_right.replace(str_right.find("mmHg"), 4, "kPa");
        EXPECT_EQ(record.Text(P_PATIENT_BPR), str_right) << c.nHigh << " " << c.nLow;
    }
}

// IVF, BBT and DOC show the entered date as the LMP; LMP, PRV and EDD the
// LMP computed back from the EDD. Without a reference nothing is shown.
TEST_F(AccessorTest, ClinicalDatesByReferenceKind)
{
    struct KindCase
    {
        OBEDDTYPE eKind;
        int32_t nDate;
        const char* szLmp;
        const char* szGA;
        const char* szEdd;
    };
    // A date is packed into one integer with the day in the lowest byte, the month in the next and
    // the year above them. For 2025/01/24 this gives 132710400 + 256 + 24 = 132710680.
    const int32_t n_date = 2025 * 65536 + 1 * 256 + 24;
    // The ages count to the filled record's exam date, 2025/04/20. From 2025/01/24 that is 86
    // days, or 12w2d, and the due date lies 280 days after the LMP, on 2025/10/31. For BBT, IVF
    // and DOC the entered date counts as day 14: 86 + 14 = 100 days give 14w2d, and the due date
    // comes 266 days later, on 2025/10/17.
    const KindCase cases[] = {
        {OBEDD_LMP, n_date, "2025/01/24", "12w2d", "2025/10/31"},
        {OBEDD_BBT, n_date, "2025/01/24", "14w2d", "2025/10/17"},
        {OBEDD_IVF, n_date, "2025/01/24", "14w2d", "2025/10/17"},
        {OBEDD_DOC, n_date, "2025/01/24", "14w2d", "2025/10/17"},
        {OBEDD_NONE, n_date, "", "", ""},
        {OBEDD_LMP, -1, "", "", ""},
    };
    for (const KindCase& c : cases)
    {
        // The expectations below do not print the kind themselves, so the trace is what tells
        // which row failed.
        SCOPED_TRACE(c.eKind);
        // Each row starts from a fresh filled record, so only the kind and the date differ and the
        // exam date stays fixed. The last two rows show that a missing kind or a date of -1 is
        // enough to empty all three texts.
        UMeasPatientInfoDataDef info = FilledRecord();
        info.m_eGAInputType = c.eKind;
        info.m_nGAInputDate = c.nDate;
        RecordTexts record(info);
        EXPECT_EQ(record.Text(P_PATIENT_LMP), c.szLmp);
        EXPECT_EQ(record.Text(P_LMP_GA), c.szGA);
        EXPECT_EQ(record.Text(P_LMP_EDD), c.szEdd);
    }
}

TEST_F(AccessorTest, CaptionOfTheReferenceKind)
{
    // The table alternates key and translation, each ended by a zero byte; the literal's own
    // terminator ends the last one, which is why sizeof is passed and not a string length. An
    // entry starting with a digit from 0 to 7 must not directly follow \0, since the compiler
    // would read it as part of the octal escape.
    static const char kTable[] = "LMP\0Lmp\0IVF\0Ivf\0PRV\0Prv\0BBT\0Bbt\0EDD\0Edd\0DOC\0Doc\0EDD#01\0EDD1";
    NLSSetup(kTable, sizeof(kTable));
    // OBEDD_NONE and the value 9, which none of the other rows uses, both fall back to the LMP
    // caption, so a kind outside the known ones still gets a readable text.
    const std::pair<OBEDDTYPE, const char*> cases[] = {{OBEDD_LMP, "Lmp"}, {OBEDD_IVF, "Ivf"}, {OBEDD_PRV, "Prv"},
                                                       {OBEDD_BBT, "Bbt"}, {OBEDD_EDD, "Edd"}, {OBEDD_NONE, "Lmp"},
                                                       {OBEDD_DOC, "Doc"}, {static_cast<OBEDDTYPE>(9), "Lmp"}};
    for (const auto& c : cases)
    {
        UMeasPatientInfoDataDef info;
        info.m_eGAInputType = c.first;
        RecordTexts record(info);
        // The buffer starts with a text of its own to show that this call overwrites: the result
        // is "Lmp" and not "xLmp". Asking for P_INPUT_LMP_EDD below appends instead.
        char sz_caption[40] = "x";
        record.Accessor().FillLMPDisplayCap(sz_caption, sizeof(sz_caption), false);
        EXPECT_STREQ(sz_caption, c.second) << c.first;
        // With true as the last argument the kind is ignored and each row gives the LMP caption.
        record.Accessor().FillLMPDisplayCap(sz_caption, sizeof(sz_caption), true);
        EXPECT_STREQ(sz_caption, "Lmp") << c.first;
        // Appended to the caption a page has written already.
        char sz_title[32] = {};
        // NLSTranslate takes a non-const pointer, hence the cast. The page's part of the title
        // becomes "EDD1", and the accessor adds the kind in brackets, so an IVF record ends up as
        // "EDD1(Ivf)".
        std::strcpy(sz_title, NLSTranslate(const_cast<char*>("EDD#01")));
        record.Accessor().GetPatientInfo(P_INPUT_LMP_EDD, sz_title, sizeof(sz_title), nullptr);
        EXPECT_EQ(std::string(sz_title), std::string("EDD1(") + c.second + ")") << c.first;
    }
}

TEST_F(AccessorTest, OutSizesBoundEveryWrite)
{
    RecordTexts record(FilledRecord());
    // The size includes the terminator. A size of 1 leaves room for nothing else, and a size of 5
    // keeps four characters of "Doe,Jane,Q", namely "Doe,".
    EXPECT_EQ(record.Text(P_PATIENT_NAME, 1), "");
    EXPECT_EQ(record.Text(P_PATIENT_NAME, 5), "Doe,");
    EXPECT_EQ(record.Text(P_PATIENT_SEX, 1), "");
    EXPECT_EQ(record.Text(P_PATIENT_HEIGHT, 5), "170.");

    // No size at all writes nothing, not even the terminator.
    char sz_buffer[16] = "untouched";
    // Both a size of 0 and a negative one are tried, on a writing key and on the appending key,
    // because each has its own way of filling the buffer.
    record.Accessor().GetPatientInfo(P_PATIENT_NAME, sz_buffer, 0, nullptr);
    record.Accessor().GetPatientInfo(P_INPUT_LMP_EDD, sz_buffer, -3, nullptr);
    EXPECT_STREQ(sz_buffer, "untouched");

    // The appending key stops at the end of the buffer.
    char sz_title[16] = "EDD#01";
    // The size passed is smaller than the array. Six characters are there already, so "(LM" and
    // the terminator use up the ten bytes and the closing "P)" is lost.
    record.Accessor().GetPatientInfo(P_INPUT_LMP_EDD, sz_title, 10, nullptr);
    EXPECT_STREQ(sz_title, "EDD#01(LM");
    // A buffer whose text fills it already gains nothing.
    char sz_full[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    // These eight bytes hold no terminator, so the end of the existing text may only be searched
    // for within the given size. The check below builds its string from an explicit length for the
    // same reason.
    record.Accessor().GetPatientInfo(P_INPUT_LMP_EDD, sz_full, 8, nullptr);
    EXPECT_EQ(std::string(sz_full, 8), "abcdefgh");
    char sz_caption[4] = "xyz";
    record.Accessor().FillLMPDisplayCap(sz_caption, 3, false);
    EXPECT_STREQ(sz_caption, "LM");
}

TEST_F(AccessorTest, WithoutAStoreNothingAnswers)
{
    // The recorder has to exist before the accessor, because the assertion is reported while the
    // accessor is being constructed.
    ScopedAssertRecorder asserts;
    UPatinfoAccessor accessor(nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"NULL != m_pDBInterface"});
    char sz_buffer[16] = "kept";
    // Sex gives "Unknown" even for an empty record, so a null answer here can only come from the
    // missing store.
    EXPECT_EQ(accessor.GetPatientInfo(P_PATIENT_SEX, sz_buffer, sizeof(sz_buffer), nullptr), nullptr);
    accessor.FillLMPDisplayCap(sz_buffer, sizeof(sz_buffer), true);
    EXPECT_STREQ(sz_buffer, "kept");
}

namespace
{
// The two modes need different abbreviations in the configuration, "Abd" and "Gyn", or the test
// could not tell which source the caption came from.
const UGUID kStoredMode = GenerateStdGUID("ADULT_ABD_EXAM");
const UGUID kCurrentMode = GenerateStdGUID("GYN_EXAM");

// The exam-mode service over the test host's configuration files, reached
// through a stand-in of the preset service manager.
class ExamModeAccessorTest : public patinfo_test::PatInfoFixture
{
protected:
    void SetUp() override
    {
        PatInfoFixture::SetUp();
        m_pPresetHost = new ExamHostInterface(m_presetFolder.Path(), nullptr);
        UPresetConfig::Instance()->SetInterface(m_pPresetHost);
        UPresetConfig::Instance()->SetInitFactory(new FakeInitFactory(&m_counts));
        // The registered matrix is kept so that TearDown can put it back. m_matrix dies with the
        // fixture, and the manager, which outlives the test, would otherwise hold a dangling
        // pointer.
        m_pPreviousMatrix = UExamModeConfigMng::GetInstance()->GetInterface();
        UExamModeConfigMng::GetInstance()->RegisteInterface(&m_matrix);
        m_matrix.m_vecListed = {kStoredMode, kCurrentMode};
        for (const auto& place : {std::make_pair(kStoredMode, 1), std::make_pair(kCurrentMode, 2)})
        {
            UExamMode2Probe entry;
            entry.SetData(place.first, place.second, 0);
            m_matrix.m_vecMap.push_back(entry);
        }
        // Both files are written and their paths set on the host before the service is initialised
        // over them.
        m_pPresetHost->m_strAppFieldFile = WriteCheckedXml(m_presetFolder.File("appfield.xml"), kAppFields);
        m_pPresetHost->m_strExamModeFile = WriteCheckedXml(m_presetFolder.File("exammode.xml"), ExamModes(kFourModes));
        m_pService = std::make_unique<UExamModeService>(nullptr, EXAM_MODE_SERVICE_ID, EXAM_MODE_SERVICE_TYPE);
        UPresetVersion version("ExamMode");
        version.Set(3);
        // A fatal failure here skips the test body but not TearDown, which then finds the manager
        // still null; resetting an empty unique_ptr does nothing.
        ASSERT_TRUE(m_pService->InitVersion(version));
        ASSERT_TRUE(m_pService->Initialize());
        m_pManager = std::make_unique<ExamModeTestManager>(m_pService.get());
    }
    void TearDown() override
    {
        // The manager holds a raw pointer to the service and therefore has to go first. The preset
        // configuration and the matrix follow only once the service is gone.
        m_pManager.reset();
        m_pService.reset();
        UPresetConfig::UnInstance();
        UExamModeConfigMng::GetInstance()->RegisteInterface(m_pPreviousMatrix);
        PatInfoFixture::TearDown();
    }

    TempFolder m_presetFolder;
    PresetHostCounts m_counts;
    ExamHostInterface* m_pPresetHost = nullptr;
    FakeReleaseMatrix m_matrix;
    UExamModeConfigInterface* m_pPreviousMatrix = nullptr;
    std::unique_ptr<UExamModeService> m_pService;
    std::unique_ptr<ExamModeTestManager> m_pManager;
};
} // namespace

// The record's exam mode, else the one the image side has in use.
TEST_F(ExamModeAccessorTest, CaptionAbbreviationOfTheRecordsOrTheCurrentExamMode)
{
    meas_test::ScopedImgInterface image;
    image->examMode = kCurrentMode;
    UMeasPatientInfoDataDef info = FilledRecord();
    info.m_ExamMode = kStoredMode;
    EXPECT_EQ(RecordTexts(info).Text(P_PATIENT_EXAM_MODE), "Abd");
    // A record without an exam mode makes the accessor turn to the image side. Each step builds a
    // new RecordTexts, so the changed record is the one that gets read.
    info.m_ExamMode = UGUID(0);
    EXPECT_EQ(RecordTexts(info).Text(P_PATIENT_EXAM_MODE), "Gyn");
    image->examMode = GenerateStdGUID("NO_SUCH_EXAM");
    // A current mode that the configuration does not list gives an empty caption and not the null
    // answer of an unknown key.
    EXPECT_EQ(RecordTexts(info).Text(P_PATIENT_EXAM_MODE), "");
}
