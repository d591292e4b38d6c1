#include "UVaveWholeTICStudy.h"

#include "UDataTree.h"
#include "UException.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveExamDataMng.h"
#include "UVaveImageLayout.h"
#include "UVaveRgbFrameReader.h"

#include <algorithm>

UVaveWholeTICStudy::UVaveWholeTICStudy(UVaveExamDataMng* exam) : m_pExam(exam)
{
    m_nFrameNum = exam->GetFrameCount();
    m_nFrameRate = exam->GetFrameRate();
    m_nBitsPerPixel = exam->GetBitsPerPixel();
    m_bPageOpened = exam->IsPageOpened();
    m_bContrastOnLeft = exam->IsProbeOnLeft();
    DeriveGeometry();
    m_TIC.assign(size_t(std::max(m_nFrameNum, 0)), 0.0F);
}

UVaveWholeTICStudy::~UVaveWholeTICStudy()
{
    WaitForCalc();
    // The process-wide engine outlives the exam: it must not keep reading
    // through this study's reader once it is gone.
    UVaveAnalyseProcMng::GetInstance()->ReleaseFrameSource(m_pFrameReader.get());
}

void UVaveWholeTICStudy::DeriveGeometry()
{
    const std::vector<URegionDcmFormat>& regions = m_pExam->GetAbsoluteRegionList();
    if (regions.empty())
    {
        ZUF_ASSERT(false);
        return;
    }
    const URegionDcmFormat& first = regions[0];
    m_nImageWidth = int32_t(int64_t(first.RegionLocationMaxX1) - first.RegionLocationMinX0);
    m_nImageHeight = int32_t(int64_t(first.RegionLocationMaxY1) - first.RegionLocationMinY0);
    m_nContrastY = int32_t(first.RegionLocationMinY0);
    if (regions.size() >= 2)
    {
        // Where the images lie in the converted frame, as the player shows
        // them and the regions are drawn over them.
        const UVaveImageLayout layout(m_pExam->GetRegionList(), m_pExam->GetFrameWidth(), m_pExam->GetFrameHeight(),
                                      m_bContrastOnLeft);
        m_nTissueY = int32_t(regions[1].RegionLocationMinY0);
        m_nContrastX = int32_t(layout.Image(layout.ContrastImage()).x());
        m_nTissueX = int32_t(layout.Image(layout.TissueImage()).x());
    }
    else
    {
        m_nContrastX = 0;
        m_nTissueX = -1;
        m_nTissueY = -1;
        m_pExam->SetTrackingEnabled(false);
    }
    m_nTotalWidth = int32_t(int64_t(regions.size()) * m_nImageWidth);
    m_nTotalHeight = m_nImageHeight;
}

ContrastImageInfo UVaveWholeTICStudy::MakeImageInfo()
{
    if (!m_pFrameReader)
        m_pFrameReader.reset(m_pExam->CreateRgbFrameReader());
    ContrastImageInfo info;
    info.pFrameSource = m_pFrameReader.get();
    info.nFrameCount = m_nFrameNum;
    // The converted frames begin at the top of the image regions.
    info.nLeft = m_nContrastX;
    info.nTop = 0;
    info.nWidth = m_nImageWidth;
    info.nHeight = m_nImageHeight;
    info.nTrackLeft = m_nTissueX;
    info.fFrameRate = float(m_nFrameRate);
    info.nFrameWidth = m_nTotalWidth;
    info.nFrameHeight = m_nTotalHeight;
    info.nBitsPerPixel = m_nBitsPerPixel;
    info.bPageOpened = m_bPageOpened;
    info.bContrastOnLeft = m_bContrastOnLeft;
    info.ExcludedFrames = m_pExam->GetExcludedFrameRanges();
    info.PrivateInfo = m_pExam->GetPrivateInfo();
    info.nConversionMode = m_pExam->GetConversionMode();
    return info;
}

bool UVaveWholeTICStudy::StartCalc()
{
    // The side of the contrast image may have been settled since the study
    // was made (a loop whose later frames tell its colour): the curve is of
    // the image the exam names now.
    if (m_bContrastOnLeft != m_pExam->IsProbeOnLeft())
    {
        WaitForCalc();
        m_bContrastOnLeft = m_pExam->IsProbeOnLeft();
        DeriveGeometry();
    }
    return StartCalcThread(10, "UVaveWholeTICStudy");
}

void UVaveWholeTICStudy::Calculate()
{
    const ContrastImageInfo info = MakeImageInfo();
    int32_t len = 0;
    const bool done = UVaveAnalyseProcMng::GetInstance()->CalcWholeTic(info, m_TIC.data(), len, 0, 0);
    ZUF_ASSERT(m_nFrameNum == len);
    // A curve of frames the machine did not let be read is no curve.
    const bool refused = TakeReadFailure();
    m_bCalculated = done && !refused && m_nFrameNum > 0 && len == m_nFrameNum;
}

const float* UVaveWholeTICStudy::GetTIC(int32_t& length) const
{
    length = m_nFrameNum;
    return m_TIC.data();
}

bool UVaveWholeTICStudy::HoldsSignal() const
{
    const float step = UImgImpContrastAnalyseProc::GreyToIntensity(1);
    return IsCalculated() && std::any_of(m_TIC.begin(), m_TIC.end(), [step](float v) { return v >= step; });
}

bool UVaveWholeTICStudy::Save(UDataTree* tree, UFile* raw)
{
    UDataTree* study = tree != nullptr ? tree->AddSubTree("WholeTICStudy") : nullptr;
    if (study == nullptr)
        return false;
    return study->AddLargeRawDataElement("TIC", m_TIC.data(), int64_t(m_TIC.size()) * int64_t(sizeof(float)), raw);
}

bool UVaveWholeTICStudy::Load(const UDataTree* tree, UFile* raw)
{
    // Read aside: a failed read leaves the curve as it was.
    std::vector<float> tic(m_TIC.size());
    const bool read = tree != nullptr &&
                      tree->GetLargeRawDataElement("TIC", tic.data(), int64_t(tic.size()) * int64_t(sizeof(float)), raw);
    if (read)
        m_TIC.swap(tic);
    const ContrastImageInfo info = MakeImageInfo();
    const bool accepted = UVaveAnalyseProcMng::GetInstance()->InitWithWholeTic(info, m_TIC.data(), 0, 0);
    if (read && accepted)
        m_bCalculated = true;
    return read && accepted;
}
