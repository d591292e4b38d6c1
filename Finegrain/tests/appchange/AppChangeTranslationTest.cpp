// How the back end's changes become the application's image-change codes:
// per image kind, for removed images, for objects that are no image, the
// null GUID's entry and the reduction of each image's set.

#include "AppChangeFixture.h"
#include "BriskIds.h"
#include "U2DImgChangeTranslatorForApp.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

using namespace appchange_test;

// Every one of the interested identifiers on a 2-D image, and identifiers
// outside the list; the null GUID's entry comes with each.
TEST_F(AppChangeTest, EachInterestedIdentifierOfA2DImage)
{
    const struct {
        int id;
        long long value;
        Codes codes; // of the image; empty: the image is not in the output
    } rows[] = {
        {4710, 12, {17}}, {4694, 0, {18}}, {4695, 0, {19}}, {4691, 1, {20}}, {4693, 0, {21}},
        {4693, 1, {22}},  {4693, -7, {22}}, {4692, 0, {23}}, {4690, 0, {27}}, {3333, 1, {28}},
        {3334, 1, {29}},  {3335, 90, {30}}, {3348, 5, {31}}, {3349, 5, {32}}, {3440, 0, {33}},
        {3441, 0, {33}},  {3443, 0, {33}},  {3454, 0, {33}}, {3456, 0, {33}}, {3455, 0, {34}},
        {3792, 2, {39}},  {4771, 0, {40}},  {4394, 3, {215}},
        // interested, but a 2-D image gives them no code (nor the codes of
        // the back-end system's own changes)
        {3332, 0, {}}, {4699, 0, {}}, {4768, 0, {}}, {4769, 0, {}}, {4770, 0, {}}, {3706, 0, {}},
        {4887, 0, {}}, {4705, 0, {}}, {4742, 0, {}}, {3516, 0, {}}, {3490, 0, {}}, {4716, 0, {}},
        {4717, 0, {}}, {4719, 0, {}}, {4718, 0, {}}, {4698, 0, {}}, {3539, 0, {}}, {4393, 1, {}},
        // not interested: dropped before any translator is asked
        {4686, 0, {}}, {4918, 1, {}}, {3442, 0, {}}, {0, 0, {}}, {-4710, 0, {}},
    };
    for (const auto& row : rows) {
        Batch expected{{Null(), kAny}};
        if (!row.codes.empty())
            expected[first] = row.codes;
        EXPECT_EQ(Translated(first, {{row.id, row.value}}), expected) << row.id << "=" << row.value;
    }
}

// The 2-D translator's own table, asked directly.
TEST_F(AppChangeTest, The2DTranslatorAnswersZeroForWhatItDoesNotKnow)
{
    U2DImgChangeTranslatorForApp translator;
    EXPECT_EQ(translator.Translate(first, 4693, 0), 21);
    EXPECT_EQ(translator.Translate(first, 4693, 1), 22);
    EXPECT_EQ(translator.Translate(first, 4394, 0), 215);
    for (int id : {3332, 4699, 3442, 4393, 4686, 3952, 0})
        EXPECT_EQ(translator.Translate(first, id, 1), 0) << id;
    UImgChangeTranslatorForApp base;
    AppImgChangeBatch output;
    base.TranslateInto(first, 4710, 1, output);
    EXPECT_TRUE(output.empty());
    EXPECT_EQ(base.Translate(first, 4710, 1), 0);
}

// An object that is no image of interest (the back-end system's GUID, an
// unknown GUID) has six changes of its own; everything else is dropped.
TEST_F(AppChangeTest, ChangesOfTheBackEndSystemAndOfUnknownObjects)
{
    const UGUID unknown = UBackEndImgParam::GuidOfIndex(9);
    const struct {
        int id;
        Codes codes;
    } rows[] = {
        {3332, {1}}, {4768, {2}}, {4769, {2}}, {4770, {3}}, {3706, {4}}, {4699, {5}},
        {4710, {}},  {4693, {}},  {4690, {}},  {4394, {}},  {3440, {}},
    };
    for (const UGUID& object : {UGUID(Id_BackEndSystem), unknown}) {
        for (const auto& row : rows) {
            Batch expected{{Null(), kAny}};
            if (!row.codes.empty())
                expected[object] = row.codes;
            EXPECT_EQ(Translated(object, {{row.id, 1}}), expected) << row.id;
        }
    }
    // Several at once, in one set.
    EXPECT_EQ(Translated(Id_BackEndSystem, {{3332, 0}, {4768, 0}, {4769, 0}, {4699, 0}, {4710, 3}}),
              (Batch{{Null(), kAny}, {Id_BackEndSystem, {1, 2, 5}}}));
}

// A removal carries the kind the image had: an interested kind translates
// by that kind even when the image is gone; an uninterested kind on a
// living image is reported and dropped; on a gone one it is just dropped.
TEST_F(AppChangeTest, RemovedImagesTranslateByTheKindTheyHad)
{
    const UGUID gone = UBackEndImgParam::GuidOfIndex(5);
    EXPECT_EQ(Translated(gone, {{4691, 1}}), (Batch{{Null(), kAny}, {gone, {20}}}));

    // kinds whose changes go one by one, without a translator: nothing
    for (long long kind : {6, 11, 12, 15})
        EXPECT_EQ(Translated(gone, {{4691, kind}}), (Batch{{Null(), kAny}})) << kind;

    // kinds handing the output over: nothing without a translator...
    for (long long kind : {2, 3, 4, 5, 7, 9})
        EXPECT_EQ(Translated(gone, {{4691, kind}}), (Batch{{Null(), kAny}})) << kind;
    // ...their translator's TranslateInto with one
    auto* into = new RecordingTranslator(77);
    RegisterImgChangeTranslator(3, into);
    EXPECT_EQ(Translated(gone, {{4691, 3}}), (Batch{{Null(), kAny}, {gone, {900}}}));
    EXPECT_EQ(into->calls, (std::vector<std::string>{"into 4691=3"}));

    // uninterested kinds on a gone image: dropped, no report
    for (long long kind : {0LL, 8LL, 10LL, 13LL, 16LL, -1LL, 1LL << 33})
        EXPECT_EQ(Translated(gone, {{4691, kind}}), (Batch{{Null(), kAny}})) << kind;
    EXPECT_TRUE(asserts.Reported().empty());

    // on a living 2-D image: reported, and nothing of the image
    EXPECT_EQ(Translated(first, {{4691, 8}}), (Batch{{Null(), kAny}}));
    EXPECT_EQ(Translated(first, {{4691, 0}}), (Batch{{Null(), kAny}}));
    expectedAsserts = {"false", "false"};
}

// Kinds 6, 11, 12 and 15 ask Translate of their translator; kinds 2 to 9
// hand over the output; a kind without a translator gives nothing.
TEST_F(AppChangeTest, TheImagesKindPicksTheTranslatorAndHowItIsAsked)
{
    auto* one = new RecordingTranslator(40);
    auto* into = new RecordingTranslator(41);
    auto* zero = new RecordingTranslator(0);
    RegisterImgChangeTranslator(6, one);
    RegisterImgChangeTranslator(7, into);
    RegisterImgChangeTranslator(12, zero);
    const struct {
        int kind;
        Batch expected;
        std::vector<std::string> oneCalls, intoCalls, zeroCalls;
    } rows[] = {
        {6, {{Null(), kAny}, {first, {40}}}, {"one 4710=4"}, {}, {}},
        {7, {{Null(), kAny}, {first, {900}}}, {}, {"into 4710=4"}, {}},
        {12, {{Null(), kAny}}, {}, {}, {"one 4710=4"}},
        {11, {{Null(), kAny}}, {}, {}, {}},
        {2, {{Null(), kAny}}, {}, {}, {}},
        // not an interested kind: the image counts as no image
        {8, {{Null(), kAny}}, {}, {}, {}},
    };
    for (const auto& row : rows) {
        SetKind(first, row.kind);
        one->calls.clear();
        into->calls.clear();
        zero->calls.clear();
        EXPECT_EQ(Translated(first, {{4710, 4}}), row.expected) << row.kind;
        EXPECT_EQ(one->calls, row.oneCalls) << row.kind;
        EXPECT_EQ(into->calls, row.intoCalls) << row.kind;
        EXPECT_EQ(zero->calls, row.zeroCalls) << row.kind;
    }
    // An uninterested kind makes the image's own changes those of an object.
    SetKind(first, 8);
    EXPECT_EQ(Translated(first, {{3332, 0}}), (Batch{{Null(), kAny}, {first, {1}}}));
    SetKind(first, 1);
}

// Every notification with anything in it gives the null GUID exactly {178},
// whatever was translated for it; an empty one gives nothing at all.
TEST_F(AppChangeTest, TheNullGuidsEntry)
{
    EXPECT_EQ(Translated(Null(), {{3332, 0}, {4768, 0}}), (Batch{{Null(), kAny}}));
    EXPECT_EQ(Translated(first, {{4686, 0}}), (Batch{{Null(), kAny}}));
    AppImgChangeBatch output;
    TranslateChanges({}, output);
    EXPECT_TRUE(output.empty());
    // A set already there for the null GUID is replaced.
    AddAppChange(17, Null(), output);
    UImgChangeTable table;
    table[first][4710] = 1;
    TranslateChanges(table, output);
    EXPECT_EQ(Plain(output), (Batch{{Null(), kAny}, {first, {17}}}));
}

TEST_F(AppChangeTest, TheReductionRules)
{
    const struct {
        Codes in, out;
    } rows[] = {
        {{20, 17, 22, 33}, {20}}, {{20}, {20}},         {{27, 22}, {27}},       {{27}, {27}},
        {{20, 27}, {20}},         {{27, 19, 17}, {27}}, {{19, 17}, {19}},       {{19, 17, 33}, {19, 33}},
        {{19}, {19}},             {{17}, {17}},         {{17, 18, 33}, {17, 18, 33}}, {{19, 33}, {19, 33}},
        {{178}, {178}},
    };
    for (const auto& row : rows) {
        AppImgChangeBatch output;
        for (int code : row.in)
            AddAppChange(code, first, output);
        AddAppChange(17, second, output); // the other image's set is its own
        ReduceAppChanges(output);
        EXPECT_EQ(Plain(output), (Batch{{first, row.out}, {second, {17}}})) << testing::PrintToString(row.in);
    }
}

// Through the observer, from the back end's deliveries.
TEST_F(AppChangeTest, NotificationsReduceEachImagesSet)
{
    RecordingHandler handler;
    Register(&handler);
    const struct {
        const char* label;
        std::vector<UChangeRecord> changes;
        Codes codes;
    } rows[] = {
        {"frame", {{4710, 12}}, {17}},
        {"added and shown", {{4690, 0}, {4693, 1}}, {27}},
        {"removed and hidden", {{4691, 1}, {4693, 0}}, {20}},
        {"19 drops the frame", {{4695, 0}, {4710, 3}}, {19}},
        {"zoom and frame", {{3440, 0}, {4710, 3}, {3455, 0}}, {17, 33, 34}},
        // a change recorded twice counts with its last value
        {"shown then hidden", {{4693, 1}, {4693, 0}}, {21}},
        {"hidden then shown", {{4693, 0}, {4693, 1}}, {22}},
    };
    for (const auto& row : rows) {
        handler.batches.clear();
        appObserver.OnChange(UChangeSet{{first, row.changes}});
        EXPECT_EQ(handler.batches, (std::vector<Batch>{{{Null(), kAny}, {first, row.codes}}})) << row.label;
    }
    // A GUID that names no image: its frame change is dropped, the null
    // GUID's entry still comes.
    handler.batches.clear();
    appObserver.OnChange(UChangeSet{{UBackEndImgParam::GuidOfIndex(7), {{4710, 12}}}});
    EXPECT_EQ(handler.batches, (std::vector<Batch>{{{Null(), kAny}}}));
}

// 3952 or 3955 in any image's changes silences the whole notification.
TEST_F(AppChangeTest, ASilencingChangeAnywhereSilencesTheNotification)
{
    RecordingHandler handler;
    Register(&handler);
    const UChangeSet rows[] = {
        {{first, {{3952, 0}}}},
        {{first, {{3955, 1}}}},
        {{first, {{4710, 2}, {3952, 0}}}},
        {{first, {{4710, 2}}}, {second, {{3955, 0}}}},
        {{first, {{4690, 0}}}, {Id_BackEndSystem, {{3332, 0}, {3952, 5}}}},
        {{UBackEndImgParam::GuidOfIndex(7), {{3955, 0}}}, {first, {{4691, 1}}}},
    };
    for (const UChangeSet& row : rows)
        appObserver.OnChange(row);
    EXPECT_TRUE(handler.batches.empty());
    // Neighbours of the two identifiers do not silence.
    appObserver.OnChange(UChangeSet{{first, {{3951, 0}, {3953, 0}, {3954, 0}, {3956, 0}, {4710, 1}}}});
    EXPECT_EQ(handler.batches, (std::vector<Batch>{{{Null(), kAny}, {first, {17}}}}));
}

// The observer walks a delivery as TranslateChanges walks the delivery's
// table (images in GUID order, identifiers ascending, the last value of a
// repeated change): random deliveries, some naming an image twice.
TEST_F(AppChangeTest, TheObserverTranslatesADeliveryAsItsTable)
{
    RecordingHandler handler;
    Register(&handler);
    const UGUID objects[] = {first, second, Id_BackEndSystem, UBackEndImgParam::GuidOfIndex(6), Null()};
    const int ids[] = {4710, 4694, 4695, 4691, 4693, 4692, 4690, 3440, 3455, 3332, 4768, 4699, 3706, 4394, 4686, 12};
    std::mt19937 random(20261230);
    for (int round = 0; round < 400; ++round) {
        UChangeSet delivery;
        UImgChangeTable table;
        const int entries = int(random() % 5);
        for (int e = 0; e < entries; ++e) {
            const UGUID& image = objects[random() % std::size(objects)];
            std::vector<UChangeRecord> records;
            const int count = 1 + int(random() % 4);
            for (int r = 0; r < count; ++r) {
                const UChangeRecord record{ids[random() % std::size(ids)], (long long)(random() % 3)};
                records.push_back(record);
                table[image][record.nId] = record.nValue;
            }
            delivery.emplace_back(image, records);
        }
        AppImgChangeBatch expected;
        TranslateChanges(table, expected);
        handler.batches.clear();
        appObserver.OnChange(delivery);
        const std::vector<Batch> told =
            expected.empty() ? std::vector<Batch>{} : std::vector<Batch>{Plain(expected)};
        EXPECT_EQ(handler.batches, told) << "round " << round;
    }
    // A removal with value 0 on a living image is reported each time.
    asserts.Clear();
}

// An image named twice in one delivery: its changes are one set, the later
// value of a repeated change counts.
TEST_F(AppChangeTest, AnImageNamedTwiceInADeliveryIsOneSet)
{
    RecordingHandler handler;
    Register(&handler);
    appObserver.OnChange(UChangeSet{{first, {{4693, 1}, {4710, 2}}}, {second, {{4694, 0}}}, {first, {{4693, 0}}}});
    EXPECT_EQ(handler.batches, (std::vector<Batch>{{{Null(), kAny}, {first, {17, 21}}, {second, {18}}}}));
}
