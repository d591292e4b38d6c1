// The layout and system information records, the GUI data exchange centre
// that holds them, and the GUI library's configuration readers.

#include "UEnvironmentConfigParser.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFile.h"
#include "UStringArray.h"
#include "UZufBaseDataExchangeCenter.h"
#include "UZufGuiConfigManager.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"
#include "ZufSystemInfo.h"

#include "ScopedGuiConfigRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Lets a C string be compared by content instead of by address. Building a std::string from null
// is undefined, so a null result becomes "(null)" and fails the comparison with a readable
// message.
std::string Text(const char* value)
{
    return value == nullptr ? std::string("(null)") : std::string(value);
}

// One row for each short property: its accessors as member pointers and the value a fresh record
// must hold. The test loops over the rows, so a new property needs only a new row here.
struct ShortField
{
    const char* name;
    short (ZufLayoutInfo::*get)() const;
    void (ZufLayoutInfo::*set)(short);
    short defaultValue;
};

// Row order matters within the test: the write loop and the read loop both number the rows from 1
// upwards.
const ShortField kShortFields[] = {
    {"screen width", &ZufLayoutInfo::GetScreenWidth, &ZufLayoutInfo::SetScreenWidth, 1680},
    {"screen height", &ZufLayoutInfo::GetScreenHeight, &ZufLayoutInfo::SetScreenHeight, 1050},
    {"second screen width", &ZufLayoutInfo::GetSecondScreenWidth, &ZufLayoutInfo::SetSecondScreenWidth, 1024},
    {"second screen height", &ZufLayoutInfo::GetSecondScreenHeight, &ZufLayoutInfo::SetSecondScreenHeight, 768},
    {"test screen width", &ZufLayoutInfo::GetTestScreenWidth, &ZufLayoutInfo::SetTestScreenWidth, 1120},
    {"test screen height", &ZufLayoutInfo::GetTestScreenHeight, &ZufLayoutInfo::SetTestScreenHeight, 650},
};

// The same idea for the flags, kept as a separate type because the member pointers have other
// signatures.
struct BoolField
{
    const char* name;
    bool (ZufLayoutInfo::*get)() const;
    void (ZufLayoutInfo::*set)(bool);
    bool defaultValue;
};

const BoolField kBoolFields[] = {
    {"corner enable", &ZufLayoutInfo::GetCornerEnable, &ZufLayoutInfo::SetCornerEnable, true},
    {"sub-menu return item", &ZufLayoutInfo::GetSubMenuAddReturnItem, &ZufLayoutInfo::SetSubMenuAddReturnItem, true},
    {"menu expandable", &ZufLayoutInfo::GetMenuExpandable, &ZufLayoutInfo::SetMenuExpandable, false},
};

// Each field keeps its own value: setting one changes no other, and a copy
// carries every field.
TEST(ZufLayoutInfoTest, DefaultsAndEveryFieldKeptApart)
{
    ZufLayoutInfo info;
    for (const auto& f : kShortFields)
        EXPECT_EQ((info.*f.get)(), f.defaultValue) << f.name;
    for (const auto& f : kBoolFields)
        EXPECT_EQ((info.*f.get)(), f.defaultValue) << f.name;

    // All fields are written before any is read back. The six shorts get 1 to 6, which differ from
    // each other and from every default, so a setter that stored into a neighbour's field would
    // leave a wrong number behind.
    short value = 1;
    for (const auto& f : kShortFields)
        (info.*f.set)(value++);
    // A flag has just two values, so each is turned to the opposite of its default; a setter that
    // did nothing would then be noticed.
    for (const auto& f : kBoolFields)
        (info.*f.set)(!f.defaultValue);

    // Copy construction and assignment are separate paths, and a field left out of either would
    // still show its default.
    ZufLayoutInfo copy(info);
    ZufLayoutInfo assigned;
    assigned = info;
    // Counting starts again at 1 so that each row meets the number it was given above.
    value = 1;
    for (const auto& f : kShortFields)
    {
        EXPECT_EQ((info.*f.get)(), value) << f.name;
        EXPECT_EQ((copy.*f.get)(), value) << f.name;
        EXPECT_EQ((assigned.*f.get)(), value) << f.name;
        ++value;
    }
    for (const auto& f : kBoolFields)
    {
        EXPECT_EQ((info.*f.get)(), !f.defaultValue) << f.name;
        EXPECT_EQ((copy.*f.get)(), !f.defaultValue) << f.name;
        EXPECT_EQ((assigned.*f.get)(), !f.defaultValue) << f.name;
    }
}

TEST(ZufSystemInfoTest, FreshRecordHasNoLists)
{
    ZufSystemInfo info;
    EXPECT_EQ(info.GetDialogUnmaskedFuncs(), nullptr);
    EXPECT_EQ(info.GetDialogUnmaskedFuncsNum(), 0);
    for (bool kind : {true, false})
    {
        // Starts at a value no list can have, so the 0 expected below proves that the call writes
        // the count even when there is no list.
        int count = -1;
        EXPECT_EQ(info.GetDialogSwitchFuncs(count, kind), nullptr) << kind;
        EXPECT_EQ(count, 0) << kind;
    }
}

// The two kinds of switch list are kept apart, and copies share the host's
// arrays rather than copying them.
TEST(ZufSystemInfoTest, ListsKeptApartAndSharedByCopies)
{
    // The three lists have different lengths, 3, 2 and 4, so a count handed out with the wrong
    // list cannot pass unnoticed. The arrays are declared before the records and therefore outlive
    // them, which matters because the records keep only pointers.
    int unmasked[] = {7, 8, 9};
    int first[] = {1, 2};
    int second[] = {3, 4, 5, 6};
    ZufSystemInfo info;
    info.SetDialogUnmaskedFuncs(unmasked);
    info.SetDialogUnmaskedFuncsNum(3);
    info.SetDialogSwitchFuncs(first, 2, true);
    info.SetDialogSwitchFuncs(second, 4, false);

    ZufSystemInfo copy(info);
    ZufSystemInfo assigned;
    assigned = info;
    // Comparing addresses, not contents, is what shows the sharing: a record that duplicated an
    // array would hold equal numbers at another address and fail here.
    for (const ZufSystemInfo* r : {&info, &copy, &assigned})
    {
        EXPECT_EQ(r->GetDialogUnmaskedFuncs(), unmasked);
        EXPECT_EQ(r->GetDialogUnmaskedFuncsNum(), 3);
        // One variable serves both calls, going from 0 to 2 and then to 4, so each call has to
        // overwrite what the one before it left.
        int count = 0;
        EXPECT_EQ(r->GetDialogSwitchFuncs(count, true), first);
        EXPECT_EQ(count, 2);
        EXPECT_EQ(r->GetDialogSwitchFuncs(count, false), second);
        EXPECT_EQ(count, 4);
    }
}

// The centre is a single object for the whole process. Resetting it on both sides of a test keeps
// values set by earlier tests out of this one and this one's values out of later tests.
class GuiDataExchangeCenterTest : public ::testing::Test
{
protected:
    void SetUp() override { UZufGuiDataExchangeCenter::Instance()->ResetForTesting(); }
    void TearDown() override { UZufGuiDataExchangeCenter::Instance()->ResetForTesting(); }
};

TEST_F(GuiDataExchangeCenterTest, ColorRoleLibDirIsNullWhileEmpty)
{
    UZufGuiDataExchangeCenter* centre = UZufGuiDataExchangeCenter::Instance();
    EXPECT_EQ(centre->GetColorRoleLibDir(), nullptr);
    UString folder("/skin/colors");
    centre->SetColorRoleLibDir(folder);
    EXPECT_EQ(Text(centre->GetColorRoleLibDir()), "/skin/colors");
    // An empty folder reads back as null, not as "", so callers have one value to test for whether
    // the folder was never set or was cleared again.
    UString empty;
    centre->SetColorRoleLibDir(empty);
    EXPECT_EQ(centre->GetColorRoleLibDir(), nullptr);
}

// Every caller reaches the same records, and what one writes the next reads.
TEST_F(GuiDataExchangeCenterTest, RecordsAreSharedByAllCallers)
{
    UZufGuiDataExchangeCenter* centre = UZufGuiDataExchangeCenter::Instance();
    EXPECT_EQ(centre, UZufGuiDataExchangeCenter::Instance());
    // Reading the default first shows that the reset took effect; without it, a 1920 left by
    // another test could make the later check pass.
    EXPECT_EQ(centre->GetZufLayoutInfo()->GetScreenWidth(), 1680);
    centre->GetZufLayoutInfo()->SetScreenWidth(1920);
    // The record keeps this address, not the number 42. The array ends with the test body, so the
    // fixture's reset has to come before anything else reads the list.
    int funcs[] = {42};
    centre->GetZufSystemInfo()->SetDialogSwitchFuncs(funcs, 1, false);

    int count = 0;
    EXPECT_EQ(UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetScreenWidth(), 1920);
    EXPECT_EQ(UZufGuiDataExchangeCenter::Instance()->GetZufSystemInfo()->GetDialogSwitchFuncs(count, false), funcs);
    EXPECT_EQ(count, 1);
}

// The manager's parsers are reached through static calls and would carry over from test to test,
// so the state is restored before and after each one.
class GuiConfigManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { ScopedGuiConfigRoot::Restore(); }
    void TearDown() override { ScopedGuiConfigRoot::Restore(); }
};

// The GUI's locations come from its own envconfig.ini under the module root,
// with the program's macros and ZufGuiDataDir expanded.
TEST_F(GuiConfigManagerTest, EnvironmentConfigIsTheGuiLibrarysFile)
{
    // The two entries take different routes: the first uses the macro for the library's own data
    // folder, the second a macro the program must supply.
    ScopedGuiConfigRoot root("[CONFIG]\n"
                             "ColorRoleLib=%ZufGuiDataDir%/colors.ini\n"
                             "CAPSULE=%SkinRoot%/icons\n");
    // Names and values are parallel arrays matched by position, so both must be filled in the same
    // order.
    UStringArray names;
    names.insert(UString("SkinRoot"));
    UStringArray values;
    values.insert(UString("/opt/skin"));
    UZufBaseDataExchangeCenter::Instance()->SetEnvironmentMacrosConfig(names, values);

    UEnvironmentConfigParser* config = UZufGuiConfigManager::GetEnvironmentConfig();
    // Repeated requests give the same parser, not a new one for each call.
    EXPECT_EQ(config, UZufGuiConfigManager::GetEnvironmentConfig());
    EXPECT_EQ(Text(config->GetLocation("ColorRoleLib", true)), root.DataDir() + "/colors.ini");
    EXPECT_EQ(Text(config->GetLocation("CAPSULE", true)), "/opt/skin/icons");
    // A key the file does not contain gives null, which callers must tell apart from a path.
    EXPECT_EQ(config->GetLocation("ImageInfo", true), nullptr);
}

// A parser made before the root is handed over binds on a later request.
TEST_F(GuiConfigManagerTest, ParserMadeBeforeTheRootBindsLater)
{
    // This early request is needed for the case: it makes the parser while no root is known. The
    // lookup finds nothing, and that failure must not stick once the root below exists.
    EXPECT_EQ(UZufGuiConfigManager::GetEnvironmentConfig()->GetLocation("CAPSULE", true), nullptr);
    ScopedGuiConfigRoot root("[CONFIG]\nCAPSULE=/icons\n");
    EXPECT_EQ(Text(UZufGuiConfigManager::GetEnvironmentConfig()->GetLocation("CAPSULE", true)), "/icons");
}

// The image information file is read once: a change on disk shows only
// after ReleaseResource, which also makes a new environment parser that
// reads its file afresh.
TEST_F(GuiConfigManagerTest, ImageInfoFileReadOnceUntilReleased)
{
    ScopedGuiConfigRoot root("[CONFIG]\nImageInfo=%ZufGuiDataDir%/imageinfo.ini\n");
    root.WriteData("imageinfo.ini", "[Dialog]\nDialog_ScrollBar_H_SlideBlock_Normal_Key=slide_a\n");

    UImageInfoFileParser* reader = UZufGuiConfigManager::GetImageInfoFile();
    EXPECT_EQ(reader->GetImageName("Dialog_ScrollBar_H_SlideBlock_Normal_Key"), UString("slide_a"));

    // The file now says slide_b, yet the same reader still answers slide_a, as it keeps what it
    // read first.
    root.WriteData("imageinfo.ini", "[Dialog]\nDialog_ScrollBar_H_SlideBlock_Normal_Key=slide_b\n");
    EXPECT_EQ(UZufGuiConfigManager::GetImageInfoFile(), reader);
    EXPECT_EQ(reader->GetImageName("Dialog_ScrollBar_H_SlideBlock_Normal_Key"), UString("slide_a"));

    // Moving the location as well as the content tests both halves of the release. If the old
    // environment parser survived, the lookup would still lead to imageinfo.ini and slide_b; if
    // the old image reader survived, it would still answer slide_a. Only slide_c shows that both
    // were renewed.
    root.WriteData("envconfig.ini", "[CONFIG]\nImageInfo=%ZufGuiDataDir%/other.ini\n");
    root.WriteData("other.ini", "[Dialog]\nDialog_ScrollBar_H_SlideBlock_Normal_Key=slide_c\n");
    // The reader pointer taken earlier is not used past this call; the reader is fetched again.
    UZufGuiConfigManager::ReleaseResource();
    EXPECT_EQ(Text(UZufGuiConfigManager::GetEnvironmentConfig()->GetLocation("ImageInfo", true)),
              root.DataDir() + "/other.ini");
    EXPECT_EQ(UZufGuiConfigManager::GetImageInfoFile()->GetImageName("Dialog_ScrollBar_H_SlideBlock_Normal_Key"),
              UString("slide_c"));
}

TEST_F(GuiConfigManagerTest, ImageInfoFileEmptyWithoutItsLocation)
{
    // The configuration is valid but names no image file. The manager must still hand out a
    // reader, one without entries, so callers can use it without a null check.
    ScopedGuiConfigRoot root("[CONFIG]\nCAPSULE=/icons\n");
    EXPECT_TRUE(UZufGuiConfigManager::GetImageInfoFile()->GetAllValue().Empty());
}

TEST_F(GuiConfigManagerTest, LayoutInfoFileIsTheProcessWideOne)
{
    // Identity is checked, not equal content: layout values reached through either class come from
    // one object.
    EXPECT_EQ(UZufGuiConfigManager::GetLayoutInfoFile(), ULayoutInfoFile::GetInstance()->GetLayoutInfoFile());
}
} // namespace
