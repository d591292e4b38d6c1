#pragma once

#include "ZufGuiExport.h"

#include <string>

class UFilterZoomStrategy;
class UXmlNode;

// Prepares a report data file's pictures for printing by page images: each
// group element carries its pictures' brightness, contrast and saturation
// ("ImageBrightness", "ImageContrast", "ImageSaturation") and how many of
// them share a row ("col_per_row"); every picture of such a group is scaled
// down to its share of the row, adjusted and saved as a new JPEG file in
// the folder "LogoTempDir", and its "src" is pointed at the new file.
class ZUF_GUI_EXPORT UReportImageParaAdjust
{
public:
    // Reads "LogoTempDir" (reported when missing) and makes the folder.
    UReportImageParaAdjust();
    ~UReportImageParaAdjust();
    UReportImageParaAdjust(const UReportImageParaAdjust&) = delete;
    UReportImageParaAdjust& operator=(const UReportImageParaAdjust&) = delete;

    // Adjusts every group (child element of the root) and writes the file
    // back in place; a file that cannot be parsed is reported ("0") and
    // left as it is.
    void Process(const std::string& path);
    // One group. A group without all three adjustments is left alone. A
    // picture that cannot be loaded (or whose adjusted copy cannot be saved)
    // gets an empty "src"; the group's other pictures are still done.
    // Pictures per row below 1 are reported ("picColPerRow > 1") and count
    // as 1. Without a temporary folder nothing is changed.
    void AdjustGroup(UXmlNode* group);

private:
    // The adjusted copy of one picture, saved; empty when the picture
    // could not be loaded or the copy not saved.
    std::string AdjustPicture(const std::string& source, int perRow, int brightness, int contrast, int saturation);

    // Ends with "/".
    std::string m_temp_directory;
    UFilterZoomStrategy* m_pZoomStrategy;
    // Pictures are scaled by the number per row.
    int m_nScaleMode = 2;
};
