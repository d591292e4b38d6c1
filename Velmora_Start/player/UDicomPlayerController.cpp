#include "UDicomPlayerController.h"

#include "DcmTransferSyntax.h"
#include "StringToColorType.h"
#include "UDcmTurboJpegCoder.h"
#include "UDicomFile.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>

namespace
{
// Frames the baseline decoder may take: 8-bit lossy JPEG shown as 24-bit
// RGB, of a photometric whose colour the file's reader converts as that
// decoder does (YCbCr into RGB, RGB as it is).
bool MayTakeBaselineDecoder(const UFileBasicInfoDcm& info, COLOR_TYPE colour)
{
    return info.m_TransferSyntax.GetCompressionKind() == DcmTransferSyntax::kJpegLossy &&
           info.m_TransferSyntax.GetPrecision() == 8 && info.m_nBitCount == 24 &&
           (colour == COLOR_RGB || colour == COLOR_YBR_FULL || colour == COLOR_YBR_FULL_422);
}
} // namespace

UDicomPlayerController::UDicomPlayerController(const std::vector<std::string>& paths, QObject* parent)
    : UPlayerControllerBase(parent)
{
    m_currentFrameNumber = -1;
    for (const std::string& path : paths)
    {
        auto* file = new UDicomFile;
        UExamFilesInfoDcm* image = nullptr;
        if (!file->LoadFile(path.c_str()) || !file->GetPatientInfo(nullptr, nullptr, &image) || image == nullptr)
        {
            delete file;
            continue;
        }
        const UFileBasicInfoDcm& info = file->GetDcmFileBasicInfo();
        // The picture is made of the image's size: a compressed frame that
        // claims more than it can hold, or more than a decoded frame may
        // take, leaves the file out before it is made (the reader logs why).
        if (!file->MayBufferFrames())
        {
            delete file;
            continue;
        }
        FileRecord record;
        record.strPath = path;
        record.nFrameCount = info.m_nFrameNum;
        record.nFrameRate = info.m_nFrameRate;
        record.nCreateTime = image->m_nCreateDateTime;
        record.nCreateTimeLow = static_cast<int>(static_cast<std::uint32_t>(image->m_nCreateDateTime));
        record.pFile = file;
        record.nBitCount = info.m_nBitCount;
        record.eColour = StringToColorType(info.m_strPhotometric.c_str());
        record.bBaselineJpeg = MayTakeBaselineDecoder(info, record.eColour);
        if (record.bBaselineJpeg && m_pBaselineCoder == nullptr)
            m_pBaselineCoder = std::make_unique<UDcmTurboJpegCoder>();
        record.frame = QImage(info.m_nWidth, info.m_nHeight, QImage::Format_RGB888);
        m_frameRate = info.m_nFrameRate;
        m_nRealFrameTotal += info.m_nFrameNum;
        m_Files.push_back(record);
    }
    BuildSegments();
}

UDicomPlayerController::~UDicomPlayerController()
{
    for (FileRecord& record : m_Files)
    {
        delete record.pFile;
    }
}

int UDicomPlayerController::GapFrames(std::int64_t previousMs, std::int64_t laterMs, int frameRate,
                                      int previousFrames)
{
    // In 128 bits: times read from a file cannot wrap the difference or
    // the product.
    const __int128 elapsed = static_cast<__int128>(laterMs) - previousMs;
    // A loop made before the one it follows, or without a time scale,
    // leaves no pause to show.
    if (elapsed <= 0 || frameRate <= 0)
        return 0;
    const __int128 frames = elapsed * frameRate / 1000 - previousFrames;
    if (frames <= 0)
        return 0;
    return frames > kMaximumGap ? kMaximumGap : static_cast<int>(frames);
}

void UDicomPlayerController::BuildSegments()
{
    // The gaps are counted in the frames the time label counts: both at the
    // rate frameRate() answers.
    const int rate = frameRate();
    for (size_t i = 0; i < m_Files.size(); ++i)
    {
        const FileRecord& record = m_Files[i];
        if (i == 0)
        {
            m_Segments.push_back({false, 0, record.nFrameCount - 1});
            continue;
        }
        const FileRecord& previous = m_Files[i - 1];
        const int gap = GapFrames(previous.nCreateTime, record.nCreateTime, rate, previous.nFrameCount);
        const int end = m_Segments.back().nLast;
        if (gap > 0)
            m_Segments.push_back({true, end + 1, end + gap});
        const int start = m_Segments.back().nLast + 1;
        m_Segments.push_back({false, start, start + record.nFrameCount - 1});
    }
    m_nTimelineLength = m_Segments.empty() ? 0 : m_Segments.back().nLast + 1;
}

int UDicomPlayerController::frameCount() const
{
    return m_nTimelineLength;
}

int UDicomPlayerController::frameRate() const
{
    return m_Files.empty() ? 0 : m_Files.front().nFrameRate;
}

int UDicomPlayerController::frameStayTime() const
{
    const int rate = frameRate();
    if (rate == 0)
        return 1;
    return static_cast<int>(100000.0 / rate / m_speed);
}

int UDicomPlayerController::SkipForward(int frame) const
{
    for (const Segment& segment : m_Segments)
    {
        if (frame < segment.nFirst || frame > segment.nLast)
            continue;
        if (!segment.bGap)
            break;
        frame = segment.nLast + 1;
    }
    return frame;
}

int UDicomPlayerController::SkipBackward(int frame) const
{
    for (size_t i = m_Segments.size(); i-- > 0;)
    {
        const Segment& segment = m_Segments[i];
        if (frame < segment.nFirst || frame > segment.nLast)
            continue;
        if (!segment.bGap || i == 0)
            break;
        frame = m_Segments[i - 1].nLast;
    }
    return frame;
}

int UDicomPlayerController::FrameToShow(int frame) const
{
    int gaps = 0;
    for (const Segment& segment : m_Segments)
    {
        if (segment.nLast > frame)
            break;
        if (segment.bGap)
            gaps += segment.nLast - segment.nFirst + 1;
    }
    return frame - gaps;
}

bool UDicomPlayerController::DecodeBaseline(const FileRecord& record, int frame, unsigned char* out, int size)
{
    // A stored frame larger than its samples is left to the reader.
    m_Stored.resize(static_cast<size_t>(size));
    int stored = 0;
    if (!record.pFile->GetFrameRawData(frame, size, m_Stored.data(), stored))
        return false;
    UDcmTurboJpegCoder::Layout layout;
    if (!m_pBaselineCoder->ReadLayout(m_Stored.data(), stored, layout))
        return false;
    // Both decoders take the accurate integer transform, upsample 4:2:2 and
    // 4:2:0 chroma alike and turn YCbCr into RGB with the same tables: their
    // samples agree for sequential 8-bit streams of those samplings (and of
    // full chroma), as long as the stream's colour is the one the
    // photometric names (the reader goes by the photometric, the decoder by
    // the stream).
    const bool ycbcr = record.eColour == COLOR_YBR_FULL || record.eColour == COLOR_YBR_FULL_422;
    const UDcmTurboJpegCoder::Layout::Colour wanted =
        ycbcr ? UDcmTurboJpegCoder::Layout::kYcbcr : UDcmTurboJpegCoder::Layout::kRgb;
    if (!layout.bSequential8 || layout.eColour != wanted ||
        layout.eChroma == UDcmTurboJpegCoder::Layout::kOtherChroma || layout.nColumns != record.frame.width() ||
        layout.nRows != record.frame.height())
        return false;
    UCODER_OPTION option;
    option.eCodedColor = record.eColour;
    option.eRawColor = COLOR_RGB;
    option.nColumns = layout.nColumns;
    option.nRows = layout.nRows;
    option.nBitsAllocated = 8;
    option.nBitsStored = 8;
    m_pBaselineCoder->SetOption(&option);
    int length = -1;
    return m_pBaselineCoder->Decode(m_Stored.data(), stored, out, size, length) != 0 && length == size;
}

bool UDicomPlayerController::DecodeInto(FileRecord& record, int frame)
{
    QImage& picture = record.frame;
    const int packed = picture.width() * 3;
    const int size = packed * picture.height();
    // Writing detaches the picture from a pixmap that was kept.
    const bool direct = picture.bytesPerLine() == packed;
    if (!direct)
        m_Scratch.resize(static_cast<size_t>(size));
    unsigned char* out = direct ? picture.bits() : m_Scratch.data();
    int length = 0;
    if ((!record.bBaselineJpeg || !DecodeBaseline(record, frame, out, size)) &&
        (!record.pFile->GetFrame(frame, size, out, length) || length != size))
        return false;
    if (direct)
        return true;
    for (int y = 0; y < picture.height(); ++y)
        std::copy_n(m_Scratch.data() + static_cast<size_t>(y) * packed, packed, picture.scanLine(y));
    return true;
}

bool UDicomPlayerController::getPixmap(int frameNumber, QPixmap& pixmap, long long* extra)
{
    (void)extra;
    // Null for every frame not shown; the caller's earlier picture, which
    // may share the decoding picture, let go of first, so that the decode
    // need not copy it.
    pixmap = QPixmap();
    int before = 0;
    size_t file = 0;
    for (const Segment& segment : m_Segments)
    {
        const int length = segment.nLast - segment.nFirst + 1;
        if (!segment.bGap && frameNumber >= segment.nFirst && frameNumber <= segment.nLast)
        {
            FileRecord& record = m_Files[file];
            // Rows are read as 24-bit RGB: another depth would be shown as
            // bytes it is not.
            if (record.nBitCount != 24 || record.frame.isNull())
                return false;
            // A frame that was not decoded has no picture: the decoding
            // picture still holds the frame shown before it.
            if (!DecodeInto(record, frameNumber - before))
                return false;
            pixmap = QPixmap::fromImage(record.frame, Qt::NoFormatConversion);
            return !pixmap.isNull();
        }
        before += length;
        if (!segment.bGap)
            ++file;
    }
    // No real segment holds the frame: nothing to show.
    return false;
}

bool UDicomPlayerController::jumpToFrame(int frameNumber, int direction)
{
    if (frameNumber < 0 || frameNumber >= frameCount())
    {
        int target = frameNumber - 1;
        int shown = 0;
        if (target < 0)
            target = 0;
        else
            shown = FrameToShow(target);
        m_currentFrameNumber = target;
        emit frameChanged(target, shown, false);
        stop();
        return false;
    }
    setPaused(true);
    m_rewind = false;
    int frame = frameNumber;
    switch (direction)
    {
    case 0:
    {
        const int forward = SkipForward(frameNumber);
        const int backward = SkipBackward(frameNumber);
        frame = forward - frameNumber > frameNumber - backward ? backward : forward;
        break;
    }
    case 1:
        frame = SkipForward(frameNumber);
        break;
    case -1:
        frame = SkipBackward(frameNumber);
        break;
    default:
        return false;
    }
    m_currentFrameNumber = frame;
    emit frameChanged(frame, FrameToShow(frame), false);
    if (frame == frameCount() - 1)
        m_rewind = true;
    return true;
}

bool UDicomPlayerController::autoPlayToNextFrame()
{
    if (m_rewind)
    {
        if (m_currentFrameNumber < frameCount() - 1)
        {
            m_rewind = false;
            return true;
        }
        m_currentFrameNumber = 0;
        m_rewind = false;
        return true;
    }
    const long long next = static_cast<long long>(m_currentFrameNumber) + 1;
    if (next < 0 || next >= frameCount())
    {
        stop();
        return false;
    }
    const int frame = SkipForward(static_cast<int>(next));
    m_currentFrameNumber = frame;
    emit frameChanged(frame, FrameToShow(frame), true);
    return true;
}

void UDicomPlayerController::setPaused(bool paused)
{
    UPlayerControllerBase::setPaused(paused);
}

void UDicomPlayerController::start(bool initial)
{
    UPlayerControllerBase::start(initial);
}

void UDicomPlayerController::start()
{
    UPlayerControllerBase::start(false);
}

void UDicomPlayerController::stop()
{
    UPlayerControllerBase::stop();
}
