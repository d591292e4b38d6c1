// The thumbnail list model preparing the rows a view shows, with recording
// players: valid rows left alone and invalid ones played once, the
// requested window, the long-idle release, a size change, the builders
// replaced or missing, the additional information and cine play.

#include "UAbstractThumbListAddtionInfoGenrator.h"
#include "UCustomAutoDefineDataSet.h"
#include "UThumbListModel.h"
#include "UThumbListRequestedManager.h"

#include "ScopedAssertRecorder.h"
#include "ScopedMainTask.h"
#include "ThumbListRecorders.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The number is the row as well: "/exam/f3.dcm" is row 3, so the play calls in the log can be read
// as files.
UStringArray NumberedFiles(int count, const char* type = "dcm")
{
    UStringArray out;
    for (int i = 0; i < count; ++i)
        out.insert(UString(("/exam/f" + std::to_string(i) + "." + type).c_str()));
    return out;
}

UModelIndex RowIndex(UThumbListModel& model, int row)
{
    return model.Index(row, 0, model.GetRootIndex());
}

// Hands the model its idle message directly, so a test decides how many idle periods have passed
// without waiting for a timer.
void PublishLongIdle(UThumbListModel& model, int times)
{
    for (int i = 0; i < times; ++i)
        model.PublishMessage(0x1000040, 0, 0);
}

// The standard manager that can also hold an element pending, as a player
// that did not finish would leave it.
struct HoldingRequestedManager : UThumbListRequestedManager
{
    // Lists the index as invalid without asking a player to play it, so it stays pending until
    // OnElementValid is called.
    void Hold(const UModelIndex& index) { AddIndexToList(index, m_InvalidSingleFrameList); }
};

// A fresh variant per read: a read of a missing role leaves it untouched.
UVariant RoleValue(UThumbListModel& model, int row, int role)
{
    UVariant value;
    model.Data(RowIndex(model, row), value, role);
    return value;
}

struct PreparingFixture : ::testing::Test
{
    ScopedMainTask mainTask;
    ScopedThumbListPlayers players;
    UThumbListModel model;
    // The model owns the manager once it is set. This pointer is kept for the tests to look inside
    // and is good only while the model lives.
    HoldingRequestedManager* manager = new HoldingRequestedManager();
    PreparingFixture()
    {
        model.SetThumbListRequestedManager(manager);
        // Twelve rows leave room on both sides of the small windows the tests request.
        model.InitFileList(NumberedFiles(12), false, UStringArray());
    }
};

// Switches every role on and answers from the file name.
class NamingGenerator : public UAbstractThumbListAddtionInfoGenrator
{
public:
    // The tip has its switch on but no override here, so the base class supplies it from the file
    // name.
    NamingGenerator()
    {
        SetNeedGenrateTipRole(true);
        SetNeedGenrateIconFileRole(true);
        SetNeedGenrateThumbDescriptionRole(true);
        SetNeedGenrateThumbBodyMarkFlagRole(true);
    }
    bool GenrateIconFileRole(const char*, char* text) override
    {
        std::strcpy(text, "gen.png");
        return true;
    }
    bool GenrateThumbDescriptionRole(const char* file, char* text) override
    {
        // Longer than the text holds: the model keeps 255 bytes.
        std::memset(text, 'd', 256);
        // The text is filled before the answer is given, so row 0 returns false with a full
        // buffer, which the model must ignore. The dot in "f1." keeps f10 and f11 from matching.
        return std::strstr(file, "f1.") != nullptr;
    }
    bool GenrateThumbBodyMarkFlagRole(const char*, UBitPatternTransformerFacade*) override
    {
        // Counts the requests, since a refused mark leaves no trace in the row.
        ++marks;
        return false;
    }
    int marks = 0;
};
} // namespace

// Whether a row is played depends on its own loaded state, so a second request that overlaps the
// first costs only the new rows.
TEST_F(PreparingFixture, InvalidRowsArePlayedOnceAndValidOnesNotAtAll)
{
    PrepareShownRows(model, {0, 1, 2});
    // Made when the list was filled, reset then and when preparing started.
    EXPECT_EQ(players.Log().calls, (std::vector<std::string>{"single:built", "single:attach", "single:reset",
                                                             "single:reset", "single:play 0", "single:play 1", "single:play 2"}));
    for (int row : {0, 1, 2})
        EXPECT_TRUE(ThumbLoaded(model, row));
    EXPECT_FALSE(ThumbLoaded(model, 3));
    EXPECT_FALSE(manager->HasIvalidElement());

    players.Log().calls.clear();
    // Rows 1 and 2 are loaded already and row 3 is named twice, so a single play call remains.
    PrepareShownRows(model, {1, 2, 3, 3});
    EXPECT_EQ(players.Log().calls, (std::vector<std::string>{"single:reset", "single:play 3"}));
    // The new request replaces the old one and repeats are dropped: {1, 2, 3, 3} leaves 1, 2 and
    // 3, and row 0 is gone.
    EXPECT_EQ(manager->GetRequestedList().size(), 3u);
}

TEST_F(PreparingFixture, RequestedWindowTakesTheFirstOfEqualRows)
{
    // The list keeps the order of the request without the repeat: 7, 3, 9. Top and bottom are the
    // smallest and largest row, not the first and last entry.
    PrepareShownRows(model, {7, 3, 3, 9});
    const UModelIndex top = manager->TopRequestedIndex();
    const UModelIndex bottom = manager->BottomRequestedIndex();
    EXPECT_EQ(top.Row(), 3);
    EXPECT_EQ(bottom.Row(), 9);
    EXPECT_EQ(top, manager->GetRequestedList()[1]);
    // With nothing requested there is no window, and both ends answer with an invalid index.
    manager->Clear();
    EXPECT_FALSE(manager->TopRequestedIndex().IsValid());
    EXPECT_FALSE(manager->BottomRequestedIndex().IsValid());
    // An index without a model is never listed.
    std::vector<UModelIndex> list;
    // AddIndexToList itself drops invalid and repeated indexes, so its callers need not check:
    // three calls leave one entry.
    UAbstractThumbListRequestedManager::AddIndexToList(UModelIndex(), list);
    UAbstractThumbListRequestedManager::AddIndexToList(RowIndex(model, 2), list);
    UAbstractThumbListRequestedManager::AddIndexToList(RowIndex(model, 2), list);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(PreparingFixture, LongIdleReleasesOutsideTheWindowOnTheTenthMessage)
{
    // Loads all twelve rows first, so that any row found empty later was released and not merely
    // never played.
    PrepareShownRows(model, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // Asked for out of order on purpose: the window is still rows 4 to 6.
    PrepareShownRows(model, {5, 4, 6});
    // One message short of the default of ten, so nothing may be released yet.
    PublishLongIdle(model, 9);
    for (int row = 0; row < 12; ++row)
        EXPECT_TRUE(ThumbLoaded(model, row)) << row;
    EXPECT_TRUE(model.IsLongIdleSubscribed());
    PublishLongIdle(model, 1);
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(ThumbLoaded(model, row), row >= 4 && row <= 6) << row;
    // Once the release is done the model stops listening for idle messages. The next request
    // starts it again.
    EXPECT_FALSE(model.IsLongIdleSubscribed());

    // The count stays: after a restart the first message releases again.
    PrepareShownRows(model, {0, 1, 2});
    EXPECT_TRUE(model.IsLongIdleSubscribed());
    // The count is past ten already, so one message is enough. Rows 4 to 6, kept by the last
    // release, are now outside the window and go.
    PublishLongIdle(model, 1);
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(ThumbLoaded(model, row), row <= 2) << row;
}

TEST_F(PreparingFixture, PendingElementRestartsTheIdleCount)
{
    PrepareShownRows(model, {0, 1, 2, 3});
    // While an element is pending the images must stay, because its player may still be at work.
    manager->Hold(RowIndex(model, 1));
    model.SetLongIdleIntervalsToPrepareContext(3);
    // Three messages would reach the limit, but the pending row sets the count back each time.
    PublishLongIdle(model, 3);
    EXPECT_TRUE(model.IsLongIdleSubscribed());
    manager->OnElementValid(RowIndex(model, 1));
    // The count starts from nothing once the row is valid: two messages are too few and the third
    // releases.
    PublishLongIdle(model, 2);
    EXPECT_TRUE(model.IsLongIdleSubscribed());
    PublishLongIdle(model, 1);
    EXPECT_FALSE(model.IsLongIdleSubscribed());

    // No intervals never release, and the count does not wrap.
    PrepareShownRows(model, {5});
    // Zero needs a case of its own, as a plain comparison would find the limit reached at the
    // first message.
    model.SetLongIdleIntervalsToPrepareContext(0);
    PublishLongIdle(model, 12);
    EXPECT_TRUE(model.IsLongIdleSubscribed());
    // Starts one below the largest int and sends three messages. The count has to stop at INT_MAX,
    // since going past it is undefined for a signed int.
    UThumbListModelTestAccess::SetLongIdleCount(model, INT_MAX - 1);
    PublishLongIdle(model, 3);
    EXPECT_EQ(UThumbListModelTestAccess::LongIdleCount(model), INT_MAX);
    EXPECT_TRUE(model.IsLongIdleSubscribed());
}

// A size change keeps which roles a row has but resets their values, so the rows are prepared
// afresh at the new size.
TEST_F(PreparingFixture, SizeChangeResetsDataImagesAndPreparingFlags)
{
    PrepareShownRows(model, {0, 1, 2});
    UVariant value;
    auto* set = new UCustomAutoDefineDataSet(false);
    value.SetCustomAutoDefineDataSet(set);
    model.SetData(RowIndex(model, 1), value, CustomAutoDefineRole, false);
    UVariant flag;
    flag.SetPreparing(false);
    model.SetData(RowIndex(model, 0), flag, PreparingRole, false);
    // Row 2 goes to false and then back to true, so the reset is tried on a flag that is already
    // true as well as on row 0's false.
    model.SetData(RowIndex(model, 2), flag, PreparingRole, false);
    flag.SetPreparing(true);
    model.SetData(RowIndex(model, 2), flag, PreparingRole, false);

    players.Log().calls.clear();
    model.OnThumbimgReSized(0);
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(ThumbLoaded(model, row));
    const UVariant data = RoleValue(model, 1, CustomAutoDefineRole);
    ASSERT_EQ(data.GetType(), CustomAutoDefineRole);
    EXPECT_NE(data.AsCustomAutoDefineDataSet(), nullptr);
    // The row gets a new data set in place of the old one, so a pointer kept from before the
    // change must not be used.
    EXPECT_NE(data.AsCustomAutoDefineDataSet(), set);
    // The reset must not create the role in rows that never had it. The same holds for row 1's
    // preparing flag below.
    EXPECT_FALSE(RoleValue(model, 0, CustomAutoDefineRole).IsValid());
    for (int row : {0, 2})
    {
        const UVariant preparing = RoleValue(model, row, PreparingRole);
        ASSERT_EQ(preparing.GetType(), PreparingRole);
        EXPECT_TRUE(preparing.AsBool());
    }
    EXPECT_FALSE(RoleValue(model, 1, PreparingRole).IsValid());
    // The request is forgotten and the players are reset but play nothing. Loading waits until
    // rows are requested again.
    EXPECT_TRUE(manager->GetRequestedList().empty());
    EXPECT_EQ(players.Log().calls, (std::vector<std::string>{"single:reset"}));
}

TEST(ThumbListBuilderTest, ReplacedBuilderIsDeletedAndTheNewOneBuilds)
{
    ScopedMainTask mainTask;
    ScopedThumbListPlayers players(true, false);
    // A type holds one builder. Adding another deletes the first, so its pointer must not be kept
    // by whoever added it.
    UThumbListPlayerFactoryMng::GetInstance()->AddPlayerBuilderItem(
        ThumbListPlayerType_SINGLE_FRAME, new RecordingThumbListPlayerBuilder("second", players.SharedLog()));
    EXPECT_EQ(players.Log().calls, (std::vector<std::string>{"single:builder gone"}));
    {
        // The inner scope ends the model before the log is compared, so the calls made on its way
        // out are included.
        UThumbListModel model;
        model.SetThumbListRequestedManager(new UThumbListRequestedManager());
        model.InitFileList(NumberedFiles(2), false, UStringArray());
        PrepareShownRows(model, {1});
        EXPECT_TRUE(ThumbLoaded(model, 1));
    }
    // The model's end clears the manager, whose end clears again and then
    // releases its player.
    EXPECT_EQ(players.Log().calls,
              (std::vector<std::string>{"single:builder gone", "second:built", "second:attach", "second:reset",
                                        "second:reset", "second:play 1", "second:reset", "second:reset",
                                        "second:release"}));
}

// Without a player the row cannot become valid, but it stays listed as pending and is not lost.
TEST(ThumbListBuilderTest, MissingBuilderLeavesTheElementPending)
{
    ScopedMainTask mainTask;
    ScopedAssertRecorder asserts;
    ScopedThumbListPlayers players(false, false);
    UThumbListModel model;
    auto* manager = new UThumbListRequestedManager();
    model.SetThumbListRequestedManager(manager);
    model.InitFileList(NumberedFiles(3), false, UStringArray());
    // Filling the list already looked for a player and reported. Only the reports of preparing the
    // row are wanted here.
    asserts.Clear();
    model.PrepareData(RowIndex(model, 1));
    // The factory reports first that no builder is registered, then the manager reports that it
    // has no player to use.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"-1 != index", "NULL != m_SingleFramePlayManager"}));
    EXPECT_TRUE(manager->HasIvalidSingleFrameElement());
    EXPECT_EQ(manager->FirstInvalidSingleFrameIndex().Row(), 1);
    EXPECT_FALSE(ThumbLoaded(model, 1));
    // The images stay while the element waits.
    PublishLongIdle(model, 10);
    EXPECT_TRUE(model.IsLongIdleSubscribed());
}

TEST(ThumbListCinePlayTest, JudgedCineFilesGoToTheCinePlayer)
{
    ScopedMainTask mainTask;
    ScopedThumbListPlayers players(true, true, new ListedCinFileJudger({".CIN"}));
    UThumbListModel model;
    auto* manager = new UThumbListRequestedManager();
    model.SetThumbListRequestedManager(manager);
    // Set before the filling, so that the cine player is there when the rows are prepared.
    model.SetCinNeedPlay(true);
    UStringArray files;
    for (const char* f : {"/e/a.CIN", "/e/b.dcm", "/e/c.CIN"})
        files.insert(UString(f));
    model.InitFileList(files, false, UStringArray());
    players.Log().calls.clear();
    PrepareShownRows(model, {0, 1, 2});
    // Each row goes to the player its file calls for, and the order of the rows holds across both
    // players: 0, 1, 2.
    EXPECT_EQ(players.Log().calls, (std::vector<std::string>{"single:reset", "cin:reset", "cin:play 0",
                                                             "single:play 1", "cin:play 2"}));
    // Cine rows are played on every request, even once valid.
    players.Log().calls.clear();
    // Both rows are loaded, so the single-frame row 1 is left alone and only the cine row 0 is
    // played again.
    PrepareShownRows(model, {0, 1});
    EXPECT_EQ(players.Log().calls, (std::vector<std::string>{"single:reset", "cin:reset", "cin:play 0"}));
    players.Log().calls.clear();
    // Starting and stopping reaches only the cine player: the single-frame one logs nothing.
    model.SetThumbListCinPlayState(true);
    model.SetThumbListCinPlayState(false);
    EXPECT_EQ(players.Log().calls, (std::vector<std::string>{"cin:start", "cin:stop"}));
}

// The cine player exists and is reset, but without a judger nothing is sent to it, not even files
// with the cine ending.
TEST(ThumbListCinePlayTest, WithoutAJudgerEveryFileIsSingleFrame)
{
    ScopedMainTask mainTask;
    ScopedThumbListPlayers players;
    UThumbListModel model;
    model.SetThumbListRequestedManager(new UThumbListRequestedManager());
    model.SetCinNeedPlay(true);
    model.InitFileList(NumberedFiles(2, "CIN"), false, UStringArray());
    players.Log().calls.clear();
    PrepareShownRows(model, {0, 1});
    EXPECT_EQ(players.Log().calls,
              (std::vector<std::string>{"single:reset", "cin:reset", "single:play 0", "single:play 1"}));
}

TEST_F(PreparingFixture, GeneratorFillsOnlyEmptySwitchedOnRoles)
{
    auto* generator = new NamingGenerator();
    model.SetThumbListAddtionInfoGenrator(generator);
    // A tip set beforehand: the generator fills gaps and must not replace what a row already has.
    UVariant tip("kept");
    model.SetData(RowIndex(model, 0), tip, TipRole, false);
    PrepareShownRows(model, {0, 1});
    EXPECT_STREQ(RoleValue(model, 0, TipRole).AsString(), "kept");
    EXPECT_STREQ(RoleValue(model, 1, TipRole).AsString(), "f1.dcm");
    EXPECT_STREQ(RoleValue(model, 1, IconFileRole).AsString(), "gen.png");
    // The generator wrote 256 characters without a terminator, and the model keeps 255, which
    // leaves room for one.
    EXPECT_EQ(std::string(RoleValue(model, 1, ThumbDescriptionRole).AsString()), std::string(255, 'd'));
    EXPECT_FALSE(RoleValue(model, 0, ThumbDescriptionRole).IsValid());
    EXPECT_FALSE(RoleValue(model, 0, ThumbBodyMarkFlagRole).IsValid());
    // Asked once for each of the two rows, even though it refused both times.
    EXPECT_EQ(generator->marks, 2);
}

TEST_F(PreparingFixture, ContextPreparationTakesThePagesAroundTheWindow)
{
    PrepareShownRows(model, {5, 6});
    // Two rows before the window and three after it. For the window 5 to 6 these are rows 4 and 3,
    // then 7 to 9, nearest first.
    model.SetPageSizeToPrepare(2, 3);
    players.Log().calls.clear();
    // Called directly in place of the idle path. The log shows no reset, so the rows already shown
    // are not disturbed.
    UThumbListModelTestAccess::PrePareContextData(model);
    EXPECT_FALSE(model.IsContextPending());
    EXPECT_EQ(players.Log().calls, (std::vector<std::string>{"single:play 4", "single:play 3", "single:play 7",
                                                             "single:play 8", "single:play 9"}));
    // At the ends of the list fewer rows are prepared.
    PrepareShownRows(model, {0, 11});
    players.Log().calls.clear();
    // The window now runs from 0 to 11, so no rows lie before or after it. Rows inside it that
    // were not requested, such as 1, are not played either.
    UThumbListModelTestAccess::PrePareContextData(model);
    EXPECT_TRUE(players.Log().calls.empty());
}
