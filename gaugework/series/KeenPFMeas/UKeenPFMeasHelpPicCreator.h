#pragma once

#include "GaugeworkExport.h"

#include <string>

class UImage;
class UKeenPFMeasHelpPicDrawer;

// Builds the pelvic-floor help picture of the active image: the background
// drawing that matches the image's orientation and reference mode, with the
// reference points, labels and lines of the current parameter set, written
// as "MeasHelpImage.png" into the folder of "KeenPFHelpPicTempDir". What
// to draw is taken from the image when the creator is made.
class GAUGEWORK_EXPORT UKeenPFMeasHelpPicCreator
{
public:
    static const int Meas_Help_Target_Pic_W = 330;
    static const int Meas_Help_Target_Pic_H = 330;
    static constexpr const char* s_szBgImageDirKey = "KeenPFBgImageDir";
    static constexpr const char* s_szTempDirKey = "KeenPFHelpPicTempDir";
    static constexpr const char* s_szPictureName = "MeasHelpImage.png";

    UKeenPFMeasHelpPicCreator();
    ~UKeenPFMeasHelpPicCreator();
    UKeenPFMeasHelpPicCreator(const UKeenPFMeasHelpPicCreator&) = delete;
    UKeenPFMeasHelpPicCreator& operator=(const UKeenPFMeasHelpPicCreator&) = delete;

    // Draws on a freshly loaded background and writes the picture over the
    // old file. False, with a log line, when no picture was written: no
    // matching PNG background, a folder key missing or not absolute, or
    // the folder or file could not be made.
    bool BuildNewImage();

private:
    void LoadBgImage();
    std::string GetValidBgImageFile();

    UKeenPFMeasHelpPicDrawer* m_pDrawer;  // owned
    UImage* m_pBgImage = nullptr;         // owned; null until loaded
};
