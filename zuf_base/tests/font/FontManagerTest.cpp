// The font manager's tables, ids and fall-backs, through the system font
// manager on a font folder made from the system's fonts.

#include "UFontManager.h"

#include "CaptureLogOutput.h"
#include "FontSystemSupport.h"
#include "UFTFontAlignManager.h"
#include "UFontDescriptor.h"
#include "UFontDriver.h"
#include "UFontEnumerator.h"
#include "UFreeTypeFontDriver.h"
#include "UPfbFontDriver.h"
#include "UStringArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Static forwarders to the manager's tables, reference counts and helpers, without state of their
// own. The tests use them to see ids and drivers that the install calls do not return.
class UFontManagerTestAccess
{
public:
    static int Drivers(UFontManager& m) { return m.DriverCount(); }
    static int Count(UFontManager& m, int id) { return m.RefCount(id); }
    static UFontDriver* Driver(UFontManager& m, int id) { return m.Driver(id); }
    static int Hash(UFontManager& m, const UFontAttribute& a) { return m.HashFontAttribute(a); }
    static int Find(UFontManager& m, const UFontAttribute& a)
    {
        // The matched key is thrown away; the tests need only the index, which is -1 when no face
        // fits.
        UFontManager::FontLibParam param;
        return m.CheckSupportedFont(a, param);
    }
    static UFontEnumerator& Enumerator(UFontManager& m) { return *m.m_pEnumerator; }
    // The manager holds its aligner by plain pointer, so the old one is deleted here. The new one
    // must come from new, as a further call would delete it in turn.
    static void ReplaceAligner(UFontManager& m, UFontAlignManager* aligner)
    {
        delete m.m_pAlignManager;
        m.m_pAlignManager = aligner;
    }
};

namespace
{
using Access = UFontManagerTestAccess;
using DescriptorAccess = UFontDescriptorTestAccess;

class FontManagerTest : public ::testing::Test
{
protected:
    // Must stay declared before manager, whose initializer uses it. gtest builds a fixture for
    // each test, so drivers and ids do not carry over from one test to the next.
    ScopedFontSystem fonts;
    UFTFontManager& manager = *fonts.Manager();
};

// Counts the alignments it is asked to compute.
class CountingAligner : public UFTFontAlignManager
{
public:
    // The count goes to an integer of the test, which can then read it without keeping hold of the
    // aligner.
    explicit CountingAligner(int* calls) : m_pCalls(calls) {}
    int CalculateAlignment(const UFontAttribute& a, const char* ap, const UFontAttribute& e, const char* ep) override
    {
        ++*m_pCalls;
        // Passes on to the real computation, so the offsets stay genuine while they are counted.
        return UFTFontAlignManager::CalculateAlignment(a, ap, e, ep);
    }

private:
    int* m_pCalls;
};
} // namespace

TEST_F(FontManagerTest, SameAttributeSharesOneDriverAndEveryDeploymentCountsBothSlots)
{
    UFontDescriptor first;
    UFontDescriptor second;
    const UFontAttribute sans = ScopedFontSystem::Sans(14);
    EXPECT_TRUE(manager.InstallFont(sans, &first));
    const int id = DescriptorAccess::AscId(first);
    // Installing one attribute puts the same driver into the ASCII and the extended slot, hence
    // two references for each descriptor.
    EXPECT_EQ(DescriptorAccess::ExtId(first), id);
    EXPECT_EQ(Access::Drivers(manager), 1);
    EXPECT_EQ(Access::Count(manager, id), 2);

    EXPECT_TRUE(manager.InstallFont(sans, &second));
    EXPECT_EQ(Access::Drivers(manager), 1);
    // Two descriptors with two slots each.
    EXPECT_EQ(Access::Count(manager, id), 4);
    EXPECT_EQ(DescriptorAccess::Asc(first), DescriptorAccess::Asc(second));

    // Deploying again into the same descriptor gives back its old slots first.
    EXPECT_TRUE(manager.InstallFont(sans, &first));
    // The count goes from 4 to 2 as the old slots are given back, then to 4 again. Without the
    // first step it would climb to 6 and the driver could never become unused.
    EXPECT_EQ(Access::Count(manager, id), 4);
    EXPECT_EQ(first.MaxGlyphHeight(), first.Ascent() + first.Descent());
}

TEST_F(FontManagerTest, UninstallCountsDownAndDeletesTheUnusedDriver)
{
    UFontDescriptor d;
    ASSERT_TRUE(manager.InstallFont(ScopedFontSystem::Sans(15), &d));
    // Read while the font is installed, since the id is needed later to look at the driver after
    // its descriptor has let go.
    const int id = DescriptorAccess::AscId(d);
    // Both slots hold the id: one uninstall gives back both.
    EXPECT_TRUE(manager.UninstallFont(&d));
    // A count of 0 does not delete the driver yet. It stays in the table for reuse until a further
    // uninstall finds it unused.
    EXPECT_EQ(Access::Count(manager, id), 0);
    EXPECT_NE(Access::Driver(manager, id), nullptr);
    EXPECT_TRUE(manager.UninstallFont(&d));
    EXPECT_EQ(Access::Driver(manager, id), nullptr);
    EXPECT_EQ(Access::Drivers(manager), 0);

    ScopedCaptureLog log;
    // A null descriptor is reported through one logged assertion, yet the call still returns true.
    EXPECT_TRUE(manager.UninstallFont(nullptr));
    EXPECT_EQ(log.AssertCount("descriptor"), 1);
}

TEST_F(FontManagerTest, UnusedDriversAreEvictedAtFiftyButNotTheNewAsciiDriver)
{
    // 49 drivers that no descriptor uses.
    for (int size = 2; size < 51; ++size)
        ASSERT_TRUE(manager.InstallFont(ScopedFontSystem::Sans(size), nullptr));
    ASSERT_EQ(Access::Drivers(manager), 49);

    // The ASCII driver is the 50th; making room for the extended one evicts
    // every unused driver except it.
    UFontDescriptor d;
    manager.InstallFont(ScopedFontSystem::Sans(60), ScopedFontSystem::Serif(60), &d, true);
    // 49 idle drivers and the ASCII one make 50. Clearing the idle ones leaves 1, and the extended
    // driver makes 2. The ASCII driver has to be spared although the descriptor may not count it
    // yet.
    EXPECT_EQ(Access::Drivers(manager), 2);
    EXPECT_EQ(Access::Driver(manager, DescriptorAccess::AscId(d)), DescriptorAccess::Asc(d));
    // The slots hold different drivers here, so each is counted once and not twice.
    EXPECT_EQ(Access::Count(manager, DescriptorAccess::AscId(d)), 1);
    EXPECT_EQ(Access::Count(manager, DescriptorAccess::ExtId(d)), 1);
    EXPECT_GT(d.GetStringDim("Ab").width, 0);
}

TEST_F(FontManagerTest, DriversInUseAreNeverEvictedAndTheTableGrows)
{
    // One more than the fifty at which eviction starts. The vector gets its full size at once, so
    // the addresses passed to InstallFont stay valid.
    std::vector<UFontDescriptor> users(51);
    for (int i = 0; i < 51; ++i)
        ASSERT_TRUE(manager.InstallFont(ScopedFontSystem::Sans(2 + i), &users[static_cast<size_t>(i)]));
    // With all drivers in use there is nothing to evict, so the table goes past fifty instead of
    // refusing the font.
    EXPECT_EQ(Access::Drivers(manager), 51);
    for (const UFontDescriptor& d : users)
        EXPECT_EQ(Access::Count(manager, DescriptorAccess::AscId(d)), 2);

    // One user gives its font back; the next install evicts only that one.
    manager.UninstallFont(&users[0]);
    // The first call takes the count from 2 to 0 and the second acts on the driver that is then
    // unused. One driver leaves and the size 100 driver arrives, so the total stays at 51.
    manager.UninstallFont(&users[0]);
    ASSERT_TRUE(manager.InstallFont(ScopedFontSystem::Sans(100), nullptr));
    EXPECT_EQ(Access::Drivers(manager), 51);
    EXPECT_EQ(Access::Driver(manager, DescriptorAccess::AscId(users[0])), nullptr);
}

TEST_F(FontManagerTest, FaceLookupScoresStylesAndGridSizes)
{
    struct Case
    {
        UFontAttribute attribute;
        UFontAttribute::UFontSelStrategy strategy;
        bool found;
    };
    // Grid and outline cases differ only in what they vary: grid faces are looked up by size and
    // bold, outline faces by bold and italic at a fixed size of 12.
    auto grid = [](const char* name, int size, bool bold) {
        return UFontAttribute(name, size, bold, false, false, false, false);
    };
    auto styled = [](const char* name, bool bold, bool italic) {
        return UFontAttribute(name, 12, bold, italic, false, false, false);
    };
    // The serif family has a single face, so asking for bold italic still finds it: style lowers
    // the score but does not rule a face out. For grid fonts the size decides: 17 is 1 away from
    // the 16 entry and is accepted. A strategy value of 8 finds nothing, even for a face that
    // exists.
    const std::vector<Case> cases = {
        {styled(kSansFamily, false, false), UFontAttribute::OUTLINE_FIRST, true},
        {styled(kSansFamily, true, true), UFontAttribute::OUTLINE_FIRST, true},
        {styled(kSerifFamily, true, true), UFontAttribute::OUTLINE_FIRST_TOO, true},
        {styled("Song", false, false), UFontAttribute::OUTLINE_FIRST, true}, // by its alias
        {styled("No Such Face", false, false), UFontAttribute::OUTLINE_FIRST, false},
        {grid("GRID_ENGLISH", 16, false), UFontAttribute::GRID_FIRST, true},
        {grid("GRID_ENGLISH", 14, true), UFontAttribute::GRID_FIRST, true},
        {grid("GRID_ENGLISH", 17, false), UFontAttribute::GRID_FIRST, true},
        // The nearest grid size is 4 away and no outline face has the name.
        {grid("GRID_ENGLISH", 20, false), UFontAttribute::GRID_FIRST, false},
        {grid("GRID_RUSSIAN", 14, false), UFontAttribute::OUTLINE_FIRST, true},
        {grid("GRID_RUSSIAN", 14, false), static_cast<UFontAttribute::UFontSelStrategy>(8), false},
    };
    // Taken by value, because the strategy is set on the attribute inside the loop.
    for (Case c : cases)
    {
        SCOPED_TRACE(c.attribute.fontname + " " + std::to_string(c.attribute.size) + " strategy " +
                     std::to_string(c.strategy));
        c.attribute.SetStrategy(c.strategy);
        EXPECT_EQ(Access::Find(manager, c.attribute) != -1, c.found);
    }
}

TEST_F(FontManagerTest, FaceKnownOnlyByAliasIsAddedWithoutAFile)
{
    UFontEnumerator& enumerator = Access::Enumerator(manager);
    // Makes the name known to the enumerator without giving it a file, as the platform's font
    // callback does.
    enumerator.AddFontName("Platform Face");
    UStringArray before;
    manager.GetSupportedFontList(before);
    const UFontAttribute attribute("Platform Face", 12, false, false, false, false, false);
    const int index = Access::Find(manager, attribute);
    EXPECT_GE(index, 0);
    // The first lookup adds the face to the library. The second must find that entry and not add
    // another, so the index stays the same.
    EXPECT_EQ(Access::Find(manager, attribute), index);
    // No file: not in the list of supported fonts.
    UStringArray after;
    manager.GetSupportedFontList(after);
    // Compares with the list taken before the lookup, so the added face must not be offered as a
    // supported font.
    EXPECT_EQ(after.size(), before.size());
}

TEST_F(FontManagerTest, FontListsNameTheFacesWithFiles)
{
    UStringArray all, asc, ext;
    EXPECT_TRUE(manager.GetSupportedFontList(all));
    EXPECT_TRUE(manager.GetSupportedAscFontList(asc));
    EXPECT_TRUE(manager.GetSupportedExtFontList(ext));
    // Turns the list into a standard vector, which gtest can compare and print.
    auto names = [](const UStringArray& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.size(); ++i)
            out.push_back(list[i]);
        return out;
    };
    // Every configured family has an alias; the grid fonts have no file.
    EXPECT_EQ(names(all), (std::vector<std::string>{kSansFamily, kSansFamily, kSerifFamily, kSongFamily}));
    // A family counts as ASCII only when it has no alias, so this list is empty and the extended
    // list equals the full one.
    EXPECT_EQ(names(asc), std::vector<std::string>{});
    EXPECT_EQ(names(ext), names(all));
}

TEST_F(FontManagerTest, IdPackingIsLossyAndEqualIdsShareADriver)
{
    UFontAttribute raised("DejaVu Sans", 12, false, false, false, false, false, 0, 0, -1);
    UFontAttribute outlined("DejaVu Sans", 12, false, false, false, false, true, 0, 0, 0);
    // An offset of -1 without outline and an offset of 0 with outline pack into the same number.
    // Ids are therefore not unique for each attribute.
    EXPECT_EQ(Access::Hash(manager, raised), Access::Hash(manager, outlined));
    UFontDescriptor a, b;
    manager.InstallFont(raised, &a);
    manager.InstallFont(outlined, &b);
    // The second install finds the id already in the table and takes the driver built for the
    // first attribute.
    EXPECT_EQ(DescriptorAccess::Asc(a), DescriptorAccess::Asc(b));
    EXPECT_EQ(Access::Drivers(manager), 1);

    // Style flags land in the low bits the descriptor reads back (the serif
    // family has one face, so every style finds the same entry).
    const int plain = Access::Hash(manager, ScopedFontSystem::Serif(12));
    UFontAttribute styled = ScopedFontSystem::Serif(12);
    styled.bold = styled.italic = styled.underline = styled.strikeout = true;
    styled.gray = 3;
    // Four style flags and a gray level of 3 together fill exactly the five low bits, and the bits
    // above them stay as in the plain id.
    EXPECT_EQ(Access::Hash(manager, styled), plain | 0x1F);

    // Starts after the valid calls, so the counts below belong to the out-of-range attributes
    // alone.
    ScopedCaptureLog log;
    Access::Hash(manager, ScopedFontSystem::Sans(2048));
    // 32 and 512 are the first values outside their ranges, as 2048 is for the size. Each breach
    // is logged once and the hash is still computed.
    UFontAttribute spread("DejaVu Sans", 12, false, false, false, false, false, 0, 32, 512);
    Access::Hash(manager, spread);
    EXPECT_EQ(log.AssertCount("ft_att.size < 2048 && ft_att.size > 1"), 1);
    EXPECT_EQ(log.AssertCount("ft_att.extraspan < 32 && ft_att.extraspan >= 0"), 1);
    EXPECT_EQ(log.AssertCount("std::abs(ft_att.yoffset) < 512"), 1);
}

TEST_F(FontManagerTest, UnknownFaceFallsBackToTheDefaultGroup)
{
    UFontDescriptor defaults;
    // Gives the default group's drivers to compare with, so the test need not name their ids.
    manager.InstallFont("Default", &defaults, true);
    UFontDescriptor d;
    // The result tells the caller that the face is unknown, but the descriptor is still usable
    // through the default group.
    EXPECT_FALSE(manager.InstallFont(UFontAttribute("No Such Face", 30, false, false, false, false, false), &d));
    EXPECT_EQ(DescriptorAccess::Asc(d), DescriptorAccess::Asc(defaults));
    EXPECT_EQ(DescriptorAccess::Ext(d), DescriptorAccess::Ext(defaults));

    // Two attributes: reported, and the group's fonts stand in.
    ScopedCaptureLog log;
    UFontDescriptor pair;
    manager.InstallFont(UFontAttribute("No Such Face", 30, false, false, false, false, false),
                        ScopedFontSystem::Sans(30), &pair, true);
    EXPECT_EQ(log.AssertCount("0"), 1);
    EXPECT_EQ(DescriptorAccess::Asc(pair), DescriptorAccess::Asc(defaults));
    UFontAttribute asc, ext;
    pair.GetFontAttribute(asc, ext);
    EXPECT_EQ(asc.fontname, kSansFamily);
    EXPECT_EQ(asc.size, 12);
}

TEST_F(FontManagerTest, ResolutionOfOneInstallBuildsItsDriversAndIsPutBack)
{
    const int dpiX = RudevUrudev::s_DisplayHorizontalDPI;
    const int dpiY = RudevUrudev::s_DisplayVerticalDPI;
    UFontDescriptor d;
    EXPECT_EQ(manager.InstallFont(ScopedFontSystem::Sans(12), &d, 120, 120), 1);
    // The resolution is a process-wide setting that the install changes while it builds its
    // drivers. If it were not put back, later drivers would come out at 120.
    EXPECT_EQ(RudevUrudev::s_DisplayHorizontalDPI, dpiX);
    EXPECT_EQ(RudevUrudev::s_DisplayVerticalDPI, dpiY);

    // Builds a reference driver at 120 directly. A driver takes its size from the setting in force
    // when it is constructed, so the old values must be back before atDefault is made.
    RudevUrudev::s_DisplayHorizontalDPI = RudevUrudev::s_DisplayVerticalDPI = 120;
    UFreeTypeFontDriver at120((kDejaVuFolder + "DejaVuSans.ttf").c_str(), 12);
    RudevUrudev::s_DisplayHorizontalDPI = dpiX;
    RudevUrudev::s_DisplayVerticalDPI = dpiY;
    UFreeTypeFontDriver atDefault((kDejaVuFolder + "DejaVuSans.ttf").c_str(), 12);
    EXPECT_EQ(d.LineHeight(), at120.LineHeight());
    // Guards the comparison above: if both resolutions gave the same line height, that equality
    // would prove nothing.
    EXPECT_NE(d.LineHeight(), atDefault.LineHeight());
}

TEST_F(FontManagerTest, PairIsAlignedOnTheTallerAscenderAndTheAlignmentIsKept)
{
    int calls = 0;
    // Has to happen before the first install, so that no alignment is computed uncounted.
    Access::ReplaceAligner(manager, new CountingAligner(&calls));
    const std::string sans = kDejaVuFolder + "DejaVuSans.ttf";
    const std::string serif = kDejaVuFolder + "DejaVuSerif.ttf";
    const int expected = UFreeTypeFontDriver::AlignFont(sans.c_str(), 10, serif.c_str(), 24);
    // With an offset of 0 the checks below would pass even if nothing were aligned.
    ASSERT_GT(expected, 0);

    // The second round uses a new descriptor for the same pair of fonts. It must get the same
    // offset without a second computation.
    for (int round = 0; round < 2; ++round)
    {
        UFontDescriptor d;
        manager.InstallFont(ScopedFontSystem::Sans(10), ScopedFontSystem::Serif(24), &d, true);
        UFontAttribute asc, ext;
        d.GetFontAttribute(asc, ext);
        EXPECT_EQ(asc.yoffset, expected);
        EXPECT_EQ(ext.yoffset, 0);
        EXPECT_EQ(DescriptorAccess::Asc(d)->GetExtraCharYOffset(), expected);
        UFontDriver* a = DescriptorAccess::Asc(d);
        UFontDriver* e = DescriptorAccess::Ext(d);
        // The shift moves the small font's box: its descent shrinks and its ascent grows by the
        // offset, and the larger value wins on each side. For example, ascents 10 and 22, descents
        // 3 and 6 and an offset of 5 give max(-2, 6) + max(15, 22) = 28.
        EXPECT_EQ(d.MaxGlyphHeight(), std::max(a->Descent() - expected, e->Descent()) +
                                          std::max(a->Ascent() + expected, e->Ascent()));
    }
    EXPECT_EQ(calls, 1);

    // The other way round the extended font is lowered.
    UFontDescriptor swapped;
    manager.InstallFont(ScopedFontSystem::Serif(24), ScopedFontSystem::Sans(10), &swapped, true);
    UFontAttribute asc, ext;
    swapped.GetFontAttribute(asc, ext);
    EXPECT_EQ(asc.yoffset, 0);
    // The offset goes with the smaller font and not with a slot: the same amount now sits on the
    // extended attribute.
    EXPECT_EQ(ext.yoffset, expected);
}

TEST_F(FontManagerTest, SplitType1FolderBecomesASplitDriver)
{
    UFontDescriptor d;
    manager.InstallFont(ScopedFontSystem::Sans(12), ScopedFontSystem::Song(12), &d, true);
    // The casts tell the driver classes apart: a face whose path is a folder of block files gets
    // the split driver, a single font file the FreeType one.
    EXPECT_NE(dynamic_cast<UPfbFontDriver*>(DescriptorAccess::Ext(d)), nullptr);
    EXPECT_NE(dynamic_cast<UFreeTypeFontDriver*>(DescriptorAccess::Asc(d)), nullptr);
    // "啊" (GBK B0 A1) is glyph 161 of block file 59, a copy of Nimbus Sans.
    UFreeTypeFontDriver sans((kType1Folder + "NimbusSans-Regular.pfb").c_str(), 12);
    // Position in the GBK table: lead bytes start at 0x81 with 190 characters each, trail bytes at
    // 0x40, less one because 0x7F is not used as a trail byte. That is 47 * 190 + 97 - 1 = 9026,
    // and 9026 % 256 = 66 is the glyph compared below.
    const int ordinal = (0xB0 - 0x81) * 190 + (0xA1 - 0x40) - 1;
    EXPECT_EQ(d.GetStringDim("\xB0\xA1").width, sans.GenerateGrids(static_cast<unsigned>(ordinal % 256)).width);
}

TEST_F(FontManagerTest, LanguageIsCheckedAndHandedToTheCodePage)
{
    ScopedCaptureLog log;
    // Both bounds are exclusive: 0 and 23 each log the assertion, while 1 is accepted without
    // another one and can be read back.
    manager.SetLanguage(static_cast<ULocale::LANGUAGE>(0));
    manager.SetLanguage(static_cast<ULocale::LANGUAGE>(23));
    EXPECT_EQ(log.AssertCount("language > ULocale::C && language < ULocale::LAST_LANGUAGE"), 2);
    manager.SetLanguage(static_cast<ULocale::LANGUAGE>(1));
    EXPECT_EQ(manager.Language(), 1);
}

// A descriptor installed from one attribute keeps that face when its
// drivers are refreshed (every widget paint refreshes them); an unknown face
// keeps the default group's. The refresh reinstalls the attributes the
// descriptor records, so they must be the ones it was given.
TEST_F(FontManagerTest, OneAttributeInstallKeepsItsFaceThroughADriverRefresh)
{
    UFontDescriptor defaults;
    manager.InstallFont("Default", &defaults, true);
    // One text for every measurement, so that widths can be compared between descriptors as well
    // as before and after a refresh.
    const char* const text = "Refreshed drivers";
    struct Row
    {
        const char* name;
        UFontAttribute attribute;
        bool supported;
        // Face and size the descriptor must record. For the unknown face these are the default
        // group's, Sans at 12, and not the requested ones.
        const char* face;
        int size;
    };
    const Row rows[] = {
        {"known face", ScopedFontSystem::Sans(20), true, kSansFamily, 20},
        {"other known face", ScopedFontSystem::Serif(16), true, kSerifFamily, 16},
        {"unknown face", UFontAttribute("No Such Face", 30, false, false, false, false, false), false, kSansFamily, 12},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        UFontDescriptor d;
        EXPECT_EQ(manager.InstallFont(row.attribute, &d), row.supported);
        // Measured before the refresh, as UpdateFontDriver replaces the drivers these numbers come
        // from.
        const int width = d.GetStringDim(text).width;
        const int height = d.MaxGlyphHeight();
        UFontAttribute asc, ext;
        d.GetFontAttribute(asc, ext);
        // Both slots must record the attribute, because the refresh installs from the two records
        // and a wrong one would change that slot's font.
        EXPECT_EQ(asc.fontname, row.face);
        EXPECT_EQ(ext.fontname, row.face);
        EXPECT_EQ(asc.size, row.size);
        EXPECT_EQ(ext.size, row.size);

        d.UpdateFontDriver();
        EXPECT_EQ(d.GetStringDim(text).width, width);
        EXPECT_EQ(d.MaxGlyphHeight(), height);
        if (!row.supported)
        {
            // The fall-back must also survive the refresh: the text is as wide as with the default
            // group installed directly.
            EXPECT_EQ(d.GetStringDim(text).width, defaults.GetStringDim(text).width);
        }
    }
    // Sizes apart, so that a face lost to the default group shows.
    UFontDescriptor big;
    manager.InstallFont(ScopedFontSystem::Sans(20), &big);
    big.UpdateFontDriver();
    // Both are Sans, 20 against 12, so the width shows whether the refresh kept the size; a
    // descriptor that had dropped to the default group would measure equal.
    EXPECT_GT(big.GetStringDim(text).width, defaults.GetStringDim(text).width);
}
