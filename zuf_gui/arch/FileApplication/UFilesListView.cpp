#include "UFilesListView.h"

#include "UFileFind.h"
#include "UFileListRow.h"
#include "UListItem.h"
#include "UListView.h"

#include <string>

bool UFilesListView::m_bIsDCMOpenFileList = false;

namespace
{
constexpr size_t kFilterLength = 8;

std::string UpperAscii(const char* text, size_t limit)
{
    std::string out;
    for (size_t i = 0; text[i] != 0 && i < limit; ++i)
    {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        out += c;
    }
    return out;
}
} // namespace

UFilesListView::UFilesListView(const UString& folder, UListView* list, const UString& filter)
    : UDirView(folder), m_pListView(list), m_strFilter(filter)
{
    if (m_pListView != nullptr)
        UFileListRow::CreateColumns(m_pListView, {180, 80, 168, 108});
    InitPath();
    InitView(UString());
}

UFilesListView::~UFilesListView() = default;

void UFilesListView::Update()
{
    if (m_pListView != nullptr)
        m_pListView->UpdateList(-1);
}

void UFilesListView::ChangeFilter(const UString& filter)
{
    if (filter == m_strFilter)
        return;
    m_strFilter = filter;
    InitView(UString());
}

void UFilesListView::InitView(const UString& folder)
{
    if (m_pListView == nullptr)
        return;
    const UString dir = FolderOf(folder);
    m_bOpened = true;
    UFileFind find;
    FS_NODE_DATA entry;
    bool empty = false;
    const bool found = StartSearch(find, dir, entry, &empty);
    if (!found && !empty)
    {
        Unreadable(dir, [this] { m_pListView->Clear(); });
        return;
    }
    m_pListView->Clear();
    if (empty)
        return;
    const std::string filter = UpperAscii(m_strFilter.CStr(), kFilterLength);
    do
    {
        if (!UFileListRow::IsFile(entry))
            continue;
        if (!filter.empty() && UpperAscii(entry.extension, sizeof(entry.extension)) != filter)
            continue;
        m_pListView->InsertItem(UFileListRow::MakeFileRow(entry), -1);
    } while (find.GetNext(entry));
    find.GetDone();
}
