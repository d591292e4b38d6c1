/*
 * Fills the thumbnail model and keeps the view in step with it, one file at a time or as a whole
 * list. AddItem builds the tree item itself, then announces the new row and scrolls to it.
 * DisplayThumbnails leaves the items to the model and hands it a static callback that asks the
 * registered sign generators. The folder overload only builds full paths and ends in the list
 * overload.
 */
#include "UThumbCtrl.h"

#include "UException.h"
#include "UNewListView.h"
#include "UPathTool.h"
#include "UString.h"
#include "UThumbFileTypeSignNameGenratorManager.h"
#include "UThumbListModel.h"
#include "UTreeWidgetItem.h"
#include "UVariant.h"

UThumbCtrl::UThumbCtrl(UNewListView* view) : UThumbCtrlBase(view)
{
}

UThumbCtrl::UThumbCtrl(const UThumbCtrl& other) = default;

UThumbCtrl& UThumbCtrl::operator=(const UThumbCtrl& other) = default;

UThumbCtrl::~UThumbCtrl() = default;

const char* UThumbCtrl::GetFileTypeSignName(const char* folder, const char* fileName)
{
    return UThumbFileTypeSignNameGenratorManager::Instance()->GenrateFileTypeSignName(folder, fileName);
}

std::string UThumbCtrl::GenerateThumbnailTip(const std::string& path)
{
    if (path.find('\\') == std::string::npos)
        return path;
    UString last;
    if (UPathTool::GetFileFromPath(UString(path.c_str()), last) && last.CStr() != nullptr)
        return last.CStr();
    // Reached when the path has a backslash but no last component could be taken from it; the tip
    // is then empty.
    return std::string();
}

void UThumbCtrl::AddItem(const char* fileName, FILE_TYPE type, int row)
{
    if (fileName == nullptr)
    {
        UException::Assert("file_name", "", __FILE__, __LINE__);
        return;
    }
    if (mModel == nullptr || mModel->GetRootItem() == nullptr)
        return;
    UTreeWidgetItem* root = mModel->GetRootItem();
    // Taken before the insertion, since an appended row's index equals the old count. With 3
    // children, row -1 or 5 is announced as row 3, and ChildSize() - 1 = 4 - 1 gives the same row
    // to the view.
    const int before = root->ChildSize();
    auto* item = new UTreeWidgetItem(mModel, nullptr);
    root->InsertChild(row, item);
    UVariant thumb;
    thumb.SetThumbFile(fileName, false, true);
    item->SetData(0, ThumbRole, thumb);
    if (UFileNameProvider::IsClipFile(type))
    {
        UVariant sign;
        sign.SetIconFile("cin");
        item->SetData(0, IconFileRole, sign);
    }
    UVariant tip;
    tip.SetText(GenerateThumbnailTip(fileName).c_str());
    item->SetData(0, TipRole, tip);
    const bool append = row < 0 || row > before;
    // Sent after the thumbnail, sign and tip are set, so listeners find a complete item.
    mModel->EmitForRowsInserted(append ? before : row, 1, mModel->GetRootIndex());
    if (mView != nullptr)
        mView->SetItemVisible(append ? root->ChildSize() - 1 : row);
}

void UThumbCtrl::DisplayThumbnails(const UStringArray& files, const UThumbListFilePatientInfo* /*info*/)
{
    if (mModel == nullptr || mView == nullptr)
        return;
    mModel->InitFileList(files, true, &UThumbCtrl::GetFileTypeSignName, nullptr);
    // Runs after InitFileList, with the same files, so that the items already exist.
    SetRemoteImageTips(files);
    mView->OnContentResized();
}

void UThumbCtrl::DisplayThumbnails(const char* folder, const UStringArray& names, const UThumbListFilePatientInfo* info)
{
    if (folder == nullptr || folder[0] == '\0')
    {
        UException::Assert("p_path&&'\\0'!=*p_path", "", __FILE__, __LINE__);
        return;
    }
    UStringArray files;
    for (int i = 0; i < names.size(); ++i)
    {
        UString path;
        // A null name is joined as an empty one, so `files` keeps one entry for each name.
        UPathTool::CompsiteFullPathName(UString(folder), UString(names[i] != nullptr ? names[i] : ""), path, 4096);
        files.insert(path);
    }
    DisplayThumbnails(files, info);
}
