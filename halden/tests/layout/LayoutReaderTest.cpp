// The touch-panel layout file reader and pool, from the small files in
// tests/data/layout; the nodes are checked against an independent reading of
// the same files by Python's xml.etree.

#include "UTouchPadLayoutParserEx.h"
#include "UTouchPadLayoutPool.h"

#include "ScopedAssertRecorder.h"
#include "ScopedScreenSizes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string>

namespace
{
// Both the parser, through the fixture's screen sizes, and the Python script get this panel size,
// so the rectangles they work out can be compared.
constexpr int kTouchW = 1024;
constexpr int kTouchH = 768;

std::string Fixture(const char* name)
{
    return std::string(TEST_DATA_DIR) + "/layout/" + name;
}

// Right and bottom are edges as the rectangle reports them, not a width and height.
std::string RectText(const URect& r)
{
    return std::to_string(r.Left()) + "," + std::to_string(r.Top()) + "," + std::to_string(r.Right()) + "," +
           std::to_string(r.Bottom());
}

// The same dump form as tests/data/layout/read_layout.py prints.
std::string Dump(const ApplicationNode& app)
{
    // Each zone lists its data nodes before its reservations, whatever their order in the file, so
    // the dump does not check how the two kinds are interleaved.
    std::ostringstream out;
    out << "app " << app.AppName << "\n";
    for (const ZoneNode& zone : app.Zones)
    {
        out << "zone " << zone.ZoneName << "|" << zone.Type << "|" << zone.UiStyle << "|" << RectText(zone.Rect)
            << "\n";
        for (const DataNode& slot : zone.DataNodes)
            out << "data " << slot.Position << "|" << RectText(slot.Rect) << "|" << slot.Reserved << "\n";
        for (const ReservationNode& fixed : zone.ReservationNodes)
        {
            out << "res " << fixed.Position << "|" << fixed.WidgetType << "|" << fixed.Title << "|";
            bool first = true;
            // A map iterates in key order, so parameters b and flag print as "b=2;flag=yes"
            // however the file orders them.
            for (const auto& [key, value] : fixed.ParamMap)
            {
                out << (first ? "" : ";") << key << "=" << value;
                first = false;
            }
            out << "\n";
        }
    }
    return out.str();
}

// The fixture names are the test's own; nothing from outside reaches the
// command line.
std::string PythonReading(const char* name)
{
    // The single quotes keep a data folder with spaces in its path as one argument.
    const std::string command = "/usr/bin/python3 '" + Fixture("read_layout.py") + "' '" + Fixture(name) + "' " +
                                std::to_string(kTouchW) + " " + std::to_string(kTouchH);
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "popen failed";
    std::string text;
    std::array<char, 512> buffer{};
    size_t got = 0;
    // fread does not end the buffer with a null, so exactly the count read is appended; zero means
    // end of output or an error.
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        text.append(buffer.data(), got);
    // pclose waits for the script and gives its exit status. A failure puts a prefix before the
    // output, so the comparison fails and shows what the script had printed.
    const int status = pclose(pipe);
    return status == 0 ? text : "python failed: " + text;
}

class LayoutReaderTest : public ::testing::Test
{
protected:
    ScopedScreenSizes sizes{1280, 1024, kTouchW, kTouchH};
};
} // namespace

TEST_F(LayoutReaderTest, NodesMatchAnIndependentReading)
{
    // Declared before the parser, so that reports made while it is constructed are caught too.
    ScopedAssertRecorder asserts;
    UTouchPadLayoutParserEx parser(Fixture("basic.xml").c_str());
    const ApplicationNode app = parser.GetLayout();
    EXPECT_EQ(Dump(app), PythonReading("basic.xml"));
    // The "Slots" element inside the second zone is the one fault.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"0"}));
}

TEST_F(LayoutReaderTest, EdgeValuesOfTheBasicFile)
{
    ScopedAssertRecorder asserts;
    UTouchPadLayoutParserEx parser(Fixture("basic.xml").c_str());
    const ApplicationNode app = parser.GetLayout();
    ASSERT_EQ(app.AppName, "LayoutTestBasic");
    // The size checks are ASSERTs because the indexing after them would be out of bounds on a
    // shorter list.
    ASSERT_EQ(app.Zones.size(), 2u);
    const ZoneNode& main = app.Zones[0];
    ASSERT_EQ(main.DataNodes.size(), 3u);
    EXPECT_EQ(main.DataNodes[0].Position, 1024);
    EXPECT_EQ(main.DataNodes[1].Position, -1);
    EXPECT_EQ(main.DataNodes[2].Position, -1);
    ASSERT_EQ(main.ReservationNodes.size(), 1u);
    const std::map<std::string, std::string> params = {{"b", "2"}, {"flag", "yes"}};
    EXPECT_EQ(main.ReservationNodes[0].ParamMap, params);
    const ZoneNode& side = app.Zones[1];
    EXPECT_EQ(side.Rect.Left(), 5);
    // The right edge is inclusive, x + width - 1: with x 5 and width 0 that is 4, one less than
    // the left edge.
    EXPECT_EQ(side.Rect.Right(), 4) << "a zone without width ends at x - 1";
    EXPECT_EQ(side.DataNodes.size(), 2u) << "both Data children, after the unknown Slots";
    EXPECT_EQ(side.ReservationNodes.size(), 1u);
}

TEST_F(LayoutReaderTest, SecondParseDoesNotReadTheFileAgain)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("halden_layout_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "layout.xml";
    std::filesystem::copy_file(Fixture("twice_first.xml"), file, std::filesystem::copy_options::overwrite_existing);
    {
        UTouchPadLayoutParserEx parser(file.c_str());
        EXPECT_TRUE(parser.Parse());
        // The file changes between the two Parse calls. The second file holds one zone named
        // "Second", so two zones with "First" in front show that the first reading was kept.
        std::filesystem::copy_file(Fixture("twice_second.xml"), file,
                                   std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(parser.Parse());
        const ApplicationNode app = parser.GetLayout();
        ASSERT_EQ(app.Zones.size(), 2u);
        EXPECT_EQ(app.Zones[0].ZoneName, "First");
    }
    std::filesystem::remove_all(folder);
}

TEST_F(LayoutReaderTest, FaultyFilesAreReportedAndReadingGoesOn)
{
    // An empty path stands for itself, not for a fixture; reported holds the expected start of the
    // reports, in order.
    struct Case
    {
        const char* path;
        std::vector<std::string> reported;
        size_t zones;
    };
    // A wrong root is reported but its zone is still read. The empty path gives two reports,
    // because the failed path check does not stop the load attempt.
    const Case cases[] = {
        {"wrong_root.xml", {"root_name == \"Layout\""}, 1},
        {"broken.xml", {"result"}, 0},
        {"missing.xml", {"result"}, 0},
        {"", {"mLayoutFilePathName && strlen(mLayoutFilePathName)>0", "result"}, 0},
    };
    for (const Case& c : cases)
    {
        ScopedAssertRecorder asserts;
        // Fixture("") would name the layout folder, so the empty case has to bypass it.
        const std::string path = c.path[0] != '\0' ? Fixture(c.path) : std::string();
        UTouchPadLayoutParserEx parser(path.c_str());
        // Parse answers true even when the load fails; only the reports and the empty zone list
        // tell the difference.
        EXPECT_TRUE(parser.Parse()) << c.path;
        EXPECT_EQ(parser.GetLayout().Zones.size(), c.zones) << c.path;
        EXPECT_EQ(asserts.Reported().front(), c.reported.front()) << c.path;
        // Only the first reports are compared and later ones are tolerated. The min keeps the
        // range inside the list, and a list that is too short still compares unequal.
        EXPECT_EQ(std::vector<std::string>(asserts.Reported().begin(),
                                           asserts.Reported().begin() +
                                               std::min(asserts.Reported().size(), c.reported.size())),
                  c.reported)
            << c.path;
    }
    // A null path is tried apart from the empty one. The recorder starts after construction, so it
    // sees only what Parse and GetLayoutInfo report.
    UTouchPadLayoutParserEx none(nullptr);
    ScopedAssertRecorder asserts;
    EXPECT_TRUE(none.Parse());
    EXPECT_EQ(none.GetLayoutInfo("x", 0), nullptr);
    EXPECT_FALSE(asserts.Reported().empty());
}

TEST_F(LayoutReaderTest, PoolKeepsTheLastFileOfAnApplication)
{
    ScopedAssertRecorder asserts;
    // The pool is one shared object, so layouts registered here can outlast this test; the
    // application names should stay unique to it.
    UTouchPadLayoutPool* pool = UTouchPadLayoutPool::GetInstance();
    EXPECT_EQ(pool, UTouchPadLayoutPool::s_LayoutPool);
    pool->RegistLayoutFile(Fixture("twice_first.xml").c_str());
    ApplicationNode* first = pool->GetLayoutByApplicationName("LayoutTestTwice");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Zones.size(), 2u);
    pool->RegistLayoutFile(Fixture("twice_second.xml").c_str());
    ApplicationNode* second = pool->GetLayoutByApplicationName("LayoutTestTwice");
    // Both files name the same application. The second registration replaces the content behind
    // the same pointer, so a caller's ApplicationNode pointer stays good and now shows one zone
    // instead of two.
    EXPECT_EQ(second, first) << "the application's entry stays where it was";
    ASSERT_EQ(second->Zones.size(), 1u);
    EXPECT_EQ(second->Zones[0].ZoneName, "Second");
    EXPECT_TRUE(asserts.Reported().empty());

    EXPECT_EQ(pool->GetLayoutByApplicationName("LayoutTestNeverRegistered"), nullptr);
    // The list was empty after both registrations, so the single report comes from looking up the
    // unknown name.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"0"}));
}
