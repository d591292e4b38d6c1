/*
 * Fills a one-column directory model: each entry the folder read reports becomes a row with its
 * name, and folders also get the collapsed-folder image when decoration is on.
 */
#include "UOneRowDirModel.h"

#include "UMediumFile.h"

UOneRowDirModel::UOneRowDirModel(UObject* parent, UDirFilter* filter, bool decorateFolders)
    : UDirModel(parent, filter), mDecorateFolders(decorateFolders)
{
    SetColumnCount(1);
}

UOneRowDirModel::~UOneRowDirModel() = default;

void UOneRowDirModel::LoadDirEntries(const char* path, const UModelIndex& parent, bool notify)
{
    // Fetched once, before the read, so the callback sets one shared string.
    const std::string collapsed = CollapsedFolderImage();
    ReadFolder(path, parent, notify, mDecorateFolders, [&](int, const UModelIndex& index, const FS_NODE_DATA& entry) {
        SetText(index, entry.name);
        if ((entry.attributes & FS_ATTR_DIRECTORY) != 0 && mDecorateFolders)
            SetImage(index, collapsed);
    });
}
