#pragma once

// The first half of the ISO 9660 / Joliet image builder: the list of items to
// burn becomes a directory tree in memory, every file and directory gets an
// ISO 9660 name and a Joliet name, clashes are resolved, each directory is
// ordered and the sizes the layout needs are computed. ISO9660Image.h places
// the tree in the image and writes it.
//
// The functions keep the plain names other code calls them by, inside a
// namespace: exported C symbols named opendir or closedir would take the
// place of the C library's in every program that loads this library.
//
// All state is process-wide and unguarded: one build at a time, on the
// recorder's thread.

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <unordered_map>

struct FS_NODE_DATA;

// One item to put on the disc, in the recorder's list.
struct ListPath
{
    char* source;      // full path of a file or directory (at most 255 bytes)
    char* destination; // null for the root, else "<burn letter>:\dir\...\" or "...\name"
    ListPath* next;
};

namespace isoimage
{
// One directory record as it goes into the image: 33 fixed bytes and the
// identifier. The layout writes it whole, so the fields sit where the
// standard puts them.
struct iso_directory_record
{
    uint8_t length;
    uint8_t ext_attr_length;
    uint8_t extent[8];         // both byte orders
    uint8_t size[8];           // both byte orders
    uint8_t date[7];
    uint8_t flags;
    uint8_t file_unit_size;
    uint8_t interleave;
    uint8_t volume_sequence_number[4];
    uint8_t name_len;
    // ISO: at most 32 characters and a zero; Joliet: big-endian UCS-2. Room
    // for the longest name a clash can make; a record over 255 bytes fails
    // the build before it is written.
    uint8_t name[256];
};
static_assert(offsetof(iso_directory_record, extent) == 2, "record layout");
static_assert(offsetof(iso_directory_record, size) == 10, "record layout");
static_assert(offsetof(iso_directory_record, date) == 18, "record layout");
static_assert(offsetof(iso_directory_record, flags) == 25, "record layout");
static_assert(offsetof(iso_directory_record, volume_sequence_number) == 28, "record layout");
static_assert(offsetof(iso_directory_record, name_len) == 32, "record layout");
static_assert(offsetof(iso_directory_record, name) == 33, "record layout");

constexpr uint8_t ISO_DIRECTORY = 2;
constexpr int kMaxDepth = 7;        // contents below this depth are left out
constexpr int kMaxPatterns = 1000;  // exclusion list
constexpr int kNameKeyBytes = 108;  // names are compared and converted up to here
constexpr int kHashBuckets = 128;

struct dir_node;

struct dir_entry
{
    dir_entry* next = nullptr;
    iso_directory_record isorec{};
    iso_directory_record jolietrec{};
    uint32_t size = 0;
    uint32_t starting_block = 0;
    uint32_t priority = 0;
    std::string name;
    std::string whole_name;
    bool on_burn_drive = false;
    dir_node* parent = nullptr;
    bool hidden = false;
    bool is_dot = false;    // "." of its directory
    bool is_dotdot = false; // ".."
};

constexpr uint8_t DIR_HAS_DOT = 1;
constexpr uint8_t DIR_HAS_DOTDOT = 2;
constexpr uint8_t DIR_HIDDEN = 4;

struct dir_node
{
    dir_node* next = nullptr;
    dir_node* subdir = nullptr;
    dir_node* parent = nullptr;
    dir_entry* contents = nullptr;
    dir_entry* self = nullptr;
    std::string whole_name;
    std::string de_name;
    int depth = 0;
    uint32_t size = 0;
    uint32_t jsize = 0;
    uint32_t extent = 0;
    uint32_t jextent = 0;
    uint16_t path_index = 0;
    uint16_t jpath_index = 0;
    uint8_t dir_flags = 0;
    // The entries by comparison key, so that adding a name to a large
    // directory does not walk the whole list; the directory entries also by
    // their upper-cased key, under which directories are merged.
    std::unordered_map<std::string, dir_entry*> keys;
    std::unordered_map<std::string, dir_entry*> dir_keys;
};

// The file status the builder keeps of a source.
struct file_status
{
    bool is_directory = false;
    bool is_regular = false;
    uint32_t size = 0;
    struct tm mtime{}; // local time, seconds 0 (the finder records minutes)
};

// Process-wide state that the layout reads.
ZUF_BASE_EXPORT dir_node* root_directory();
ZUF_BASE_EXPORT void set_root_directory(dir_node* root);
ZUF_BASE_EXPORT uint32_t path_table_size();
ZUF_BASE_EXPORT uint32_t jpath_table_size();
ZUF_BASE_EXPORT void reset_path_table_sizes();
ZUF_BASE_EXPORT int build_timezone_offset();
ZUF_BASE_EXPORT void set_build_timezone_offset(int offset);
ZUF_BASE_EXPORT const struct tm& root_source_time();

// The burner's drive letter (upper case; 0 for none). The recorder sets it;
// sources on that letter are taken from the disc's earlier session.
ZUF_BASE_EXPORT void set_burn_drive_letter(char letter);
ZUF_BASE_EXPORT char burn_drive_letter();

// Name table.
ZUF_BASE_EXPORT void hashInit();
ZUF_BASE_EXPORT void flush_file_hash();
ZUF_BASE_EXPORT void add_file_hash(dir_entry* entry);
ZUF_BASE_EXPORT void uni_add_file_hash(dir_entry* entry);
ZUF_BASE_EXPORT int delete_file_hash(dir_entry* entry);
ZUF_BASE_EXPORT dir_entry* find_iso_name(const uint8_t* name, int length);
ZUF_BASE_EXPORT dir_entry* find_joliet_name(const uint8_t* name, int length);

// Exclusion patterns.
ZUF_BASE_EXPORT void matchInit();
ZUF_BASE_EXPORT int add_match(const char* pattern);
ZUF_BASE_EXPORT int matches(const char* text);
ZUF_BASE_EXPORT int match_name_pattern(const char* pattern, const char* text);
ZUF_BASE_EXPORT bool compare_char(char a, char b);

// Directory reading over the framework's file finder.
struct DIR;
ZUF_BASE_EXPORT DIR* opendir(const char* path);
ZUF_BASE_EXPORT FS_NODE_DATA* read_dir_entry(DIR* dir);
ZUF_BASE_EXPORT int closedir(DIR* dir);
ZUF_BASE_EXPORT int state(const FS_NODE_DATA& data, file_status* status);
ZUF_BASE_EXPORT void ftime2tm(uint16_t date, uint16_t time, struct tm* out);
ZUF_BASE_EXPORT time_t mytime();

// Times.
ZUF_BASE_EXPORT void treeInit();
ZUF_BASE_EXPORT void treedeinit();
ZUF_BASE_EXPORT void init_fstatbuf();
ZUF_BASE_EXPORT void joliet_init_fstatbuf();
ZUF_BASE_EXPORT void iso9660_date(uint8_t* field, time_t value);
ZUF_BASE_EXPORT void iso9660_date_by_localtime(uint8_t* field, const struct tm* local);
ZUF_BASE_EXPORT int get_iso9660_timezone_offset();

// Names.
ZUF_BASE_EXPORT int iso9660_file_length(const char* name, dir_entry* entry, bool is_directory);
ZUF_BASE_EXPORT void set_record_lengths(dir_entry* entry);

// The tree.
ZUF_BASE_EXPORT dir_node* make_root_directory();
ZUF_BASE_EXPORT dir_node* get_directory(dir_node* parent, const char* path, const char* name, dir_entry* existing);
ZUF_BASE_EXPORT int insert_entry(dir_node* node, const char* path, const char* name, const FS_NODE_DATA& data);
ZUF_BASE_EXPORT int scan_source_directory(dir_node* node, const char* path, dir_entry* self);
ZUF_BASE_EXPORT int insert_source_item(dir_node* directory, const char* source, const char* name,
                                       const FS_NODE_DATA& data);
ZUF_BASE_EXPORT void remove_empty_directory(dir_node* node);
ZUF_BASE_EXPORT void add_dot_entries(dir_node* node);
ZUF_BASE_EXPORT int check_dir_entry_name(dir_node* node);
ZUF_BASE_EXPORT int check_dir_entry_name_uni(dir_node* node);
ZUF_BASE_EXPORT int sort_directory(dir_node* node, int flag);
ZUF_BASE_EXPORT int sort_tree(dir_node* node);
ZUF_BASE_EXPORT void free_directory(dir_node* node);
ZUF_BASE_EXPORT void dump_tree(dir_node* node);

// For test programs: forgets the burn letter and empties every table, as in
// a new process.
ZUF_BASE_EXPORT void ResetTreeForTesting();
} // namespace isoimage
