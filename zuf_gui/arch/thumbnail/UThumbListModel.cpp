/*
 * Fills a tree model with one row for each accepted file and keeps images only around the rows in
 * use. The InitFileList forms and SetPath empty the model, gather their options in a RowExtras and
 * end in FillRows. Preparing a row hands it to the requested manager, then lets the generator
 * supply roles that are still empty. Once enough long-idle messages have been counted, images
 * outside the requested window are dropped and the subscription ends until StartPrepareData renews
 * it. ReleaseAllData clears the requests together with the rows they point to.
 */
#include "UThumbListModel.h"

#include "UAbstractThumbListAddtionInfoGenrator.h"
#include "UAbstractThumbListRequestedManager.h"
#include "UBitPatternTransformerFacade.h"
#include "UBodyMarkPattern.h"
#include "UCustomAutoDefineDataSet.h"
#include "UException.h"
#include "UFileFind.h"
#include "UMessage.h"
#include "UPathTool.h"
#include "UString.h"
#include "UThumbImage.h"
#include "UThumbListFilePatientInfo.h"
#include "UTreeWidgetItem.h"
#include "UVariant.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <string>

namespace
{
constexpr int kLongIdleMsg = 0x1000040;
constexpr int kTextSize = 256;

// The separator of a path's own style: "/" for a path that starts with it.
char SeparatorOf(const char* path)
{
    return path[0] == '/' ? '/' : '\\';
}

// Adds a separator only where the folder lacks one: "/a" and "/a/" joined with "b.jpg" both give
// "/a/b.jpg", and "C:\a" gives "C:\a\b.jpg". An empty folder gives the bare name.
std::string JoinPath(const char* folder, const char* name)
{
    std::string joined(folder);
    if (!joined.empty() && joined.back() != SeparatorOf(folder))
        joined += SeparatorOf(folder);
    return joined + name;
}

// An icon or description entry that means "none": null or starting with '0'.
bool NoEntry(const char* text)
{
    return text == nullptr || text[0] == '0';
}

// The whole list, or none when it is empty or of another length than the
// files (reported).
const UStringArray* Checked(const UStringArray& list, int files, const char* condition)
{
    if (list.size() == 0)
        return nullptr;
    if (list.size() != files)
    {
        UException::Assert(condition, "", __FILE__, __LINE__);
        return nullptr;
    }
    // The result points at the caller's own list, so it may be used only while that list lives;
    // the InitFileList forms use it up within the same call.
    return &list;
}

const std::vector<const short*>* Checked(const std::vector<const short*>& list, int files, const char* condition)
{
    if (list.empty())
        return nullptr;
    if (list.size() != static_cast<size_t>(files))
    {
        UException::Assert(condition, "", __FILE__, __LINE__);
        return nullptr;
    }
    return &list;
}

// The type test comes first because a role without data gives a variant of another type. The
// thumbnail is reached through the variant, so callers keep the variant alive while they use the
// pointer.
UThumbImage* ThumbOf(const UVariant& value)
{
    return value.GetType() == ThumbRole ? value.AsThumb() : nullptr;
}
} // namespace

// What a form of InitFileList sets besides the thumbnail.
struct UThumbListModel::RowExtras
{
    bool tip = false;
    const UStringArray* icons = nullptr;
    const UStringArray* descriptions = nullptr;
    const std::vector<const short*>* marks = nullptr;
    float scale = 1.0F;
    SignFunc sign = nullptr;
    int checked = -1; // -1 none, 0 off, 1 on
};

UThumbListModel::UThumbListModel(UObject* parent) : UTreeModel(parent)
{
    for (const char* type : {"CIN", "DCM", "FRM", "AVI", "BMP", "JPG", "SE", "SR", "png", "PNG", "PDF"})
        m_fileTypes.insert(UString(type));
    SubscribeLongIdleMsg(true);
}

UThumbListModel::~UThumbListModel()
{
    // The requests are cleared and the manager deleted while the members of this model still
    // exist, because a manager may call back into its model during both steps, for example to ask
    // GetCinNeedPlay.
    if (m_pRequestedManager != nullptr)
        m_pRequestedManager->Clear();
    delete m_pRequestedManager;
    m_pRequestedManager = nullptr;
    delete m_pAddtionInfoGenrator;
    delete m_pPatientInfo;
}

void UThumbListModel::SetThumbListRequestedManager(UAbstractThumbListRequestedManager* manager)
{
    m_pRequestedManager = manager;
    // The manager needs this back pointer before its first request, since it reads rows and the
    // cine setting through it.
    if (manager != nullptr)
        manager->m_ThumbListModel = this;
}

void UThumbListModel::SetThumbListAddtionInfoGenrator(UAbstractThumbListAddtionInfoGenrator* generator)
{
    // Without this test, setting the same generator again would delete it and then store the dead
    // pointer.
    if (generator == m_pAddtionInfoGenrator)
        return;
    delete m_pAddtionInfoGenrator;
    m_pAddtionInfoGenrator = generator;
}

void UThumbListModel::AddAppropriateFileType(const char* type)
{
    if (type == nullptr)
        return;
    for (int i = 0; i < m_fileTypes.size(); ++i)
        if (std::strcmp(m_fileTypes[i], type) == 0)
            return;
    m_fileTypes.insert(UString(type));
}

// Takes the text after the last dot in upper case and looks for an exact match, so "scan.jpg" is
// looked up as "JPG". Null and empty names are refused before the search.
bool UThumbListModel::FileTypeAppropriate(const char* file) const
{
    if (file == nullptr || file[0] == '\0')
        return false;
    const char* dot = std::strrchr(file, '.');
    std::string type = dot != nullptr ? dot + 1 : "";
    for (char& c : type)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int i = 0; i < m_fileTypes.size(); ++i)
        if (type == m_fileTypes[i])
            return true;
    return false;
}

// Works only while cine play is on, so SetCinNeedPlay has to come before InitFileList for the
// patient info to be taken. The info is copied into an object made on first use; null empties that
// object but keeps it, so pointers from GetFilePatientInfo stay usable.
void UThumbListModel::SetFilePatientInfo(const UThumbListFilePatientInfo* info)
{
    if (!m_bCinNeedPlay)
        return;
    if (m_pPatientInfo == nullptr)
        m_pPatientInfo = new UThumbListFilePatientInfo();
    if (info != nullptr)
        *m_pPatientInfo = *info;
    else
        m_pPatientInfo->Clear();
}

void UThumbListModel::SubscribeLongIdleMsg(bool subscribe)
{
    if (subscribe)
        SubscribeMessage(kLongIdleMsg);
    else
        UnSubscribeMessage(kLongIdleMsg);
    // The flag follows the subscription, which lets StartPrepareData subscribe again without doing
    // so twice.
    m_bLongIdleSubscribed = subscribe;
}

// Appends a row for each accepted file and announces them all with one signal at the end. The side
// lists are read at the file's own index i, not at the row number: if file 1 of 3 is refused, file
// 2 becomes the second new row but still takes icon 2.
void UThumbListModel::FillRows(const UStringArray& files, const RowExtras& extras)
{
    SetHeaderData(0, Horizontal, UVariant(""), TextRole);
    UTreeWidgetItem* root = GetRootItem();
    if (root == nullptr)
    {
        UException::Assert("p_root_item", "", __FILE__, __LINE__);
        return;
    }
    // Remembers where the new rows begin; the growth in child count gives the number of accepted
    // files for the signal.
    const int first = root->ChildSize();
    for (int i = 0; i < files.size(); ++i)
    {
        const char* file = files[i];
        if (!FileTypeAppropriate(file))
            continue;
        auto* item = new UTreeWidgetItem(root);
        UVariant value;
        // The file is stored without its image, which is loaded later when the row is requested.
        value.SetThumbFile(file, false, true);
        item->SetData(0, ThumbRole, value);
        if (extras.tip)
        {
            // A file name is never longer than its path, so the path's length plus a terminator is
            // room enough.
            std::string name(std::strlen(file) + 1, '\0');
            if (UPathTool::GetFileFromPath(file, name.data()))
            {
                value.SetText(name.c_str());
                item->SetData(0, TipRole, value);
            }
        }
        const char* icon = extras.icons != nullptr ? (*extras.icons)[i] : nullptr;
        std::string folder;
        // A sign function takes the place of the icon list. For "/a/b.jpg" it is called with "/a"
        // and "b.jpg". The folder string is declared outside this block so that it outlives the
        // use of the icon pointer below, should the function return a pointer into it.
        if (extras.sign != nullptr)
        {
            const char* sep = std::strrchr(file, SeparatorOf(file));
            folder = sep != nullptr ? std::string(file, sep) : std::string(file);
            icon = extras.sign(folder.c_str(), sep != nullptr ? sep + 1 : file);
        }
        if (!NoEntry(icon))
        {
            value.SetIconFile(icon);
            item->SetData(0, IconFileRole, value);
        }
        // A negative value stores no check mark at all, which differs from storing one that is
        // off.
        if (extras.checked >= 0)
        {
            value.SetChecked(extras.checked == 1);
            item->SetData(0, CheckedRole, value);
        }
        if (extras.descriptions != nullptr && !NoEntry((*extras.descriptions)[i]))
        {
            value.SetThumbDescription((*extras.descriptions)[i]);
            item->SetData(0, ThumbDescriptionRole, value);
        }
        const short* mark = extras.marks != nullptr ? (*extras.marks)[static_cast<size_t>(i)] : nullptr;
        if (mark != nullptr)
        {
            UBitPatternTransformerFacade facade(mark);
            // Entries 6 and 7 of the mark are read here, so a mark must hold at least eight
            // shorts. They are passed on halved: 64 becomes 32.
            facade.Resize(static_cast<short>(extras.scale), static_cast<short>(mark[6] / 2),
                          static_cast<short>(mark[7] / 2), true);
            value.SetThumbBodyMarkFlag(facade);
            item->SetData(0, ThumbBodyMarkFlagRole, value);
        }
    }
    EmitForRowsInserted(first, root->ChildSize() - first, GetRootIndex());
}

void UThumbListModel::InitFileList(const UStringArray& files, bool tip, const UStringArray& icons,
                                   const UStringArray& descriptions, const std::vector<const short*>& marks,
                                   float scale, const UThumbListFilePatientInfo* patientInfo)
{
    // The old rows go first, because FillRows appends to whatever the root still holds.
    ReleaseAllData();
    SetFilePatientInfo(patientInfo);
    RowExtras extras;
    extras.tip = tip;
    extras.descriptions = Checked(descriptions, files.size(), "ThumbDescription_num==file_num");
    extras.marks = Checked(marks, files.size(), "ThumbLabel_num==file_num");
    extras.icons = Checked(icons, files.size(), "icon_num==file_num");
    extras.scale = scale;
    FillRows(files, extras);
}

void UThumbListModel::InitFileList(const UStringArray& files, bool tip, const UStringArray& icons)
{
    ReleaseAllData();
    RowExtras extras;
    extras.tip = tip;
    extras.icons = Checked(icons, files.size(), "icon_num==file_num");
    // Rows of this form start checked, those of the sign form with patient info start unchecked,
    // and the other two forms store no check mark. This form also leaves the patient info as it
    // was.
    extras.checked = 1;
    FillRows(files, extras);
}

void UThumbListModel::InitFileList(const UStringArray& files, bool tip, SignFunc sign,
                                   const UStringArray& descriptions, const std::vector<const short*>& marks,
                                   float scale)
{
    ReleaseAllData();
    RowExtras extras;
    extras.tip = tip;
    extras.sign = sign;
    extras.descriptions = Checked(descriptions, files.size(), "ThumbDescription_num==file_num");
    extras.marks = Checked(marks, files.size(), "ThumbLabel_num==file_num");
    extras.scale = scale;
    FillRows(files, extras);
}

void UThumbListModel::InitFileList(const UStringArray& files, bool tip, SignFunc sign,
                                   const UThumbListFilePatientInfo* patientInfo)
{
    ReleaseAllData();
    SetFilePatientInfo(patientInfo);
    RowExtras extras;
    extras.tip = tip;
    extras.sign = sign;
    extras.checked = 0;
    FillRows(files, extras);
}

namespace
{
// Keeps one entry for each name, even a null one, so that an index into the names still fits the
// icon list of the same length.
UStringArray JoinAll(const char* folder, const UStringArray& names)
{
    UStringArray files;
    for (int i = 0; i < names.size(); ++i)
        files.insert(UString(folder != nullptr && names[i] != nullptr ? JoinPath(folder, names[i]).c_str() : ""));
    return files;
}
} // namespace

void UThumbListModel::InitFileList(const char* folder, const UStringArray& names, bool tip, const UStringArray& icons)
{
    InitFileList(JoinAll(folder, names), tip, icons);
}

void UThumbListModel::InitFileList(const char* folder, const UStringArray& names, bool tip, SignFunc sign)
{
    // The null patient info selects the form whose rows start unchecked, and it empties the stored
    // info if cine play is on.
    InitFileList(JoinAll(folder, names), tip, sign, nullptr);
}

// Collects the whole folder before touching the model. A null or empty folder name returns early
// and keeps the present rows, while a search that finds nothing goes on with an empty list and so
// clears them.
void UThumbListModel::SetPath(const char* folder, bool tip, SignFunc sign)
{
    if (folder == nullptr || folder[0] == '\0')
        return;
    UStringArray files;
    UFileFind find;
    FS_NODE_DATA node{};
    if (find.GetFirst(JoinPath(folder, "*.*").c_str(), node) && find.GetErrorCode() != 24)
    {
        do
        {
            // Nodes with either of these attribute bits set are left out of the list.
            if ((node.attributes & (0x10 | 0x08)) == 0)
                files.insert(UString(JoinPath(folder, node.name).c_str()));
        } while (find.GetNext(node));
        find.GetDone();
    }
    InitFileList(files, tip, sign, nullptr);
}

void UThumbListModel::ReleaseAllData()
{
    UTreeModel::ReleaseAllData();
    // The manager holds indexes of the rows just released, so its requests must go too.
    if (m_pRequestedManager != nullptr)
        m_pRequestedManager->Clear();
}

// Starts a new window: the old requests are forgotten, and the PrepareData calls that follow build
// up the range that OnLongIdle will spare. The subscription is renewed because OnLongIdle ends it
// after its work is done.
void UThumbListModel::StartPrepareData()
{
    if (m_pRequestedManager != nullptr)
        m_pRequestedManager->Clear();
    if (!m_bLongIdleSubscribed)
        SubscribeLongIdleMsg(true);
}

void UThumbListModel::PrepareData(const UModelIndex& index)
{
    UVariant value;
    Data(index, value, ThumbRole);
    UThumbImage* thumb = ThumbOf(value);
    if (thumb == nullptr)
        return;
    // Tells the manager whether an image is already held, so that it can record the row without
    // loading it again.
    if (m_pRequestedManager != nullptr)
        m_pRequestedManager->RequestElement(index, thumb->GetImage() != nullptr);
    PrepareAddtionInfoData(index);
}

// Generates just the roles that the generator asks for and the row does not hold yet, so values
// set by FillRows or an earlier pass win. When generation fails the role stays empty and is tried
// again the next time the row is prepared. Changes are stored without notification.
void UThumbListModel::PrepareAddtionInfoData(const UModelIndex& index)
{
    UAbstractThumbListAddtionInfoGenrator* generator = m_pAddtionInfoGenrator;
    if (generator == nullptr)
        return;
    UVariant value;
    Data(index, value, ThumbRole);
    UThumbImage* thumb = ThumbOf(value);
    if (thumb == nullptr)
        return;
    const std::string file = thumb->GetFileName();
    const auto missing = [&](int role) {
        UVariant held;
        Data(index, held, role);
        return !held.IsValid();
    };
    // One body serves the three text roles: the member pointers choose which generator call fills
    // the buffer and which setter turns it into a variant.
    const auto text = [&](int role, bool (UAbstractThumbListAddtionInfoGenrator::*make)(const char*, char*),
                          void (UVariant::*store)(const char*)) {
        char buffer[kTextSize] = {};
        if (!missing(role) || !(generator->*make)(file.c_str(), buffer))
            return;
        // Ends the text even if the generator filled all 256 bytes; at most 255 characters are
        // kept.
        buffer[kTextSize - 1] = '\0';
        UVariant made;
        (made.*store)(buffer);
        SetData(index, made, role, false);
    };
    if (generator->GetNeedGenrateTipRole())
        text(TipRole, &UAbstractThumbListAddtionInfoGenrator::GenrateTipRole, &UVariant::SetText);
    if (generator->GetNeedGenrateIconFileRole())
        text(IconFileRole, &UAbstractThumbListAddtionInfoGenrator::GenrateIconFileRole, &UVariant::SetIconFile);
    if (generator->GetNeedGenrateThumbDescriptionRole())
        text(ThumbDescriptionRole, &UAbstractThumbListAddtionInfoGenrator::GenrateThumbDescriptionRole,
             &UVariant::SetThumbDescription);
    if (generator->GetNeedGenrateThumbBodyMarkFlagRole() && missing(ThumbBodyMarkFlagRole))
    {
        // The generator works on a pattern of no dots of its own.
        static const short kNoDots[8] = {};
        UBitPatternTransformerFacade facade(kNoDots);
        if (generator->GenrateThumbBodyMarkFlagRole(file.c_str(), &facade))
        {
            UVariant made;
            made.SetThumbBodyMarkFlag(facade);
            SetData(index, made, ThumbBodyMarkFlagRole, false);
        }
    }
}

// Long-idle messages are used up here; others, and a null one, go to the base handler.
void UThumbListModel::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == kLongIdleMsg)
    {
        OnLongIdle();
        return;
    }
    UObject::HandleSyncMessage(msg);
}

void UThumbListModel::OnLongIdle()
{
    // With releasing switched off the messages keep coming: the count stops
    // at its top instead of wrapping.
    if (m_nLongIdleCount < INT_MAX)
        ++m_nLongIdleCount;
    // With the default of 10, nine messages do nothing but count and the tenth goes on. Zero or a
    // negative interval switches releasing off.
    if (m_nLongIdleCount < m_nLongIdleIntervals || m_nLongIdleIntervals <= 0)
        return;
    if (m_pRequestedManager != nullptr && m_pRequestedManager->HasIvalidElement())
    {
        // Elements are still waiting for their images, so the full run of messages has to pass
        // again before anything is dropped.
        m_nLongIdleCount = 0;
        return;
    }
    if (m_pRequestedManager != nullptr)
    {
        const UModelIndex top = m_pRequestedManager->TopRequestedIndex();
        const UModelIndex bottom = m_pRequestedManager->BottomRequestedIndex();
        if (top.IsValid() && bottom.IsValid())
        {
            const UModelIndex parent = top.Parent();
            // Releases what lies above and below the window. With rows 20 to 29 requested out of
            // 100, that is 0 to 19 and 30 to 99. A window starting at row 0 gives a last row of
            // -1, and the loop does not run.
            ReleaseDotData(0, top.Row() - 1, top.Column(), parent, false);
            ReleaseDotData(bottom.Row() + 1, RowCount(parent) - 1, top.Column(), parent, false);
        }
    }
    // There is nothing more to release until rows are prepared again, so the messages are given up
    // for now.
    SubscribeLongIdleMsg(false);
}

// Drops an image by storing a new thumbnail of the same file, made as FillRows makes it, so the
// row can be requested again. Both ends of the range are clipped to the existing rows. Rows
// without an image are skipped, which also spares them a notification.
void UThumbListModel::ReleaseDotData(int first, int last, int column, const UModelIndex& parent, bool notify)
{
    const int rows = RowCount(parent);
    for (int row = first < 0 ? 0 : first; row <= last && row < rows; ++row)
    {
        const UModelIndex index = Index(row, column, parent);
        UVariant value;
        Data(index, value, ThumbRole);
        UThumbImage* thumb = ThumbOf(value);
        if (thumb == nullptr || thumb->GetImage() == nullptr)
            continue;
        UVariant fresh;
        fresh.SetThumbFile(thumb->GetFileName(), false, true);
        SetData(index, fresh, ThumbRole, notify);
    }
}

void UThumbListModel::ClearAllAddtionInfoDataDependSize(int column)
{
    const UModelIndex root = GetRootIndex();
    for (int row = 0; row < RowCount(root); ++row)
    {
        const UModelIndex index = Index(row, column, root);
        UVariant value;
        Data(index, value, CustomAutoDefineRole);
        // Rows that never had such data stay without it instead of receiving an empty set.
        if (!value.IsValid())
            continue;
        UVariant empty;
        empty.SetCustomAutoDefineDataSet(new UCustomAutoDefineDataSet(true));
        SetData(index, empty, CustomAutoDefineRole, false);
    }
}

void UThumbListModel::ClearAllThumbImage(int column)
{
    // The last row passed is one past the end, which the clipping in ReleaseDotData absorbs.
    ReleaseDotData(0, RowCount(GetRootIndex()), column, GetRootIndex(), true);
}

void UThumbListModel::ClearAllPreparingDataRole(int column)
{
    const UModelIndex root = GetRootIndex();
    for (int row = 0; row < RowCount(root); ++row)
    {
        const UModelIndex index = Index(row, column, root);
        UVariant value;
        Data(index, value, PreparingRole);
        // Only a stored "not preparing" is turned round. Rows without the value or already
        // preparing are left alone, so no needless notification is sent.
        if (!value.IsValid() || value.AsBool())
            continue;
        UVariant preparing;
        preparing.SetPreparing(true);
        SetData(index, preparing, PreparingRole, true);
    }
}

// The data that depends on the size is emptied first and silently, so whoever reacts to the
// notifications of the next two steps no longer finds values for the old size. Requests are
// cleared last, which also discards those made during these notifications.
void UThumbListModel::OnThumbimgReSized(int column)
{
    ClearAllAddtionInfoDataDependSize(column);
    ClearAllThumbImage(column);
    ClearAllPreparingDataRole(column);
    if (m_pRequestedManager != nullptr)
        m_pRequestedManager->Clear();
}

void UThumbListModel::SetThumbListCinPlayState(bool play)
{
    if (m_pRequestedManager != nullptr)
        m_pRequestedManager->SetCinPlayState(play);
}

void UThumbListModel::PrePareContextData()
{
    m_bContextPending = false;
    if (m_pRequestedManager == nullptr)
        return;
    // Both ends are read once, before the loops, because each PrepareData adds a request and could
    // move them.
    const UModelIndex top = m_pRequestedManager->TopRequestedIndex();
    const UModelIndex bottom = m_pRequestedManager->BottomRequestedIndex();
    if (!top.IsValid() || !bottom.IsValid())
        return;
    const UModelIndex parent = top.Parent();
    const int rows = RowCount(parent);
    // Works outwards from the window: with rows 20 to 29 requested, two before and three after, it
    // prepares 19, 18, 30, 31 and 32. The loops stop at the first and last row of the parent.
    for (int i = 1; i <= m_nPageBefore && top.Row() - i >= 0; ++i)
        PrepareData(Index(top.Row() - i, top.Column(), parent));
    for (int i = 1; i <= m_nPageAfter && bottom.Row() + i < rows; ++i)
        PrepareData(Index(bottom.Row() + i, top.Column(), parent));
}
