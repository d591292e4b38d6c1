#pragma once

// The second half of the ISO 9660 / Joliet image builder: the entry point of
// a build, the place and content of every section of the image and the
// writing through a UISOWriter. Sector numbers are absolute on the disc: the
// image starts at the first writable sector the caller gives.
//
// All state is process-wide and unguarded: one build at a time.

#include "ZufBaseExport.h"

#include <cstdint>

class BurnProgressNotice;
class UISOWriter;
struct ListPath;

namespace isoimage
{
struct dir_node;

// Builds the image of the list and hands it to the writer. Answers 60 when
// the whole image was written; 2 for a label over 64 characters; 46 for a
// destination not on the burner's letter; 54 for a destination too deep; 24
// for a source that cannot be found; 52 when the tree cannot be built or
// laid out; 22 when the image needs more than `free_kib`; 35 when writing
// stopped.
ZUF_BASE_EXPORT int build_iso9660_image(const char* label, UISOWriter* writer, ListPath* list, uint32_t start,
                                        uint32_t free_kib, BurnProgressNotice* notice);

// One section of the image; each operation is optional.
struct image_section
{
    // Reserves the section's sectors at the image end.
    void (*size)();
    // Builds the section's data or gives out extents; 0 on success.
    int (*generate)();
    // Hands the section to the writer; 0 on success.
    int (*write)(UISOWriter* writer);
    image_section* next;
};

ZUF_BASE_EXPORT void writeInit();
ZUF_BASE_EXPORT void outputlist_insert(image_section* section);
ZUF_BASE_EXPORT void oneblock_size();
ZUF_BASE_EXPORT uint32_t last_extent();
ZUF_BASE_EXPORT int generate_iso9660_directories(dir_node* node, UISOWriter* writer, int joliet);
ZUF_BASE_EXPORT int generate_one_directory(dir_node* node, UISOWriter* writer, int joliet);
ZUF_BASE_EXPORT int write_one_file(const char* path, uint32_t size, UISOWriter* writer);
ZUF_BASE_EXPORT bool compare_paths(const dir_node* a, const dir_node* b);
ZUF_BASE_EXPORT bool joliet_compare_paths(const dir_node* a, const dir_node* b);
// Copies text into a field, at most `length` bytes.
ZUF_BASE_EXPORT void memcpy_max(char* field, const char* text, int length);
// Big-endian UCS-2 of text into a field of `length` bytes (whole units).
ZUF_BASE_EXPORT void joliet_memcpy_max(char* field, const char* text, int length);
ZUF_BASE_EXPORT void free_extern_var();

// The volume label of the last build ("CDROM" until one is given).
ZUF_BASE_EXPORT const char* volume_label();

// The primary and the Joliet descriptor of the last build; the recorder
// writes them again when it closes a session on rewritable media.
ZUF_BASE_EXPORT const uint8_t* last_primary_descriptor();
ZUF_BASE_EXPORT const uint8_t* last_joliet_descriptor();

// Files that lie on the burner's letter are already on the disc: during a
// multi-session recording the recorder gives the lookup of their extents in
// the earlier session. Without one they are copied like any other file.
using previous_extent_lookup = bool (*)(void* context, const char* path, uint32_t* sector);
ZUF_BASE_EXPORT void set_previous_session(previous_extent_lookup lookup, void* context);

// For test programs: the label, the kept descriptors and the previous
// session as in a new process, and the tree state reset.
ZUF_BASE_EXPORT void ResetImageForTesting();
} // namespace isoimage
