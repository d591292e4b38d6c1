#include "USRVavePlayerController.h"

#include "USRCAnalysisManager.h"
#include "USRCExamData.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>

namespace {

using FrameSource = std::uint32_t* (USRCAnalysisManager::*)(int&, int&);

// Converts the source's image into `pixmap`, the pixels wrapped without a
// copy. False, the pixmap untouched, when the source gives none.
bool ConvertFrame(USRCAnalysisManager& manager, FrameSource source, QPixmap& pixmap, bool& converted)
{
    int width = 0, height = 0;
    std::uint32_t* pixels = (manager.*source)(width, height);
    if (pixels == nullptr || width <= 0 || height <= 0)
        return false;
    const QImage image(reinterpret_cast<const uchar*>(pixels), width, height, 4 * width, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    // A fresh pixmap rather than converting into the caller's: that one
    // still shares its pixels with the display, and converting into it
    // would first copy the old frame only to overwrite it.
    pixmap = QPixmap::fromImage(image, Qt::AutoColor);
    converted = !pixmap.isNull();
    return true;
}

} // namespace

USRVavePlayerController::USRVavePlayerController(QObject* parent) : UPlayerControllerBase(parent) {}

void USRVavePlayerController::SetExamData(USRCExamData* exam)
{
    m_pExam = exam;
    m_frameCount = GetTotalFrames(exam);
    m_frameRate = frameRate();
}

int USRVavePlayerController::GetTotalFrames(USRCExamData* exam)
{
    return exam != nullptr ? exam->GetFrameCount() : 0;
}

int USRVavePlayerController::frameRate() const
{
    return m_pExam != nullptr ? m_pExam->GetFrameRate() : 0;
}

bool USRVavePlayerController::getPixmap(int frameNumber, QPixmap& first, QPixmap& second)
{
    USRCAnalysisManager& manager = *USRCAnalysisManager::GetInstance();
    manager.SetCurFrame(frameNumber);
    FrameSource sourceA = &USRCAnalysisManager::GetFrameImage;
    FrameSource sourceB = &USRCAnalysisManager::GetBlendedFrameImage;
    if (m_nFrameMode != kModeImage) {
        sourceA = &USRCAnalysisManager::GetBlendedFrameImage;
        sourceB = &USRCAnalysisManager::GetOverlayFrameImage;
    }
    bool convertedA = false, convertedB = false;
    const bool gotA = ConvertFrame(manager, sourceA, first, convertedA);
    const bool gotB = ConvertFrame(manager, sourceB, second, convertedB);
    if (gotB)
        return convertedB;
    return gotA && convertedA;
}
