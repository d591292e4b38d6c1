// The tree and name functions of the image builder, one by one.

#include "ISOImageTestSupport.h"

#include <cstdlib>

using namespace isoimage;

namespace
{
// The stored length bounds the copy, not a terminator, so the single zero byte of a dot entry
// comes back as a one-character string.
std::string IsoName(const dir_entry& e)
{
    return std::string(reinterpret_cast<const char*>(e.isorec.name), e.isorec.name_len);
}

// Joins the name's bytes in pairs, high byte first. The condition i + 1 < name_len leaves out an
// odd last byte, so a one-byte name gives an empty string.
std::u16string JolietName(const dir_entry& e)
{
    std::u16string out;
    for (int i = 0; i + 1 < e.jolietrec.name_len; i += 2)
        out.push_back(static_cast<char16_t>(e.jolietrec.name[i] << 8 | e.jolietrec.name[i + 1]));
    return out;
}

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // The value is copied into m_Old before setenv runs, because setenv may overwrite or move
        // the text that getenv points to.
        const char* old = std::getenv("TZ");
        m_bHad = old != nullptr;
        if (m_bHad)
            m_Old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        // A variable that was unset is removed again rather than set to an empty string, which the
        // C library treats as a setting of its own. The closing tzset makes the library take up
        // the restored zone.
        if (m_bHad)
            ::setenv("TZ", m_Old.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool m_bHad = false;
    std::string m_Old;
};
} // namespace

using ISO9660TreeTest = ISOBuildTest;

TEST_F(ISO9660TreeTest, NamesAndPriorities)
{
    struct Case
    {
        const char* source;
        bool directory;
        const char* iso;
        std::u16string joliet;
        uint32_t priority;
    };
    // A number between tildes becomes the priority (archive~12~ gives 12), a bare '~' or a '#'
    // gives 1, and the other names get 32767. Directories carry no ";1". The two forms differ:
    // a.b.c.txt is cut to A.B in the ISO name but kept whole in Joliet, while '?' turns into '_'
    // only in Joliet.
    const Case cases[] = {
        {"readme", false, "README;1", u"readme;1", 32767},
        {"a.b.c.txt", false, "A.B;1", u"a.b.c.txt;1", 32767},
        {"archive~12~.zip", false, "ARCHIVE12.ZIP;1", u"archive~12~.zip;1", 12},
        {"notes~", false, "NOTES;1", u"notes~;1", 1},
        {"report#.doc", false, "REPORT.DOC;1", u"report#.doc;1", 1},
        {"Folder.Name", true, "FOLDER.NAME", u"Folder.Name", 32767},
        {"a;b", false, "A;1", u"a;b;1", 32767},
        {"v;2", false, "V;2;1", u"v;2;1", 32767},
        {"what?.txt", false, "WHAT?.TXT;1", u"what_.txt;1", 32767},
        {"end...", false, "END__.;1", u"end__.;1", 32767},
        {".", true, "\0", u"", 32767},
    };
    for (const Case& c : cases)
    {
        dir_entry e;
        iso9660_file_length(c.source, &e, c.directory);
        // For "." the expected text is one zero byte, whose strlen is 0. The count is raised to 1
        // so that the byte itself is compared instead of an empty string.
        EXPECT_EQ(IsoName(e), std::string(c.iso, std::strlen(c.iso) == 0 ? 1 : std::strlen(c.iso))) << c.source;
        if (std::strcmp(c.source, ".") != 0)
        {
            EXPECT_EQ(JolietName(e), c.joliet) << c.source;
            EXPECT_EQ(e.priority, c.priority) << c.source;
        }
        else
        {
            // The Joliet name of "." is also one byte, not a 16-bit unit. JolietName would drop
            // it, so the raw bytes are checked.
            EXPECT_EQ(e.jolietrec.name_len, 1);
            EXPECT_EQ(e.jolietrec.name[0], 0);
        }
    }
}

TEST_F(ISO9660TreeTest, LowerPriorityTakesTheNewIsoName)
{
    // Whichever of the two is met first, report#.doc is renamed.
    for (bool hashFirst : {true, false})
    {
        dir_node* root = make_root_directory();
        ASSERT_NE(root, nullptr);
        dir_entry* plain = new dir_entry;
        dir_entry* marked = new dir_entry;
        iso9660_file_length("report.doc", plain, false);
        iso9660_file_length("report#.doc", marked, false);
        // Entries are listed as they come, the head first.
        plain->next = hashFirst ? nullptr : marked;
        marked->next = hashFirst ? plain : nullptr;
        root->contents = hashFirst ? marked : plain;
        // The name table is shared by the whole process, so it is emptied before the names are
        // resolved.
        flush_file_hash();
        EXPECT_EQ(check_dir_entry_name(root), 1);
        EXPECT_EQ(IsoName(*plain), "REPORT.DOC;1") << hashFirst;
        // Both names start as REPORT.DOC;1. The entry with priority 1 yields to the one with
        // 32767, and its stem is cut to five characters so that three digits still fit in eight.
        EXPECT_EQ(IsoName(*marked), "REPOR000.DOC;1") << hashFirst;
        EXPECT_EQ(marked->isorec.length, 33 + 14 + 1) << "the record length follows the new name";
        // The table hands back pointers to the entries themselves, so it is emptied before the
        // entries are freed.
        flush_file_hash();
        free_directory(root);
    }
}

TEST_F(ISO9660TreeTest, NoFreeNameFailsTheResolution)
{
    // Every numbered name is taken before two files named x.b clash.
    dir_node* root = make_root_directory();
    // tail points at the link to fill next, so each append takes constant time and keeps the
    // order: the numbered names first, the two clashing files last.
    dir_entry** tail = &root->contents;
    auto append = [&](dir_entry* e) {
        *tail = e;
        tail = &e->next;
    };
    const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int d = 0; d < 36 * 36 * 36; ++d)
    {
        dir_entry* e = new dir_entry;
        char name[16];
        // d is written as three base-36 digits. For d = 1300 they are 1300 / 1296 = 1, 36 % 36 = 0
        // and 1300 % 36 = 4, giving X104.B;1.
        std::snprintf(name, sizeof(name), "X%c%c%c.B;1", digits[d / 1296], digits[(d / 36) % 36], digits[d % 36]);
        e->isorec.name_len = static_cast<uint8_t>(std::strlen(name));
        std::memcpy(e->isorec.name, name, e->isorec.name_len);
        append(e);
    }
    for (int i = 0; i < 2; ++i)
    {
        dir_entry* e = new dir_entry;
        iso9660_file_length("x.b", e, false);
        append(e);
    }
    flush_file_hash();
    // Running out of names is reported as -1, apart from the count of renamed entries returned on
    // success.
    EXPECT_EQ(check_dir_entry_name(root), -1);
    flush_file_hash();
    free_directory(root);
}

TEST_F(ISO9660TreeTest, NameTableFindsIsoNamesExactlyAndJolietNamesWithoutCase)
{
    // Both entries get the ISO name PHOTO.JPG;1, but only upper is put in the table, so a hit on
    // lower's name must return upper.
    dir_entry upper;
    dir_entry lower;
    iso9660_file_length("Photo.JPG", &upper, false);
    iso9660_file_length("photo.jpg", &lower, false);
    add_file_hash(&upper);
    EXPECT_EQ(find_iso_name(lower.isorec.name, lower.isorec.name_len), &upper) << "same ISO name";
    const uint8_t stemOnly[] = "PHOTO.JPG";
    EXPECT_EQ(find_iso_name(stemOnly, 9), &upper) << "compared up to ';'";
    // One letter shorter than the stored stem: a mere prefix must not count as a match.
    const uint8_t other[] = "PHOTO.JP;1";
    EXPECT_EQ(find_iso_name(other, 10), nullptr);
    // 0 means the entry was found and removed, 1 that it was not in the table.
    EXPECT_EQ(delete_file_hash(&upper), 0);
    EXPECT_EQ(delete_file_hash(&upper), 1);

    flush_file_hash();
    uni_add_file_hash(&upper);
    EXPECT_EQ(find_joliet_name(lower.jolietrec.name, lower.jolietrec.name_len), &upper);
    // The entries are locals of this test, so the table must let go of them before they leave
    // scope.
    flush_file_hash();
}

TEST_F(ISO9660TreeTest, ExclusionPatterns)
{
    struct Case
    {
        const char* pattern;
        const char* text;
        int match;
    };
    // A pattern must cover the whole text, with case respected. Neither '*' nor '?' matches a
    // backslash, so each folder level needs its own part, as in "*\\*". A '/' makes the next
    // character literal.
    const Case cases[] = {
        {"*.bak", "old.bak", 1},        {"*.bak", "old.bak2", 0},   {"*.bak", "dir\\old.bak", 0},
        {"a?c", "abc", 1},              {"a?c", "a\\c", 0},         {"a?c", "ac", 0},
        {"/*x", "*x", 1},               {"/*x", "ax", 0},           {"Name", "name", 0},
        {"*", "", 1},                   {"*\\*", "dir\\f", 1},      {"abc", "abcd", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(match_name_pattern(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;

    matchInit();
    EXPECT_EQ(matches("x.bak"), 0);
    EXPECT_EQ(add_match("*.bak"), 1);
    EXPECT_EQ(matches("x.bak"), 1);
    // Starts at 1 because "*.bak" already takes one place. Equal patterns are not merged: each "p"
    // uses up another.
    for (int i = 1; i < kMaxPatterns; ++i)
        ASSERT_EQ(add_match("p"), 1);
    EXPECT_EQ(add_match("one too many"), 0);
    matchInit();
    EXPECT_EQ(matches("x.bak"), 0);

    // The result is true when the characters differ, and case is ignored, unlike in the patterns
    // above.
    EXPECT_FALSE(compare_char('a', 'A'));
    EXPECT_TRUE(compare_char('a', 'b'));
}

TEST_F(ISO9660TreeTest, TimeZoneOffsetAndDates)
{
    struct Case
    {
        const char* zone;
        int offset;
    };
    // Offsets count quarter hours east of UTC, while a TZ string counts hours west. So CST-8 gives
    // 8 * 4 = 32, IST-5:30 gives 22, and XYZ+3:15 gives -13.
    for (Case c : {Case{"UTC0", 0}, Case{"CST-8", 32}, Case{"EST5", -20}, Case{"IST-5:30", 22}, Case{"XYZ+3:15", -13}})
    {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(get_iso9660_timezone_offset(), c.offset) << c.zone;
    }
    ScopedTimeZone zone("CST-8");
    set_build_timezone_offset(32);
    uint8_t field[7];
    iso9660_date(field, 0); // 1970-01-01 08:00:00 local
    const uint8_t expected[7] = {70, 1, 1, 8, 0, 0, 32};
    EXPECT_EQ(std::memcmp(field, expected, 7), 0);
    // A null time clears the six date bytes but still writes the zone offset.
    iso9660_date_by_localtime(field, nullptr);
    const uint8_t empty[7] = {0, 0, 0, 0, 0, 0, 32};
    EXPECT_EQ(std::memcmp(field, empty, 7), 0);

    struct tm t;
    // DOS packing: the date holds years since 1980 from bit 9, the month from bit 5 and the day
    // below; the time holds hours from bit 11 and minutes from bit 5. struct tm counts years from
    // 1900 and months from 0, hence 124 and 2 for March 2024.
    ftime2tm(static_cast<uint16_t>((2024 - 1980) * 512 + 3 * 32 + 15), static_cast<uint16_t>(13 * 2048 + 45 * 32), &t);
    EXPECT_EQ(t.tm_year, 124);
    EXPECT_EQ(t.tm_mon, 2);
    EXPECT_EQ(t.tm_mday, 15);
    EXPECT_EQ(t.tm_hour, 13);
    EXPECT_EQ(t.tm_min, 45);
    EXPECT_EQ(t.tm_sec, 0);
}

TEST_F(ISO9660TreeTest, IsoOrderPutsVersionAndDotFirst)
{
    dir_node* root = make_root_directory();
    add_dot_entries(root);
    for (const char* name : {"AB", "A.B", "A;1", "A", "A0"})
    {
        dir_entry* e = new dir_entry;
        SCOPED_TRACE(name);
        e->isorec.name_len = static_cast<uint8_t>(std::strlen(name));
        std::memcpy(e->isorec.name, name, e->isorec.name_len);
        // The Joliet record gets the same bytes, since sorting orders the entries by that name
        // too.
        e->jolietrec = e->isorec;
        e->next = root->contents;
        root->contents = e;
    }
    EXPECT_EQ(sort_directory(root, 0), 0);
    std::vector<std::string> order;
    for (dir_entry* e = root->contents; e != nullptr; e = e->next)
        order.push_back(IsoName(*e));
    // By plain byte values ';' would come after '.' and '0', yet A;1 precedes both A.B and A0. A
    // and A;1 are neighbours but not duplicates, as the 0 returned above shows.
    EXPECT_EQ(order, (std::vector<std::string>{std::string(1, '\0'), "\1", "A", "A;1", "A.B", "A0", "AB"}));

    // An exact duplicate is counted (once in each hierarchy's order).
    dir_entry* twin = new dir_entry(*root->contents->next->next);
    // The copy also took over the next pointer of "A", the third entry, so it is linked anew. At
    // the head it is out of order, and sorting has to bring it beside its original.
    twin->next = root->contents;
    root->contents = twin;
    EXPECT_EQ(sort_directory(root, 0), 2);
    free_directory(root);
}

TEST_F(ISO9660TreeTest, DirectoriesDeeperThanSevenAreRefused)
{
    dir_node* root = make_root_directory();
    dir_node* node = root;
    for (int depth = 1; depth <= kMaxDepth; ++depth)
    {
        // Each new node is the parent of the next, so the loop builds a single chain that ends at
        // the deepest level allowed.
        node = get_directory(node, "E:\\d", ("d" + std::to_string(depth)).c_str(), nullptr);
        ASSERT_NE(node, nullptr) << depth;
        EXPECT_EQ(node->depth, depth);
    }
    EXPECT_EQ(get_directory(node, "E:\\d", "eight", nullptr), nullptr);
    // The same name without regard to case finds the existing node.
    EXPECT_EQ(get_directory(root, "E:\\D1", "D1", nullptr), root->subdir);
    free_directory(root);
}

TEST_F(ISO9660TreeTest, SortTreeSizesPathTablesAndDirectories)
{
    dir_node* root = make_root_directory();
    dir_node* sub = get_directory(root, "E:\\abc", "abc", nullptr);
    ASSERT_NE(sub, nullptr);
    // 100 files of 30-character names: records of 33 + 32 + 1 = 66 bytes,
    // 31 to a sector.
    for (int i = 0; i < 100; ++i)
    {
        dir_entry* e = new dir_entry;
        char name[40];
        std::snprintf(name, sizeof(name), "file_with_a_long_name_%08d", i);
        iso9660_file_length(name, e, false);
        e->next = sub->contents;
        sub->contents = e;
    }
    ASSERT_EQ(sort_tree(root), 0);
    EXPECT_EQ(path_table_size(), 10u + 12u) << "root 8+1 -> 10, ABC 8+3 -> 12 (running even)";
    // Joliet names take two bytes a character, so abc needs 8 + 6 = 14 and no padding.
    EXPECT_EQ(jpath_table_size(), 10u + 14u);
    // The dot entries (34 bytes each) and 29 files fill the first sector, 31
    // files each the next two, 9 files the last.
    EXPECT_EQ(sub->size, 3u * 2048 + 9u * 66);
    free_directory(root);
}
