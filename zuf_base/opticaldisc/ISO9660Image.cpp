/*
 * Builds an ISO 9660 image with a Joliet tree beside it and streams it to a writer. Build turns
 * the source list into a sorted directory tree, then runs a linked list of sections three times:
 * the size pass hands out sector numbers, the generate pass fills in what needs those numbers, and
 * the write pass emits the bytes. The writer is given no positions, so a section must write
 * exactly the sectors reserved for it, in list order. The passes share one static state, so only
 * one build can run at a time.
 */
#include "ISO9660Image.h"

#include "BurnProgressNotice.h"
#include "FsErrorCode.h"
#include "ISO9660Tree.h"
#include "ISOByteOrder.h"
#include "ISOTextCodec.h"
#include "UException.h"
#include "UFile.h"
#include "UFileFind.h"
#include "UISOWriter.h"
#include "UMediumFile.h"
#include "UPeriPALImp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace isoimage
{
namespace
{
constexpr uint32_t kSector = 2048;
constexpr uint32_t kSystemAreaSectors = 16;
// Must stay a multiple of kSector: write_one_file pads every chunk to whole sectors, so any other
// size would put zeros inside a file.
constexpr uint32_t kFileChunk = 32768;
constexpr size_t kMaxLabel = 64;
constexpr uint32_t kMaxDirectories = 65535;

// Results of a build besides the file error codes.
constexpr int kLabelTooLong = 2;
constexpr int kBadTree = 52;
constexpr int kTooDeep = 54;

const char kSystemId[] = "TAMBRIL";
const char kPublisher[] = "corvane";
const char kApplication[] = "MKISOFS ISO 9660 FILESYSTEM BUILDER";

// A file whose data is still to be copied. The path is a copy, because the tree that named it is
// freed before the file section writes.
struct PendingFile
{
    std::string path;
    uint32_t size;
    uint32_t extent;
};

struct ImageState
{
    uint32_t last_extent = 0;
    uint32_t session_start = 0;
    uint32_t path_table_l = 0;
    uint32_t path_table_m = 0;
    uint32_t jpath_table_l = 0;
    uint32_t jpath_table_m = 0;
    uint32_t path_sectors = 0;  // P: sectors of one ISO path table
    uint32_t jpath_sectors = 0; // J: the same for Joliet
    std::vector<uint8_t> path_table_l_data;
    std::vector<uint8_t> path_table_m_data;
    std::vector<uint8_t> jpath_table_l_data;
    std::vector<uint8_t> jpath_table_m_data;
    image_section* first = nullptr;
    image_section* last = nullptr;
    std::vector<PendingFile> files;
    std::string label = "CDROM";
    uint8_t primary[kSector] = {};
    uint8_t joliet[kSector] = {};
    previous_extent_lookup lookup = nullptr;
    void* lookup_context = nullptr;
};

ImageState& I()
{
    static ImageState state;
    return state;
}

// Rounds up: 0 bytes take 0 sectors, 2048 take 1 and 2049 take 2. The sum is made in 64 bits, so a
// size near 4 GiB does not wrap.
uint32_t SectorsFor(uint64_t bytes)
{
    return static_cast<uint32_t>((bytes + kSector - 1) / kSector);
}

uint32_t Padded(uint32_t bytes)
{
    return SectorsFor(bytes) * kSector;
}

bool IsDirectoryEntry(const dir_entry* e)
{
    return (e->isorec.flags & ISO_DIRECTORY) != 0;
}

bool IsHidden(const dir_node* node)
{
    return (node->dir_flags & DIR_HIDDEN) != 0;
}

// Directories in pre-order: a directory, its subdirectories in order of
// creation, then its next sibling.
template <typename Visit>
bool PreOrder(dir_node* node, Visit visit)
{
    for (; node != nullptr; node = node->next)
    {
        // A hidden directory is skipped with everything below it, so it gets no number, no extent
        // and no sectors in any pass.
        if (IsHidden(node))
            continue;
        if (!visit(node))
            return false;
        if (!PreOrder(node->subdir, visit))
            return false;
        // The root is its own parent and has no siblings.
        if (node->parent == node)
            break;
    }
    return true;
}

dir_node* SubdirOf(dir_node* node, const dir_entry* self)
{
    for (dir_node* s = node->subdir; s != nullptr; s = s->next)
        if (s->self == self)
            return s;
    return nullptr;
}

// ---- the sections -------------------------------------------------------

void SystemAreaSize()
{
    I().last_extent += kSystemAreaSectors;
}

int SystemAreaWrite(UISOWriter* writer)
{
    std::vector<uint8_t> zeros(kSystemAreaSectors * kSector, 0);
    return writer->Write(zeros.data(), static_cast<int32_t>(zeros.size())) ? 0 : -1;
}

// Places the little-endian table first and the big-endian one right behind it, the order in which
// WriteTables emits them. With last_extent 19 and path_sectors 2 the tables start at 19 and 21,
// and the next section at 23.
void PathTablesSize()
{
    ImageState& s = I();
    s.path_table_l = s.last_extent;
    s.path_table_m = s.last_extent + s.path_sectors;
    s.last_extent += 2 * s.path_sectors;
}

void JolietPathTablesSize()
{
    ImageState& s = I();
    s.jpath_table_l = s.last_extent;
    s.jpath_table_m = s.last_extent + s.jpath_sectors;
    s.last_extent += 2 * s.jpath_sectors;
}

// The numbers given here are provisional, in walk order; GeneratePathTable needs them as its
// starting point and replaces them. Extents follow the same walk that generate_iso9660_directories
// uses to write, so both must visit the directories in one order.
void DirectoriesSize()
{
    uint16_t number = 1;
    PreOrder(root_directory(), [&](dir_node* node) {
        node->path_index = number++;
        if (node->extent == 0)
        {
            node->extent = I().last_extent;
            I().last_extent += SectorsFor(node->size);
        }
        return true;
    });
}

void JolietDirectoriesSize()
{
    uint16_t number = 1;
    PreOrder(root_directory(), [&](dir_node* node) {
        node->jpath_index = number++;
        if (node->jextent == 0)
        {
            node->jextent = I().last_extent;
            I().last_extent += SectorsFor(node->jsize);
        }
        return true;
    });
}

// The numbering of the path table: by parent number, then by name, until
// the numbers no longer change.
int GeneratePathTable(bool joliet)
{
    ImageState& s = I();
    std::vector<dir_node*> nodes;
    PreOrder(root_directory(), [&](dir_node* node) {
        nodes.push_back(node);
        return true;
    });
    // Path table numbers are 16 bits wide and start at 1; the limit keeps i + 1 below from
    // wrapping.
    if (nodes.size() >= kMaxDirectories)
        return -1;
    auto number = [joliet](dir_node* n) -> uint16_t& { return joliet ? n->jpath_index : n->path_index; };
    // Sorting depends on the parents' numbers and renumbering changes them, so the two repeat
    // until nothing moves. For root, A, A/X and B the walk gives 1, 2, 3 and 4; the first sort
    // yields root, A, B, X, so B becomes 3 and X 4, and the second round changes nothing.
    for (bool changed = true; changed;)
    {
        changed = false;
        std::stable_sort(nodes.begin(), nodes.end(), joliet ? joliet_compare_paths : compare_paths);
        for (size_t i = 0; i < nodes.size(); ++i)
        {
            if (number(nodes[i]) != i + 1)
            {
                number(nodes[i]) = static_cast<uint16_t>(i + 1);
                changed = true;
            }
        }
    }

    const uint32_t bytes = (joliet ? s.jpath_sectors : s.path_sectors) * kSector;
    std::vector<uint8_t>& little = joliet ? s.jpath_table_l_data : s.path_table_l_data;
    std::vector<uint8_t>& big = joliet ? s.jpath_table_m_data : s.path_table_m_data;
    little.assign(bytes, 0);
    big.assign(bytes, 0);
    size_t at = 0;
    for (dir_node* node : nodes)
    {
        const bool is_root = node->parent == node;
        const iso_directory_record& rec = joliet ? node->self->jolietrec : node->self->isorec;
        const uint8_t zero = 0;
        const uint8_t* id = is_root ? &zero : rec.name;
        const uint32_t n = is_root ? 1 : rec.name_len;
        // Already known, although the directories follow the path tables in the list: the size
        // pass has finished for all sections before the first generate step runs.
        const uint32_t extent = joliet ? node->jextent : node->extent;
        const uint16_t parent = number(node->parent);
        // The root's identifier is one zero byte, so its record takes 8 + 1 + 1 = 10 bytes; a
        // five-byte name takes 8 + 5 + 1 = 14. The padding byte is already zero from assign.
        const size_t length = 8 + n + (n & 1);
        if (at + length > bytes)
        {
            ZUF_ASSERT_MSG(at + length <= bytes, "the path table outgrew its computed size");
            return -1;
        }
        for (std::vector<uint8_t>* table : {&little, &big})
        {
            uint8_t* r = table->data() + at;
            r[0] = static_cast<uint8_t>(n);
            r[1] = 0;
            if (table == &little)
            {
                PutLE32(r + 2, extent);
                PutLE16(r + 6, parent);
            }
            else
            {
                PutBE32(r + 2, extent);
                PutBE16(r + 6, parent);
            }
            std::memcpy(r + 8, id, n);
        }
        at += length;
    }
    return 0;
}

int IsoPathTableGenerate()
{
    return GeneratePathTable(false);
}

int JolietPathTableGenerate()
{
    return GeneratePathTable(true);
}

int WriteTables(UISOWriter* writer, const std::vector<uint8_t>& little, const std::vector<uint8_t>& big)
{
    if (!writer->Write(little.data(), static_cast<int32_t>(little.size())))
        return -1;
    return writer->Write(big.data(), static_cast<int32_t>(big.size())) ? 0 : -1;
}

int IsoPathTableWrite(UISOWriter* writer)
{
    return WriteTables(writer, I().path_table_l_data, I().path_table_m_data);
}

int JolietPathTableWrite(UISOWriter* writer)
{
    return WriteTables(writer, I().jpath_table_l_data, I().jpath_table_m_data);
}

// Subdirectory and dot entries take the extents and sizes of the
// directories they name.
int GenerateDirectoryEntries(bool joliet)
{
    return PreOrder(root_directory(), [joliet](dir_node* node) {
               for (dir_entry* e = node->contents; e != nullptr; e = e->next)
               {
                   if (e->hidden || !IsDirectoryEntry(e))
                       continue;
                   // A dot entry names the directory itself, a dotdot entry its parent (for the
                   // root, itself) and the others a subdirectory. An entry with no matching node
                   // ends the build with kBadTree.
                   dir_node* target = e->is_dot ? node : (e->is_dotdot ? node->parent : SubdirOf(node, e));
                   if (target == nullptr)
                       return false;
                   iso_directory_record& rec = joliet ? e->jolietrec : e->isorec;
                   PutBoth32(rec.extent, joliet ? target->jextent : target->extent);
                   // The record gives the whole sectors the directory occupies, not the sum of its
                   // records, since generate_one_directory writes it padded: 300 bytes are
                   // recorded as 2048.
                   PutBoth32(rec.size, Padded(joliet ? target->jsize : target->size));
               }
               return true;
           })
               ? 0
               : -1;
}

int IsoDirectoriesGenerate()
{
    return GenerateDirectoryEntries(false);
}

int JolietDirectoriesGenerate()
{
    return GenerateDirectoryEntries(true);
}

int IsoDirectoriesWrite(UISOWriter* writer)
{
    return generate_iso9660_directories(root_directory(), writer, 0);
}

int JolietDirectoriesWrite(UISOWriter* writer)
{
    return generate_iso9660_directories(root_directory(), writer, 1);
}

// The directories are written; only the file list is needed from here on.
int TreeReleaseWrite(UISOWriter*)
{
    // root_directory() is null from here on, so a section whose write step reads the tree has to
    // come earlier in g_Sections.
    free_directory(root_directory());
    set_root_directory(nullptr);
    return 0;
}

void FilesSize()
{
    // File extents are given out by the generate step, after every other
    // section has its place.
}

int FilesGenerate()
{
    ImageState& s = I();
    return PreOrder(root_directory(), [&s](dir_node* node) {
               for (dir_entry* e = node->contents; e != nullptr; e = e->next)
               {
                   if (e->hidden || IsDirectoryEntry(e))
                       continue;
                   uint32_t extent = 0;
                   // With a lookup set, a file already on the burn drive costs no sectors, and a
                   // failed lookup ends the build. Without one it is copied like other files.
                   if (e->on_burn_drive && s.lookup != nullptr)
                   {
                       // Already on the disc: the new session points at it.
                       if (!s.lookup(s.lookup_context, e->whole_name.c_str(), &extent))
                           return false;
                   }
                   else if (e->size > 0)
                   {
                       // Extents follow the order of s.files, which FilesWrite replays. 5000 bytes
                       // take 3 sectors, so the next file starts 3 further on. An empty file keeps
                       // extent 0 and is not queued.
                       extent = s.last_extent;
                       s.files.push_back({e->whole_name, e->size, extent});
                       s.last_extent += SectorsFor(e->size);
                   }
                   PutBoth32(e->isorec.extent, extent);
                   PutBoth32(e->jolietrec.extent, extent);
                   e->starting_block = extent;
               }
               return true;
           })
               ? 0
               : -1;
}

int FilesWrite(UISOWriter* writer)
{
    for (const PendingFile& f : I().files)
        if (write_one_file(f.path.c_str(), f.size, writer) < 0)
            return -1;
    return 0;
}

// ---- volume descriptors -------------------------------------------------

void FillSpaces(uint8_t* field, size_t length, const char* text)
{
    // Spaces go in first because memcpy_max writes no terminator and leaves the rest of the field
    // as it was.
    std::memset(field, ' ', length);
    memcpy_max(reinterpret_cast<char*>(field), text, static_cast<int>(length));
}

// "YYYYMMDDHHMMSS00" in local time and the offset from GMT.
void DescriptorDate(uint8_t* field, time_t now, int offset)
{
    struct tm local{};
    localtime_r(&now, &local);
    char text[96];
    std::snprintf(text, sizeof(text), "%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d00", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    // Exactly 16 characters are taken, without the terminator; the 17th byte is the offset as a
    // signed binary number, so -20 is stored as ECh.
    std::memcpy(field, text, 16);
    field[16] = static_cast<uint8_t>(static_cast<int8_t>(offset));
}

void RootRecord(uint8_t* r, uint32_t extent, uint32_t size)
{
    // 34 is the 33 fixed bytes plus the one-byte identifier, so the record at 156 ends at 190,
    // where DescriptorCommon continues with the next field.
    r[0] = 34;
    r[1] = 0;
    PutBoth32(r + 2, extent);
    PutBoth32(r + 10, Padded(size));
    // The root has no source: its date is that of time value 0.
    iso9660_date(r + 18, 0);
    r[25] = ISO_DIRECTORY;
    r[26] = 0;
    r[27] = 0;
    PutBoth16(r + 28, 1);
    r[32] = 1;
    r[33] = 0;
}

void DescriptorCommon(uint8_t* d, uint8_t type, bool joliet)
{
    ImageState& s = I();
    dir_node* root = root_directory();
    d[0] = type;
    std::memcpy(d + 1, "CD001", 5);
    d[6] = 1;
    // Final only in the write pass, once FilesGenerate has placed the last file. This is a length
    // counted from the session's first sector, while the extents are absolute: start 1000 and
    // last_extent 1500 give 500.
    PutBoth32(d + 80, s.last_extent - s.session_start);
    PutBoth16(d + 120, 1);
    PutBoth16(d + 124, 1);
    PutBoth16(d + 128, static_cast<uint16_t>(kSector));
    // The byte count that PathTableSectors rounds up, so the zero padding behind the records is
    // not included.
    PutBoth32(d + 132, joliet ? jpath_table_size() : path_table_size());
    PutLE32(d + 140, joliet ? s.jpath_table_l : s.path_table_l);
    PutBE32(d + 148, joliet ? s.jpath_table_m : s.path_table_m);
    if (root != nullptr)
        RootRecord(d + 156, joliet ? root->jextent : root->extent, joliet ? root->jsize : root->size);
    const uint8_t filler = ' ';
    std::memset(d + 190, filler, 128);
    std::memset(d + 702, filler, 3 * 37);
    const time_t now = mytime();
    const int offset = get_iso9660_timezone_offset();
    DescriptorDate(d + 813, now, offset);
    DescriptorDate(d + 830, now, offset);
    std::memset(d + 847, '0', 16);
    d[863] = 0;
    DescriptorDate(d + 864, now, offset);
    d[881] = 1;
    d[882] = 0;
    std::memset(d + 883, filler, 512);
}

int PrimaryWrite(UISOWriter* writer)
{
    uint8_t* d = I().primary;
    std::memset(d, 0, kSector);
    DescriptorCommon(d, 1, false);
    FillSpaces(d + 8, 32, kSystemId);
    FillSpaces(d + 40, 32, I().label.c_str());
    FillSpaces(d + 318, 128, kPublisher);
    FillSpaces(d + 446, 128, kPublisher);
    FillSpaces(d + 574, 128, kApplication);
    return writer->Write(d, kSector) ? 0 : -1;
}

int JolietWrite(UISOWriter* writer)
{
    uint8_t* d = I().joliet;
    std::memset(d, 0, kSector);
    DescriptorCommon(d, 2, true);
    d[7] = 0;
    // joliet_memcpy_max does no padding and these fields are not space filled first, so what the
    // text leaves over stays zero from the memset.
    joliet_memcpy_max(reinterpret_cast<char*>(d + 8), kSystemId, 32);
    joliet_memcpy_max(reinterpret_cast<char*>(d + 40), I().label.c_str(), 32);
    // UCS-2 level 3.
    std::memset(d + 88, ' ', 32);
    std::memcpy(d + 88, "%/E", 3);
    joliet_memcpy_max(reinterpret_cast<char*>(d + 318), kPublisher, 128);
    joliet_memcpy_max(reinterpret_cast<char*>(d + 446), kPublisher, 128);
    joliet_memcpy_max(reinterpret_cast<char*>(d + 574), kApplication, 128);
    return writer->Write(d, kSector) ? 0 : -1;
}

int TerminatorWrite(UISOWriter* writer)
{
    uint8_t d[kSector] = {};
    d[0] = 255;
    std::memcpy(d + 1, "CD001", 5);
    d[6] = 1;
    return writer->Write(d, kSector) ? 0 : -1;
}

// The order is the image layout: counted from the start, the system area takes sectors 0 to 15 and
// the descriptors 16, 17 and 18. The files must stay last because their extents are handed out in
// the generate pass, from where the size pass ended; a section behind them would be numbered
// before them but written after them.
image_section g_Sections[] = {
    {&SystemAreaSize, nullptr, &SystemAreaWrite, nullptr},
    {&oneblock_size, nullptr, &PrimaryWrite, nullptr},
    {&oneblock_size, nullptr, &JolietWrite, nullptr},
    {&oneblock_size, nullptr, &TerminatorWrite, nullptr},
    {&PathTablesSize, &IsoPathTableGenerate, &IsoPathTableWrite, nullptr},
    {&JolietPathTablesSize, &JolietPathTableGenerate, &JolietPathTableWrite, nullptr},
    {&DirectoriesSize, &IsoDirectoriesGenerate, &IsoDirectoriesWrite, nullptr},
    {&JolietDirectoriesSize, &JolietDirectoriesGenerate, &JolietDirectoriesWrite, nullptr},
    {nullptr, nullptr, &TreeReleaseWrite, nullptr},
    {&FilesSize, &FilesGenerate, &FilesWrite, nullptr},
};

// Sectors of one path table: whole sectors, an even count.
uint32_t PathTableSectors(uint32_t bytes)
{
    // 1 sector becomes 2, 2 stay 2 and 3 become 4.
    uint32_t sectors = SectorsFor(bytes);
    return sectors + (sectors & 1);
}

// Finds or makes the directory a destination names and the name the item
// takes there. 46 or 54 on failure, 60 otherwise.
int DestinationOf(dir_node* root, const ListPath& item, dir_node** directory, std::string* name)
{
    *directory = root;
    const char* dest = item.destination;
    std::string source(item.source);
    // Without a destination name the item keeps its source's own.
    size_t cut = source.find_last_of(source[0] == '/' ? "/" : "\\");
    *name = cut == std::string::npos ? source : source.substr(cut + 1);
    if (dest == nullptr)
        return FS_ERR_NONE;
    // Only the burn drive can be a target: a destination must begin with its letter, and while
    // that letter is 0 every destination is refused.
    if (burn_drive_letter() == 0 || dest[0] != burn_drive_letter())
        return FS_ERR_BAD_ARGUMENT;
    std::vector<std::string> parts;
    std::string part;
    const char* p = dest[1] == ':' ? dest + 2 : dest + 1;
    std::string prefix(dest, static_cast<size_t>(p - dest));
    PeriPAL* pal = GetPeriPAL();
    std::vector<std::string> prefixes;
    while (*p != '\0')
    {
        // Steps by whole characters, so a trail byte that equals a backslash in a multibyte code
        // page is not taken for a separator. The minimum of 1 keeps the loop moving if CharSize
        // gives 0.
        int n = pal->CharSize != nullptr ? std::max(1, pal->CharSize(p)) : 1;
        if (n == 1 && (*p == '\\' || *p == '/'))
        {
            if (!part.empty())
            {
                parts.push_back(part);
                prefixes.push_back(prefix);
            }
            part.clear();
            prefix += '\\';
            ++p;
            continue;
        }
        for (int i = 0; i < n && *p != '\0'; ++i)
        {
            part += *p;
            prefix += *p++;
        }
    }
    // A final name renames the item; a final separator keeps its name.
    if (!part.empty())
        *name = part;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        std::string path = prefixes[i] + parts[i];
        *directory = get_directory(*directory, path.c_str(), parts[i].c_str(), nullptr);
        if (*directory == nullptr)
            return kTooDeep;
    }
    return FS_ERR_NONE;
}

void Cleanup()
{
    flush_file_hash();
    free_extern_var();
    // The tree is still here only when the build stopped before TreeReleaseWrite; after a full
    // build the root is already null.
    free_directory(root_directory());
    set_root_directory(nullptr);
    treedeinit();
}

int Build(const char* label, UISOWriter* writer, ListPath* list, uint32_t start, uint32_t free_kib,
          BurnProgressNotice* notice)
{
    ImageState& s = I();
    if (label != nullptr && std::strlen(label) > kMaxLabel)
        return kLabelTooLong;
    // A null label leaves the one from the previous build, or CDROM before the first.
    if (label != nullptr)
        s.label = label;
    set_build_timezone_offset(get_iso9660_timezone_offset());

    dir_node* root = make_root_directory();
    if (root == nullptr)
        return kBadTree;
    for (ListPath* item = list; item != nullptr; item = item->next)
    {
        // Checked first because DestinationOf builds a string from the source, which must not be
        // null.
        if (item->source == nullptr || item->source[0] == '\0')
            return FS_ERR_NOT_EXIST;
        dir_node* directory = nullptr;
        std::string name;
        int rc = DestinationOf(root, *item, &directory, &name);
        if (rc != FS_ERR_NONE)
            return rc;
        FS_NODE_DATA data{};
        UFileFind find;
        if (!find.GetFirst(item->source, data))
            return FS_ERR_NOT_EXIST;
        find.GetDone();
        if (insert_source_item(directory, item->source, name.c_str(), data) < 0)
            return kBadTree;
    }
    if (sort_tree(root) < 0)
        return kBadTree;
    // The root is named by its own "." from here on.
    if (root->contents != nullptr && root->contents->is_dot && root->self != root->contents)
    {
        // Once the contents start with the dot entry, the entry that named the root until now is
        // dropped. The test on self keeps the shared entry from being deleted when the root
        // already uses it.
        delete root->self;
        root->self = root->contents;
    }

    // Needs the finished tree, and must come before the size pass, where both path table steps
    // read these counts.
    s.path_sectors = PathTableSectors(path_table_size());
    s.jpath_sectors = PathTableSectors(jpath_table_size());
    for (image_section& section : g_Sections)
        outputlist_insert(&section);

    s.last_extent = start;
    for (image_section* section = s.first; section != nullptr; section = section->next)
    {
        if (section->size == nullptr)
            continue;
        if (notice != nullptr)
            notice->Advance(1);
        section->size();
    }
    for (image_section* section = s.first; section != nullptr; section = section->next)
    {
        if (section->generate == nullptr)
            continue;
        if (notice != nullptr)
            notice->Advance(1);
        if (section->generate() != 0)
            return kBadTree;
    }
    const uint64_t sectors = s.last_extent - start;
    // A sector is 2 KiB, so 1000 sectors need 2000 free KiB. The check has to wait for
    // FilesGenerate, which adds the file sectors, and comes before the first write step, so a
    // refused build has written nothing.
    if (static_cast<uint64_t>(free_kib) < sectors * 2)
        return FS_ERR_NO_SPACE;
    writer->SetTotalSize(static_cast<uint32_t>(sectors));
    for (image_section* section = s.first; section != nullptr; section = section->next)
        if (section->write != nullptr && section->write(writer) != 0)
            return FS_ERR_IO_FAULT;
    return FS_ERR_NONE;
}
} // namespace

// ---- exported -----------------------------------------------------------

void writeInit()
{
    ImageState& s = I();
    // The sections are static objects that carry their own links, so the chain of the last build
    // has to be taken apart before outputlist_insert runs again; otherwise the new list would be
    // appended to the old one.
    for (image_section& section : g_Sections)
        section.next = nullptr;
    s.first = nullptr;
    s.last = nullptr;
    s.files.clear();
    s.path_table_l = s.path_table_m = s.jpath_table_l = s.jpath_table_m = 0;
    s.path_sectors = s.jpath_sectors = 0;
}

void outputlist_insert(image_section* section)
{
    if (section == nullptr)
        return;
    section->next = nullptr;
    ImageState& s = I();
    if (s.last == nullptr)
        s.first = section;
    else
        s.last->next = section;
    s.last = section;
}

void oneblock_size()
{
    I().last_extent += 1;
}

uint32_t last_extent()
{
    return I().last_extent;
}

int generate_one_directory(dir_node* node, UISOWriter* writer, int joliet)
{
    if (node == nullptr || writer == nullptr)
        return -1;
    const uint32_t size = Padded(joliet ? node->jsize : node->size);
    std::vector<uint8_t> extent(size, 0);
    uint32_t offset = 0;
    for (dir_entry* e = node->contents; e != nullptr; e = e->next)
    {
        if (e->hidden)
            continue;
        const iso_directory_record& rec = joliet ? e->jolietrec : e->isorec;
        const uint32_t length = rec.length;
        // A record does not cross a sector boundary, and one that would end exactly on it moves on
        // as well: at offset 2000 a 48-byte record goes to 2048. The gap stays zero.
        if ((offset % kSector) + length >= kSector)
            offset = Padded(offset);
        if (offset + length > size)
        {
            ZUF_ASSERT_MSG(offset + length <= size, "a directory outgrew its computed size");
            return -1;
        }
        std::memcpy(extent.data() + offset, &rec, length);
        offset += length + (length & 1);
    }
    return writer->Write(extent.data(), static_cast<int32_t>(size)) ? 0 : -1;
}

int generate_iso9660_directories(dir_node* node, UISOWriter* writer, int joliet)
{
    return PreOrder(node, [&](dir_node* n) { return generate_one_directory(n, writer, joliet) == 0; }) ? 0 : -1;
}

int write_one_file(const char* path, uint32_t size, UISOWriter* writer)
{
    if (path == nullptr || writer == nullptr)
        return -1;
    UFile file;
    if (!file.Open(path, 0))
        return -1;
    std::vector<uint8_t> chunk(kFileChunk);
    // 40000 bytes go out as one chunk of 32768 and one of 7232 padded to 8192, 20 sectors in all,
    // the number SectorsFor reserved.
    for (uint32_t remaining = size; remaining > 0;)
    {
        const uint32_t want = std::min(remaining, kFileChunk);
        const uint32_t padded = Padded(want);
        std::memset(chunk.data(), 0, padded);
        // A file that has shrunk since the scan leaves zeros in its place;
        // one that has grown is cut at its recorded size.
        uint32_t got = 0;
        while (got < want)
        {
            int32_t n = file.Read(chunk.data() + got, static_cast<int32_t>(want - got));
            if (n <= 0)
                break;
            got += static_cast<uint32_t>(n);
        }
        // A chunk that gets no byte at all is an error, and the build ends with FS_ERR_IO_FAULT;
        // zeros stand in only behind at least one byte read.
        if (got == 0)
            return -1;
        if (!writer->Write(chunk.data(), static_cast<int32_t>(padded)))
            return -1;
        remaining -= want;
    }
    return 0;
}

bool compare_paths(const dir_node* a, const dir_node* b)
{
    if (a->parent->path_index != b->parent->path_index)
        return a->parent->path_index < b->parent->path_index;
    // The root is its own parent, so it shares a parent number with its children and needs this
    // test to sort ahead of them. Root against root gives false, as a sort comparison must.
    const bool ra = a->parent == a;
    const bool rb = b->parent == b;
    if (ra || rb)
        return ra && !rb;
    const iso_directory_record& x = a->self->isorec;
    const iso_directory_record& y = b->self->isorec;
    const int common = std::min(x.name_len, y.name_len);
    const int c = std::memcmp(x.name, y.name, static_cast<size_t>(common));
    return c != 0 ? c < 0 : x.name_len < y.name_len;
}

bool joliet_compare_paths(const dir_node* a, const dir_node* b)
{
    if (a->parent->jpath_index != b->parent->jpath_index)
        return a->parent->jpath_index < b->parent->jpath_index;
    const bool ra = a->parent == a;
    const bool rb = b->parent == b;
    if (ra || rb)
        return ra && !rb;
    const iso_directory_record& x = a->self->jolietrec;
    const iso_directory_record& y = b->self->jolietrec;
    if (x.name_len != y.name_len)
        return x.name_len < y.name_len;
    return std::memcmp(x.name, y.name, x.name_len) < 0;
}

void memcpy_max(char* field, const char* text, int length)
{
    if (field == nullptr || text == nullptr || length <= 0)
        return;
    std::memcpy(field, text, std::min(std::strlen(text), static_cast<size_t>(length)));
}

void joliet_memcpy_max(char* field, const char* given, int length)
{
    if (field == nullptr || given == nullptr || length < 2)
        return;
    const std::string name = isoread::NameInProcessCodePage(given);
    const char* text = name.c_str();
    std::vector<char> ucs(2 * std::strlen(text) + 4, 0);
    int32_t bytes = 0;
    PeriPAL* pal = GetPeriPAL();
    if (pal->MultiByteToUnicode != nullptr)
    {
        pal->MultiByteToUnicode(text, ucs.data(), static_cast<int32_t>(ucs.size()), &bytes, true);
    }
    else
    {
        for (const char* p = text; *p != '\0'; ++p)
        {
            // Units are big-endian: A becomes 00h 41h. A byte of 80h or more becomes an
            // underscore, so a two-byte character gives two of them.
            ucs[static_cast<size_t>(bytes) + 1] = (static_cast<unsigned char>(*p) < 0x80) ? *p : '_';
            bytes += 2;
        }
    }
    // The even limit keeps a unit from being cut in half: a length of 7 copies at most 6 bytes.
    std::memcpy(field, ucs.data(), static_cast<size_t>(std::min(bytes, length & ~1)));
}

void free_extern_var()
{
    ImageState& s = I();
    std::vector<uint8_t>().swap(s.path_table_l_data);
    std::vector<uint8_t>().swap(s.path_table_m_data);
    std::vector<uint8_t>().swap(s.jpath_table_l_data);
    std::vector<uint8_t>().swap(s.jpath_table_m_data);
    std::vector<PendingFile>().swap(s.files);
}

const char* volume_label()
{
    return I().label.c_str();
}

// Points into the shared state: the next build overwrites it, and a build that fails before the
// descriptors are written leaves the earlier contents.
const uint8_t* last_primary_descriptor()
{
    return I().primary;
}

const uint8_t* last_joliet_descriptor()
{
    return I().joliet;
}

// Both values stay in force for later builds until replaced. The context is only stored and handed
// back to the lookup, so the caller must keep it alive while builds run.
void set_previous_session(previous_extent_lookup lookup, void* context)
{
    I().lookup = lookup;
    I().lookup_context = context;
}

int build_iso9660_image(const char* label, UISOWriter* writer, ListPath* list, uint32_t start, uint32_t free_kib,
                        BurnProgressNotice* notice)
{
    ZUF_ASSERT_MSG(writer != nullptr, "a build needs a writer");
    if (writer == nullptr)
        return FS_ERR_BAD_ARGUMENT;
    ImageState& s = I();
    s.last_extent = 0;
    s.session_start = start;
    reset_path_table_sizes();
    hashInit();
    writeInit();
    treeInit();
    matchInit();
    const int result = Build(label, writer, list, start, free_kib, notice);
    // Build returns early from many points without releasing the tree, so the cleanup is here,
    // once for every result.
    Cleanup();
    return result;
}

// Also clears what a build leaves in place: the label, both descriptors and the lookup.
void ResetImageForTesting()
{
    Cleanup();
    writeInit();
    ImageState& s = I();
    s.last_extent = 0;
    s.session_start = 0;
    s.label = "CDROM";
    std::memset(s.primary, 0, sizeof(s.primary));
    std::memset(s.joliet, 0, sizeof(s.joliet));
    s.lookup = nullptr;
    s.lookup_context = nullptr;
    ResetTreeForTesting();
}
} // namespace isoimage
