/*
 * Loads the pictures and runs the savers on up to two displays. Every start or preview goes
 * through DoShowScreenSaverImg: the old savers are deleted, new ones are created, the pictures are
 * loaded and the main saver gets them. The agent owns the pictures and the savers merely use them,
 * so a saver has to go before its pictures do. Apart from that, it keeps three folder names
 * (saver, preview and user); accepting a preview copies the preview folder's pictures into the
 * saver folder, and a reset deletes that folder.
 */
#include "UScreenSaverAgent.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UDIB.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UImage.h"
#include "UImgScreenSaver.h"
#include "UMessage.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "UScreenSaverContentTypeAndFilter.h"
#include "UString.h"
#include "UStringArray.h"
#include "UTopmostLayer.h"
#include "UZufGuiConfigManager.h"

#include <cstring>
#include <filesystem>
#include <strings.h>
#include <system_error>

namespace
{
const char kSaverDirKey[] = "ScreenSaverBackDir";
const char kDefaultPictureKey[] = "ScreenSaverFile";

// The location of the key, or null when it is not configured.
const char* Location(const char* key)
{
    UEnvironmentConfigParser* config = UZufGuiConfigManager::GetEnvironmentConfig();
    return config != nullptr ? config->GetLocation(key, false) : nullptr;
}

// Index 0 is the picture type, so a folder scan picks up picture files and leaves others out.
const char* PictureFilter()
{
    return UScreenSaverContentTypeAndFilter::getContentFilter(0);
}

// The file name: what follows the path's last '/'.
std::string FileNameOf(const std::string& path)
{
    // "/a/b/c.png" gives "c.png"; a path that ends in '/' gives an empty name.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The extension: what follows the last '.' of the file name.
std::string ExtensionOf(const std::string& path)
{
    // Searching the file name alone keeps a dot in a folder name out of it: "/a.b/c" has no
    // extension, while "/a.b/c.bmp" gives "bmp".
    const std::string name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool IsDir(const std::string& folder)
{
    return !folder.empty() && UFsObj().IsDirExist(folder.c_str());
}

// Two texts naming one existing folder ("/a/b" and "/a/b/", or a link):
// emptying one would empty the other.
bool SameFolder(const std::string& a, const std::string& b)
{
    // Equal texts are settled without the file system, so this also works for a folder that does
    // not exist yet.
    if (a == b)
        return true;
    // With an error_code, equivalent reports a failure instead of throwing; a failed comparison
    // counts as two different folders.
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

std::vector<std::string> PictureFilesOf(const std::string& folder)
{
    UStringArray files;
    UFileUtil().BuildDirFileSet(folder.c_str(), files, PictureFilter());
    std::vector<std::string> out;
    for (int i = 0; i < files.size(); ++i)
        out.emplace_back(files[i]);
    return out;
}

// Deletes the files of the folder, not its subfolders.
void DeleteFilesIn(const std::string& folder)
{
    UStringArray files;
    UFileUtil util;
    util.GetSubFile(folder.c_str(), files);
    for (int i = 0; i < files.size(); ++i)
        util.DeleteFile(files[i]);
}

// The picture of one file, or null: a file the photo factory cannot open or
// load, or a 4-bit BMP, gives none.
UImage* LoadPicture(const std::string& path)
{
    UPhotoFactory* factory = UPhotoFactory::Instance();
    UPhotoFile* photo = factory->GetPhoto(path.c_str());
    if (photo == nullptr)
        return nullptr;
    UImage* picture = nullptr;
    if (photo->Load(path.c_str()))
    {
        const bool fourBitBmp =
            strcasecmp(ExtensionOf(path).c_str(), "BMP") == 0 && photo->GetDIB()->BitCount() == 4;
        if (!fourBitBmp)
            picture = new UImage(*photo->GetDIB());
    }
    // Reached after a failed Load too, so each photo obtained is given back once. The image is
    // built before this, while the photo is still held.
    factory->ReleasePhoto(photo);
    return picture;
}

// Messages carry a text as an integer address. The callers copy it into a std::string at once, so
// the sender's text need not outlive the call.
const char* TextAt(int64_t address)
{
    return reinterpret_cast<const char*>(static_cast<intptr_t>(address));
}
} // namespace

UScreenSaverAgent::UScreenSaverAgent() : UObject(nullptr, 0)
{
    if (const char* saverDir = Location(kSaverDirKey))
    {
        // Both folders start out the same, so DoOnPreviewOK has nothing to copy until another
        // preview folder is set. Without a configured location both stay empty.
        m_strSaverDir = saverDir;
        m_strPreviewDir = saverDir;
    }
    SubscribeMessage(MSG_RESET_SAVER_DIR);
}

UScreenSaverAgent::~UScreenSaverAgent()
{
    // The savers go before the pictures, because the main saver was handed pointers to them.
    DeleteSaverObj();
    UnSubscribeMessage(MSG_RESET_SAVER_DIR);
    DeletePictures();
}

void UScreenSaverAgent::StartScreenSaver()
{
    DoShowScreenSaverImg(!m_bDefaultPic || IsUserDefPicDirExist() ? m_strUserPicDir : m_strSaverDir);
}

void UScreenSaverAgent::StartSaverPreview()
{
    DoShowScreenSaverImg(!m_bDefaultPic || IsUserDefPicDirExist() ? m_strUserPicDir : m_strPreviewDir);
}

void UScreenSaverAgent::StopScreenSaver()
{
    DeleteSaverObj();
}

void UScreenSaverAgent::StopSaverPreview()
{
    DeleteSaverObj();
}

// Takes effect at the next start; a saver already on show keeps its pictures.
void UScreenSaverAgent::SetDefaultPic(bool useDefault)
{
    m_bDefaultPic = useDefault;
}

void UScreenSaverAgent::SetUserDefinePicDir(int64_t text)
{
    ZUF_ASSERT(text != 0);
    if (text != 0)
        m_strUserPicDir = TextAt(text);
}

void UScreenSaverAgent::DoSetPreviewDir(int64_t text)
{
    ZUF_ASSERT(text != 0);
    if (text != 0)
        m_strPreviewDir = TextAt(text);
}

void UScreenSaverAgent::DoResetPreviewDir()
{
    m_strPreviewDir = m_strSaverDir;
}

void UScreenSaverAgent::DoOnPreviewOK(int64_t)
{
    // Without a saver folder the copies would land in the root folder.
    if (m_strSaverDir.empty() || SameFolder(m_strPreviewDir, m_strSaverDir))
        return;
    // The list is complete before the saver folder is touched, and it holds full paths, from which
    // the copy loop takes the file names.
    const std::vector<std::string> files = PictureFilesOf(m_strPreviewDir);
    UFileUtil util;
    if (IsDir(m_strSaverDir))
        DeleteFilesIn(m_strSaverDir);
    else
        util.RecurBuildDir(m_strSaverDir.c_str());
    // The destination comes first, then the source: with saver folder "/s", "/p/a.png" is copied
    // to "/s/a.png".
    for (const std::string& file : files)
        util.CopyOneFile((m_strSaverDir + "/" + FileNameOf(file)).c_str(), file.c_str(), nullptr, nullptr);
    // From here on the preview shows the copies, and a second OK returns early because both
    // folders are the same.
    m_strPreviewDir = m_strSaverDir;
}

void UScreenSaverAgent::DoReset()
{
    ResetPic();
}

void UScreenSaverAgent::HandleSubscribedMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_RESET_SAVER_DIR)
        ResetPic();
}

void UScreenSaverAgent::DoShowScreenSaverImg(const std::string& folder)
{
    // The old savers must be gone before the pictures are loaded, since loading deletes the images
    // they were given. The folder matters just when the default picture is off.
    DeleteSaverObj();
    CreateSaverObj();
    if (m_bDefaultPic)
        GetDefPicImg();
    else
        GetPicImg(folder);
    Start();
}

void UScreenSaverAgent::GetDefPicImg()
{
    // Without a configured location the pictures from an earlier start stay loaded.
    const char* file = Location(kDefaultPictureKey);
    if (file == nullptr)
        return;
    DeletePictures();
    if (UImage* picture = LoadPicture(file))
        m_Pictures.push_back(picture);
}

void UScreenSaverAgent::GetPicImg(const std::string& folder)
{
    DeletePictures();
    // Files that give no picture are skipped, so m_Pictures holds no null entries.
    for (const std::string& file : PictureFilesOf(folder))
        if (UImage* picture = LoadPicture(file))
            m_Pictures.push_back(picture);
}

// Removes the folder on disk but keeps its name in m_strSaverDir, so that DoOnPreviewOK can build
// it again.
void UScreenSaverAgent::ResetPic()
{
    if (!IsDir(m_strSaverDir))
        return;
    DeleteFilesIn(m_strSaverDir);
    UFileUtil().DelOneDir(m_strSaverDir.c_str(), nullptr, nullptr);
}

void UScreenSaverAgent::CopyDefPic()
{
    const char* location = Location(kDefaultPictureKey);
    if (location == nullptr || m_strSaverDir.empty())
        return;
    const std::string file = location;
    if (file.find('/') == std::string::npos)
        return;
    UFileUtil util;
    util.RecurBuildDir(m_strSaverDir.c_str());
    util.CopyOneFile((m_strSaverDir + "/" + FileNameOf(file)).c_str(), file.c_str(), nullptr, nullptr);
}

void UScreenSaverAgent::CreateSaverObj()
{
    UTopmostLayer* layer = RudevUrudev::GetTopmostLayer();
    ZUF_ASSERT(layer);
    if (layer != nullptr)
    {
        m_pMainSaver = new UImgScreenSaver(layer, 0, 0, 0, layer->GetWidth(), layer->GetHeight());
        // The holder is the address of the agent's own pointer. A saver destroyed along with its
        // parent clears it, which keeps DeleteSaverObj from deleting it a second time.
        m_pMainSaver->SetHolder(&m_pMainSaver);
    }
    if (UAbstractScreen* second = RudevUrudev::GetSecondScreen())
    {
        m_pSecondSaver = new UImgScreenSaver(second, 0, 0, 0, second->GetWidth(), second->GetHeight());
        m_pSecondSaver->SetHolder(&m_pSecondSaver);
    }
}

// Deleting null does nothing, so this may run with no saver on show, as on a second stop.
void UScreenSaverAgent::DeleteSaverObj()
{
    delete m_pMainSaver;
    m_pMainSaver = nullptr;
    delete m_pSecondSaver;
    m_pSecondSaver = nullptr;
}

void UScreenSaverAgent::Start()
{
    if (m_pMainSaver != nullptr)
    {
        // The pointers are shared, not handed over: the images must stay alive until this saver is
        // deleted.
        m_pMainSaver->SetPictures(m_Pictures);
        m_pMainSaver->Start();
    }
    // The second display shows only the saver's background.
    if (m_pSecondSaver != nullptr)
        m_pSecondSaver->Start();
}

bool UScreenSaverAgent::IsUserDefPicDirExist() const
{
    return IsDir(m_strUserPicDir);
}

void UScreenSaverAgent::DeletePictures()
{
    for (UImage* picture : m_Pictures)
        delete picture;
    m_Pictures.clear();
}
