#include "UFolderListView.h"

#include "UFileFind.h"
#include "UFileListRow.h"
#include "UListItem.h"
#include "UListView.h"

namespace
{
constexpr int kRootLength = 3;
} // namespace

UFolderListView::UFolderListView(const UString& folder, UListView* list, bool enabled)
    : UDirView(folder), m_pListView(list), m_bEnabled(enabled)
{
    InitPath();
    InitView(UString());
}

UFolderListView::~UFolderListView() = default;

void UFolderListView::Update()
{
    if (m_pListView != nullptr)
        m_pListView->UpdateList(-1);
}

void UFolderListView::InitView(const UString& folder)
{
    if (m_pListView == nullptr)
        return;
    const UString dir = FolderOf(folder);
    m_bOpened = true;
    UFileFind find;
    FS_NODE_DATA entry;
    bool empty = false;
    const bool found = StartSearch(find, dir, entry, &empty);
    if ((!found && !empty) || !m_bEnabled)
    {
        Unreadable(dir, [this] { m_pListView->Clear(); });
        if (found)
            find.GetDone();
        return;
    }
    m_pListView->Clear();
    const short width = m_pListView->GetWidth();
    m_pListView->SetCellsWidth(1, &width);
    if (found)
    {
        do
        {
            if (UFileListRow::IsSubFolder(entry))
                m_pListView->InsertItem(UFileListRow::MakeNameRow(entry.name, true), -1);
        } while (find.GetNext(entry));
        find.GetDone();
    }
    if (dir.Length() > kRootLength)
        m_pListView->InsertItem(UFileListRow::MakeNameRow("..", false), 0);
}
