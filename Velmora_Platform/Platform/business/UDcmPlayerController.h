#pragma once

#include "UPlayerControllerBase.h"
#include "VelmoraPlatformExport.h"

class UDIB;
class UDicomFile;

// Plays the frames of one DICOM file. The file is opened once, at
// construction; each picture is read into one bitmap of the file's frame
// size and shown as 24-bit RGB.
class VELMORA_PLATFORM_EXPORT UDcmPlayerController : public UPlayerControllerBase
{
    Q_OBJECT
public:
    // A file that cannot be loaded gives a controller without frames whose
    // pictures all fail.
    explicit UDcmPlayerController(const char* path, QObject* parent = nullptr);
    ~UDcmPlayerController() override;

    using UPlayerControllerBase::getPixmap;
    // The picture of a frame. False without a loaded file, for a frame that
    // cannot be read, and for files whose frames are not 24-bit (their rows
    // would be shown as RGB bytes they are not).
    bool getPixmap(int frameNumber, QPixmap& pixmap) override;

private:
    UDicomFile* m_pDcmFile = nullptr;
    UDIB* m_pDib = nullptr;
};
