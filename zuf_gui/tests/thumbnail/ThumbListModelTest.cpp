// The thumbnail list model's filling: the file types it accepts, the roles
// each form of InitFileList sets, the sign function's folder and name, body
// marks, tips, a folder listed through SetPath, lists of the wrong length,
// the patient information and the factory's and judger's registries.

#include "UAbstractThumbListAddtionInfoGenrator.h"
#include "UBitPatternTransformerFacade.h"
#include "UBodyMarkPattern.h"
#include "UFileFind.h"
#include "ULocale.h"
#include "UThumbListFilePatientInfo.h"
#include "UThumbListModel.h"
#include "UThumbListRequestedManager.h"

#include "ScopedAssertRecorder.h"
#include "ScopedMainTask.h"
#include "ThumbListRecorders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Builds the list the model takes from plain literals, in the order given. The tests count on that
// order, as row numbers follow it.
UStringArray Texts(const std::vector<const char*>& texts)
{
    UStringArray out;
    for (const char* t : texts)
        out.insert(UString(t));
    return out;
}

std::string RoleText(UThumbListModel& model, int row, int role)
{
    UVariant value;
    model.Data(model.Index(row, 0, model.GetRootIndex()), value, role);
    return value.IsValid() ? value.AsString() : "<none>";
}

// Checks the variant's type before AsThumb, since a row without a thumbnail has no object to ask
// for a file name.
std::string ThumbName(UThumbListModel& model, int row)
{
    UVariant value;
    model.Data(model.Index(row, 0, model.GetRootIndex()), value, ThumbRole);
    return value.GetType() == ThumbRole ? value.AsThumb()->GetFileName() : "<none>";
}

// A model with the standard requested manager, as the control installs it.
struct ThumbModelFixture : ::testing::Test
{
    // Members are destroyed in reverse order, so the model goes first and the players and the main
    // task outlive it.
    ScopedMainTask mainTask;
    ScopedThumbListPlayers players;
    UThumbListModel model;
    // The model takes over the manager: its end also ends the manager, so nothing here deletes it.
    ThumbModelFixture() { model.SetThumbListRequestedManager(new UThumbListRequestedManager()); }
};

// Records the sign function's arguments.
std::vector<std::string>& SignCalls()
{
    // One log shared by the whole test program. A test that reads it clears it first, and tests
    // that use the function clear it afterwards.
    static std::vector<std::string> calls;
    return calls;
}

const char* RecordingSign(const char* folder, const char* name)
{
    SignCalls().push_back(std::string(folder) + "|" + name);
    // The answer for b.dcm begins with '0', which the model takes as no sign. Other names get a
    // usable picture name.
    return std::string(name) == "b.dcm" ? "0none.png" : "sign.png";
}
} // namespace

// Fills one model through four overloads and expects the same rows from each, so the type filter
// cannot differ between forms.
TEST_F(ThumbModelFixture, FileTypesDecideTheRowsInEveryForm)
{
    // Covers an accepted type, a refused one, an accepted one in capitals, a name without
    // extension and an empty name. The empty name is left out even when the empty type is
    // accepted.
    const UStringArray files = Texts({"/x/a.dcm", "/x/b.txt", "/x/c.JPG", "/x/d", "", "/x/e.png"});
    struct Case
    {
        bool emptyType;
        // With the empty type added, "/x/d" joins between c.JPG and e.png. The accepted files keep
        // their order in the list.
        std::vector<std::string> rows;
    } cases[] = {{false, {"/x/a.dcm", "/x/c.JPG", "/x/e.png"}}, {true, {"/x/a.dcm", "/x/c.JPG", "/x/d", "/x/e.png"}}};
    for (const Case& c : cases)
    {
        // A model for each case, so the accepted types added in one cannot reach the other.
        UThumbListModel fresh;
        fresh.SetThumbListRequestedManager(new UThumbListRequestedManager());
        if (c.emptyType)
            fresh.AddAppropriateFileType("");
        // A null type must change nothing: the expected rows are those without it, and "/x/d"
        // still needs the empty type.
        fresh.AddAppropriateFileType(nullptr);
        // The same model is refilled each time, so the row count also shows that a filling
        // replaces the earlier rows instead of adding to them.
        for (int form = 0; form < 4; ++form)
        {
            const UStringArray none;
            switch (form)
            {
            case 0: fresh.InitFileList(files, false, none, none, {}, 1.0F, nullptr); break;
            case 1: fresh.InitFileList(files, false, none); break;
            case 2: fresh.InitFileList(files, false, RecordingSign, none, {}, 1.0F); break;
            default: fresh.InitFileList(files, false, RecordingSign, nullptr); break;
            }
            // Stops here on a wrong count, because the loop below would otherwise read rows that
            // do not exist.
            ASSERT_EQ(fresh.RowCount(fresh.GetRootIndex()), static_cast<int>(c.rows.size()))
                << "form " << form << " empty type " << c.emptyType;
            for (size_t r = 0; r < c.rows.size(); ++r)
                EXPECT_EQ(ThumbName(fresh, static_cast<int>(r)), c.rows[r]);
        }
    }
    // Forms 2 and 3 called RecordingSign and left entries in the shared log.
    SignCalls().clear();
}

// The checked role depends on the form: icons with descriptions leave it unset, icons alone set it
// to true, and a sign function sets it to false.
TEST_F(ThumbModelFixture, IconsDescriptionsTipsAndCheckMarks)
{
    const UStringArray files = Texts({"/x/a.dcm", "/x/b.dcm", "c.dcm"});
    // The leading '0' rule holds for listed icons too, so row 1 gets no icon while its neighbours
    // keep theirs.
    const UStringArray icons = Texts({"i.png", "0", "k.png"});
    // Descriptions follow the same rule on their first character: "0 skip" is dropped whole, not
    // shown without the zero.
    const UStringArray descriptions = Texts({"0 skip", "second", "third"});
    model.InitFileList(files, true, icons, descriptions, {}, 1.0F, nullptr);
    EXPECT_EQ(RoleText(model, 0, IconFileRole), "i.png");
    EXPECT_EQ(RoleText(model, 1, IconFileRole), "<none>");
    EXPECT_EQ(RoleText(model, 0, ThumbDescriptionRole), "<none>");
    EXPECT_EQ(RoleText(model, 1, ThumbDescriptionRole), "second");
    EXPECT_EQ(RoleText(model, 0, TipRole), "a.dcm");
    // A file without a folder has no name part to show.
    EXPECT_EQ(RoleText(model, 2, TipRole), "<none>");
    EXPECT_EQ(RoleText(model, 0, CheckedRole), "<none>");

    // The second argument asks for tips. Refilling with false must also remove the tip that row 0
    // had from the filling above.
    model.InitFileList(files, false, icons);
    EXPECT_EQ(RoleText(model, 0, TipRole), "<none>");
    UVariant checked;
    model.Data(model.Index(0, 0, model.GetRootIndex()), checked, CheckedRole);
    ASSERT_EQ(checked.GetType(), CheckedRole);
    EXPECT_TRUE(checked.AsBool());

    model.InitFileList(files, false, RecordingSign, nullptr);
    // The variant still holds true from the previous read. If this form left the role unset, the
    // old value would remain and the check for false would fail.
    model.Data(model.Index(0, 0, model.GetRootIndex()), checked, CheckedRole);
    ASSERT_EQ(checked.GetType(), CheckedRole);
    EXPECT_FALSE(checked.AsBool());
    SignCalls().clear();
}

// The path is cut at its last separator, whichever of the two styles it uses, and the folder is
// passed without that separator.
TEST_F(ThumbModelFixture, SignGetsFolderAndNameInThePathsStyle)
{
    SignCalls().clear();
    model.InitFileList(Texts({"/x/y/a.dcm", "C:\\exam\\b.dcm", "c.dcm"}), false, RecordingSign, nullptr);
    // A name with no separator is passed as both folder and name, hence "c.dcm|c.dcm".
    EXPECT_EQ(SignCalls(), (std::vector<std::string>{"/x/y|a.dcm", "C:\\exam|b.dcm", "c.dcm|c.dcm"}));
    EXPECT_EQ(RoleText(model, 0, IconFileRole), "sign.png");
    // A sign beginning with '0' means none.
    EXPECT_EQ(RoleText(model, 1, IconFileRole), "<none>");

    SignCalls().clear();
    // In this form the folder is a separate argument. The sign function gets it unchanged, and the
    // names need no cutting.
    model.InitFileList("/exam", Texts({"a.dcm", "b.dcm"}), false, RecordingSign);
    model.InitFileList("D:\\exam", Texts({"a.dcm"}), false, RecordingSign);
    EXPECT_EQ(SignCalls(), (std::vector<std::string>{"/exam|a.dcm", "/exam|b.dcm", "D:\\exam|a.dcm"}));
    // The folder already ends in a separator, and joining must not add a second one: "/exam/" and
    // "a.dcm" give "/exam/a.dcm".
    model.InitFileList("/exam/", Texts({"a.dcm"}), false, Texts({}));
    EXPECT_EQ(ThumbName(model, 0), "/exam/a.dcm");
    SignCalls().clear();
}

// The expected bitmap comes from the same facade, so this checks the scale and the other arguments
// the model passes to Resize, not the resizing itself.
TEST_F(ThumbModelFixture, BodyMarksAreResizedByTheScale)
{
    const std::vector<short> mark = {3, 0, 0x00FF, 0, 0, 0, 4, 4, 0, 0, 1, 2, 3, 3};
    // Marks pair with files by position. The null entry keeps the list as long as the file list
    // while giving row 1 no mark.
    const std::vector<const short*> marks = {mark.data(), nullptr};
    // The scale is cut to a whole number, not rounded: 2.5 has to give the same bitmap as 2.
    for (float scale : {1.0F, 2.5F})
    {
        model.InitFileList(Texts({"/x/a.dcm", "/x/b.dcm"}), false, Texts({}), Texts({}), marks, scale, nullptr);
        UVariant value;
        model.Data(model.Index(0, 0, model.GetRootIndex()), value, ThumbBodyMarkFlagRole);
        ASSERT_EQ(value.GetType(), ThumbBodyMarkFlagRole);
        UBitPatternTransformerFacade expected(mark.data());
        expected.Resize(static_cast<short>(scale), 2, 2, true);
        const short* want = expected.GetBitMapData(0x010101);
        const short* got = value.AsBodyMakeFlag()->GetBitMapData(0x010101);
        // The length below is read from the bitmap itself, so a null pointer has to stop the test
        // first.
        ASSERT_NE(got, nullptr);
        // Compares contents over each bitmap's own length, so a difference in size fails as well
        // as a difference in pixels.
        EXPECT_EQ(std::vector<short>(got, got + UBodyMarkPattern::ImageLength(got)),
                  std::vector<short>(want, want + UBodyMarkPattern::ImageLength(want)))
            << "scale " << scale;
        UVariant none;
        model.Data(model.Index(1, 0, model.GetRootIndex()), none, ThumbBodyMarkFlagRole);
        EXPECT_FALSE(none.IsValid());
    }
}

// A list is used whole or not at all. A wrong length is reported and the rows are still made,
// without that list's role.
TEST_F(ThumbModelFixture, ListsOfTheWrongLengthAreReportedAndLeftOut)
{
    ScopedAssertRecorder asserts;
    const UStringArray files = Texts({"/x/a.dcm", "/x/b.dcm", "/x/c.dcm"});
    const std::vector<short> mark = {3, 0, 0x00FF, 0, 0, 0, 4, 4, 0, 0, 1, 2, 3, 3};
    // For three files this passes one icon, two descriptions and one mark, so three lists are
    // wrong at once and each is reported by itself.
    model.InitFileList(files, false, Texts({"i.png"}), Texts({"d1", "d2"}), {mark.data()}, 1.0F, nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"ThumbDescription_num==file_num",
                                                            "ThumbLabel_num==file_num", "icon_num==file_num"}));
    ASSERT_EQ(model.RowCount(model.GetRootIndex()), 3);
    // Row 0 had an entry in each short list. Finding nothing there shows that the entries present
    // were not used either.
    for (int row = 0; row < 3; ++row)
        for (int role : {IconFileRole, ThumbDescriptionRole, ThumbBodyMarkFlagRole})
        {
            UVariant value;
            model.Data(model.Index(row, 0, model.GetRootIndex()), value, role);
            EXPECT_FALSE(value.IsValid()) << "row " << row << " role " << role;
        }
    // Drops the three earlier reports, so the next comparison sees those of the shorter form
    // alone.
    asserts.Clear();
    model.InitFileList(files, false, Texts({"i.png", "j.png"}));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"icon_num==file_num"}));
    EXPECT_EQ(RoleText(model, 0, IconFileRole), "<none>");
}

TEST_F(ThumbModelFixture, SetPathListsTheFilesOfAFolderInSearchOrder)
{
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("thumbpath-" + std::to_string(::getpid()));
    // A folder whose name ends in an accepted type: only its being a folder can keep it out of the
    // rows.
    std::filesystem::create_directories(dir / "sub.dcm");
    for (const char* name : {"b.dcm", "a.JPG", "notes.txt"})
        std::ofstream(dir / name) << "x";
    model.SetPath(dir.c_str(), true, nullptr);

    // The search's own order of the accepted files.
    UFileFind find;
    FS_NODE_DATA node{};
    std::vector<std::string> expected;
    const std::string pattern = dir.string() + "/*.*";
    // A search promises no sorted order, so the expected names are gathered with the same kind of
    // search instead of being written down.
    for (bool more = find.GetFirst(pattern.c_str(), node); more; more = find.GetNext(node))
    {
        const std::string name = node.name;
        // The name sub.dcm would pass, so the attribute test is what keeps the folder out. That
        // leaves b.dcm and a.JPG.
        if ((node.attributes & 0x10) == 0 && name != "notes.txt")
            expected.push_back(dir.string() + "/" + name);
    }
    find.GetDone();
    // Makes sure the search found both files before expected[0] and expected[1] are read below.
    ASSERT_EQ(expected.size(), 2u);
    ASSERT_EQ(model.RowCount(model.GetRootIndex()), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(ThumbName(model, row), expected[static_cast<size_t>(row)]);
    // The tip is the bare name. The extra 1 skips the separator between folder and name.
    EXPECT_EQ(RoleText(model, 0, TipRole), expected[0].substr(dir.string().size() + 1));

    // No folder leaves the rows; a folder that cannot be searched empties them.
    model.SetPath("", false, nullptr);
    EXPECT_EQ(model.RowCount(model.GetRootIndex()), 2);
    model.SetPath((dir / "missing").c_str(), false, nullptr);
    EXPECT_EQ(model.RowCount(model.GetRootIndex()), 0);
    std::filesystem::remove_all(dir);
}

TEST(ThumbListPatientInfoTest, CopiesClearsAndRefusesLongNames)
{
    ScopedAssertRecorder asserts;
    UThumbListFilePatientInfo info;
    info.SetPatientInfoStr(Texts({"Name", "ID"}));
    info.SetHospitalName("General");
    ULocale other(ULocale::C, ULocale::ANY_COUNTRY);
    // A value unlike the cleared state's -1, so a copied locale can be told from a reset one.
    other.SetTimeZoneId(7);
    info.SetLocale(&other);
    UThumbListFilePatientInfo copy(info);
    // Clearing the source after copying shows that the copy has its own texts, hospital name and
    // locale.
    info.Clear();
    UStringArray texts;
    copy.GetPatientInfoStr(texts);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_STREQ(texts[1], "ID");
    EXPECT_STREQ(copy.GetHospitalName(), "General");
    // SetLocale keeps a locale of its own, not the caller's pointer, so the caller's object may go
    // away.
    EXPECT_NE(copy.GetLocale(), &other);
    EXPECT_EQ(copy.GetLocale()->GetTimeZoneId(), 7);
    EXPECT_EQ(info.GetLocale()->GetTimeZoneId(), -1);
    // The array still holds two texts from the copy. Size 0 afterwards shows that the getter
    // replaces the contents and does not append.
    info.GetPatientInfoStr(texts);
    EXPECT_EQ(texts.size(), 0);
    EXPECT_STREQ(info.GetHospitalName(), "");

    // One past the limit: 256 characters are reported and the old name stays, while 255 are
    // accepted in full.
    const std::string longName(256, 'h');
    copy.SetHospitalName(longName.c_str());
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"strlen(filename)<256"}));
    EXPECT_STREQ(copy.GetHospitalName(), "General");
    copy.SetHospitalName(std::string(255, 'h').c_str());
    EXPECT_EQ(std::string(copy.GetHospitalName()).size(), 255u);
}

// The flag counts at the moment of filling, so it has to be set before InitFileList. Information
// passed earlier is not picked up later.
TEST_F(ThumbModelFixture, PatientInformationIsKeptOnlyForCinePlay)
{
    UThumbListFilePatientInfo info;
    info.SetHospitalName("General");
    model.InitFileList(Texts({"/x/a.dcm"}), false, nullptr, &info);
    EXPECT_EQ(model.GetFilePatientInfo(), nullptr);
    model.SetCinNeedPlay(true);
    model.InitFileList(Texts({"/x/a.dcm"}), false, nullptr, &info);
    ASSERT_NE(model.GetFilePatientInfo(), nullptr);
    EXPECT_STREQ(model.GetFilePatientInfo()->GetHospitalName(), "General");
    model.InitFileList(Texts({"/x/a.dcm"}), false, nullptr, nullptr);
    // Filling with no information empties what was kept but leaves the object in place, so the
    // name reads as "" and not as the previous patient's hospital.
    EXPECT_STREQ(model.GetFilePatientInfo()->GetHospitalName(), "");
}

TEST(ThumbListGeneratorTest, DefaultsGiveTheNameAsTipAndNothingElse)
{
    UAbstractThumbListAddtionInfoGenrator generator;
    // The switches are off by default, yet GenrateTipRole still answers when called directly. The
    // switch is for the caller to ask about.
    EXPECT_FALSE(generator.GetNeedGenrateTipRole());
    EXPECT_FALSE(generator.GetNeedGenrateThumbBodyMarkFlagRole());
    char text[256] = {};
    EXPECT_TRUE(generator.GenrateTipRole("/x/y/a.dcm", text));
    EXPECT_STREQ(text, "a.dcm");
    // A path that ends in a separator has no name after it, so there is no tip.
    EXPECT_FALSE(generator.GenrateTipRole("/x/y/", text));
    EXPECT_FALSE(generator.GenrateIconFileRole("/x/a.dcm", text));
    EXPECT_FALSE(generator.GenrateThumbDescriptionRole("/x/a.dcm", text));
    EXPECT_FALSE(generator.GenrateThumbBodyMarkFlagRole("/x/a.dcm", nullptr));
}

TEST(ThumbListFactoryTest, RefusesNullBuildersAndTheUndefinedType)
{
    ScopedAssertRecorder asserts;
    // The log is shared, so it can still be read after the factory has deleted the builder that
    // writes to it.
    auto log = std::make_shared<ThumbListCallLog>();
    UThumbListPlayerFactoryMng* factory = UThumbListPlayerFactoryMng::GetInstance();
    factory->AddPlayerBuilderItem(ThumbListPlayerType_SINGLE_FRAME, nullptr);
    // A refused builder is deleted by the factory at once, so ownership passes even when the call
    // fails. The "builder gone" entry shows it.
    factory->AddPlayerBuilderItem(ThumbListPlayerType_UNDEF, new RecordingThumbListPlayerBuilder("undef", log));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"builder && type != ThumbListPlayerType_UNDEF",
                                                            "builder && type != ThumbListPlayerType_UNDEF"}));
    EXPECT_EQ(log->calls, (std::vector<std::string>{"undef:builder gone"}));
    asserts.Clear();
    // The factory is one instance for the whole program. Nothing was registered for this type, as
    // the null builder was refused, so the lookup reports and returns null.
    EXPECT_EQ(factory->GetThumbListPlayer(ThumbListPlayerType_SINGLE_FRAME, nullptr), nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"-1 != index"}));
}
