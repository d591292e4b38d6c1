/*
 * Loads a folder into a two-column model: for each entry that ReadFolder reports, the lambda
 * writes the name through the given index and the type into column 1 of the same row.
 */
#include "UTwoRowDirModel.h"

#include "UMediumFile.h"

#include <cstring>
#include <string>

namespace
{
constexpr size_t kMaxType = 30;
} // namespace

UTwoRowDirModel::UTwoRowDirModel(UObject* parent, UDirFilter* filter, bool decorateFolders)
    : UDirModel(parent, filter), mDecorateFolders(decorateFolders)
{
    SetColumnCount(2);
}

UTwoRowDirModel::~UTwoRowDirModel() = default;

void UTwoRowDirModel::LoadDirEntries(const char* path, const UModelIndex& parent, bool notify)
{
    const std::string collapsed = CollapsedFolderImage();
    // The lambda holds references to locals such as collapsed, so it must not be kept beyond this
    // call.
    ReadFolder(path, parent, notify, mDecorateFolders,
               [&](int row, const UModelIndex& index, const FS_NODE_DATA& entry) {
                   const bool folder = (entry.attributes & FS_ATTR_DIRECTORY) != 0;
                   const char* dot = std::strrchr(entry.name, '.');
                   if (folder)
                   {
                       SetText(index, entry.name);
                       if (mDecorateFolders)
                           SetImage(index, collapsed);
                   }
                   else
                   {
                       // Cuts at the last dot: "a.tar.gz" gives "a.tar" here and "gz" as type,
                       // while ".cfg" gives an empty name and "cfg".
                       const std::string stem = dot != nullptr ? std::string(entry.name, dot) : entry.name;
                       SetText(index, stem.c_str());
                   }
                   std::string type = "Folder";
                   // No dot, a trailing dot or an ending above kMaxType characters leaves the type
                   // empty.
                   if (!folder)
                       type = dot != nullptr && dot[1] != 0 && std::strlen(dot + 1) <= kMaxType ? dot + 1 : "";
                   SetText(Index(row, 1, parent), type.c_str());
               });
}
