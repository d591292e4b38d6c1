/*
 * Rewrites a report's XML data so that its picture references lead to prepared copies. Process
 * parses the file, hands each child element of the root to AdjustGroup and writes the document
 * back once all are done. AdjustGroup reads the settings and calls AdjustPicture for each child
 * that has a source. Scaling comes before the colour adjustment, and the result goes to a new
 * file, not over the source.
 */
#include "UReportImageParaAdjust.h"

#include "UDIB.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFilterZoomStrategy.h"
#include "UFsObj.h"
#include "UImageProcess.h"
#include "UMeasGUIDGenerator.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "UReportFileUri.h"
#include "UXMLParser.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"
#include "UZufGuiConfigManager.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace
{
// The number an attribute holds, as atoi reads it, kept within int.
int AdjustNumber(const std::string& text)
{
    // strtoll gives 0 for text without a number and stops at its own limits on overflow, so
    // "3000000000" becomes INT_MAX, 2147483647, rather than wrapping.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}
} // namespace

UReportImageParaAdjust::UReportImageParaAdjust() : m_pZoomStrategy(new UFilterZoomStrategy(1))
{
    const char* folder = UZufGuiConfigManager::GetEnvironmentConfig()->GetLocation("LogoTempDir", true);
    if (folder != nullptr)
        m_temp_directory = folder;
    // With the folder name left empty, AdjustGroup returns at once and no picture is touched.
    if (m_temp_directory.empty())
    {
        UException::Assert("m_temp_directory", "", __FILE__, __LINE__);
        return;
    }
    // The new files' names are appended to the folder.
    if (m_temp_directory.back() != '/')
        m_temp_directory += '/';
    if (!UFsObj().IsDirExist(m_temp_directory.c_str()))
        UFileUtil().RecurBuildDir(m_temp_directory.c_str());
}

UReportImageParaAdjust::~UReportImageParaAdjust()
{
    delete m_pZoomStrategy;
}

void UReportImageParaAdjust::Process(const std::string& path)
{
    UXMLParser parser;
    UXmlDocument* document = parser.Parse(path.c_str()) ? parser.GetDocument() : nullptr;
    if (document == nullptr)
    {
        UException::Assert("0", "", __FILE__, __LINE__);
        return;
    }
    UXmlElement* root = document->GetRootNode();
    for (UXmlElement* group = root->GetFirstElementChild(); group != nullptr; group = group->GetNextElementSibling())
        AdjustGroup(group);
    UXMLWriter().Write(document, path.c_str());
}

void UReportImageParaAdjust::AdjustGroup(UXmlNode* group)
{
    if (group == nullptr || m_temp_directory.empty())
        return;
    const std::string brightness = group->GetAttribute("ImageBrightness");
    const std::string contrast = group->GetAttribute("ImageContrast");
    const std::string saturation = group->GetAttribute("ImageSaturation");
    const int perRow = AdjustNumber(group->GetAttribute("col_per_row"));
    // Empty means missing: a value of "0" is still a setting. col_per_row is not required; without
    // it perRow is 0 and AdjustPicture leaves out the scaling.
    if (brightness.empty() || contrast.empty() || saturation.empty())
        return;
    UXmlNodeList* pictures = group->GetChildNodes();
    for (uint64_t i = 0; pictures != nullptr && i < pictures->GetCount(); ++i)
    {
        UXmlNode* picture = pictures->GetNode(static_cast<int32_t>(i));
        std::string source = picture->GetAttribute("src");
        if (source.empty())
            continue;
        // Other text is taken as a local path as it stands. The new src is a plain path too, not a
        // file reference.
        if (UReportFileUri::IsFileUri(source))
            source = UReportFileUri::UriToLocalPath(source);
        const std::string adjusted = AdjustPicture(source, perRow, AdjustNumber(brightness), AdjustNumber(contrast),
                                                   AdjustNumber(saturation));
        picture->SetAttribute("src", adjusted.c_str());
    }
    // The list came from the group and goes back to it after the last use of its nodes.
    group->ReleaseChildNodes(pictures);
}

std::string UReportImageParaAdjust::AdjustPicture(const std::string& source, int perRow, int brightness,
                                                  int contrast, int saturation)
{
    UPhotoFactory* factory = UPhotoFactory::Instance();
    UPhotoFile* photo = factory->GetPhoto(source.c_str());
    if (photo == nullptr)
        return std::string();
    if (!photo->Load(source.c_str()))
    {
        factory->ReleasePhoto(photo);
        return std::string();
    }
    // Built before the photo is released, so the steps below work without the photo.
    UDIB picture(*photo->GetDIB());
    factory->ReleasePhoto(photo);
    if (perRow != 1)
    {
        // The scaling divides by the count; below 1 it counts as 1.
        if (perRow < 1)
            UException::Assert("picColPerRow > 1", "", __FILE__, __LINE__);
        else if (m_nScaleMode == 2)
        {
            // Both sides shrink by the same count, which keeps the proportions: 3000 x 2000 with 3
            // per row gives 1000 x 666. A side that reaches 0 or does not fit the short that Zoom
            // takes leaves the picture at full size.
            const int width = picture.Width() / perRow, height = picture.Height() / perRow;
            short outW = 0, outH = 0;
            if (width > 0 && height > 0 && width <= SHRT_MAX && height <= SHRT_MAX)
            {
                std::unique_ptr<UDIB> zoomed(m_pZoomStrategy->Zoom(picture, static_cast<short>(width),
                                                                    static_cast<short>(height), outW, outH, true));
                if (zoomed != nullptr)
                    picture = *zoomed;
            }
        }
    }
    UImageProcess::Adjust(brightness, contrast, saturation, picture);
    char guid[256] = {};
    UMeasGUIDGenerator::GenerateGUID(guid);
    // A fresh GUID for each copy keeps pictures with the same source but different settings apart.
    const std::string target = m_temp_directory + guid + ".jpg";
    UPhotoFile* output = factory->GetPhoto(target.c_str());
    const bool saved = output != nullptr && output->Save(target.c_str(), picture);
    if (output != nullptr)
        factory->ReleasePhoto(output);
    return saved ? target : std::string();
}
