/*
 * Joins a directory model to the multi-selection tree view and finds rows by their full path.
 * InstallModel roots a model, swaps it in through ReplaceModel and opens the top row, while SetDir
 * gives the present model another root. ExposeDir splits a path into its prefixes and expands the
 * row of each, so that the next prefix has a shown row to be found. The widget deletes the model
 * it holds when it is replaced or the widget goes.
 */
#include "UDirViewWidget.h"

#include "CStringFunctions.h"
#include "UException.h"
#include "UGlobalCharsetCodec.h"
#include "UScrollBar.h"
#include "UVariant.h"

#include <cstring>

namespace
{
std::string FullPathOf(const UModelIndex& index)
{
    UVariant value;
    index.Data(ThumbDescriptionRole, value);
    const char* text = value.AsString();
    return text != nullptr ? text : "";
}
} // namespace

UDirViewWidget::UDirViewWidget(UObject* parent, int id, short x, short y, short width, short height,
                               UCtrlAbstractFactory* factory)
    : UNewTreeViewSupportMultiSelection(parent, id, x, y, width, height, factory)
{
}

UDirViewWidget::~UDirViewWidget()
{
    ReplaceModel(nullptr);
}

void UDirViewWidget::ReplaceModel(UDirModel* model)
{
    UDirModel* old = m_pModel;
    m_pModel = model;
    // The view is switched to the new model before the old one is deleted, so it never points at a
    // freed model.
    SetModel(model);
    delete old;
}

UDirFilter* UDirViewWidget::FilterForMode(int mode)
{
    UDirFilter* filter = UDirModel::CreateFilter(mode);
    if (filter == nullptr)
        UException::Assert("false", "", __FILE__, __LINE__);
    return filter;
}

void UDirViewWidget::InstallModel(UDirModel* model, const char* path, int columns, const short* widths)
{
    // The root is read before the view gets the model; SetRootIndex then lays out the finished top
    // level in one go.
    if (path != nullptr)
        model->SetRootDir(path);
    ReplaceModel(model);
    SetRootIndex(model->GetRootIndex());
    InitHeader(columns, widths);
    Expand(0);
}

URect UDirViewWidget::ViewPort()
{
    int right = GetWidth();
    int bottom = GetHeight();
    UScrollBar* h = GetHScrollBar();
    UScrollBar* v = GetVScrollBar();
    if (h != nullptr && h->CanBeVisible())
        bottom -= h->GetHeight();
    if (v != nullptr && v->CanBeVisible())
        right -= v->GetWidth();
    return URect(GetLeftHeaderWidth(), GetTopHeaderHeight(), right, bottom);
}

bool UDirViewWidget::SetDir(const char* path)
{
    if (m_pModel == nullptr)
    {
        UException::Assert("NULL != m_pModel", "", __FILE__, __LINE__);
        return false;
    }
    // The old rows go before the path is looked at, so a null path leaves an empty view.
    m_pModel->ReleaseAllData();
    if (path == nullptr)
        return false;
    m_pModel->SetRootDir(path);
    Expand(0);
    return true;
}

int UDirViewWidget::ExtractDirName(const char* path, std::vector<std::string>& parts)
{
    parts.clear();
    if (path == nullptr || path[0] == 0)
        return 0;
    const char separator = UDirModel::SeparatorOf(path);
    const UGlobalCharsetCodec* codec = UGlobalCharsetCodec::Instance();
    const size_t length = std::strlen(path);
    size_t i = 0;
    while (i < length)
    {
        const int size = codec->CharSize(path + i);
        // The test i > 0 keeps the leading '/' from giving an empty prefix: /a/b yields /a first.
        if (size == 1 && path[i] == separator && i > 0)
            parts.emplace_back(path, i);
        i += size > 0 ? static_cast<size_t>(size) : 1;
    }
    // A trailing separator names no further prefix.
    if (path[length - 1] != separator || length == 1)
        parts.emplace_back(path);
    return static_cast<int>(parts.size());
}

int UDirViewWidget::FindFileIndex(const char* path)
{
    if (path == nullptr)
        return -1;
    // Only shown rows are searched; an entry below a collapsed folder is not found.
    for (int position = 0; position < RowCount(); ++position)
    {
        if (Strcmpi(FullPathOf(ModelIndex(position)).c_str(), path) == 0)
            return position;
    }
    return -1;
}

int UDirViewWidget::ExposeDir(const char* path)
{
    std::vector<std::string> parts;
    if (ExtractDirName(path, parts) == 0)
        return 0;
    // Prefixes above the root have no row: the walk starts at the root's
    // own (a '/' root is usually deeper than its first prefix).
    const std::string root = RowCount() > 0 ? FullPathOf(ModelIndex(0)) : std::string();
    size_t first = 0;
    // With the root /mnt/data, the prefix /mnt is shorter and matches its start, so it is skipped
    // and the walk begins at /mnt/data. The last part is never skipped.
    while (first + 1 < parts.size() && parts[first].size() < root.size() &&
           Strcmpi(root.substr(0, parts[first].size()).c_str(), parts[first].c_str()) == 0)
        ++first;
    int position = -1;
    for (size_t k = first; k < parts.size(); ++k)
    {
        position = FindFileIndex(parts[k].c_str());
        if (position < 0)
            return -1;
        // Expanding puts the folder's entries among the shown rows, where the next FindFileIndex
        // looks; the last part is selected but not opened.
        if (k + 1 < parts.size())
            Expand(position);
    }
    SetItemSelected(position, UItemSelectionModel::SelectionFlags(3));
    SetItemVisible(position);
    return 0;
}

void UDirViewWidget::GetAllSelFiles(std::vector<std::string>& out)
{
    out.clear();
    std::vector<UModelIndex> selected;
    GetSelectedIndexes(selected);
    for (const UModelIndex& index : selected)
    {
        const UModelIndex parent = index.Parent();
        // With D:\Data and its shown entries all selected, only D:\Data is returned.
        if (parent.IsValid() && ViewIndex(parent) >= 0 && ModelIndexSelected(parent))
            continue;
        const std::string path = FullPathOf(index);
        if (path.empty())
        {
            UException::Assert("false", "", __FILE__, __LINE__);
            continue;
        }
        out.push_back(path);
    }
}
