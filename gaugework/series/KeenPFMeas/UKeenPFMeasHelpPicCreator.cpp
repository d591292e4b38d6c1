/*
 * Makes a help picture by drawing over a background PNG and saving the result as a new PNG. The
 * constructor prepares the drawer's fonts and points, and BuildNewImage then runs the whole path:
 * pick a background by its file name, load and scale it, paint on it, convert it to a 24-bit
 * bitmap and write it out. The loaded background doubles as the canvas, so it is replaced at the
 * start of each build. Failures are logged where they occur and come back as an empty path, a null
 * image or false.
 */
#include "UKeenPFMeasHelpPicCreator.h"

#include "LargeBufPool.h"
#include "RudevUrudev.h"
#include "UBufferHandler.h"
#include "UDIB.h"
#include "UEnvironmentConfig.h"
#include "UFileNameProvider.h"
#include "UFileUtil.h"
#include "UFilterZoomStrategy.h"
#include "UFontManager.h"
#include "UFsObj.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UKeenPFMeasHelpPicDrawer.h"
#include "UKeenPFMeasImageDevice.h"
#include "UPainter.h"
#include "UPngFile.h"
#include "URect.h"
#include "URegion.h"
#include "UStrLogItem.h"
#include "UString.h"
#include "UStringArray.h"
#include "USysLog.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr const char* kLogger = "zuvavir.gaugework";
constexpr const char* kLetterFontEntry = "SysTimeToolBtn";
constexpr const char* kNumberFontEntry = "SysTipInfo";

// The folder a location key names, without a trailing separator; empty,
// with a log line naming the key, when the key is missing, empty or not an
// absolute path: nothing may be looked for or made relative to wherever
// the program happens to run.
std::string FolderOf(const char* sz_key)
{
    const char* sz_value = UEnvironmentConfig::GetInstance()->GetLocation(sz_key, true);
    std::string str_folder = sz_value != nullptr ? sz_value : "";
    if (str_folder.empty())
    {
        USysLog::Instance()->Error(kLogger,
                                   UStrLogItem("pelvic-floor help picture: the location %s is not configured", sz_key));
        return "";
    }
    if (str_folder[0] != '/')
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("pelvic-floor help picture: the location %s (%s) is not an "
                                                        "absolute path",
                                                        sz_key, str_folder.c_str()));
        return "";
    }
    // Callers add their own "/" before a file name. "/data/pics//" becomes "/data/pics", while the
    // root "/" is kept by the size test.
    while (str_folder.size() > 1 && str_folder.back() == '/')
        str_folder.pop_back();
    return str_folder;
}

// A path without a slash is returned whole.
std::string BaseName(const std::string& str_path)
{
    const size_t n_slash = str_path.find_last_of('/');
    return n_slash == std::string::npos ? str_path : str_path.substr(n_slash + 1);
}

bool Contains(const std::string& str_text, const char* sz_part)
{
    return str_text.find(sz_part) != std::string::npos;
}
} // namespace

UKeenPFMeasHelpPicCreator::UKeenPFMeasHelpPicCreator() : m_pDrawer(new UKeenPFMeasHelpPicDrawer)
{
    // Without a font manager the drawer keeps the fonts it has, and the points are still set up.
    if (UFontManager* p_fonts = RudevUrudev::GetSystemFontMgr())
    {
        p_fonts->InstallFont(kLetterFontEntry, m_pDrawer->GetLetterFont(), false);
        p_fonts->InstallFont(kNumberFontEntry, m_pDrawer->GetNumberFont(), false);
    }
    m_pDrawer->InitPoints();
}

UKeenPFMeasHelpPicCreator::~UKeenPFMeasHelpPicCreator()
{
    delete m_pDrawer;
    delete m_pBgImage;
}

// Returns the full path of the first file whose name fits the drawer's flip state and mode, or an
// empty string after a log line.
std::string UKeenPFMeasHelpPicCreator::GetValidBgImageFile()
{
    const std::string str_folder = FolderOf(s_szBgImageDirKey);
    if (str_folder.empty())
        return "";
    UStringArray files;
    UFileUtil util;
    if (!util.GetFileList(str_folder.c_str(), files))
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("pelvic-floor help picture: the folder %s cannot be listed",
                                                        str_folder.c_str()));
        return "";
    }
    // The listing comes in no fixed order: the first match by name is the
    // same on every machine.
    files.Sort(UStringArray::ASCENDING);
    const bool b_flip = m_pDrawer->IsFlip();
    const bool b_mode0 = m_pDrawer->GetMode() == 0;
    for (int i = 0; i < files.size(); ++i)
    {
        const std::string str_path = files[i];
        const std::string str_name = BaseName(str_path);
        // Both tests are equalities, so a marker that is present but not wanted rules a file out
        // too. Flipped with mode 0 needs "Reversal" and "_C1" in the name; not flipped with
        // another mode needs neither. Only the base name is searched, so a folder called
        // "Reversal" has no effect. The match is case-sensitive.
        if (Contains(str_name, "Reversal") == b_flip && Contains(str_name, "_C1") == b_mode0)
            return str_path;
    }
    USysLog::Instance()->Warn(kLogger, UStrLogItem("pelvic-floor help picture: no background in %s fits the image",
                                                   str_folder.c_str()));
    return "";
}

// Leaves m_pBgImage either null or exactly 330 by 330. The old image goes first, so each early
// return leaves null, which BuildNewImage takes as failure, and no marks from an earlier build
// survive.
void UKeenPFMeasHelpPicCreator::LoadBgImage()
{
    delete m_pBgImage;
    m_pBgImage = nullptr;
    const std::string str_file = GetValidBgImageFile();
    if (str_file.empty())
        return;
    if (UFileNameProvider::GetFileType(str_file.c_str()) != FILE_TYPE_PNG)
    {
        USysLog::Instance()->Warn(kLogger, UStrLogItem("pelvic-floor help picture: the background %s is not a PNG "
                                                       "file",
                                                       str_file.c_str()));
        return;
    }
    UPngFile png;
    // An image with no width or height is turned away here, before it can reach the scaling step.
    if (!png.Load(str_file.c_str()) || png.GetDIB()->Width() <= 0 || png.GetDIB()->Height() <= 0)
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("pelvic-floor help picture: the background %s cannot be read",
                                                        str_file.c_str()));
        return;
    }
    const UDIB& dib = *png.GetDIB();
    if (dib.Width() == Meas_Help_Target_Pic_W && dib.Height() == Meas_Help_Target_Pic_H)
    {
        m_pBgImage = new UImage(dib);
        return;
    }
    UFilterZoomStrategy zoom(1);
    short n_out_w = 0;
    short n_out_h = 0;
    std::unique_ptr<UDIB> zoomed(
        zoom.Zoom(dib, Meas_Help_Target_Pic_W, Meas_Help_Target_Pic_H, n_out_w, n_out_h, false));
    // The size is checked again after scaling, because the bitmap and paint region in
    // BuildNewImage are fixed at the target size.
    if (!zoomed || zoomed->Width() != Meas_Help_Target_Pic_W || zoomed->Height() != Meas_Help_Target_Pic_H)
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("pelvic-floor help picture: the background %s cannot be "
                                                        "scaled",
                                                        str_file.c_str()));
        return;
    }
    m_pBgImage = new UImage(*zoomed);
}

bool UKeenPFMeasHelpPicCreator::BuildNewImage()
{
    // The background and the target folder are both settled before the pixel buffer is allocated,
    // so these two early returns have nothing to release.
    LoadBgImage();
    if (m_pBgImage == nullptr)
        return false;
    const std::string str_folder = FolderOf(s_szTempDirKey);
    if (str_folder.empty())
        return false;

    UBufferHandler buffer;
    // Three bytes a pixel: 330 * 330 * 3 = 326,700 bytes. The cast on the first factor makes the
    // whole product a size_t.
    const size_t n_bytes = static_cast<size_t>(Meas_Help_Target_Pic_W) * Meas_Help_Target_Pic_H * 3;
    Lalloc(&buffer, n_bytes, 1, __FILE__, __LINE__);
    auto* p_pixels = static_cast<unsigned char*>(buffer.GetPtr());
    if (p_pixels == nullptr)
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("pelvic-floor help picture: no memory for the picture"));
        return false;
    }
    // Height comes before width in this call. The bitmap works on p_pixels, so the buffer has to
    // outlast its last use.
    UDIB dib(Meas_Help_Target_Pic_H, Meas_Help_Target_Pic_W, 24, p_pixels);
    {
        // Painting changes m_pBgImage itself. The inner scope ends the painter and both devices
        // before ToDIB reads the image.
        UKeenPFMeasImageDevice device(m_pBgImage);
        UImageDevice canvas(m_pBgImage);
        URegion region(URect(0, 0, Meas_Help_Target_Pic_W, Meas_Help_Target_Pic_H));
        UPainter painter(&device, &canvas, &region, 0, 0);
        m_pDrawer->DrawHelpPicture(painter);
    }

    bool b_written = false;
    UFsObj fs;
    UFileUtil util;
    // The folder is built only when it doesn't exist yet. A failure leaves b_written false but
    // still runs on to the release of the buffer.
    if (!fs.IsDirExist(str_folder.c_str()) && !util.RecurBuildDir(str_folder.c_str()))
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("pelvic-floor help picture: the folder %s cannot be made",
                                                        str_folder.c_str()));
    }
    else
    {
        // Copies the painted image into the bitmap over p_pixels, which is what gets saved.
        m_pBgImage->ToDIB(&dib);
        const std::string str_path = str_folder + "/" + s_szPictureName;
        UPngFile png;
        b_written = png.Save(str_path.c_str(), dib);
        if (!b_written)
            USysLog::Instance()->Error(kLogger, UStrLogItem("pelvic-floor help picture: %s was not written (%d)",
                                                            str_path.c_str(), png.GetErrorCode()));
    }
    // Every path after a successful allocation ends here, so the buffer is given back whether or
    // not the file was written.
    buffer.ReleasePtr();
    lfree(&buffer);
    return b_written;
}
