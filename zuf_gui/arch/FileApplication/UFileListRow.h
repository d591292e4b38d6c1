#pragma once

#include "UMediumFile.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>

class UListItem;
class UListView;

// The rows of the file dialogs' 4-column lists and the lists' column
// titles; the rows are made from folder search entries: name without extension, type, date "%d-%02d-%02d %02d:%02d" of
// the last write (local time) and size in KiB (at least 1) as an integer
// cell. The file operations read these columns back.
class ZUF_GUI_EXPORT UFileListRow
{
public:
    UFileListRow() = delete;

    static bool IsFolder(const FS_NODE_DATA& entry) { return (entry.attributes & FS_ATTR_DIRECTORY) != 0; }
    // Neither a folder nor a volume label, with a name.
    static bool IsFile(const FS_NODE_DATA& entry);
    // A folder other than ".", ".." and the empty name.
    static bool IsSubFolder(const FS_NODE_DATA& entry);
    static std::string DateText(const FS_NODE_DATA& entry);
    static int32_t SizeKiB(const FS_NODE_DATA& entry);
    // The text after the last dot when it is not empty and at most 30
    // characters long, else the entry's extension field.
    static std::string TypeOf(const FS_NODE_DATA& entry);
    // The name before its last dot (the whole name without one).
    static std::string NameWithoutType(const char* name);
    // name, type, date, size.
    static UListItem* MakeFileRow(const std::string& name, const std::string& type, const FS_NODE_DATA& entry);
    // The file's row as a folder's file list shows it: its name without
    // the type, its type, date and size.
    static UListItem* MakeFileRow(const FS_NODE_DATA& entry);
    // name, "Folder" (translated), date, empty.
    static UListItem* MakeFolderRow(const FS_NODE_DATA& entry);
    // "..", "Folder", empty, empty.
    static UListItem* MakeParentRow();
    // A row of one cell whose text (and tip, when asked) is the text.
    static UListItem* MakeNameRow(const char* text, bool tip);
    // The four column titles (translated) over the list, the columns of
    // the given widths.
    static void CreateColumns(UListView* list, const short (&widths)[4]);
};
