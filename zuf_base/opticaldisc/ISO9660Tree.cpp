/*
 * Builds the in-memory directory tree from which the ISO and Joliet names, record lengths and
 * directory sizes of the image are taken. Items come in through get_directory, insert_entry or
 * insert_source_item, which list source directories recursively and hang one dir_entry per item on
 * the dir_node of its directory. When the tree is complete, sort_tree settles name clashes, fixes
 * record lengths, orders the entries and adds up directory and path table sizes. The functions
 * share one TreeState, so the time zone offset, burner letter and exclusion patterns have to be
 * set before the tree is filled, and treeInit and reset_path_table_sizes belong between two
 * builds.
 */
#include "ISO9660Tree.h"

#include "ISOByteOrder.h"
#include "ISOTextCodec.h"
#include "UFileFind.h"
#include "UMediumFile.h"
#include "UPeriPALImp.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace isoimage
{
namespace
{
// State shared by the functions below. The buckets hold plain pointers into the tree and own
// nothing, and the root is a raw pointer too, so the tree is released through free_directory and
// not by this struct.
struct TreeState
{
    dir_node* root = nullptr;
    uint32_t path_table_size = 0;
    uint32_t jpath_table_size = 0;
    // Serves ISO and Joliet names in turn, hashed differently, so it has to be flushed between the
    // two uses.
    std::vector<dir_entry*> buckets[kHashBuckets];
    std::vector<std::string> patterns;
    char burn_letter = 0;
    // Stored as a signed byte at the end of each record date, in quarter hours: 8 stands for two
    // hours ahead of UTC.
    int timezone_offset = 0;
    // Build time of the synthetic entries (ISO and Joliet) and the root's
    // source time, which stays zero: the root has no source.
    struct tm iso_build_time{};
    struct tm joliet_build_time{};
    struct tm root_time{};
    bool iso_time_set = false;
    bool joliet_time_set = false;
};

// The state is created on first use, so it is ready even when another static object's constructor
// calls in here.
TreeState& S()
{
    static TreeState state;
    return state;
}

// The characters a Joliet name may not hold; each becomes '_'.
bool IsForbidden(unsigned char c)
{
    // strchr also finds the terminating zero of the list, so a zero byte has to be ruled out
    // separately.
    return std::strchr("\"*/:<>?\\|", c) != nullptr && c != 0;
}

// Byte length of the character at p in the process code page (1 without a
// code page), never past the terminating zero.
int CharLength(const char* p)
{
    PeriPAL* pal = GetPeriPAL();
    int n = (pal->CharSize != nullptr) ? pal->CharSize(p) : 1;
    if (n < 1)
        n = 1;
    // A character cut off at the end of the text reports more bytes than are left; stopping at the
    // zero keeps the caller's index inside the string.
    for (int i = 1; i < n; ++i)
        if (p[i] == '\0')
            return i;
    return n;
}

// The name cut to `limit` bytes with every single-byte forbidden character
// replaced; multi-byte characters are left alone, since their trail bytes
// may look like any of them.
std::string ReplaceForbidden(const char* name, size_t limit)
{
    // The cut counts bytes and may fall inside a multi-byte character; CharLength then answers
    // just the bytes that remain.
    std::string out(name, std::min(std::strlen(name), limit));
    for (size_t i = 0; i < out.size();)
    {
        int n = CharLength(out.c_str() + i);
        if (n == 1 && IsForbidden(static_cast<unsigned char>(out[i])))
            out[i] = '_';
        i += static_cast<size_t>(n);
    }
    return out;
}

// Works in place. Without a code page routine only a to z are changed, and the other bytes stay as
// they are.
void UpperCase(std::string& text)
{
    PeriPAL* pal = GetPeriPAL();
    if (pal->StrUpr != nullptr)
    {
        pal->StrUpr(text.data());
        return;
    }
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

// What two names of one directory are compared by: the same key is the same
// file. The sources live on file systems that tell case apart, so two names
// that differ only in case are two files; both go on the disc, where the
// clash resolution gives one of them a new name.
std::string NameKey(const char* name)
{
    return ReplaceForbidden(name, kNameKeyBytes);
}

// Directories of one name without regard to case are one directory on the
// disc: their contents are merged.
std::string DirectoryKey(const char* name)
{
    std::string key = ReplaceForbidden(name, kNameKeyBytes);
    UpperCase(key);
    return key;
}

// Big-endian UCS-2 of a text in the process code page.
int ToUcs2(const std::string& text, uint8_t* out, int outSize)
{
    // Answers the number of bytes written, not characters. The fallback turns "AB" into 00 41 00
    // 42 and answers 4; it stops before a unit that would not fit whole, and a byte of 0x80 or
    // more becomes '_'.
    PeriPAL* pal = GetPeriPAL();
    if (pal->MultiByteToUnicode != nullptr)
    {
        int32_t bytes = 0;
        pal->MultiByteToUnicode(text.c_str(), reinterpret_cast<char*>(out), outSize, &bytes, true);
        return bytes;
    }
    // No code page yet: plain ASCII stands for itself.
    int n = 0;
    for (unsigned char c : text)
    {
        if (n + 2 > outSize)
            break;
        out[n++] = 0;
        out[n++] = c < 0x80 ? c : '_';
    }
    return n;
}

bool IsDotName(const char* name)
{
    return std::strcmp(name, ".") == 0;
}

bool IsDotDotName(const char* name)
{
    return std::strcmp(name, "..") == 0;
}

// The first character decides the style of the whole path: "/data/x" uses '/', while "C:\x", a
// relative path and an empty one use a backslash.
char SeparatorOf(const std::string& path)
{
    return (!path.empty() && path[0] == '/') ? '/' : '\\';
}

bool EndsWithSeparator(const std::string& path)
{
    return !path.empty() && path.back() == SeparatorOf(path);
}

// Only the first character of the path is looked at, folded to upper case because
// set_burn_drive_letter stores the letter that way. A letter of 0 means no burner is known, and no
// path matches.
bool OnBurnDrive(const std::string& path)
{
    char letter = S().burn_letter;
    if (letter == 0 || path.empty())
        return false;
    char c = path[0];
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    return c == letter;
}

// Reads the ISO flag only, so code that makes an entry has to set the directory flag in both
// records.
bool IsDirectoryEntry(const dir_entry* e)
{
    return (e->isorec.flags & ISO_DIRECTORY) != 0;
}

// The ISO name ends at ';' (or at its length); two names clash when these
// parts are equal.
int IsoStem(const uint8_t* name, int length)
{
    // "README.TXT;1" of 12 bytes gives 10, so a different version number does not make a different
    // name.
    int n = 0;
    while (n < length && name[n] != ';')
        ++n;
    return n;
}

int JolietStem(const uint8_t* name, int length)
{
    // The one-byte identifiers of "." and ".." are no UCS-2 text.
    if (length % 2 != 0)
        return length;
    // Steps by whole two-byte units, since a ';' byte may also be half of another character. "A;1"
    // is 00 41 00 3B 00 31 and gives 2.
    int n = 0;
    while (n + 1 < length && !(name[n] == 0 && name[n + 1] == ';'))
        n += 2;
    return std::min(n, length);
}

uint8_t FoldAscii(uint8_t c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}

// Stops at ';' so that names find_iso_name treats as equal fall into the same bucket. The
// identifier of "." is a zero byte and hashes to 0.
uint32_t HashIso(const uint8_t* name, int length)
{
    uint32_t h = 0;
    for (int i = 0; i < length && name[i] != 0 && name[i] != ';'; ++i)
        h = h * 32776u + h / 8u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(name[i])));
    return h % kHashBuckets;
}

// Folds each byte exactly as find_joliet_name does when it compares; if the two differed, equal
// names could land in different buckets and a clash would go unseen. Zero bytes do not end the
// name here, because they are the high halves of ASCII units.
uint32_t HashJoliet(const uint8_t* name, int length)
{
    uint32_t h = 0;
    int stem = JolietStem(name, length);
    for (int i = 0; i < stem; ++i)
        h = h * 32776u + h / 8u +
            static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(FoldAscii(name[i]))));
    return h % kHashBuckets;
}

// Reads the clock once and keeps the result until treeInit clears the flag, so all synthetic
// entries of one build carry the same time. When the conversion fails the time stays zero, and it
// still counts as set.
void SetBuildTime(struct tm& target, bool& set)
{
    if (set)
        return;
    time_t now = mytime();
    if (localtime_r(&now, &target) == nullptr)
        target = {};
    set = true;
}

// Turns a copy of a directory's own records into "." (id 0) or ".." (id 1). Name, flags, date and
// volume number are replaced; the other record fields keep what was copied. The record length is
// settled later by set_record_lengths.
void FillDotEntry(dir_entry* e, uint8_t id)
{
    e->isorec.flags = ISO_DIRECTORY;
    e->jolietrec.flags = ISO_DIRECTORY;
    e->isorec.name[0] = id;
    e->isorec.name[1] = 0;
    e->isorec.name_len = 1;
    e->jolietrec.name[0] = id;
    e->jolietrec.name[1] = 0;
    e->jolietrec.name_len = 1;
    init_fstatbuf();
    joliet_init_fstatbuf();
    iso9660_date_by_localtime(e->isorec.date, &S().iso_build_time);
    iso9660_date_by_localtime(e->jolietrec.date, &S().joliet_build_time);
    PutBoth16(e->isorec.volume_sequence_number, 1);
    PutBoth16(e->jolietrec.volume_sequence_number, 1);
}

// Constant time, but it leaves the contents in reverse order of insertion until sort_directory
// relinks them.
void AddToHead(dir_node* node, dir_entry* e)
{
    e->next = node->contents;
    node->contents = e;
}

// Matches by the address of the entry, not by name. A null answer for a directory entry means its
// contents have not been read in yet.
dir_node* FindSubdirOf(dir_node* node, const dir_entry* self)
{
    for (dir_node* s = node->subdir; s != nullptr; s = s->next)
        if (s->self == self)
            return s;
    return nullptr;
}

// Searches by value and not by name, so it works whatever the entry is called by now. At most one
// key is dropped from each map.
void ForgetKeys(dir_node* node, const dir_entry* e)
{
    for (auto* map : {&node->keys, &node->dir_keys})
    {
        for (auto it = map->begin(); it != map->end(); ++it)
        {
            if (it->second == e)
            {
                map->erase(it);
                break;
            }
        }
    }
}

// Takes the entry out of the list and out of both key maps but does not free it; that is left to
// the caller. A key left behind would lead InsertEntry to a deleted entry.
void UnlinkEntry(dir_node* node, dir_entry* e)
{
    for (dir_entry** link = &node->contents; *link != nullptr; link = &(*link)->next)
    {
        if (*link == e)
        {
            *link = e->next;
            break;
        }
    }
    ForgetKeys(node, e);
}

// Unlinks the node and frees it with everything below it. The directory's own entry survives,
// because it belongs to the contents of the parent, and InsertEntry goes on to reuse it.
void DetachSubdir(dir_node* node, dir_node* sub)
{
    for (dir_node** link = &node->subdir; *link != nullptr; link = &(*link)->next)
    {
        if (*link == sub)
        {
            *link = sub->next;
            break;
        }
    }
    sub->next = nullptr;
    free_directory(sub);
}

// The ISO order of a directory: ".", "..", then the names.
int DotRank(const dir_entry* e)
{
    return e->is_dot ? 0 : (e->is_dotdot ? 1 : 2);
}

bool IsoBefore(const dir_entry* a, const dir_entry* b)
{
    int ra = DotRank(a);
    int rb = DotRank(b);
    // Two entries of the same dot rank are equal, so neither comes before the other;
    // std::stable_sort depends on that.
    if (ra != rb || ra < 2)
        return ra < rb;
    const uint8_t* x = a->isorec.name;
    const uint8_t* y = b->isorec.name;
    int lx = a->isorec.name_len;
    int ly = b->isorec.name_len;
    int i = 0;
    while (i < lx && i < ly && x[i] == y[i])
        ++i;
    // One name is the beginning of the other, so the shorter one goes first.
    if (i == lx || i == ly)
        return lx < ly;
    // At the first difference ';' sorts lowest and '.' next, so a shorter stem precedes a longer
    // one: "A;1", then "A.TXT;1", then "AB;1". By plain byte value ';' would come after '.' and
    // after the digits.
    if (x[i] == ';')
        return true;
    if (y[i] == ';')
        return false;
    if (x[i] == '.')
        return true;
    if (y[i] == '.')
        return false;
    return x[i] < y[i];
}

// Shorter names first, then by bytes. sort_directory uses this order only to bring equal names
// next to each other; it does not decide the order of the list.
bool JolietBefore(const dir_entry* a, const dir_entry* b)
{
    if (a->jolietrec.name_len != b->jolietrec.name_len)
        return a->jolietrec.name_len < b->jolietrec.name_len;
    return std::memcmp(a->jolietrec.name, b->jolietrec.name, a->jolietrec.name_len) < 0;
}

// Compares the whole identifier with its version, unlike the clash lookups, which stop at ';'.
bool SameRecordName(const iso_directory_record& a, const iso_directory_record& b)
{
    return a.name_len == b.name_len && std::memcmp(a.name, b.name, a.name_len) == 0;
}

// Rounds a directory's running size up to the next sector when the record
// would reach the sector's end.
uint32_t PlaceRecord(uint32_t size, uint32_t length)
{
    // A record must not run across a sector border. With 2000 bytes used, a record of 46 ends at
    // 2046 and stays, while one of 48 would end exactly at 2048, so it starts the next sector and
    // the size becomes 2096.
    if ((size % 2048u) + length >= 2048u)
        size = (size + 2047u) / 2048u * 2048u;
    return size + length;
}

const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kDigitCount = 36;

// Cuts the name so that two zero bytes still fit behind it, enough to end a UCS-2 text as well.
// The record length is not touched, so set_record_lengths has to follow before the record is used.
void SetName(iso_directory_record& rec, const uint8_t* name, size_t length)
{
    length = std::min(length, sizeof(rec.name) - 2);
    std::memcpy(rec.name, name, length);
    rec.name[length] = 0;
    rec.name[length + 1] = 0;
    rec.name_len = static_cast<uint8_t>(length);
}

} // namespace

// ---- process-wide state -------------------------------------------------

dir_node* root_directory()
{
    return S().root;
}

// Only the pointer is replaced; a tree set before is not freed here.
void set_root_directory(dir_node* root)
{
    S().root = root;
}

uint32_t path_table_size()
{
    return S().path_table_size;
}

uint32_t jpath_table_size()
{
    return S().jpath_table_size;
}

// sort_tree only adds to these totals, as it calls itself for each subdirectory. They have to be
// cleared before it is started again at a root, or the sizes of two runs add up.
void reset_path_table_sizes()
{
    S().path_table_size = 0;
    S().jpath_table_size = 0;
}

int build_timezone_offset()
{
    return S().timezone_offset;
}

void set_build_timezone_offset(int offset)
{
    S().timezone_offset = offset;
}

const struct tm& root_source_time()
{
    return S().root_time;
}

// Kept in upper case, which OnBurnDrive relies on. Entries record the answer when they are made,
// so a later change of letter does not reach them.
void set_burn_drive_letter(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    S().burn_letter = letter;
}

char burn_drive_letter()
{
    return S().burn_letter;
}

// ---- name table ---------------------------------------------------------

void hashInit()
{
    S().buckets[0].clear();
}

// Drops the pointers only; the entries stay in the tree.
void flush_file_hash()
{
    for (auto& bucket : S().buckets)
        bucket.clear();
}

// Files the entry under its present name. There is no check for duplicates, so an entry that is
// renamed has to be taken out first and added again afterwards.
void add_file_hash(dir_entry* entry)
{
    if (entry == nullptr)
        return;
    S().buckets[HashIso(entry->isorec.name, entry->isorec.name_len)].push_back(entry);
}

void uni_add_file_hash(dir_entry* entry)
{
    if (entry == nullptr)
        return;
    S().buckets[HashJoliet(entry->jolietrec.name, entry->jolietrec.name_len)].push_back(entry);
}

// Looks through all buckets instead of hashing the name, so it finds the entry under either kind
// of hash and even after a rename. Answers 0 when it was removed and 1 when it was not listed.
int delete_file_hash(dir_entry* entry)
{
    for (auto& bucket : S().buckets)
    {
        auto it = std::find(bucket.begin(), bucket.end(), entry);
        if (it != bucket.end())
        {
            bucket.erase(it);
            return 0;
        }
    }
    return 1;
}

// Answers an entry whose name is the same up to ';', or null. Bytes are compared as they are,
// without regard to case folding, since iso9660_file_length has already upper-cased ASCII letters.
dir_entry* find_iso_name(const uint8_t* name, int length)
{
    int stem = IsoStem(name, length);
    for (dir_entry* e : S().buckets[HashIso(name, length)])
    {
        int other = IsoStem(e->isorec.name, e->isorec.name_len);
        if (other == stem && std::memcmp(e->isorec.name, name, static_cast<size_t>(stem)) == 0)
            return e;
    }
    return nullptr;
}

// As find_iso_name, but ASCII case makes no difference: "Report.txt" and "report.txt" clash.
dir_entry* find_joliet_name(const uint8_t* name, int length)
{
    int stem = JolietStem(name, length);
    for (dir_entry* e : S().buckets[HashJoliet(name, length)])
    {
        int other = JolietStem(e->jolietrec.name, e->jolietrec.name_len);
        if (other != stem)
            continue;
        int i = 0;
        while (i < stem && FoldAscii(e->jolietrec.name[i]) == FoldAscii(name[i]))
            ++i;
        if (i == stem)
            return e;
    }
    return nullptr;
}

// ---- exclusion patterns -------------------------------------------------

void matchInit()
{
    S().patterns.clear();
}

// Answers 1 when the pattern was taken and 0 when it is null or the table already holds
// kMaxPatterns.
int add_match(const char* pattern)
{
    if (pattern == nullptr || S().patterns.size() >= static_cast<size_t>(kMaxPatterns))
        return 0;
    S().patterns.emplace_back(pattern);
    return 1;
}

int match_name_pattern(const char* pattern, const char* text)
{
    for (;;)
    {
        char p = *pattern;
        if (p == '\0')
            return *text == '\0';
        if (p == '*')
        {
            // Any run of characters within one path component.
            for (const char* t = text;; ++t)
            {
                // Tries the rest of the pattern at each position, beginning with an empty run. The
                // try comes before the end test, so a trailing '*' also matches when no text is
                // left.
                if (match_name_pattern(pattern + 1, t))
                    return 1;
                if (*t == '\0' || *t == '\\')
                    return 0;
            }
        }
        if (*text == '\0')
            return 0;
        if (p == '?')
        {
            if (*text == '\\')
                return 0;
        }
        else
        {
            if (p == '/' && pattern[1] != '\0')
                p = *++pattern;
            if (p != *text)
                return 0;
        }
        ++pattern;
        ++text;
    }
}

int matches(const char* text)
{
    if (text == nullptr)
        return 0;
    for (const std::string& p : S().patterns)
        if (match_name_pattern(p.c_str(), text))
            return 1;
    return 0;
}

// The sense is that of a difference: true when the characters are not equal apart from ASCII case,
// so 'a' and 'A' give false.
bool compare_char(char a, char b)
{
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    return fold(a) != fold(b);
}

// ---- directory reading --------------------------------------------------

struct DIR
{
    std::string path;
    bool started = false;
    UFileFind find;
    FS_NODE_DATA data{};
};

// Does not touch the file system, so a path that does not exist still gives a listing; it shows as
// one with no entries at the first read. Null means a null path or no memory.
DIR* opendir(const char* path)
{
    if (path == nullptr)
        return nullptr;
    DIR* dir = new (std::nothrow) DIR;
    if (dir != nullptr)
        dir->path = path;
    return dir;
}

// The result points into the DIR and is good only until the next read or closedir. The end of the
// listing and a failed search look the same: null with errno set to EBADF.
FS_NODE_DATA* read_dir_entry(DIR* dir)
{
    if (dir == nullptr)
        return nullptr;
    bool found;
    if (!dir->started)
    {
        dir->started = true;
        std::string pattern = dir->path;
        if (!EndsWithSeparator(pattern))
            pattern += SeparatorOf(pattern);
        pattern += "*.*";
        found = dir->find.GetFirst(pattern.c_str(), dir->data);
    }
    else
    {
        found = dir->find.GetNext(dir->data);
    }
    if (!found)
    {
        errno = EBADF;
        return nullptr;
    }
    // The name is terminated before strlen reads it, then its trailing spaces are dropped.
    dir->data.name[sizeof(dir->data.name) - 1] = '\0';
    size_t n = std::strlen(dir->data.name);
    while (n > 0 && dir->data.name[n - 1] == ' ')
        dir->data.name[--n] = '\0';
    return &dir->data;
}

int closedir(DIR* dir)
{
    if (dir == nullptr)
        return -1;
    dir->find.GetDone();
    delete dir;
    return 0;
}

// Unpacks the packed DOS date and time. A year field of 20 means 2000 and gives tm_year 100; a
// time of 0x6B4F gives 13:26:30, the seconds being stored in steps of two. The weekday and day of
// the year stay zero.
void ftime2tm(uint16_t date, uint16_t time, struct tm* out)
{
    if (out == nullptr)
        return;
    *out = {};
    out->tm_year = (date >> 9) + 1980 - 1900;
    out->tm_mon = ((date >> 5) & 15) - 1;
    out->tm_mday = date & 31;
    out->tm_hour = time >> 11;
    out->tm_min = (time >> 5) & 63;
    out->tm_sec = (time & 31) * 2;
    out->tm_isdst = -1;
}

// Answers -1 for a file over 2147483648 bytes, which makes InsertEntry fail; a file of exactly
// that size passes. A directory's size is not tested. A volume label counts as neither directory
// nor regular file, and InsertEntry gives it size 0.
int state(const FS_NODE_DATA& data, file_status* status)
{
    if (status == nullptr)
        return -1;
    *status = {};
    status->is_directory = (data.attributes & FS_ATTR_DIRECTORY) != 0;
    status->is_regular = !status->is_directory && (data.attributes & FS_ATTR_VOLUME) == 0;
    ftime2tm(data.date, data.time, &status->mtime);
    if (!status->is_directory && data.size > 2147483648ull)
        return -1;
    status->size = static_cast<uint32_t>(data.size & 0xFFFFFFFFull);
    return 0;
}

time_t mytime()
{
    return ::time(nullptr);
}

// ---- times --------------------------------------------------------------

void treeInit()
{
    S().iso_build_time = {};
    S().joliet_build_time = {};
    S().root_time = {};
    S().iso_time_set = false;
    S().joliet_time_set = false;
}

void treedeinit()
{
    treeInit();
}

void init_fstatbuf()
{
    SetBuildTime(S().iso_build_time, S().iso_time_set);
}

void joliet_init_fstatbuf()
{
    SetBuildTime(S().joliet_build_time, S().joliet_time_set);
}

// Fills the seven bytes of a record date: years since 1900, month from 1, day, hour, minute,
// second and the zone offset. A null time leaves the first six at zero but still stores the
// offset. The offset is read at this moment, so it has to be set before entries are made.
void iso9660_date_by_localtime(uint8_t* field, const struct tm* local)
{
    if (field == nullptr)
        return;
    std::memset(field, 0, 7);
    if (local != nullptr)
    {
        field[0] = static_cast<uint8_t>(local->tm_year);
        field[1] = static_cast<uint8_t>(local->tm_mon + 1);
        field[2] = static_cast<uint8_t>(local->tm_mday);
        field[3] = static_cast<uint8_t>(local->tm_hour);
        field[4] = static_cast<uint8_t>(local->tm_min);
        field[5] = static_cast<uint8_t>(local->tm_sec);
    }
    field[6] = static_cast<uint8_t>(static_cast<int8_t>(S().timezone_offset));
}

void iso9660_date(uint8_t* field, time_t value)
{
    struct tm local;
    iso9660_date_by_localtime(field, localtime_r(&value, &local) != nullptr ? &local : nullptr);
}

// Answers the difference between local time and UTC in quarter hours, or 0 when a conversion
// fails. At 23:30 UTC and 01:30 local on the following day, (24 + 1 - 23) * 60 = 120 minutes give
// 8.
int get_iso9660_timezone_offset()
{
    time_t now = mytime();
    struct tm gmt;
    struct tm local;
    if (gmtime_r(&now, &gmt) == nullptr || localtime_r(&now, &local) == nullptr)
        return 0;
    int gday = gmt.tm_yday;
    int lday = local.tm_yday;
    // Across a year's end the earlier side is the day before the first.
    if (local.tm_year < gmt.tm_year)
        lday = -1;
    else if (gmt.tm_year < local.tm_year)
        gday = -1;
    // With UTC at 02:00 on the first day of a year and local time at 21:00 the day before, lday is
    // -1 and gday 0: (-24 + 21 - 2) * 60 = -300 minutes give -20.
    int minutes = ((lday - gday) * 24 + local.tm_hour - gmt.tm_hour) * 60 + local.tm_min - gmt.tm_min;
    return minutes / 15;
}

// ---- names --------------------------------------------------------------

int iso9660_file_length(const char* name, dir_entry* entry, bool is_directory)
{
    if (name == nullptr || entry == nullptr)
        return 0;
    if (IsDotName(name) || IsDotDotName(name))
    {
        uint8_t id = IsDotName(name) ? 0 : 1;
        SetName(entry->isorec, &id, 1);
        SetName(entry->jolietrec, &id, 1);
        return 1;
    }
    std::string work(name);
    // "name..." keeps one final dot: the dots before it become '_'.
    if (!work.empty() && work.back() == '.')
        for (size_t i = work.size() - 1; i-- > 0 && work[i] == '.';)
            work[i] = '_';

    uint8_t joliet[256];
    // At most 250 bytes of text go into the 256-byte buffer, which leaves room for the four
    // version bytes of a file.
    int jlen = ToUcs2(ReplaceForbidden(isoread::NameInProcessCodePage(work).c_str(), kNameKeyBytes), joliet, 250);
    if (!is_directory)
    {
        const uint8_t version[4] = {0, ';', 0, '1'};
        std::memcpy(joliet + jlen, version, 4);
        jlen += 4;
    }
    SetName(entry->jolietrec, joliet, static_cast<size_t>(jlen));

    // An entry without a priority gets the value InsertEntry gives to source items; the 32768 that
    // get_directory sets is kept.
    uint32_t priority = entry->priority != 0 ? entry->priority : 32767u;
    bool marked = false;
    bool seen_dot = false;
    std::string iso;
    for (size_t i = 0; i < work.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(work[i]);
        // These two characters are left out of the ISO name and make the entry the likelier one to
        // be renamed in a clash.
        if (c == '#' || c == '~')
        {
            marked = true;
            continue;
        }
        // A ';' ends the name unless a digit follows it.
        if (c == ';' && !(i + 1 < work.size() && work[i + 1] >= '0' && work[i + 1] <= '9'))
            break;
        if (c == '.')
        {
            if (seen_dot)
                break;
            seen_dot = true;
        }
        // The loop goes on although nothing more is stored, so that a '#' or '~' further back
        // still marks the entry.
        if (iso.size() >= 30)
            continue;
        // One '_' for each byte, so a two-byte character takes two places in the ISO name.
        if (c >= 0x80)
            c = '_';
        else if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        iso.push_back(static_cast<char>(c));
    }
    if (marked)
        priority = 1;
    // Exactly two '~' carry an explicit priority, read from the digits after the first: "DATA~12~"
    // gives 12. It overrides the mark above, and without digits it is 0.
    if (std::count(work.begin(), work.end(), '~') == 2)
    {
        size_t first = work.find('~');
        priority = static_cast<uint32_t>(std::strtoul(work.c_str() + first + 1, nullptr, 10));
    }
    if (!is_directory)
        iso += ";1";
    SetName(entry->isorec, reinterpret_cast<const uint8_t*>(iso.data()), iso.size());
    entry->priority = priority;
    return static_cast<int>(iso.size());
}

// A record has 33 fixed bytes, the name, and a padding byte when the name length is even, so the
// total is even: a name of 12 gives 46. The longest even name that fits has 220 bytes and gives
// 254; 222 would need 256 and stores 0.
void set_record_lengths(dir_entry* entry)
{
    int n = entry->isorec.name_len;
    int m = entry->jolietrec.name_len;
    int iso = 33 + n + ((n % 2 == 0) ? 1 : 0);
    int jol = 33 + m + ((m % 2 == 0) ? 1 : 0);
    // A length that does not fit stays visible as 0 to the check in sort_tree.
    entry->isorec.length = static_cast<uint8_t>(iso <= 255 ? iso : 0);
    entry->jolietrec.length = static_cast<uint8_t>(jol <= 255 ? jol : 0);
}

// ---- the tree -----------------------------------------------------------

dir_node* make_root_directory()
{
    dir_node* root = new (std::nothrow) dir_node;
    dir_entry* self = new (std::nothrow) dir_entry;
    if (root == nullptr || self == nullptr)
    {
        delete root;
        delete self;
        return nullptr;
    }
    root->parent = root;
    root->self = self;
    root->depth = 0;
    S().root = root;
    return root;
}

// Adds "." and ".." where the flags show that the listing did not bring them, so it can be called
// again without harm: get_directory calls it for synthetic directories and sort_tree for each node
// it lays out.
void add_dot_entries(dir_node* node)
{
    if (node == nullptr)
        return;
    const dir_entry empty;
    const dir_entry& own = node->self != nullptr ? *node->self : empty;
    if ((node->dir_flags & DIR_HAS_DOTDOT) == 0)
    {
        dir_entry* e = new dir_entry;
        e->isorec = own.isorec;
        e->jolietrec = own.jolietrec;
        e->priority = own.priority;
        e->name = "..";
        e->whole_name = node->whole_name;
        // At the root this is the root itself, as it is its own parent.
        e->parent = node->parent;
        e->is_dotdot = true;
        FillDotEntry(e, 1);
        AddToHead(node, e);
        // With the key in place, a ".." that is inserted later takes over this entry instead of
        // adding a second one.
        node->keys[".."] = e;
        node->dir_flags |= DIR_HAS_DOTDOT;
    }
    if ((node->dir_flags & DIR_HAS_DOT) == 0)
    {
        dir_entry* e = new dir_entry;
        e->isorec = own.isorec;
        e->jolietrec = own.jolietrec;
        e->priority = own.priority;
        e->name = ".";
        e->whole_name = node->whole_name;
        e->parent = node;
        e->is_dot = true;
        FillDotEntry(e, 0);
        AddToHead(node, e);
        node->keys["."] = e;
        node->dir_flags |= DIR_HAS_DOT;
    }
}

// Answers the subdirectory of that name, made if need be, or null when the parent is already at
// kMaxDepth or memory runs out. `existing` is the entry of a directory met in a source; without it
// a synthetic entry with the build time is made and listed in the parent.
dir_node* get_directory(dir_node* parent, const char* path, const char* name, dir_entry* existing)
{
    if (parent == nullptr || path == nullptr || name == nullptr)
        return nullptr;
    const std::string key = DirectoryKey(name);
    // A match is returned as it stands: its path stays that of the first source, and `existing` is
    // not used.
    for (dir_node* s = parent->subdir; s != nullptr; s = s->next)
        if (DirectoryKey(s->de_name.c_str()) == key)
            return s;
    if (parent->depth > kMaxDepth - 1)
        return nullptr;

    dir_entry* self = existing;
    if (self == nullptr)
    {
        self = new (std::nothrow) dir_entry;
        if (self == nullptr)
            return nullptr;
        // One more than a source item has, so a synthetic directory keeps its ISO name when it
        // clashes with an ordinary one.
        self->priority = 32768;
        self->name = name;
        self->whole_name = path;
        self->on_burn_drive = OnBurnDrive(self->whole_name);
        self->parent = parent;
        self->isorec.flags = ISO_DIRECTORY;
        self->jolietrec.flags = ISO_DIRECTORY;
        PutBoth16(self->isorec.volume_sequence_number, 1);
        PutBoth16(self->jolietrec.volume_sequence_number, 1);
        iso9660_file_length(name, self, true);
        init_fstatbuf();
        joliet_init_fstatbuf();
        iso9660_date_by_localtime(self->isorec.date, &S().iso_build_time);
        iso9660_date_by_localtime(self->jolietrec.date, &S().joliet_build_time);
        AddToHead(parent, self);
        parent->keys.emplace(NameKey(name), self);
        parent->dir_keys.emplace(key, self);
    }

    dir_node* node = new (std::nothrow) dir_node;
    if (node == nullptr)
        return nullptr;
    node->parent = parent;
    node->self = self;
    node->whole_name = path;
    node->de_name = name;
    node->depth = parent->depth + 1;
    // Appended at the end, so subdirectories stay in the order they were made, unlike the
    // contents, which grow at the head.
    dir_node** tail = &parent->subdir;
    while (*tail != nullptr)
        tail = &(*tail)->next;
    *tail = node;
    // A directory from a source gets no dot entries here: AddSourceDirectory recognises an empty
    // one by its null contents. They come from the listing or later from sort_tree.
    if (existing == nullptr)
        add_dot_entries(node);
    return node;
}

namespace
{
// Declared ahead because the functions call each other: InsertEntry fills a directory through it,
// and it comes back to InsertEntry by way of scan_source_directory.
int AddSourceDirectory(dir_node* parent, dir_entry* e);

// insert_entry, telling the caller which entry took the item (null when a
// directory was merged into one of the same name).
int InsertEntry(dir_node* node, const char* path, const char* name, const FS_NODE_DATA& data, dir_entry** made)
{
    if (made != nullptr)
        *made = nullptr;
    file_status st;
    if (state(data, &st) < 0)
        return -1;
    bool dot = IsDotName(name);
    bool dotdot = IsDotDotName(name);
    if (node == S().root && dot)
        S().root_time = st.mtime;

    const bool subdirectory = st.is_directory && !dot && !dotdot;
    if (subdirectory)
    {
        // Directories are looked up without regard to case before the exact name is tried, so
        // "Music" and "MUSIC" are merged, while two files named that way stay apart.
        auto same = node->dir_keys.find(DirectoryKey(name));
        if (same != node->dir_keys.end())
        {
            // A second directory of the same name adds its contents to the
            // first; one met in the same listing is filled from its own
            // source first.
            dir_entry* existing = same->second;
            dir_node* sub = FindSubdirOf(node, existing);
            if (sub == nullptr)
            {
                if (AddSourceDirectory(node, existing) < 0)
                    return -1;
                // Looked up again, because a first source that turned out empty has been removed
                // together with its entry and its keys. In that case the code below adds the new
                // item as if it were the first.
                sub = FindSubdirOf(node, existing);
            }
            if (sub != nullptr)
                return scan_source_directory(sub, path, existing) < 0 ? -1 : 0;
        }
    }

    const std::string key = NameKey(name);
    dir_entry* e = nullptr;
    auto found = node->keys.find(key);
    if (found != node->keys.end())
    {
        // The same name again: the new item takes the entry's place.
        e = found->second;
        // The old item may have been a directory; its contents must go before the entry is given
        // to the new item.
        if (dir_node* sub = FindSubdirOf(node, e))
            DetachSubdir(node, sub);
        // This drops the keys and invalidates `found`, which is why the entry was taken from it
        // before.
        ForgetKeys(node, e);
        uint32_t priority = e->priority;
        dir_entry* next = e->next;
        *e = dir_entry();
        // Priority and list link are carried over the reset: the entry stays in its place in the
        // contents, and without the link the rest of the list would be lost.
        e->priority = priority;
        e->next = next;
        node->keys.emplace(key, e);
    }
    else
    {
        e = new (std::nothrow) dir_entry;
        if (e == nullptr)
            return -1;
        e->priority = 32767;
        AddToHead(node, e);
        node->keys.emplace(key, e);
    }
    if (subdirectory)
        node->dir_keys.emplace(DirectoryKey(name), e);

    e->name = name;
    e->whole_name = path;
    e->on_burn_drive = OnBurnDrive(e->whole_name);
    e->parent = node;
    iso9660_date_by_localtime(e->isorec.date, &st.mtime);
    iso9660_date_by_localtime(e->jolietrec.date, &st.mtime);
    PutBoth16(e->isorec.volume_sequence_number, 1);
    PutBoth16(e->jolietrec.volume_sequence_number, 1);
    // Runs after the priority is set, since it keeps, replaces or fills in that value.
    iso9660_file_length(name, e, st.is_directory);
    if (st.is_directory)
    {
        e->isorec.flags = ISO_DIRECTORY;
        e->jolietrec.flags = ISO_DIRECTORY;
    }
    else
    {
        e->size = st.is_regular ? st.size : 0;
        PutBoth32(e->isorec.size, e->size);
        PutBoth32(e->jolietrec.size, e->size);
    }
    if (dot)
    {
        e->is_dot = true;
        node->dir_flags |= DIR_HAS_DOT;
    }
    if (dotdot)
    {
        e->is_dotdot = true;
        node->dir_flags |= DIR_HAS_DOTDOT;
    }
    if (made != nullptr)
        *made = e;
    // Directories may go down to kMaxDepth, so a node at that depth cannot take another one below
    // it. The entry is already listed by then; only the result reports the failure.
    if (st.is_directory && !dot && !dotdot && node->depth >= kMaxDepth)
        return -1;
    return 0;
}

// Makes the node of a directory entry and fills it from its source; a
// directory whose listing gave nothing is taken out again.
int AddSourceDirectory(dir_node* parent, dir_entry* e)
{
    dir_node* sub = get_directory(parent, e->whole_name.c_str(), e->name.c_str(), e);
    if (sub == nullptr)
        return -1;
    int found = scan_source_directory(sub, e->whole_name.c_str(), e);
    if (found < 0)
        return -1;
    if (found == 0 && sub->contents == nullptr)
        remove_empty_directory(sub);
    return 0;
}
} // namespace

int insert_entry(dir_node* node, const char* path, const char* name, const FS_NODE_DATA& data)
{
    if (node == nullptr || path == nullptr || name == nullptr)
        return -1;
    return InsertEntry(node, path, name, data, nullptr);
}

// Answers -1 on failure, 0 when the listing gave nothing and 1 otherwise. It works in two passes:
// first all items of the listing are inserted, then the new directories are entered with this
// listing closed. Only a merge inside InsertEntry goes down while it is still open.
int scan_source_directory(dir_node* node, const char* path, dir_entry* self)
{
    (void)self;
    if (node == nullptr || path == nullptr)
        return -1;
    DIR* dir = opendir(path);
    if (dir == nullptr)
        return -1;
    FS_NODE_DATA* data = read_dir_entry(dir);
    if (data == nullptr)
    {
        closedir(dir);
        return 0;
    }
    // At the depth limit no item is taken in; the 1 tells AddSourceDirectory that the source was
    // not empty, so the directory itself is kept.
    if (node->depth >= kMaxDepth)
    {
        closedir(dir);
        return 1;
    }
    const std::string base(path);
    const size_t base_len = base.size();
    const bool ends = EndsWithSeparator(base);
    const char sep = SeparatorOf(base);
    std::string full;
    for (; data != nullptr; data = read_dir_entry(dir))
    {
        const char* name = data->name;
        // With the separator between them, the full path stays within 1023 characters. A longer
        // one fails the whole scan instead of being skipped.
        if (base_len + std::strlen(name) > 1022)
        {
            closedir(dir);
            return -1;
        }
        full.assign(base);
        if (!ends)
            full += sep;
        full += name;
        // A pattern may be meant for the bare name or for the full path. An excluded directory is
        // not entered, so nothing below it is read.
        if (matches(name) || matches(full.c_str()))
            continue;
        // The dot entries that are already there are kept; those of a second source merged into
        // this node are passed over.
        if (IsDotName(name) && (node->dir_flags & DIR_HAS_DOT) != 0)
            continue;
        if (IsDotDotName(name) && (node->dir_flags & DIR_HAS_DOTDOT) != 0)
            continue;
        if (InsertEntry(node, full.c_str(), name, *data, nullptr) < 0)
        {
            closedir(dir);
            return -1;
        }
    }
    closedir(dir);

    for (dir_entry* e = node->contents; e != nullptr;)
    {
        // Read before the call, because an empty directory is taken out and its entry deleted.
        dir_entry* next = e->next;
        // A directory that already has a node was filled earlier, by a merge or by a scan of
        // another source, and must not be read twice.
        if (IsDirectoryEntry(e) && !e->is_dot && !e->is_dotdot && !e->hidden && FindSubdirOf(node, e) == nullptr)
            if (AddSourceDirectory(node, e) < 0)
                return -1;
        e = next;
    }
    return 1;
}

// Adds one item to a directory and, when it is a directory itself, reads in all that lies below
// it. insert_entry only makes the entry and leaves the contents unread, except when it merges.
int insert_source_item(dir_node* directory, const char* source, const char* name, const FS_NODE_DATA& data)
{
    if (directory == nullptr || source == nullptr || name == nullptr)
        return -1;
    dir_entry* e = nullptr;
    if (InsertEntry(directory, source, name, data, &e) < 0)
        return -1;
    // A null entry means the item was merged into a directory of the same name, whose contents
    // InsertEntry has already read in.
    if (e == nullptr || !IsDirectoryEntry(e) || e->is_dot || e->is_dotdot || FindSubdirOf(directory, e) != nullptr)
        return 0;
    return AddSourceDirectory(directory, e);
}

// Takes the node out of the parent's subdirectories and its entry out of the parent's contents,
// then frees both. It does not test for emptiness: whatever the node still holds is freed with it.
// The root is left alone.
void remove_empty_directory(dir_node* node)
{
    if (node == nullptr || node->parent == nullptr || node->parent == node)
        return;
    dir_node* parent = node->parent;
    for (dir_node** link = &parent->subdir; *link != nullptr; link = &(*link)->next)
    {
        if (*link == node)
        {
            *link = node->next;
            break;
        }
    }
    // Kept aside because the node is freed first; free_directory leaves this entry to the parent.
    dir_entry* self = node->self;
    node->next = nullptr;
    free_directory(node);
    if (self != nullptr)
    {
        UnlinkEntry(parent, self);
        delete self;
    }
}

// ---- clash resolution ---------------------------------------------------

int check_dir_entry_name(dir_node* node)
{
    if (node == nullptr)
        return -1;
    for (dir_entry* e = node->contents; e != nullptr; e = e->next)
    {
        if (e->hidden)
            continue;
        dir_entry* other = find_iso_name(e->isorec.name, e->isorec.name_len);
        if (other == nullptr)
        {
            add_file_hash(e);
            continue;
        }
        dir_entry* renamed = e->priority < other->priority ? e : other;

        // Taken from `e` even if `other` is to be renamed; the two names are equal up to the
        // version.
        std::string base(reinterpret_cast<const char*>(e->isorec.name), e->isorec.name_len);
        // The cut to 27 leaves room for three digits and ";1", so the new name has at most 32
        // bytes, the same as iso9660_file_length produces.
        if (base.size() > 27)
            base.resize(27);
        size_t dot = base.find('.');
        if (dot == 0 && base.rfind('.') != 0)
            dot = base.rfind('.');
        std::string ext;
        if (dot != std::string::npos)
        {
            ext = base.substr(dot);
            base.resize(dot);
            size_t version = ext.find(';');
            if (version != std::string::npos)
                ext.resize(version);
        }
        else
        {
            size_t version = base.find(';');
            if (version != std::string::npos)
                base.resize(version);
        }
        if (base.size() > 5)
            base.resize(5);
        const char* suffix = IsDirectoryEntry(renamed) ? "" : ";1";

        std::string candidate;
        bool free_name = false;
        // Counts in base 36, so 0 gives "000", 35 gives "00Z" and 36 gives "010", with 46656 tries
        // in all. A second "LONGNAME.TXT;1" leads to "LONGN000.TXT;1".
        for (int d = 0; d < kDigitCount * kDigitCount * kDigitCount && !free_name; ++d)
        {
            candidate = base;
            candidate += kDigits[d / (kDigitCount * kDigitCount)];
            candidate += kDigits[(d / kDigitCount) % kDigitCount];
            candidate += kDigits[d % kDigitCount];
            candidate += ext;
            candidate += suffix;
            free_name = find_iso_name(reinterpret_cast<const uint8_t*>(candidate.data()),
                                      static_cast<int>(candidate.size())) == nullptr;
        }
        if (!free_name)
            return -1;
        // The earlier entry has to leave the table before its name changes and come back under the
        // new one; otherwise it would be listed twice, once in the bucket of the old name.
        if (renamed == other)
            delete_file_hash(other);
        SetName(renamed->isorec, reinterpret_cast<const uint8_t*>(candidate.data()), candidate.size());
        set_record_lengths(renamed);
        if (renamed == other)
            add_file_hash(other);
        add_file_hash(e);
    }
    return 1;
}

// The Joliet counterpart, for which the table must be flushed first. Here the later entry is the
// one renamed, whatever the priorities: after "Report.txt", a "report.txt" becomes
// "report000.txt".
int check_dir_entry_name_uni(dir_node* node)
{
    if (node == nullptr)
        return -1;
    for (dir_entry* e = node->contents; e != nullptr; e = e->next)
    {
        if (e->hidden)
            continue;
        if (find_joliet_name(e->jolietrec.name, e->jolietrec.name_len) == nullptr)
        {
            uni_add_file_hash(e);
            continue;
        }
        // Whole UCS-2 units, at most 250 bytes.
        std::vector<uint8_t> name(e->jolietrec.name, e->jolietrec.name + std::min<int>(e->jolietrec.name_len, 250));
        if (name.size() % 2 != 0)
            name.pop_back();
        auto unit_at = [&](size_t i, uint8_t c) { return name[i] == 0 && name[i + 1] == c; };
        size_t first = std::string::npos;
        size_t last = std::string::npos;
        for (size_t i = 0; i + 1 < name.size(); i += 2)
        {
            if (unit_at(i, '.'))
            {
                if (first == std::string::npos)
                    first = i;
                last = i;
            }
        }
        // The extension starts at the first dot, so "a.tar.gz" keeps ".tar.gz". If the name begins
        // with a dot and has another, the last one counts: ".a.txt" splits into ".a" and ".txt".
        size_t dot = (first == 0 && last != 0) ? last : first;
        std::vector<uint8_t> base;
        std::vector<uint8_t> ext;
        auto cut_version = [&](std::vector<uint8_t>& part) {
            for (size_t i = 0; i + 1 < part.size(); i += 2)
                if (part[i] == 0 && part[i + 1] == ';')
                {
                    part.resize(i);
                    return;
                }
        };
        if (dot != std::string::npos)
        {
            base.assign(name.begin(), name.begin() + static_cast<long>(dot));
            ext.assign(name.begin() + static_cast<long>(dot), name.end());
            cut_version(ext);
        }
        else
        {
            base = name;
            cut_version(base);
        }
        // 100 bytes are 50 whole characters; an odd limit would cut a unit in half.
        if (base.size() > 100)
            base.resize(100);
        const bool file = !IsDirectoryEntry(e);

        std::vector<uint8_t> candidate;
        bool free_name = false;
        for (int d = 0; d < kDigitCount * kDigitCount * kDigitCount && !free_name; ++d)
        {
            candidate = base;
            for (int k : {d / (kDigitCount * kDigitCount), (d / kDigitCount) % kDigitCount, d % kDigitCount})
            {
                candidate.push_back(0);
                candidate.push_back(static_cast<uint8_t>(kDigits[k]));
            }
            candidate.insert(candidate.end(), ext.begin(), ext.end());
            if (file)
                candidate.insert(candidate.end(), {0, ';', 0, '1'});
            free_name = find_joliet_name(candidate.data(), static_cast<int>(candidate.size())) == nullptr;
        }
        if (!free_name)
            return -1;
        SetName(e->jolietrec, candidate.data(), candidate.size());
        set_record_lengths(e);
        uni_add_file_hash(e);
    }
    return 1;
}

// ---- ordering and sizes -------------------------------------------------

int sort_directory(dir_node* node, int flag)
{
    (void)flag;
    if (node == nullptr)
        return 0;
    std::vector<dir_entry*> shown;
    std::vector<dir_entry*> hidden;
    for (dir_entry* e = node->contents; e != nullptr; e = e->next)
        (e->hidden ? hidden : shown).push_back(e);
    std::stable_sort(shown.begin(), shown.end(), IsoBefore);

    int duplicates = 0;
    for (size_t i = 1; i < shown.size(); ++i)
        if (SameRecordName(shown[i - 1]->isorec, shown[i]->isorec))
            ++duplicates;
    // A separate copy is sorted for the Joliet check, so the list itself keeps the ISO order.
    std::vector<dir_entry*> joliet(shown);
    std::stable_sort(joliet.begin(), joliet.end(), JolietBefore);
    for (size_t i = 1; i < joliet.size(); ++i)
        if (SameRecordName(joliet[i - 1]->jolietrec, joliet[i]->jolietrec))
            ++duplicates;

    shown.insert(shown.end(), hidden.begin(), hidden.end());
    dir_entry** link = &node->contents;
    for (dir_entry* e : shown)
    {
        *link = e;
        link = &e->next;
    }
    *link = nullptr;
    return duplicates;
}

// Lays out a directory and then those below it; 0 on success, -1 when names cannot be made unique
// or a record is too long. The order matters: dot entries first so that they are counted, then
// renaming, then lengths and sizes, which depend on the final names.
int sort_tree(dir_node* node)
{
    if (node == nullptr)
        return -1;
    TreeState& s = S();
    add_dot_entries(node);
    flush_file_hash();
    if (check_dir_entry_name(node) < 0)
        return -1;
    // The table now holds entries filed by ISO name; they must not be met in the Joliet lookup.
    flush_file_hash();
    if (check_dir_entry_name_uni(node) < 0)
        return -1;
    flush_file_hash();

    const bool is_root = node->parent == node;
    for (dir_entry* e = node->contents; e != nullptr; e = e->next)
    {
        if (e->hidden)
            continue;
        uint32_t n = e->isorec.name_len;
        uint32_t m = e->jolietrec.name_len;
        if (IsDirectoryEntry(e) && !e->is_dot && !e->is_dotdot)
        {
            // A path table record takes 8 bytes plus the name, rounded up to even: a name of 5
            // adds 14. Each directory is counted in its parent's listing, so it enters the total
            // once.
            s.path_table_size += 8 + n;
            s.path_table_size += s.path_table_size & 1;
            s.jpath_table_size += 8 + m;
            s.jpath_table_size += s.jpath_table_size & 1;
        }
        else if (is_root && e->is_dot)
        {
            // The root is in no parent's listing, so its own "." stands for it: 8 bytes and a
            // one-byte name, rounded up to 10.
            s.path_table_size += 9;
            s.path_table_size += s.path_table_size & 1;
            s.jpath_table_size += 9;
            s.jpath_table_size += s.jpath_table_size & 1;
        }
        set_record_lengths(e);
        if (e->isorec.length == 0 || e->jolietrec.length == 0)
            return -1;
    }
    if (sort_directory(node, 0) > 0)
        return -1;

    // Started from zero because the records are placed anew in sorted order. The results end with
    // the last record and are not rounded up to a whole sector.
    node->size = 0;
    node->jsize = 0;
    for (dir_entry* e = node->contents; e != nullptr; e = e->next)
    {
        if (e->hidden)
            continue;
        node->size = PlaceRecord(node->size, e->isorec.length);
        node->jsize = PlaceRecord(node->jsize, e->jolietrec.length);
    }

    for (dir_node* sub = node->subdir; sub != nullptr; sub = sub->next)
        if ((sub->dir_flags & DIR_HIDDEN) == 0 && sort_tree(sub) < 0)
            return -1;
    return 0;
}

// Frees the node, its contents and all subdirectories. It does not unlink the node from its
// parent, which the caller has to do first, and it does not clear the name table.
void free_directory(dir_node* node)
{
    if (node == nullptr)
        return;
    for (dir_node* sub = node->subdir; sub != nullptr;)
    {
        dir_node* next = sub->next;
        free_directory(sub);
        sub = next;
    }
    bool self_listed = false;
    for (dir_entry* e = node->contents; e != nullptr;)
    {
        // Read before the entry is deleted, as the link lies inside it.
        dir_entry* next = e->next;
        if (e == node->self)
            self_listed = true;
        delete e;
        e = next;
    }
    // Only the root owns its own entry; every other node's entry is listed
    // in its parent.
    if (node->parent == node && !self_listed)
        delete node->self;
    // Keeps the shared state from pointing at a freed tree.
    if (S().root == node)
        S().root = nullptr;
    delete node;
}

void dump_tree(dir_node* node)
{
    for (dir_node* sub = node != nullptr ? node->subdir : nullptr; sub != nullptr; sub = sub->next)
        dump_tree(sub);
}

void ResetTreeForTesting()
{
    // The tree goes first, while the root is still known; the remaining state can be cleared in
    // any order.
    free_directory(S().root);
    S().root = nullptr;
    flush_file_hash();
    matchInit();
    treeInit();
    reset_path_table_sizes();
    S().burn_letter = 0;
    S().timezone_offset = 0;
}

} // namespace isoimage
