#include "UFileDlgUtil.h"

#include "UException.h"
#include "UFileErrInfo.h"
#include "UFileFind.h"
#include "UFileInfo.h"
#include "UFileInquireDlgShow.h"
#include "UFileListRow.h"
#include "UFileUtil.h"
#include "UFileUtilProgressShow.h"
#include "UFsObj.h"
#include "UInputDlg.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMessageBoxLayout.h"
#include "UPathTool.h"
#include "USelectionPromptManager.h"
#include "UZufGuiDataExchangeCenter.h"

#include <cstring>
#include <string>

namespace
{
constexpr size_t kMaxPath = 255;
constexpr int kEndDisc = 0xFFFF;
constexpr int kErrNoSeparator = 18;
constexpr int kErrCopyToItself = 42;
constexpr int kErrCancelled = 59;
constexpr short kNameLimit = 20;

const char kInvalidName[] = "Invalid path or file name string.";
const char kTooLong[] = "Path string or file name too long.";
const char kIntoItself[] = "Operation failed. Cannot copy file or directory to subdirectory.";

void Error(const char* text)
{
    ZufErrorBox(UMessageBoxLayout::Text(text));
}

void FileError(int code)
{
    const char* text = UFileErrInfo::GetFileErrorInfo(code);
    Error(text != nullptr ? text : "");
}

std::string Cell(UListView& list, short column, int row)
{
    const char* text = list.GetString(column, row);
    return text != nullptr ? text : "";
}

// folder + name, plus "." + type when there is a type.
std::string FilePath(const std::string& folder, const std::string& name, const std::string& type)
{
    return type.empty() ? folder + name : folder + name + "." + type;
}

bool NameValid(const char* folder, const std::string& name)
{
    UFsObj fs;
    return fs.PathValid(folder, name.c_str());
}

bool OnlyBlanks(const std::string& text)
{
    return !text.empty() && text.find_first_not_of(' ') == std::string::npos;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The name typed into the input dialog, or false when it was not ended with
// OK.
bool AskName(const char* title, const char* label, std::string& typed)
{
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    UInputDlg dialog(nullptr, -3, static_cast<short>((layout->GetScreenWidth() - 300) / 2),
                     static_cast<short>((layout->GetScreenHeight() - 155) / 2), false, nullptr);
    dialog.SetTitle(UMessageBoxLayout::Text(title));
    dialog.SetLabel(UMessageBoxLayout::Text(label));
    dialog.SetTextLimit(kNameLimit);
    if (dialog.DoModal() != UBaseDialog::RTN_ID_OK)
        return false;
    const char* text = dialog.GetString();
    typed.assign(text != nullptr ? text : "", text != nullptr ? strnlen(text, kMaxPath) : 0);
    return true;
}

// The folder part of a path: up to and including its last backslash, found
// character by character; empty when it has none.
std::string FolderPart(const char* folder)
{
    if (folder == nullptr || folder[0] == 0)
        return std::string();
    const size_t length = std::strlen(folder);
    if (folder[length - 1] == '\\')
        return folder;
    char dir[512] = {};
    if (length >= sizeof(dir) || !UPathTool::GetDirFromPath(folder, dir))
        return std::string();
    return std::string(dir) + "\\";
}
} // namespace

UFileDlgUtil::UFileDlgUtil(UListView** folderList, UListView** fileList, UListView** otherList)
    : m_ppFolderList(folderList), m_ppFileList(fileList), m_ppOtherList(otherList)
{
}

UFileDlgUtil::~UFileDlgUtil()
{
    ClearCopyPathList();
}

void UFileDlgUtil::SetListView(UListView** folderList, UListView** fileList, UListView** otherList)
{
    m_ppFolderList = folderList;
    m_ppFileList = fileList;
    m_ppOtherList = otherList;
}

void UFileDlgUtil::ClearCopyPathList()
{
    for (UFileInfo* info : m_copyPathList)
        delete info;
    m_copyPathList.clear();
}

UListView* UFileDlgUtil::FocusedList(bool& files) const
{
    UListView* fileList = m_ppFileList != nullptr ? *m_ppFileList : nullptr;
    UListView* folderList = m_ppFolderList != nullptr ? *m_ppFolderList : nullptr;
    files = fileList != nullptr && fileList->GetFocusState() != 0;
    if (files)
        return fileList;
    if (folderList != nullptr && folderList->GetFocusState() != 0)
        return folderList;
    return nullptr;
}

void UFileDlgUtil::Excute(FileFuncId id, const char* folder, bool& changed, int& endCode)
{
    endCode = -1;
    m_bChanged = false;
    if (folder == nullptr)
        folder = "";
    switch (static_cast<int>(id))
    {
    case FILE_FUNC_DELETE: Delete(folder); break;
    case FILE_FUNC_RENAME: Rename(folder); break;
    case 2:
    case 3: break;
    case FILE_FUNC_COPY: Copy(folder); break;
    case FILE_FUNC_PASTE: Paste(folder); break;
    case FILE_FUNC_NEW: New(folder); break;
    case FILE_FUNC_DISC: endCode = kEndDisc; break;
    default: UException::Assert("false", "no file function", __FILE__, __LINE__); break;
    }
    changed = m_bChanged;
}

void UFileDlgUtil::Copy(const char* folder)
{
    ClearCopyPathList();
    bool files = false;
    UListView* list = FocusedList(files);
    if (list == nullptr)
        return;
    const std::vector<int> rows = list->GetSelItems();
    const std::string base = files ? FolderPart(folder) : std::string(folder);
    for (int row : rows)
    {
        const std::string name = Cell(*list, 0, row);
        if (!files && name == "..")
            continue;
        if (files)
        {
            const std::string type = Cell(*list, 1, row);
            if (!NameValid(folder, name) || (!type.empty() && !NameValid(folder, type)))
            {
                Error(kInvalidName);
                ClearCopyPathList();
                return;
            }
            m_copyPathList.push_back(new UFileInfo(FilePath(base, name, type).c_str(), name.c_str(), type.c_str(),
                                                   Cell(*list, 2, row).c_str(), Cell(*list, 3, row).c_str()));
        }
        else
        {
            if (!NameValid(folder, name))
            {
                Error(kInvalidName);
                ClearCopyPathList();
                return;
            }
            m_copyPathList.push_back(new UFileInfo((base + name + "\\").c_str()));
        }
    }
}

void UFileDlgUtil::Paste(const char* folder)
{
    if (m_copyPathList.empty())
        return;
    const std::string target(folder, strnlen(folder, kMaxPath));
    std::vector<std::string> sources;
    bool folderCopied = false;
    bool fileCopied = false;
    bool complete = true;
    for (const UFileInfo* info : m_copyPathList)
    {
        const std::string source = info->GetPath() != nullptr ? info->GetPath() : "";
        // Both are absolute drive paths and ':' never stands in a name, so
        // the source can only appear in the target as its beginning.
        if (!source.empty() && target.compare(0, source.size(), source) == 0)
        {
            Error(kIntoItself);
            complete = false;
            break;
        }
        if (info->IsFolder())
        {
            sources.push_back(source);
            folderCopied = true;
            continue;
        }
        std::string name;
        if (!UPathTool::GetLastItemFromPath(source, name) || source.find('\\') == std::string::npos)
        {
            FileError(kErrNoSeparator);
            complete = false;
            break;
        }
        if (target.size() + name.size() > kMaxPath)
        {
            Error(kTooLong);
            complete = false;
            break;
        }
        if (target + name == source)
        {
            FileError(kErrCopyToItself);
            complete = false;
            break;
        }
        sources.push_back(source);
        fileCopied = true;
    }
    if (complete)
    {
        std::vector<const char*> paths;
        for (const std::string& s : sources)
            paths.push_back(s.c_str());
        UFileUtil util;
        bool copied = false;
        {
            UFileUtilProgressShow progress;
            UFileInquireDlgShow inquire;
            copied = util.CopyFile(target.c_str(), paths.data(), static_cast<int>(paths.size()), &progress, &inquire);
        }
        UListView* folderList = m_ppFolderList != nullptr ? *m_ppFolderList : nullptr;
        UListView* fileList = m_ppFileList != nullptr ? *m_ppFileList : nullptr;
        if (folderCopied && folderList != nullptr)
            UpdateListView(target.c_str(), *folderList, true);
        if (fileCopied && fileList != nullptr)
            UpdateListView(target.c_str(), *fileList, false);
        m_bChanged = true;
        if (!copied)
            FileError(util.GetErrorCode());
    }
    ClearCopyPathList();
}

void UFileDlgUtil::Delete(const char* folder)
{
    bool files = false;
    UListView* list = FocusedList(files);
    if (list == nullptr)
        return;
    const std::vector<int> rows = list->GetSelItems();
    if (rows.empty())
        return;
    const char* question = files ? "Are you sure you want to delete the file?"
                                 : "Are you sure you want to delete the directory?";
    if (!files && rows.size() == 1 && Cell(*list, 0, rows[0]) == "..")
        return;
    if (UFileInquireDlgShow::Ask(question) != UFileUtilInquire::RESULT_YES)
        return;
    std::vector<std::string> paths;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    {
        const int row = *it;
        const std::string name = Cell(*list, 0, row);
        if (!files && row == 0 && name == "..")
            continue;
        // A name the drive's check refuses (a backslash in it would be read
        // as a separator and name another entry) deletes nothing at all.
        const std::string type = files ? Cell(*list, 1, row) : std::string();
        const std::string path = FilePath(folder, name, type);
        if (path.size() > kMaxPath)
        {
            Error(kTooLong);
            return;
        }
        if (!NameValid(folder, name) || (!type.empty() && !NameValid(folder, type)))
        {
            Error(kInvalidName);
            return;
        }
        paths.push_back(path);
    }
    if (!paths.empty())
    {
        std::vector<const char*> texts;
        for (const std::string& p : paths)
            texts.push_back(p.c_str());
        UFileUtil util;
        bool deleted = false;
        {
            UFileInquireDlgShow inquire;
            UFileUtilProgressShow progress;
            deleted = util.DelTree(texts.data(), static_cast<int>(texts.size()), &progress, &inquire);
        }
        if (!deleted && util.GetErrorCode() != kErrCancelled)
            FileError(util.GetErrorCode());
        UpdateListView(folder, *list, !files);
        m_bChanged = true;
    }
    list->UpdateList(-1);
}

void UFileDlgUtil::Rename(const char* folder)
{
    bool files = false;
    UListView* list = FocusedList(files);
    if (list == nullptr)
        return;
    const std::vector<int> rows = list->GetSelItems();
    if (rows.size() != 1)
        return;
    const int row = rows[0];
    const std::string oldName = Cell(*list, 0, row);
    if (!files && oldName == "..")
        return;
    if (!NameValid(folder, oldName))
    {
        Error(kInvalidName);
        return;
    }
    std::string typed;
    if (!AskName("Rename", "New Name:", typed))
        return;
    if (OnlyBlanks(typed) || typed.empty())
    {
        Error(kInvalidName);
        return;
    }
    const std::string newName = Trimmed(typed);
    const std::string dir = folder;
    const std::string type = files ? Cell(*list, 1, row) : std::string();
    if (!NameValid(folder, newName) || (!type.empty() && !NameValid(folder, type)))
    {
        Error(kInvalidName);
        return;
    }
    const std::string newPath = FilePath(dir, newName, type);
    if (newPath.size() >= kMaxPath + 1)
    {
        Error(kTooLong);
        return;
    }
    UFsObj fs;
    if (!fs.Rename(FilePath(dir, oldName, type).c_str(), newPath.c_str()))
    {
        FileError(fs.GetErrorInfo());
        return;
    }
    m_bChanged = true;
    list->SetString(0, row, newName.c_str());
    if (files)
        list->UpdateItem(row);
    else
        list->UpdateList(-1);
}

void UFileDlgUtil::New(const char* folder)
{
    std::string typed;
    if (!AskName("New", "Directory name:", typed))
        return;
    if (typed.size() + std::strlen(folder) >= kMaxPath + 1)
    {
        Error(kTooLong);
        return;
    }
    if (OnlyBlanks(typed))
    {
        Error(kInvalidName);
        return;
    }
    const std::string name = Trimmed(typed);
    if (!NameValid(folder, name))
    {
        Error(kInvalidName);
        return;
    }
    UFsObj fs;
    if (!fs.MakerDir((std::string(folder) + name).c_str()))
    {
        FileError(fs.GetErrorInfo());
        return;
    }
    UListView* folderList = m_ppFolderList != nullptr ? *m_ppFolderList : nullptr;
    if (folderList != nullptr)
    {
        folderList->InsertItem(UFileListRow::MakeNameRow(name.c_str(), false), -1);
        folderList->UpdateList(-1);
    }
    m_bChanged = true;
}

bool UFileDlgUtil::UpdateListView(const char* folder, UListView& list, bool folders)
{
    list.Clear();
    const size_t length = std::strlen(folder);
    if (length > kMaxPath)
        return false;
    std::string pattern = folder;
    if (length == 0 || pattern.back() != '\\')
        pattern += "\\";
    const std::string dir = pattern;
    pattern += "*.*";
    UFileFind find;
    FS_NODE_DATA entry;
    if (!find.GetFirst(pattern.c_str(), entry))
        return false;
    do
    {
        if (folders)
        {
            if (UFileListRow::IsFolder(entry) && std::strcmp(entry.name, ".") != 0)
                list.InsertItem(UFileListRow::MakeNameRow(entry.name, false), -1);
            continue;
        }
        if ((entry.attributes & (FS_ATTR_DIRECTORY | FS_ATTR_VOLUME)) != 0)
            continue;
        const std::string name = UFileListRow::NameWithoutType(entry.name);
        if (!NameValid(dir.c_str(), name))
            continue;
        const std::string extension(entry.extension, strnlen(entry.extension, sizeof(entry.extension) - 1));
        list.InsertItem(UFileListRow::MakeFileRow(name, extension, entry), -1);
    } while (find.GetNext(entry));
    find.GetDone();
    list.UpdateList(-1);
    return true;
}
