#include "UFileListRow.h"

#include "UIntListCell.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMessageBoxLayout.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr size_t kMaxTypeFromName = 30;
} // namespace

bool UFileListRow::IsFile(const FS_NODE_DATA& entry)
{
    return (entry.attributes & (FS_ATTR_DIRECTORY | FS_ATTR_VOLUME)) == 0 && entry.name[0] != 0;
}

bool UFileListRow::IsSubFolder(const FS_NODE_DATA& entry)
{
    return IsFolder(entry) && entry.name[0] != 0 && std::strcmp(entry.name, ".") != 0 &&
           std::strcmp(entry.name, "..") != 0;
}

std::string UFileListRow::DateText(const FS_NODE_DATA& entry)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%d-%02d-%02d %02d:%02d", entry.date / 512 + 1980, (entry.date >> 5) & 15,
                  entry.date & 31, entry.time >> 11, (entry.time >> 5) & 63);
    return text;
}

int32_t UFileListRow::SizeKiB(const FS_NODE_DATA& entry)
{
    const uint64_t kib = entry.size >> 10;
    if (kib == 0)
        return 1;
    return kib > INT32_MAX ? INT32_MAX : static_cast<int32_t>(kib);
}

std::string UFileListRow::TypeOf(const FS_NODE_DATA& entry)
{
    // A dot is never the trail byte of a double-byte character, nor part of
    // a UTF-8 sequence, so the last one found byte by byte is a real dot.
    const char* dot = std::strrchr(entry.name, '.');
    if (dot != nullptr && dot[1] != 0 && std::strlen(dot + 1) <= kMaxTypeFromName)
        return dot + 1;
    return std::string(entry.extension, strnlen(entry.extension, sizeof(entry.extension) - 1));
}

std::string UFileListRow::NameWithoutType(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    return dot != nullptr ? std::string(name, static_cast<size_t>(dot - name)) : std::string(name);
}

UListItem* UFileListRow::MakeFileRow(const std::string& name, const std::string& type, const FS_NODE_DATA& entry)
{
    const std::string date = DateText(entry);
    const char* texts[3] = {name.c_str(), type.c_str(), date.c_str()};
    auto* row = new UListItem(3, texts);
    auto* size = new UIntListCell(row);
    size->SetValue(SizeKiB(entry));
    return row;
}

UListItem* UFileListRow::MakeFileRow(const FS_NODE_DATA& entry)
{
    return MakeFileRow(NameWithoutType(entry.name), TypeOf(entry), entry);
}

UListItem* UFileListRow::MakeFolderRow(const FS_NODE_DATA& entry)
{
    const std::string date = DateText(entry);
    const char* texts[4] = {entry.name, UMessageBoxLayout::Text("Folder"), date.c_str(), ""};
    return new UListItem(4, texts);
}

UListItem* UFileListRow::MakeParentRow()
{
    const char* texts[4] = {"..", UMessageBoxLayout::Text("Folder"), "", ""};
    return new UListItem(4, texts);
}

UListItem* UFileListRow::MakeNameRow(const char* text, bool tip)
{
    const char* texts[1] = {text};
    auto* row = new UListItem(1, texts);
    if (tip)
        row->SetTip(text);
    return row;
}

void UFileListRow::CreateColumns(UListView* list, const short (&widths)[4])
{
    const char* titles[4] = {UMessageBoxLayout::Text("File Name"), UMessageBoxLayout::Text("Type#01"),
                             UMessageBoxLayout::Text("Date Modified"), UMessageBoxLayout::Text("Size(KB)")};
    list->CreateHeader(4, widths, const_cast<char* const*>(titles));
}
