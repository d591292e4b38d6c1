#pragma once

#include "UCoderOption.h"
#include "UPlayerControllerBase.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UDcmTurboJpegCoder;
class UDicomFile;

// Plays the DICOM files of an exam one after the other on one timeline. Two
// files are parted by a gap as long as the frames their creation times
// (milliseconds) leave between them at the timeline's rate (at most 10000),
// so the slider shows the pauses;
// playing and stepping skip the gaps, and the frame numbers shown count real
// frames only. The files stay open for the controller's life.
class UDicomPlayerController : public UPlayerControllerBase
{
    Q_OBJECT
public:
    struct FileRecord
    {
        std::string strPath;
        int nFrameCount = 0;
        int nFrameRate = 0;
        int nCreateTimeLow = 0;
        std::int64_t nCreateTime = 0;
        UDicomFile* pFile = nullptr;
        // Each file decodes into a picture of its own size, which the
        // pixmaps handed out share until the next frame is decoded (a
        // pixmap kept longer keeps its own copy).
        QImage frame;
        int nBitCount = 0;
        // The photometric's colour, and whether the frames are 8-bit lossy
        // JPEG of a colour the baseline decoder may take (see DecodeInto).
        COLOR_TYPE eColour = COLOR_UNKNOWN;
        bool bBaselineJpeg = false;
    };
    struct Segment
    {
        bool bGap = false;
        int nFirst = 0;
        int nLast = 0;
    };
    static constexpr int kMaximumGap = 10000;

    // Files that cannot be opened or whose information cannot be decoded
    // are left out.
    explicit UDicomPlayerController(const std::vector<std::string>& paths, QObject* parent = nullptr);
    ~UDicomPlayerController() override;

    using UPlayerControllerBase::getPixmap;
    // Directions: 0 the nearest real frame, 1 forward over a gap, -1
    // backward over a gap.
    bool jumpToFrame(int frameNumber, int direction = 0) override;
    // False, with `pixmap` null, for a frame in no file and for one that was
    // not decoded (never the picture of the frame before it).
    bool getPixmap(int frameNumber, QPixmap& pixmap, long long* extra) override;
    int frameCount() const override;
    int frameRate() const override;
    int frameStayTime() const override;

    int RealFrameTotal() const { return m_nRealFrameTotal; }
    const std::vector<Segment>& Segments() const { return m_Segments; }
    const std::vector<FileRecord>& Files() const { return m_Files; }
    // The real frame's number among all real frames.
    int FrameToShow(int frame) const;
    int SkipForward(int frame) const;
    int SkipBackward(int frame) const;
    // The frames of the pause between a loop of `previousFrames` frames
    // created at `previousMs` and the next one created at `laterMs`, at
    // `frameRate` frames per second: the frames the time between them
    // holds less the previous loop's own, 0 when that is not above 0 (a
    // later loop made first among them), at most kMaximumGap.
    static int GapFrames(std::int64_t previousMs, std::int64_t laterMs, int frameRate, int previousFrames);

public slots:
    void setPaused(bool paused) override;
    void start(bool initial) override;
    void start();
    void stop() override;

signals:
    void frameChanged(int frameNumber, int frameIndexToShow, bool b_auto_play);
    void speedChanged(int percentSpeed);

protected slots:
    bool autoPlayToNextFrame() override;

private:
    void BuildSegments();
    // Decodes the file's frame into its picture. A baseline JPEG frame
    // whose stream gives the very samples of the file's reader through the
    // library's SIMD baseline decoder (the one the frame lists use) is
    // decoded there, about twice as fast; every other frame, and one that
    // decoder refuses, by the file's reader. False when neither decoded it
    // whole: the picture then holds no frame to show.
    bool DecodeInto(FileRecord& record, int frame);
    // The baseline decoder's part: false, with nothing to show for it, when
    // the frame is not one it gives the reader's samples of.
    bool DecodeBaseline(const FileRecord& record, int frame, unsigned char* out, int size);

    int m_nRealFrameTotal = 0;
    int m_nTimelineLength = 0;
    std::vector<FileRecord> m_Files;
    std::vector<Segment> m_Segments;
    // Rows of a picture whose lines are padded are decoded here first.
    std::vector<unsigned char> m_Scratch;
    // The baseline decoder (made for the first file that takes it) and the
    // stored bytes of the frame it decodes.
    std::unique_ptr<UDcmTurboJpegCoder> m_pBaselineCoder;
    std::vector<unsigned char> m_Stored;
};
