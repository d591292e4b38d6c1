// The automatic Zuvavir calculation against the NumPy oracle's spectra,
// and its update rules: the idle tick, a frozen or hidden image, cycles
// of another image, the point mode, flat traces and the stored shape.

#include "AutoCalcTestKit.h"
#include "TextTableRows.h"
#include "UPersistLine.h"
#include "UPersistPWVelo.h"

#include <cmath>
#include <sstream>

using namespace autocalc_test;

namespace
{
// Reads integers separated by blanks, so "100 200 300" gives three values. A lone "-" stands for
// an empty list, and reading stops at the first token that is not an integer.
std::vector<int> Ints(const std::string& text)
{
    std::vector<int> out;
    if (text == "-")
        return out;
    std::istringstream in(text);
    int v = 0;
    while (in >> v)
        out.push_back(v);
    return out;
}

// Maps the parameter names used in the expected column to the item ids of the published records.
// The lookup below uses at(), so a name absent from this table throws and fails the test instead
// of being skipped.
const std::map<std::string, int32_t>& ItemIds()
{
    static const std::map<std::string, int32_t> ids = {
        {"PS", 100136},  {"ED", 100137},  {"MD", 100138},   {"TAMAX", 100139}, {"TAMEAN", 113790}, {"PPG", 100180},
        {"MPG", 100140}, {"MMPG", 113794}, {"VTI", 100141}, {"PI", 100181},    {"RI", 100182},     {"S/D", 100183},
        {"D/S", 100184}, {"AT", 100142},  {"DT", 100143},   {"HR", 100144},
    };
    return ids;
}

// The entry of kind 0 of a record; its value as a float or an integer.
const UResultDataItem* PlainEntry(const UUnivMeasData& data)
{
    // The pointer returned leads into the record passed in, so the record has to outlive it.
    for (const UResultDataItem& e : data.m_vecData)
    {
        if (e.m_nKind == 0)
            return &e;
    }
    return nullptr;
}

// Returns a pointer into the given list, or null when no record has the item. LastResults()
// returns its list by value, so callers first store it in a local; a pointer into the temporary
// would dangle.
const UUnivMeasData* RecordOf(const std::vector<UUnivMeasData>& records, int32_t n_item)
{
    for (const UUnivMeasData& d : records)
    {
        if (d.m_nItemId == n_item)
            return &d;
    }
    return nullptr;
}
} // namespace

// Each "calc" row sets up the image, its scales and a spectrum, runs one update on a new object
// and compares the published records with the row's expected values. The other rows of the file
// are passed over.
TEST_F(AutoCalcTest, TheParametersOfTheOracleSpectraArePublished)
{
    int n_checked = 0;
    for (const text_table::Row& row : text_table::ReadRows(std::string(TEST_DATA_DIR) + "/rulercalc/trace-cases.tsv", 15))
    {
        const std::vector<std::string>& f = row.vecFields;
        if (f[0] != "calc")
            continue;
        SCOPED_TRACE(f[1]);
        ImageEntry().bound = URect(0, std::stoi(f[2]), 1600, std::stoi(f[3]));
        m_img->nDBaseLine = std::stoi(f[4]);
        m_img->bVRev = f[5] == "1";
        m_img->fDVelocityScale = std::stof(f[6]);
        m_img->fDTimeScale = std::stof(f[7]);
        m_img->nDCalibrateAngle = std::stoi(f[8]);
        const std::vector<int> x = Ints(f[9]);
        const std::vector<int> max = Ints(f[10]);
        const std::vector<int> mean = Ints(f[11]);
        std::vector<int> bounds = Ints(f[12]);
        // Fields 12 and 13 become one list of boundaries, of which field 13 gives just its last
        // value. With "100 200 300" and a last value of 400 the list is 100, 200, 300, 400, which
        // Spectrum() turns into three adjoining cycles. Field 13 must hold at least one number, as
        // back() on an empty list is undefined.
        bounds.push_back(Ints(f[13]).back());
        // Just the first column number is handed over; Spectrum() numbers the levels consecutively
        // from there, so the columns of a row have to be without gaps.
        Spectrum(bounds, std::vector<int16_t>(max.begin(), max.end()), std::vector<int16_t>(mean.begin(), mean.end()),
                 x.front());
        URulerAutoCalc* p_calc = Make();
        // Drops what the construction published, so that the single calculation start expected
        // below is the one of this update.
        Published().vecMessages.clear();
        Tick(p_calc, 10);
        const std::vector<UUnivMeasData> records = Published().LastResults();
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgCalcState, 1, 1), 1) << "the calculation's start";
        std::istringstream in(f[14]);
        std::string word;
        while (in >> word)
        {
            // Each word is a name and a value, so "PS:50" splits into "PS" and 50.
            const size_t colon = word.rfind(':');
            const std::string name = word.substr(0, colon);
            const float expected = std::stof(word.substr(colon + 1));
            const UUnivMeasData* p_record = RecordOf(records, ItemIds().at(name));
            ASSERT_NE(p_record, nullptr) << name;
            EXPECT_EQ(p_record->m_nOpId, 101);
            const UResultDataItem* p_entry = PlainEntry(*p_record);
            ASSERT_NE(p_entry, nullptr) << name;
            // The heart rate is published as an integer of value type 7 and compared exactly; the
            // other parameters are floats of type 0 and get a tolerance.
            if (name == "HR")
            {
                EXPECT_EQ(p_entry->m_nValueType, 7);
                EXPECT_EQ(p_entry->m_value.nValue, int(expected)) << name;
                continue;
            }
            EXPECT_EQ(p_entry->m_nValueType, 0) << name;
            // The tolerance is a thousandth of the value plus a small fixed part that keeps it
            // above zero when the expected value is 0. For 50 it is 0.0501.
            EXPECT_NEAR(p_entry->m_value.fValue, expected, std::fabs(expected) * 1e-3F + 1e-4F) << name;
        }
        // Without the deletion the next row's Make() would return this same object, with the state
        // of this row still in it.
        delete p_calc;
        ++n_checked;
    }
    // The fixed count keeps the test from passing when rows are missing or no longer marked
    // "calc".
    EXPECT_EQ(n_checked, 17);
}

TEST_F(AutoCalcTest, ThreeCyclesOver2400MsRoundTheHeartRateOnce)
{
    // Three cycles of 100 columns at 8 ms a column give the 2400 ms of the test's name.
    ThreeCycles();
    URulerAutoCalc* p_calc = Make();
    Tick(p_calc, 10);
    // 3 x 60000 / 2400 = 75, not 3 x (25 + 0.5).
    EXPECT_EQ(ItemValue(p_calc, 100144), 75.0F);
    const std::vector<UUnivMeasData> records = Published().LastResults();
    const UUnivMeasData* p_hr = RecordOf(records, 100144);
    ASSERT_NE(p_hr, nullptr);
    // The record carries two entries: the rate itself as kind 0 and the number of cycles it was
    // taken over as kind 5.
    ASSERT_EQ(p_hr->m_vecData.size(), 2U);
    EXPECT_EQ(p_hr->m_vecData[0].m_nKind, 0);
    EXPECT_EQ(p_hr->m_vecData[0].m_nValueType, 7);
    EXPECT_EQ(p_hr->m_vecData[0].m_value.nValue, 75);
    EXPECT_EQ(p_hr->m_vecData[1].m_nKind, 5);
    EXPECT_EQ(p_hr->m_vecData[1].m_nValueType, 1);
    EXPECT_EQ(p_hr->m_vecData[1].m_value.nValue, 3) << "the cycle count";
    EXPECT_EQ(p_hr->m_vecData[0].m_nUnit, 11000);
}

TEST_F(AutoCalcTest, WithoutCyclesTheVelocityTimeIntegralKeepsItsValue)
{
    URulerAutoCalc* p_calc = Make();
    // One peak pair is present but the cycle count is 0, and the assertion below makes sure that
    // the object really is without cycles before the calculation is called directly.
    m_img->nPeakPairCycles = 0;
    m_img->vecPeakPairs = {meas_test::FakeMeasImgInterface::MakePeakPair(100, 200, 0)};
    Tick(p_calc, 10);
    ASSERT_EQ(p_calc->GetCycleCount(), 0);
    UAutoCalcDataSet set;
    set.fVTI = 12.5F;
    set.fPS = 50.0F;
    set.fHR = 70.0F;
    // The values already in the set must survive a calculation without cycles or traces.
    p_calc->CalculatePWParamResult(nullptr, nullptr, set, nullptr, nullptr);
    EXPECT_EQ(set.fVTI, 12.5F);
    EXPECT_EQ(set.fPS, 50.0F);
    EXPECT_EQ(set.fHR, 70.0F);
    EXPECT_EQ(set.nStatus, 0);
    // The pressure gradient is still derived from the peak velocity: 4 x 0.5 x 0.5 = 1 for 50
    // cm/s, which is 0.5 m/s.
    EXPECT_NEAR(set.fPPG, 1.0F, 1e-6F);
}

TEST_F(AutoCalcTest, TheIdleTickUpdatesEvery100MsWhileTheImageIsLive)
{
    ThreeCycles();
    URulerAutoCalc* p_calc = Make();
    // Three ticks of 3 units add up to 9, one short of an update; the single unit that follows
    // makes 10, publishes and sets the sum back to 0.
    for (int i = 0; i < 3; ++i)
        Tick(p_calc, 3);
    EXPECT_EQ(Published().ResultLists(), 0);
    EXPECT_EQ(p_calc->GetTickSum(), 9);
    Tick(p_calc, 1);
    EXPECT_EQ(Published().ResultLists(), 1);
    EXPECT_EQ(p_calc->GetTickSum(), 0);

    // A frozen image is updated by its notifications only.
    ImageEntry().bImgRealTime = false;
    // Twenty units would be enough for two updates, yet a frozen image does not even add them up.
    Tick(p_calc, 20);
    EXPECT_EQ(p_calc->GetTickSum(), 0);
    EXPECT_EQ(Published().ResultLists(), 1);
    p_calc->OnDImgFreezeStatusChanged();
    EXPECT_EQ(Published().ResultLists(), 2);
}

TEST_F(AutoCalcTest, AHiddenImageIsClearedAndIgnoresTheTickUntilShown)
{
    ThreeCycles();
    URulerAutoCalc* p_calc = Make();
    Tick(p_calc, 10);
    ASSERT_EQ(Published().ResultLists(), 1);
    Published().vecMessages.clear();
    // Hiding takes effect on the notification itself, without waiting for a tick.
    p_calc->OnDImgDestroyedOrHideChanged();
    EXPECT_FALSE(p_calc->IsReady());
    EXPECT_GE(Published().Count(URulerAutoCalc::s_nMsgResults, 0, 0), 1);
    EXPECT_GE(Published().Count(URulerAutoCalc::s_nMsgCalcState, 1, 0), 1);
    EXPECT_FALSE(p_calc->IsTraceDrawn());
    Tick(p_calc, 10);
    // The cleared results sent on hiding do not count here, because ResultLists() counts the
    // messages with a first parameter of 1 and clearing sends 0.
    EXPECT_EQ(Published().ResultLists(), 0);
    p_calc->OnDImgAddedOrShowChanged();
    EXPECT_TRUE(p_calc->IsReady());
    EXPECT_EQ(Published().ResultLists(), 1) << "shown again: rebuilt";
    // The rebuild on showing came without a tick; this one proves that the ticks count again as
    // well.
    Tick(p_calc, 10);
    EXPECT_EQ(Published().ResultLists(), 2);
}

TEST_F(AutoCalcTest, AnUnchangedTraceIsNotCalculatedAgainButRepublished)
{
    ThreeCycles();
    URulerAutoCalc* p_calc = Make();
    Tick(p_calc, 10);
    ASSERT_TRUE(p_calc->IsTraceDrawn());
    Published().vecMessages.clear();
    // The envelopes are the same as at the first update, so the result list goes out once more but
    // no calculation start is announced.
    Tick(p_calc, 10);
    EXPECT_EQ(Published().ResultLists(), 1);
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgCalcState, 1, 1), 0) << "no new calculation";
}

TEST_F(AutoCalcTest, CyclesOfAnotherImageClearTheDrawingButNotTheResults)
{
    ThreeCycles();
    // This image lies right of the cycles; another one holds them.
    ImageEntry().bound = URect(500, 20, 900, 420);
    meas_test::FakeImg other = meas_test::FakeMeasImgInterface::MakeImg(4, 2);
    other.bound = URect(0, 20, 480, 420);
    m_img->vecImgs.push_back(other);
    // The cycles are in the coordinates of the main image, the other one.
    m_img->bHasMainImg = true;
    m_img->mainImg = other.id;
    UMeasView other_view(m_pViewParent.get(), 0, 0, 0, 480, 500, other.id);
    URulerAutoCalc* p_other = UMeasAutoCalcMng::GetInstance()->AddAutoCalcRuler(other.id, &other_view);
    URulerAutoCalc* p_calc = Make();
    Published().vecMessages.clear();
    Tick(p_calc, 10);
    EXPECT_EQ(Published().ResultLists(), 0);
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgCalcState, 1, 0), 0) << "the results stay";
    EXPECT_FALSE(p_calc->IsTraceDrawn());
    EXPECT_NE(UMeasAutoCalcMng::GetInstance()->GetCurDrawTraceImgId(), Image());
    // The object has to go before other_view, which lives on the stack; left to the tear-down, it
    // would be deleted after its view.
    delete p_other;
}

TEST_F(AutoCalcTest, AFlatTraceOrMissingCyclesClearTheResults)
{
    struct Row
    {
        const char* szName;
        bool bFlat;
        bool bInvalid;
    };
    for (const Row& row : {Row{"flat", true, false}, Row{"invalid cycle", false, true}})
    {
        SCOPED_TRACE(row.szName);
        // Refills the spectrum and the peak pairs in each round, which undoes the change made by
        // the row before.
        ThreeCycles();
        if (row.bFlat)
        {
            for (auto& [x, level] : m_img->mapMaxEdge)
                level = 90;
        }
        if (row.bInvalid)
            m_img->vecPeakPairs[1].bValid = false;
        URulerAutoCalc* p_calc = Make();
        Published().vecMessages.clear();
        Tick(p_calc, 10);
        EXPECT_EQ(Published().ResultLists(), 0);
        EXPECT_GE(Published().Count(URulerAutoCalc::s_nMsgCalcState, 1, 0), 1);
        delete p_calc;
    }
}

TEST_F(AutoCalcTest, ConstructionAsksForTheControllerAndTellsTheSwitch)
{
    URulerAutoCalc* p_calc = Make();
    EXPECT_EQ(m_pManager->Of(URulerAutoCalc::s_nMsgMakeController).size(), 1U);
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgOnOff, 1, 1), 1);
    EXPECT_TRUE(p_calc->IsAutoCalcOn());
    EXPECT_EQ(UMeasAutoCalcMng::GetInstance()->AddAutoCalcRuler(Image(), m_pView.get()), p_calc) << "one per image";
    // The registry has to forget the deleted object, or the Make() further down would hand it out
    // again instead of constructing a new one.
    delete p_calc;
    EXPECT_EQ(UMeasAutoCalcMng::GetInstance()->GetOnlyAutoCalcRuler(Image()), nullptr);

    ImageEntry().bAutoCalc = false;
    m_pManager->vecMessages.clear();
    p_calc = Make();
    EXPECT_TRUE(m_pManager->Of(URulerAutoCalc::s_nMsgMakeController).empty());
    // The published messages were not cleared in between, but the first construction sent a 1 as
    // its last parameter and is therefore not counted here.
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgOnOff, 1, 0), 1);
}

TEST_F(AutoCalcTest, TheStoredShapeIsTheLineOverTheCycles)
{
    ThreeCycles();
    URulerAutoCalc* p_calc = Make();
    Tick(p_calc, 10);
    URulerAutoCalc::PersistShapeQuery query;
    const UGUID img = Image();
    // The field works in both directions: it goes in as the address of the image's id and comes
    // back as the kind of the shape. The id is a local so that its address stays valid during the
    // call.
    query.nImageOrKind = reinterpret_cast<intptr_t>(&img);
    UMessage msg = MakeMessage(nullptr, 0, URulerAutoCalc::s_nMsgPersistShape, 0, reinterpret_cast<intptr_t>(&query));
    p_calc->HandleSyncMessage(&msg);
    ASSERT_NE(query.pShape, nullptr);
    EXPECT_EQ(query.nImageOrKind, 0) << "a line";
    auto* p_line = dynamic_cast<UPersistLine*>(query.pShape);
    ASSERT_NE(p_line, nullptr);
    ASSERT_EQ(p_line->m_nPointNum, 2);
    // The ends of the line are the first and the last cycle boundary, 100 and 400; the boundaries
    // between the cycles leave no points.
    EXPECT_EQ(p_line->m_pScreenPoints[0].x, 100);
    EXPECT_EQ(p_line->m_pScreenPoints[1].x, 400);
    EXPECT_EQ(p_line->GetFrmVersion(), 4);
    // The trace area and the frame number come from the image side, where the fixture set them to
    // 2 and 6.
    EXPECT_EQ(p_line->m_nTraceAreaType, 2);
    EXPECT_EQ(p_line->m_nFrmNo, 6);
    // The shape belongs to the one who asked, so the test deletes it.
    delete query.pShape;

    // Another image's question is not answered.
    const UGUID other = meas_test::FakeMeasImgInterface::MakeImg(9, 2).id;
    URulerAutoCalc::PersistShapeQuery foreign;
    foreign.nImageOrKind = reinterpret_cast<intptr_t>(&other);
    UMessage msg2 = MakeMessage(nullptr, 0, URulerAutoCalc::s_nMsgPersistShape, 0, reinterpret_cast<intptr_t>(&foreign));
    p_calc->HandleSyncMessage(&msg2);
    EXPECT_EQ(foreign.pShape, nullptr);
}

TEST_F(AutoCalcTest, ThePointModeMeasuresOneCycleAndStoresAPoint)
{
    // The fixture selects everything except PV, so the point mode has to be chosen here, before
    // the object is made.
    SelectParameters([](UPWAutoTraceParameterData& p) { p.m_aSwitch[UPWAutoTraceParameterData::PV] = 1; });
    ThreeCycles();
    // The point mode takes its cycle from a list of its own, which is filled with the first of the
    // three ordinary cycles.
    m_img->vecPeakPairsPV = {m_img->vecPeakPairs.front()};
    URulerAutoCalc* p_calc = Make();
    Tick(p_calc, 10);
    ASSERT_TRUE(p_calc->IsPointMode());
    EXPECT_EQ(p_calc->GetCycleCount(), 1);
    // The peak of the first cycle: 30 columns in.
    EXPECT_EQ(p_calc->GetPointModeMark().GetX(), 130);
    EXPECT_EQ(Published().ResultLists(), 1);
    EXPECT_EQ(UMeasAutoCalcMng::GetInstance()->GetCurDrawTraceImgId(), Image());
    UShapePersistObject* p_shape = nullptr;
    EXPECT_TRUE(p_calc->GetPersistShape(p_shape));
    ASSERT_NE(dynamic_cast<UPersistPWVelo*>(p_shape), nullptr);
    EXPECT_EQ(p_shape->m_pScreenPoints[0].x, 130);
    delete p_shape;
    delete p_calc;

    // A peak outside the image leaves the mark at 0: nothing is published
    // and the trace image stays.
    ImageEntry().bound = URect(0, 20, 120, 420);
    // The first half made this image the trace image; starting from none shows whether the second
    // update claims it.
    UMeasAutoCalcMng::GetInstance()->SetCurDrawTraceImgId(UGUID(0));
    p_calc = Make();
    Published().vecMessages.clear();
    Tick(p_calc, 10);
    EXPECT_EQ(p_calc->GetPointModeMark().GetX(), 0);
    EXPECT_EQ(Published().ResultLists(), 0);
    EXPECT_EQ(UMeasAutoCalcMng::GetInstance()->GetCurDrawTraceImgId(), UGUID(0));
}

TEST_F(AutoCalcTest, RemovingTheTraceImageForgetsIt)
{
    URulerAutoCalc* p_calc = Make();
    UMeasAutoCalcMng::GetInstance()->SetCurDrawTraceImgId(meas_test::FakeMeasImgInterface::MakeImg(9, 2).id);
    UMeasAutoCalcMng::GetInstance()->RemoveAutoCalcRuler(Image());
    EXPECT_NE(UMeasAutoCalcMng::GetInstance()->GetCurDrawTraceImgId(), UGUID(0)) << "another image's stays";
    UMeasAutoCalcMng::GetInstance()->SetCurDrawTraceImgId(Image());
    // The object is already out of the table after the first removal, yet the call still has to
    // reset the trace image when it names this image.
    UMeasAutoCalcMng::GetInstance()->RemoveAutoCalcRuler(Image());
    EXPECT_EQ(UMeasAutoCalcMng::GetInstance()->GetCurDrawTraceImgId(), UGUID(0));
    delete p_calc;
}

TEST_F(AutoCalcTest, ThePublishedIdleTickReachesTheObject)
{
    ThreeCycles();
    URulerAutoCalc* p_calc = Make();
    // Any object can publish the tick. This goes through the object's subscription, where the
    // Tick() helper calls its handler directly.
    UObject loop(nullptr, 0);
    loop.PublishMessage(URulerAutoCalc::s_nMsgIdleTick, 0, 6);
    EXPECT_EQ(p_calc->GetTickSum(), 6);
    loop.PublishMessage(URulerAutoCalc::s_nMsgIdleTick, 0, 6);
    // Two ticks of 6 make 12, which is past the limit of 10: one update runs and the surplus of 2
    // is dropped, not carried over.
    EXPECT_EQ(p_calc->GetTickSum(), 0);
    EXPECT_EQ(Published().ResultLists(), 1);
    // An inactive view's image takes no tick.
    m_pView->SetImgActive(false);
    // Ten units would be enough for an update if the view were active.
    loop.PublishMessage(URulerAutoCalc::s_nMsgIdleTick, 0, 10);
    EXPECT_EQ(Published().ResultLists(), 1);
}

TEST_F(AutoCalcTest, SwitchingTheCalculationOnRebuildsAndOffClears)
{
    ThreeCycles();
    URulerAutoCalc* p_calc = Make();
    m_pManager->vecMessages.clear();
    Published().vecMessages.clear();
    // The image is already on, but the notification repeats the whole switching-on: the controller
    // request, the switch message, the sample gate and an immediate rebuild without a tick.
    p_calc->OnDImgAutoCalcOnOffChanged();
    EXPECT_EQ(m_pManager->Of(URulerAutoCalc::s_nMsgMakeController).size(), 1U);
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgOnOff, 1, 1), 1);
    EXPECT_EQ(m_img->vecSampleGate, std::vector<bool>{true});
    EXPECT_EQ(Published().ResultLists(), 1) << "rebuilt over its own cycles";
    EXPECT_EQ(m_pLayer->Of(URulerAutoCalc::s_nLayerPrepareResultView).size(), 1U);

    ImageEntry().bAutoCalc = false;
    Published().vecMessages.clear();
    p_calc->OnDImgAutoCalcOnOffChanged();
    EXPECT_FALSE(p_calc->IsAutoCalcOn());
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgOnOff, 1, 0), 1);
    EXPECT_EQ(Published().Count(URulerAutoCalc::s_nMsgResults, 0, 0), 1);
    EXPECT_EQ(Published().ResultLists(), 0);
    // The fake keeps adding to this list, so it shows the gate switched on by the first
    // notification and off by the second.
    EXPECT_EQ(m_img->vecSampleGate, (std::vector<bool>{true, false}));
    EXPECT_FALSE(p_calc->IsTraceDrawn());
}
