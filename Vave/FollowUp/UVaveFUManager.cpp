/*
 * Holds the records of the compared exams, the chart controllers and the parameter order, and
 * moves them to and from the follow-up file pair. LoadFiles either builds a new comparison, by
 * reading the exams, sorting them by date, refreshing the controllers and deriving the save paths,
 * or hands over to LoadFollowUpFile for a saved one. Exams are keyed by path and controllers by
 * parameter type, so the path list and the parameter order carry the sequence that the maps do
 * not. The modified flag links the changes to Save, which writes nothing while it is clear.
 * LoadFollowUpFile reads back the same keys as Save writes, so the two must change together.
 */
#include "UVaveFUManager.h"

#include "UDataTree.h"
#include "UDcmToolKit.h"
#include "UException.h"
#include "UFile.h"
#include "UVaveFUChartController.h"
#include "UVaveFUFile.h"
#include "UVaveFUTICChartController.h"
#include "UVaveResultPair.h"
#include "VaveResultPaths.h"
#include "VaveStudyTreeIO.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace
{
UVaveFUManager* s_pInstance = nullptr;

// The curve chart's type 19 has to stay last: UVaveFUParamListView makes a row for each entry
// except the last one.
const std::vector<int32_t> kInitialParamOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19};
} // namespace

UVaveFUManager* UVaveFUManager::GetInstance()
{
    // Made on first use without a lock, which is enough as long as calls stay on the main thread.
    if (s_pInstance == nullptr)
        s_pInstance = new UVaveFUManager();
    return s_pInstance;
}

void UVaveFUManager::ResetForTesting()
{
    // Pointers taken from the old instance, its controllers or its records dangle after this, so
    // callers must fetch them again.
    delete s_pInstance;
    s_pInstance = new UVaveFUManager();
}

UVaveFUManager::UVaveFUManager() : m_ParamOrder(kInitialParamOrder) {}

UVaveFUManager::~UVaveFUManager()
{
    // The controllers share the records' curves: they go first.
    m_pActiveController = nullptr;
    m_Controllers.clear();
}

void UVaveFUManager::LoadFiles(const std::vector<int32_t>& indices, const std::vector<std::string>& paths)
{
    std::vector<std::string> listed;
    for (size_t i = 0; i < paths.size(); ++i)
    {
        const std::string& path = paths[i];
        if (PathEndsWithNoCase(path, ".cfu"))
        {
            m_strFollowUpFilePath = path;
            MakeRawDataFilePath();
            LoadFollowUpFile();
            return;
        }
        if (!(PathEndsWithNoCase(path, ".dcm") || PathEndsWithNoCase(path, ".joint") || PathEndsWithNoCase(path, ".vave") ||
              PathEndsWithNoCase(path, ".cer")))
        {
            // Without a record the views could not show the exam.
            continue;
        }
        // Listed before the check for an existing record, so a path that was loaded earlier keeps
        // its place in the comparison although it is not read again.
        listed.push_back(path);
        if (m_Files.count(path) != 0)
        {
            ZUF_ASSERT(false);
            continue;
        }
        // A path without a matching index gets 0, so a short index list does not stop the load.
        auto file = std::make_unique<UVaveFUFile>(i < indices.size() ? indices[i] : 0, path);
        file->Load();
        m_Files.emplace(path, std::move(file));
    }
    m_FilePaths = listed;
    // Needs both the new path list and the loaded records, since the dates are looked up through
    // the path.
    SortFilesByDate();
    RefreshControllers();
    if (!paths.empty())
    {
        // The name comes from the first path as passed in, not from the earliest exam after
        // sorting. The raw-data path is derived from the result, so it has to be made second.
        MakeFollowUpFilePath(paths.front(), m_strFollowUpFilePath, ".cfu");
        MakeRawDataFilePath();
    }
}

// Selection sort, earliest first: each pass finds the smallest date behind p and swaps it in when
// it is strictly earlier. Dates 30, 10, 20 become 10, 30, 20 after the first pass and 10, 20, 30
// after the second.
void UVaveFUManager::SortFilesByDate()
{
    auto dateOf = [this](const std::string& path) {
        const auto found = m_Files.find(path);
        // A path without a record counts as date 0 and so sorts before exams with later dates.
        return found != m_Files.end() ? found->second->GetSavedDateTime() : int64_t(0);
    };
    // Written as p + 1 < size because size() - 1 would wrap around on an empty list.
    for (size_t p = 0; p + 1 < m_FilePaths.size(); ++p)
    {
        size_t smallest = p + 1;
        for (size_t q = p + 2; q < m_FilePaths.size(); ++q)
        {
            if (dateOf(m_FilePaths[q]) < dateOf(m_FilePaths[smallest]))
                smallest = q;
        }
        if (dateOf(m_FilePaths[smallest]) < dateOf(m_FilePaths[p]))
            std::swap(m_FilePaths[p], m_FilePaths[smallest]);
    }
}

UVaveFUChartController* UVaveFUManager::CreateController(int32_t type)
{
    if (m_Controllers.count(type) != 0)
    {
        ZUF_ASSERT(false);
        return nullptr;
    }
    std::unique_ptr<UVaveFUChartController> controller;
    if (type == kTicChartType)
        controller = std::make_unique<UVaveFUTICChartController>(this, type);
    else
        controller = std::make_unique<UVaveFUChartController>(this, type);
    // The bare pointer is taken before the move empties the unique_ptr; the map owns the
    // controller from then on.
    UVaveFUChartController* made = controller.get();
    m_Controllers.emplace(type, std::move(controller));
    // Creating also activates. LoadFollowUpFile makes several controllers in a row and therefore
    // sets the saved active one after its loop.
    m_pActiveController = made;
    m_bModified = true;
    return made;
}

void UVaveFUManager::DeleteController(int32_t type)
{
    if (UVaveFUChartController* controller = FindController(type))
        DeleteController(controller);
}

// Removes a controller and, when it was the active one, picks a successor first. The pointer must
// still be valid on entry, as its type is read to find the map entry, and it is dangling on
// return.
void UVaveFUManager::DeleteController(UVaveFUChartController* controller)
{
    if (controller == nullptr)
        return;
    const auto entry = m_Controllers.find(controller->GetType());
    // Compares the object as well as the type, so another controller of the same type does not
    // cause the registered one to be deleted.
    if (entry == m_Controllers.end() || entry->second.get() != controller)
        return;
    if (controller == m_pActiveController)
    {
        if (m_Controllers.size() == 1)
        {
            m_pActiveController = nullptr;
            m_bModified = true;
        }
        else
        {
            // The next charted type after it in the parameter order, else
            // the nearest before it.
            UVaveFUChartController* next = nullptr;
            // Searches from the back, so a type that a loaded order holds twice is taken at its
            // last place.
            const auto last = std::find(m_ParamOrder.rbegin(), m_ParamOrder.rend(), controller->GetType());
            if (last != m_ParamOrder.rend())
            {
                // Turns the reverse iterator into a forward index: for type 5 in the initial
                // order, rend() - last is 5, which gives index 4.
                const size_t at = size_t(m_ParamOrder.rend() - last) - 1;
                // With charts for 2, 5 and 9 in the initial order, removing the active 5 activates
                // 9, the first charted type behind it. Removing an active 9 finds nothing behind
                // it and the loop below goes back to 5.
                for (size_t i = at + 1; i < m_ParamOrder.size() && next == nullptr; ++i)
                    next = FindController(m_ParamOrder[i]);
                for (size_t i = at; i > 0 && next == nullptr; --i)
                    next = FindController(m_ParamOrder[i - 1]);
                // The controller being removed is still in the map here, so a type listed twice
                // could lead the backward search to it.
                if (next == controller)
                    next = nullptr;
            }
            m_pActiveController = next;
            if (next != nullptr)
                m_bModified = true;
        }
    }
    // Comes last, because it destroys the controller whose type and address the steps above use.
    m_Controllers.erase(entry);
}

UVaveFUChartController* UVaveFUManager::FindController(int32_t type) const
{
    const auto found = m_Controllers.find(type);
    return found != m_Controllers.end() ? found->second.get() : nullptr;
}

// Only a bare pointer is kept, so it must be null or a controller from m_Controllers; Save later
// reads its type.
void UVaveFUManager::SetActiveController(UVaveFUChartController* controller)
{
    m_pActiveController = controller;
    m_bModified = true;
}

// On success `info` receives the record's data; for an unknown path it is left as the caller
// passed it.
bool UVaveFUManager::GetFileInfo(const std::string& path, UVaveFUFileInfo& info) const
{
    const UVaveFUFile* file = FindFile(path);
    if (file == nullptr)
    {
        ZUF_ASSERT(false);
        return false;
    }
    info = file->GetInfo();
    return true;
}

const UVaveFUFile* UVaveFUManager::FindFile(const std::string& path) const
{
    const auto found = m_Files.find(path);
    return found != m_Files.end() ? found->second.get() : nullptr;
}

void UVaveFUManager::SetFileChecked(const std::string& path, bool checked)
{
    const auto found = m_Files.find(path);
    if (found == m_Files.end())
    {
        ZUF_ASSERT(false);
        return;
    }
    found->second->SetChecked(checked);
    // Also marks the comparison as modified, so the new check state reaches the next Save.
    RefreshControllers();
}

void UVaveFUManager::RefreshControllers()
{
    for (const auto& [type, controller] : m_Controllers)
        controller->Refresh();
    m_bModified = true;
}

void UVaveFUManager::MoveParamDown(int32_t type)
{
    const auto found = std::find(m_ParamOrder.begin(), m_ParamOrder.end(), type);
    if (found == m_ParamOrder.end())
        ZUF_ASSERT(false);
    else if (found + 1 != m_ParamOrder.end())
        std::iter_swap(found, found + 1);
    m_bModified = true;
}

void UVaveFUManager::MoveParamUp(int32_t type)
{
    const auto found = std::find(m_ParamOrder.begin(), m_ParamOrder.end(), type);
    if (found == m_ParamOrder.end())
        ZUF_ASSERT(false);
    else if (found != m_ParamOrder.begin())
        std::iter_swap(found, found - 1);
    m_bModified = true;
}

void UVaveFUManager::MakeRawDataFilePath()
{
    const std::string& path = m_strFollowUpFilePath;
    const char sep = PathSeparatorOf(path);
    const size_t cut = path.rfind(sep);
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut);
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    // The last dot separates the extension, so F/a.b.cfu has the stem "a.b" and gives
    // F/a.b/a.b.bin. A name without a dot gets one added.
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string upToDot = dot == std::string::npos ? name + "." : name.substr(0, dot + 1);
    m_strRawDataFilePath = folder + sep + stem + sep + upToDot + "bin";
}

// Writes the exams, the parameter order with its controllers, and the active type. The raw file is
// written along the way, while the tree is only handed over at CommitSave, after each collected
// step has succeeded. A failure leaves the modified flag set, so a later call tries again.
bool UVaveFUManager::Save()
{
    // Nothing to write counts as success.
    if (!m_bModified)
        return true;
    if (m_strFollowUpFilePath.empty())
        return false;
    UVaveResultPair pair(m_strFollowUpFilePath, m_strRawDataFilePath);
    if (!pair.BeginSave())
        return false;
    UFile* raw = pair.GetRawFile();
    UDataTree tree("FolUpInfo", m_strFollowUpFilePath.c_str());
    UStudyTreeResult result;
    result.Keep(tree.AddElement("Version:", "1.0"));
    if (UDataTree* files = tree.AddSubTree("Files"))
    {
        result.Keep(files->AddElement("FileCount", int32_t(m_FilePaths.size())));
        // Written in list order, which LoadFollowUpFile takes over as it is: a restored comparison
        // is not sorted again.
        for (size_t i = 0; i < m_FilePaths.size(); ++i)
        {
            result.Keep(files->AddElement(IndexedKey("FilePath", int32_t(i)).c_str(), m_FilePaths[i]));
            UDataTree* info = files->AddSubTree(IndexedKey("FileInfo", int32_t(i)).c_str());
            const UVaveFUFile* file = FindFile(m_FilePaths[i]);
            if (info != nullptr)
                result.Keep(file != nullptr && file->WriteToTree(info, raw));
        }
    }
    if (UDataTree* params = tree.AddSubTree("ParamListInfo"))
    {
        result.Keep(params->AddElement("ParamListCount", int32_t(m_ParamOrder.size())));
        for (size_t i = 0; i < m_ParamOrder.size(); ++i)
        {
            result.Keep(params->AddElement(IndexedKey("Param", int32_t(i)).c_str(), m_ParamOrder[i]));
            UVaveFUChartController* controller = FindController(m_ParamOrder[i]);
            // Only a charted type gets a Property entry. Its index is that of the parameter, so
            // the indices may have gaps, and loading takes a missing one as "no chart".
            if (controller == nullptr)
                continue;
            if (UDataTree* property = params->AddSubTree(IndexedKey("Property", int32_t(i)).c_str()))
                result.Keep(controller->Save(property, raw));
        }
    }
    if (m_pActiveController != nullptr)
        result.Keep(tree.AddElement("ActiveType", m_pActiveController->GetType()));
    if (!result.All())
    {
        pair.AbandonSave();
        return false;
    }
    // Only a comparison that was written counts as saved: a failed save
    // keeps asking before the window closes.
    if (!pair.CommitSave(tree))
        return false;
    m_bModified = false;
    return true;
}

// Restores what Save wrote. A failed item does not stop the reading: what could be read is kept,
// and the return value tells whether all collected steps succeeded.
bool UVaveFUManager::LoadFollowUpFile()
{
    UVaveResultPair pair(m_strFollowUpFilePath, m_strRawDataFilePath);
    switch (pair.Open())
    {
    case UVaveResultPair::OpenResult::NoRawData:
    case UVaveResultPair::OpenResult::Mismatch:
        return false;
    case UVaveResultPair::OpenResult::NoTree:
        m_bSaved = true;
        return false;
    case UVaveResultPair::OpenResult::Opened:
        break;
    }
    const UDataTree* tree = pair.GetTree();
    UFile* raw = pair.GetRawFile();
    UStudyTreeResult result;
    std::string version;
    tree->GetElement("Version:", version, 32, "1.0");
    if (const UDataTree* files = tree->GetSubTree("Files"))
    {
        int32_t count = 0;
        result.Keep(files->GetElement("FileCount", count, 0));
        // The loops run to StoredCount, not to the number in the file; when the two differ, the
        // load goes on but returns false.
        result.Keep(StoredCount(files, count) == count);
        for (int32_t i = 0; i < StoredCount(files, count); ++i)
        {
            std::string path;
            result.Keep(files->GetElement(IndexedKey("FilePath", i).c_str(), path, 255, nullptr));
            const UDataTree* info = files->GetSubTree(IndexedKey("FileInfo", i).c_str());
            // An exam without its record is left out with its path.
            if (!result.Keep(info != nullptr))
                continue;
            int32_t series = 0;
            info->GetElement("SeriesIndex", series, 0);
            auto file = std::make_unique<UVaveFUFile>(series, path);
            result.Keep(file->ReadFromTree(info, raw));
            m_Files[path] = std::move(file);
            m_FilePaths.push_back(path);
        }
    }
    if (const UDataTree* params = tree->GetSubTree("ParamListInfo"))
    {
        // The initial order is dropped only when the file brings its own, so it stays in force for
        // a file without this section.
        m_ParamOrder.clear();
        int32_t count = 0;
        result.Keep(params->GetElement("ParamListCount", count, 0));
        result.Keep(StoredCount(params, count) == count);
        for (int32_t i = 0; i < StoredCount(params, count); ++i)
        {
            int32_t type = 0;
            result.Keep(params->GetElement(IndexedKey("Param", i).c_str(), type, 0));
            m_ParamOrder.push_back(type);
            const UDataTree* property = params->GetSubTree(IndexedKey("Property", i).c_str());
            // A type whose settings come twice keeps the first.
            if (property == nullptr || FindController(type) != nullptr)
                continue;
            if (UVaveFUChartController* controller = CreateController(type))
                controller->Load(property, raw);
        }
    }
    int32_t active = 0;
    // Replaces the controller that the loop made active last. The result is null when the saved
    // type has no controller; without the entry, the last one made stays active.
    if (tree->GetElement("ActiveType", active))
        m_pActiveController = FindController(active);
    m_bSaved = true;
    return result.All();
}

void MakeFollowUpFilePath(const std::string& examPath, std::string& out, const std::string& extension)
{
    static const std::string kMarker = "PATIENTDATA";
    // 11 is the length of the marker text.
    if (examPath.size() < 11 || examPath.find(kMarker) == std::string::npos)
        return;
    const char sep = PathSeparatorOf(examPath);
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;)
    {
        const size_t at = examPath.find(sep, start);
        // Empty parts are kept, so a leading separator survives: /data/PATIENTDATA/P1/x.dcm splits
        // into an empty part, data, PATIENTDATA, P1 and x.dcm.
        parts.push_back(examPath.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    // The patient's folder: the archive keeps its patients' folders right
    // below its "PATIENTDATA" root, and the launcher lists and opens a
    // patient's comparisons there.
    const auto marker = std::find(parts.begin(), parts.end(), kMarker);
    // For D:/PATIENTDATA/P1/S1/x.dcm the marker is part 1, so 3 parts stay and the result starts
    // with D:/PATIENTDATA/P1/. For D:/OLDPATIENTDATA/P1/x.dcm no part equals the marker, so only
    // D:/OLDPATIENTDATA/ is kept.
    const size_t keep = marker == parts.end() ? 2 : size_t(marker - parts.begin()) + 2;
    // Only shortens: resizing a shorter list would add empty parts and so extra separators.
    if (parts.size() > keep)
        parts.resize(keep);
    char guid[256] = {};
    int size = int(sizeof(guid));
    UDcmToolKit::GenerateGUID(guid, size);
    std::string path;
    for (const std::string& part : parts)
        path += part + sep;
    out = path + guid + extension;
}
