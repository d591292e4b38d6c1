/*
 * Walks a loop's frames in order until one settles whether the image is in colour, resuming at
 * m_nNext on each call. Continue has Judge read a frame and ask the engine for its verdict, then
 * Take weighs that verdict by whether the frame is the first. Once decided, the reader is closed
 * and further calls only repeat the answer.
 */
#include "UVaveLoopColourVerdict.h"

#include "UVaveAnalyseProcMng.h"
#include "UVaveRgbFrameReader.h"

#include <utility>

UVaveLoopColourVerdict::UVaveLoopColourVerdict(std::unique_ptr<UVaveRgbFrameReader> reader, int32_t frameCount,
                                               ImageGeometry geometry, CentreColourEvidence evidence)
    : m_pReader(std::move(reader)), m_nFrameCount(frameCount), m_Geometry(geometry), m_Evidence(std::move(evidence))
{
}

// Defined here because the header only declares the reader's class, and unique_ptr needs it
// complete to delete it.
UVaveLoopColourVerdict::~UVaveLoopColourVerdict() = default;

UVaveLoopColourVerdict::Progress UVaveLoopColourVerdict::Continue()
{
    if (m_bDecided)
        return Progress::kDecided;
    if (m_bNoFrame || !m_pReader || m_nFrameCount <= 0)
        return Progress::kNoFrame;
    if (m_nNext == 0)
    {
        CentreColour verdict = CentreColour::kUnsure;
        if (!Judge(0, verdict))
        {
            m_bNoFrame = true;
            return Progress::kNoFrame;
        }
        m_nNext = 1;
        if (Take(0, verdict))
            return Progress::kDecided;
    }
    while (m_nNext < m_nFrameCount)
    {
        if (!m_pReader->IsFrameReady(m_nNext))
            return Progress::kWaiting;
        // Moved on before judging, so a later frame that cannot be judged is passed over and
        // leaves no mark on the verdict.
        const int32_t i = m_nNext++;
        CentreColour verdict = CentreColour::kUnsure;
        if (Judge(i, verdict) && Take(i, verdict))
            return Progress::kDecided;
    }
    m_bDecided = true;
    // Grey here means that frame 0 had no colour left and no judged frame after it was unsure or
    // in map order; an unsure frame 0 alone already makes the loop unsure.
    m_eVerdict = m_bSawUnsure ? CentreColour::kUnsure : CentreColour::kGrey;
    // The frames are no longer needed; the chunk they came from is let go.
    m_pReader->Close();
    return Progress::kDecided;
}

bool UVaveLoopColourVerdict::Judge(int32_t i, CentreColour& verdict)
{
    const unsigned char* data = nullptr;
    const int64_t size = m_pReader->ReadFrame(i, &data, nullptr);
    if (!data)
        return false;
    return UVaveAnalyseProcMng::GetInstance()->JudgeCentreColour(data, size, m_Geometry.stride, m_Geometry.width,
                                                                 m_Geometry.height, m_Geometry.bitsPerPixel,
                                                                 m_Evidence, m_Scratch, verdict);
}

bool UVaveLoopColourVerdict::Take(int32_t i, CentreColour verdict)
{
    const bool first = i == 0;
    switch (verdict)
    {
    case CentreColour::kColour:
        return Decide(i, CentreColour::kColour);
    case CentreColour::kColourInMapOrder:
        if (first)
            return Decide(i, CentreColour::kColour);
        m_bSawUnsure = true;
        break;
    case CentreColour::kGrey:
        if (first)
            return Decide(i, CentreColour::kGrey);
        break;
    case CentreColour::kUnsure:
        m_bSawUnsure = true;
        break;
    case CentreColour::kNoColourLeft:
        break;
    }
    return false;
}

bool UVaveLoopColourVerdict::Decide(int32_t i, CentreColour verdict)
{
    m_bDecided = true;
    m_eVerdict = verdict;
    m_nTellingFrame = i;
    m_pReader->Close();
    return true;
}
