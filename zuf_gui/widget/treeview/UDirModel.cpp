/*
 * Fills a tree model from a drive, one folder at a time. SetRootDir stores the root path, makes
 * the top row and has the root read; OnExpand rebuilds a folder's path from the row texts with
 * GeneratePath and passes it to LoadDirEntries only while the folder has no rows. ReadFolder is
 * the reader derived models can use: it walks the directory, asks the filter, inserts a row per
 * accepted entry and lets the caller's fill write the data. A ValueRole value of 1 marks a folder,
 * and HasChild, OnExpand and OnCollapse rely on that mark.
 */
#include "UDirModel.h"

#include "UDirFilter.h"
#include "UException.h"
#include "UFileListViewFilter.h"
#include "UFolderListViewFilter.h"
#include "UFolderTreeViewFilter.h"
#include "UFileFind.h"
#include "UGlobalCharsetCodec.h"
#include "UImageInfoFileParser.h"
#include "UMediumFile.h"
#include "UPathTool.h"
#include "UVariant.h"
#include "UZufGuiConfigManager.h"

#include <cstring>

namespace
{
// Whether the name holds the separator as a character of its own (the trail
// byte of a two-byte character does not count).
bool HoldsSeparator(const char* name, char separator)
{
    const UGlobalCharsetCodec* codec = UGlobalCharsetCodec::Instance();
    for (const char* p = name; *p != 0;)
    {
        const int size = codec->CharSize(p);
        if (size <= 1 && *p == separator)
            return true;
        // A size of zero or less still moves one byte on, or the loop would never end.
        p += size > 0 ? size : 1;
    }
    return false;
}

std::string TextOf(const UModelIndex& index)
{
    UVariant value;
    index.Data(TextRole, value);
    const char* text = value.AsString();
    return text != nullptr ? text : "";
}
} // namespace

void GeneratePath(std::string& out, const UModelIndex& index)
{
    if (!index.IsValid())
        return;
    // The top row's text alone decides the separator, so every level below "/data" gets '/' and
    // every level below "D:" the backslash.
    UModelIndex top = index;
    while (top.Parent().IsValid())
        top = top.Parent();
    const char separator = UDirModel::SeparatorOf(TextOf(top).c_str());
    const UModelIndex parent = index.Parent();
    if (parent.IsValid())
        GeneratePath(out, parent);
    // Names are kept in column 0, so an index of another column is moved to that cell of its row.
    const std::string text = TextOf(index.Column() == 0 ? index : index.Sibling(index.Row(), 0));
    if (text.empty())
        return;
    out += text;
    if (text.back() != separator)
        out += separator;
}

UDirModel::UDirModel(UObject* parent, UDirFilter* filter) : UTreeModel(parent), mFilter(filter) {}

// Defined here, where UDirFilter is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete the filter.
UDirModel::~UDirModel() = default;

UDirFilter* UDirModel::CreateFilter(int mode)
{
    switch (mode)
    {
    case DIR_VIEW_FILE_LIST: return new UFileListViewFilter;
    case DIR_VIEW_FOLDER_LIST: return new UFolderListViewFilter;
    case DIR_VIEW_FOLDER_TREE: return new UFolderTreeViewFilter;
    default: return nullptr;
    }
}

char UDirModel::SeparatorOf(const char* root)
{
    return root != nullptr && root[0] == '/' ? '/' : '\\';
}

std::string UDirModel::ExpandedFolderImage()
{
    const UString name = UZufGuiConfigManager::GetImageInfoFile()->GetImageName("TreeNode_Expand_Normal_Key");
    // A null text becomes "", because a std::string must not be built from a null pointer.
    return name.CStr() != nullptr ? name.CStr() : "";
}

std::string UDirModel::CollapsedFolderImage()
{
    const UString name = UZufGuiConfigManager::GetImageInfoFile()->GetImageName("TreeNode_UnExpand_Normal_Key");
    return name.CStr() != nullptr ? name.CStr() : "";
}

bool UDirModel::IsFolderRow(const UModelIndex& index) const
{
    UVariant value;
    Data(index, value, ValueRole);
    return value.IsValid() && value.AsInt() == 1;
}

bool UDirModel::HasChild(const UModelIndex& index) const
{
    UVariant value;
    Data(index, value, ValueRole);
    // The folder mark answers before anything is read, so an unread folder can already be
    // expanded; a row without the value gets the base model's answer.
    if (value.IsValid())
        return value.AsInt() == 1;
    return UTreeModel::HasChild(index);
}

void UDirModel::OnExpand(UModelIndex index)
{
    if (!IsFolderRow(index))
        return;
    // Rows of an earlier expansion are kept, so only a folder without rows is read; an empty
    // folder is read again at each expansion.
    if (RowCount(index) == 0)
    {
        std::string path;
        GeneratePath(path, index);
        LoadDirEntries(path.c_str(), index, false);
    }
    SetImage(index, ExpandedFolderImage());
}

void UDirModel::OnCollapse(UModelIndex index)
{
    if (IsFolderRow(index))
        SetImage(index, CollapsedFolderImage());
}

void UDirModel::SetText(const UModelIndex& index, const char* text)
{
    UVariant value;
    value.SetText(text);
    SetData(index, value, TextRole, false);
}

void UDirModel::SetImage(const UModelIndex& index, const std::string& image)
{
    UVariant value;
    value.SetIconFile(image.c_str());
    SetData(index, value, IconFileRole, false);
}

void UDirModel::MarkFolder(const UModelIndex& index)
{
    UVariant value;
    value.SetValue(1);
    SetData(index, value, ValueRole, false);
}

void UDirModel::SetFullPath(const UModelIndex& index, const std::string& path)
{
    UVariant value;
    value.SetThumbDescription(path.c_str());
    SetData(index, value, ThumbDescriptionRole, false);
}

void UDirModel::SetRootDir(const char* path)
{
    if (path == nullptr)
    {
        // The stored index is cleared together with the rows, since it would name a row that is
        // gone.
        ReleaseAllData();
        mRootItemIndex = UModelIndex();
        return;
    }
    const size_t length = std::strlen(path);
    // Two bytes more than the text: one for the separator, one for the closing zero. "D:" takes
    // four bytes and is stored as D:\.
    mRootPath.reset(new char[length + 2]);
    std::memcpy(mRootPath.get(), path, length);
    mRootPath[length] = SeparatorOf(path);
    mRootPath[length + 1] = 0;
    if (mShowRootItem)
    {
        InsertRows(0, 1, UModelIndex(), true);
        mRootItemIndex = Index(0, 0, UModelIndex());
        SetText(mRootItemIndex, path);
        MarkFolder(mRootItemIndex);
        SetImage(mRootItemIndex, ExpandedFolderImage());
        SetFullPath(mRootItemIndex, path);
    }
    LoadDirEntries(mRootPath.get(), mRootItemIndex, true);
}

void UDirModel::ReadFolder(const char* path, const UModelIndex& parent, bool notify, bool decorate,
                           const std::function<void(int, const UModelIndex&, const FS_NODE_DATA&)>& fill)
{
    const std::string folder = path != nullptr ? path : "";
    const std::string pattern = folder + "*.*";
    const char separator = SeparatorOf(mRootPath != nullptr ? mRootPath.get() : folder.c_str());
    UFileFind find;
    FS_NODE_DATA entry;
    if (!find.GetFirst(pattern.c_str(), entry))
        return;
    // Both the count of accepted entries and the row of the next one, so skipped entries leave no
    // gap in the rows.
    int added = 0;
    do
    {
        // In this loop a continue goes on to GetNext in the condition, so a skipped entry does not
        // end the read.
        if (entry.name[0] == 0 || UPathTool::IsDot(entry.shortName, entry.extension))
            continue;
        if (mFilter != nullptr && !mFilter->Accept(entry))
            continue;
        // A name holding the separator of the root's style cannot be named
        // by a path of that style (below a drive, a\b would stand for b in
        // a): it is left out rather than shown with another entry's path.
        if (HoldsSeparator(entry.name, separator))
            continue;
        if (!InsertRows(added, 1, parent, false))
        {
            UException::Assert("inserted", "", __FILE__, __LINE__);
            continue;
        }
        const UModelIndex index = Index(added, 0, parent);
        fill(added, index, entry);
        if ((entry.attributes & FS_ATTR_DIRECTORY) != 0)
            MarkFolder(index);
        SetFullPath(index, folder + entry.name);
        ++added;
    } while (find.GetNext(entry));
    find.GetDone();
    if (added > 0)
    {
        if (decorate && mShowRootItem)
            SetImage(parent, ExpandedFolderImage());
        // One notice for all rows, sent after their data is set, so a view never asks for a
        // half-filled row.
        if (notify)
            EmitForRowsInserted(0, added, parent);
    }
}
