#pragma once

#include "UModelIndex.h"
#include "UTreeModel.h"
#include "ZufGuiExport.h"

#include <functional>
#include <memory>
#include <string>

class UDirFilter;
struct FS_NODE_DATA;

// Which entries a directory view shows.
enum UDirViewMode : int
{
    DIR_VIEW_FILE_LIST = 0,
    DIR_VIEW_FOLDER_LIST = 1,
    DIR_VIEW_FOLDER_TREE = 2,
};

// Appends the folder path of the index to out: its parent's path, then its
// text and a separator unless the text ends with one. The separator is the
// root's style: '/' below a root that starts with '/', else the backslash
// of drive paths ("D:" gives D:\name\ below it).
ZUF_GUI_EXPORT void GeneratePath(std::string& out, const UModelIndex& index);

// A tree model over a folder of a drive, read one folder at a time: one top
// row for the root folder, then a row per entry the filter accepts; a
// folder's rows are read when it is first expanded and kept when it
// collapses. Rows carry the shown name (role 0), folders the value 1
// (role 5) and an expander image (role 3), every row its full path
// (role 14).
class ZUF_GUI_EXPORT UDirModel : public UTreeModel
{
public:
    // Takes the filter (null accepts every entry).
    UDirModel(UObject* parent, UDirFilter* filter);
    ~UDirModel() override;

    bool HasChild(const UModelIndex& index) const override;
    void OnExpand(UModelIndex index) override;
    void OnCollapse(UModelIndex index) override;
    // Adds the rows of the folder path (ending with a separator) below
    // parent; notify tells the views.
    virtual void LoadDirEntries(const char* path, const UModelIndex& parent, bool notify) = 0;

    // Null drops every row. Else the root's path with a separator appended
    // becomes the root path, the top row is made for the path as given and
    // the root folder is read.
    void SetRootDir(const char* path);
    const char* GetRootPath() const { return mRootPath.get(); }
    const UModelIndex& GetRootItemIndex() const { return mRootItemIndex; }

    // The image names of an expanded and a collapsed folder.
    static std::string ExpandedFolderImage();
    static std::string CollapsedFolderImage();
    // The filter of a view mode; null for a mode that is none.
    static UDirFilter* CreateFilter(int mode);
    // The separator of paths below a root text.
    static char SeparatorOf(const char* root);

protected:
    // Reads the folder: fill gives each accepted entry's row k (index in
    // column 0) its data; decorate sets the parent's expanded image once
    // rows were added.
    void ReadFolder(const char* path, const UModelIndex& parent, bool notify, bool decorate,
                    const std::function<void(int, const UModelIndex&, const FS_NODE_DATA&)>& fill);
    void SetText(const UModelIndex& index, const char* text);
    void SetImage(const UModelIndex& index, const std::string& image);
    void MarkFolder(const UModelIndex& index);
    void SetFullPath(const UModelIndex& index, const std::string& path);
    bool IsFolderRow(const UModelIndex& index) const;

private:
    std::unique_ptr<char[]> mRootPath;
    std::unique_ptr<UDirFilter> mFilter;
    bool mShowRootItem = true;
    UModelIndex mRootItemIndex;
};
