#include "UDcmPlayerController.h"

#include "UDIB.h"
#include "UDicomFile.h"

#include <QImage>
#include <QPixmap>

UDcmPlayerController::UDcmPlayerController(const char* path, QObject* parent)
    : UPlayerControllerBase(parent), m_pDcmFile(new UDicomFile)
{
    // Nothing is shown until the first frame is asked for.
    m_currentFrameNumber = -1;
    // The bitmap is made of the image's size: a compressed frame that claims
    // more than it can hold, or than a decoded frame may take, shows nothing
    // (the reader logs why).
    if (path == nullptr || !m_pDcmFile->LoadFile(path) || !m_pDcmFile->MayBufferFrames())
        return;
    const UFileBasicInfoDcm& info = m_pDcmFile->GetDcmFileBasicInfo();
    m_frameCount = info.m_nFrameNum;
    m_frameRate = info.m_nFrameRate;
    m_pDib = new UDIB(info.m_nHeight, info.m_nWidth, info.m_nBitCount, nullptr);
}

UDcmPlayerController::~UDcmPlayerController()
{
    delete m_pDcmFile;
    delete m_pDib;
}

bool UDcmPlayerController::getPixmap(int frameNumber, QPixmap& pixmap)
{
    if (m_pDib == nullptr || m_pDib->BitCount() != 24)
        return false;
    // A frame that was not read would show the previous frame's pixels.
    if (!m_pDcmFile->GetFrame(m_pDib, frameNumber, true))
        return false;
    const int width = m_pDib->Width();
    const int height = m_pDib->Height();
    const QImage image(m_pDib->GetConstImageData(), width, height, width * 3, QImage::Format_RGB888);
    return pixmap.convertFromImage(image);
}
