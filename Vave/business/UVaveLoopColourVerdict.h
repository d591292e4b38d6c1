#pragma once

#include "CentreColour.h"

#include <cstdint>
#include <memory>

class UVaveRgbFrameReader;

// Whether a loop's contrast image is drawn in colour, told by the centre of
// its first image frame after frame, each by the same rule
// (UImgImpContrastAnalyseProc::JudgeCentreColour with the loop's coding and
// colour map).
//
// Without loss the first frame decides, and so does a lossy first frame
// that tells colour or grey. A coding that loses can also leave a first
// frame that cannot tell: it takes out a colour as dark or as faint as the
// default map's first entries ((0, 1, 1), (1, 2, 1), ...), which a contrast
// loop shows until its bolus arrives, and gives it back grey, or it leaves
// the channels apart within its reach. The later frames of the loop are
// then looked at in order, and the first with a pixel further off grey
// than the coding can move a grey one decides colour: as the contrast
// arrives, it is drawn through the coloured part of the map. The verdicts
// by the odds (the map's channel order, noise without a sign) decide only
// on the first frame: taken over hundreds of frames, the coder's drift
// meets them by chance (a dark grey loop coded JPEG-LS NEAR 10 kept the
// default map's order in three of its 250 frames). When no frame decides,
// a loop whose frames only ever came back grey or with no colour left is
// grey (a coded grey loop comes back so throughout), and one with a frame
// that could not be told, or that kept the map's order, stays unsure: the
// user is asked.
//
// A frame is looked at only once it is converted. Frame 0 is waited for,
// as the window shows it at once; past it, Continue goes as far as the
// conversion has come and answers kWaiting, to be called again once it has
// come further. So the verdict never waits for the whole loop when an
// earlier frame tells, and never holds the window while the loop converts.
// One thread at a time.
class UVaveLoopColourVerdict
{
public:
    enum class Progress
    {
        kDecided,
        kWaiting,
        // Frame 0 cannot be read, or its centre is empty: nothing to tell.
        kNoFrame,
    };

    // Where the first image lies in the frames: the frames' row length in
    // pixels, the image's size, and the bits of a pixel.
    struct ImageGeometry
    {
        int32_t stride = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t bitsPerPixel = 0;
    };

    // Over frames 0 to frameCount - 1 of the reader (owned).
    UVaveLoopColourVerdict(std::unique_ptr<UVaveRgbFrameReader> reader, int32_t frameCount, ImageGeometry geometry,
                           CentreColourEvidence evidence);
    ~UVaveLoopColourVerdict();

    // Looks at the frames from where it stopped, as far as they are
    // converted (see above).
    Progress Continue();

    // Once decided: kColour, kGrey or kUnsure.
    CentreColour GetVerdict() const { return m_eVerdict; }
    // The frame that told, -1 when none did (every frame seen).
    int32_t GetTellingFrame() const { return m_nTellingFrame; }

    UVaveLoopColourVerdict(const UVaveLoopColourVerdict&) = delete;
    UVaveLoopColourVerdict& operator=(const UVaveLoopColourVerdict&) = delete;

private:
    // Judges frame i; false when it cannot be judged (a gap, a lost chunk).
    bool Judge(int32_t i, CentreColour& verdict);
    // True when the frame's verdict decides.
    bool Take(int32_t i, CentreColour verdict);
    bool Decide(int32_t i, CentreColour verdict);

    std::unique_ptr<UVaveRgbFrameReader> m_pReader;
    int32_t m_nFrameCount;
    ImageGeometry m_Geometry;
    CentreColourEvidence m_Evidence;
    CentreColourScratch m_Scratch;
    int32_t m_nNext = 0;
    bool m_bDecided = false;
    bool m_bNoFrame = false;
    bool m_bSawUnsure = false;
    CentreColour m_eVerdict = CentreColour::kUnsure;
    int32_t m_nTellingFrame = -1;
};
