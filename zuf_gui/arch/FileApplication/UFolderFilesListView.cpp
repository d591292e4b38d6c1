#include "UFolderFilesListView.h"

#include "UFileFind.h"
#include "UFileListRow.h"
#include "UListItem.h"
#include "UListView.h"

namespace
{
// Longer than a drive root such as "C:\".
constexpr int kRootLength = 3;
} // namespace

UFolderFilesListView::UFolderFilesListView(const UString& folder, UListView* list, bool showFolders)
    : UDirView(folder), m_pListView(list), m_bShowFolders(showFolders)
{
    if (m_pListView != nullptr)
        UFileListRow::CreateColumns(m_pListView, {400, 100, 200, 250});
    InitPath();
    InitView(UString());
}

UFolderFilesListView::~UFolderFilesListView() = default;

void UFolderFilesListView::Update()
{
    if (m_pListView != nullptr)
        m_pListView->UpdateList(-1);
}

void UFolderFilesListView::InitView(const UString& folder)
{
    if (m_pListView == nullptr)
        return;
    // The rows stay as they were when the folder cannot be read, as in the
    // other views: the list is emptied only once the folder answered.
    const UString dir = FolderOf(folder);
    UFileFind probe;
    FS_NODE_DATA entry;
    bool empty = false;
    if (!StartSearch(probe, dir, entry, &empty) && !empty)
    {
        Unreadable(dir, [this] { m_pListView->Clear(); });
        return;
    }
    probe.GetDone();
    m_pListView->Clear();
    FindAllFolder(folder);
    FindAllFile(folder);
}

void UFolderFilesListView::FindAllFolder(const UString& folder)
{
    const UString dir = FolderOf(folder);
    m_bOpened = true;
    UFileFind find;
    FS_NODE_DATA entry;
    bool empty = false;
    const bool found = StartSearch(find, dir, entry, &empty);
    if ((!found && !empty) || !m_bShowFolders)
    {
        Unreadable(dir, [this] { m_pListView->Clear(); });
        if (found)
            find.GetDone();
        return;
    }
    if (!found)
        return;
    do
    {
        if (UFileListRow::IsSubFolder(entry))
            m_pListView->InsertItem(UFileListRow::MakeFolderRow(entry), -1);
    } while (find.GetNext(entry));
    find.GetDone();
    if (dir.Length() > kRootLength)
        m_pListView->InsertItem(UFileListRow::MakeParentRow(), 0);
}

void UFolderFilesListView::FindAllFile(const UString& folder)
{
    const UString dir = FolderOf(folder);
    m_bOpened = true;
    UFileFind find;
    FS_NODE_DATA entry;
    bool empty = false;
    const bool found = StartSearch(find, dir, entry, &empty);
    if (!found)
    {
        if (!empty)
            Unreadable(dir, [this] { m_pListView->Clear(); });
        return;
    }
    do
    {
        if (UFileListRow::IsFile(entry))
            m_pListView->InsertItem(UFileListRow::MakeFileRow(entry), -1);
    } while (find.GetNext(entry));
    find.GetDone();
}
