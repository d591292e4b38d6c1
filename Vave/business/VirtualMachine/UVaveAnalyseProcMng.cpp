/*
 * Keeps the one analysis engine of the process in a function-local static and hands calls on to
 * it. Create makes the engine, the forwards then reach it through m_pProc, and the ready flag is
 * separate state that Create leaves as it was. Apart from ReleaseFrameSource, the forwards
 * dereference m_pProc untested, so they need an engine that Create made and ResetForTesting has
 * not freed. Return values and out parameters come back as the engine gave them. Nothing is locked
 * here: the engine must not be replaced while another thread is inside a forward.
 */
#include "UVaveAnalyseProcMng.h"

#include "UImgImpContrastAnalyseProc.h"

// The static is built on the first call, and the language makes that first construction happen
// once even when several threads arrive together.
UVaveAnalyseProcMng* UVaveAnalyseProcMng::GetInstance()
{
    static UVaveAnalyseProcMng s_Instance;
    return &s_Instance;
}

// The engine lives until the program ends: calculation threads may still
// hold it while statics are destroyed.
UVaveAnalyseProcMng::~UVaveAnalyseProcMng() = default;

void UVaveAnalyseProcMng::Create()
{
    // Deleting null does nothing, so the first call needs no test. A pointer taken earlier from
    // GetProc is dead from here on and has to be fetched again.
    delete m_pProc;
    m_pProc = new UImgImpContrastAnalyseProc();
}

void UVaveAnalyseProcMng::ReleaseFrameSource(const UVaveRgbFrameReader* reader)
{
    // A reader can go before an engine exists or after ResetForTesting; then there is nobody to
    // tell and the call does nothing.
    if (m_pProc != nullptr)
        m_pProc->ReleaseFrameSource(reader);
}

// Afterwards the holder is as it was before Create, so a test has to call Create again before it
// uses the forwards that do not test m_pProc.
void UVaveAnalyseProcMng::ResetForTesting()
{
    delete m_pProc;
    // Null keeps the delete in a later Create or a second reset from freeing the same engine
    // twice.
    m_pProc = nullptr;
    // Loops that poll IsReady, such as the tracking pass of the parameter images, take no further
    // frame once they see this.
    m_bReady.store(false);
}

bool UVaveAnalyseProcMng::CalcWholeTic(const ContrastImageInfo& info, float* tic, int32_t& count, int32_t offsetX,
                                       int32_t offsetY)
{
    return m_pProc->CalcWholeTic(info, tic, count, offsetX, offsetY);
}

bool UVaveAnalyseProcMng::InitWithWholeTic(const ContrastImageInfo& info, const float* tic, int32_t offsetX,
                                           int32_t offsetY)
{
    return m_pProc->InitWithWholeTic(info, tic, offsetX, offsetY);
}

bool UVaveAnalyseProcMng::CalcRoiTic(const ContrastRoiInfo& roi)
{
    return m_pProc->CalcRoiTic(roi);
}

void UVaveAnalyseProcMng::GetRoiTic(int32_t roi, float* tic, int32_t& count)
{
    m_pProc->GetRoiTic(roi, tic, count);
}

void UVaveAnalyseProcMng::GetFittedTic(int32_t roi, float* tic, int32_t& count)
{
    m_pProc->GetFittedTic(roi, tic, count);
}

void UVaveAnalyseProcMng::GetFitResult(int32_t roi, float* params, bool& valid)
{
    m_pProc->GetFitResult(roi, params, valid);
}

void UVaveAnalyseProcMng::RemoveRoi(int32_t roi)
{
    m_pProc->RemoveRoi(roi);
}

int32_t UVaveAnalyseProcMng::GetStartPage()
{
    return m_pProc->GetStartPage();
}

int32_t UVaveAnalyseProcMng::GetEndPage()
{
    return m_pProc->GetEndPage();
}

void UVaveAnalyseProcMng::SetStartPage(int32_t page)
{
    m_pProc->SetStartPage(page);
}

void UVaveAnalyseProcMng::SetEndPage(int32_t page)
{
    m_pProc->SetEndPage(page);
}

float UVaveAnalyseProcMng::GetProgressTotal()
{
    return m_pProc->GetProgressTotal();
}

float UVaveAnalyseProcMng::GetProgressDone()
{
    return m_pProc->GetProgressDone();
}

void UVaveAnalyseProcMng::ResetProgress()
{
    m_pProc->ResetProgress();
}

void UVaveAnalyseProcMng::SetProgressDone(float done)
{
    m_pProc->SetProgressDone(done);
}

// Two answers come back: the engine's return value and, separately, what it wrote to out. Neither
// is interpreted here.
bool UVaveAnalyseProcMng::HasColorInCentre(const uint8_t* frame, int64_t length, int32_t stride,
                                           int32_t frameHeight, int32_t w, int32_t h, int32_t bitsPerPixel,
                                           bool& out)
{
    return m_pProc->HasColorInCentre(frame, length, stride, frameHeight, w, h, bitsPerPixel, out);
}

bool UVaveAnalyseProcMng::JudgeCentreColour(const uint8_t* frame, int64_t length, int32_t stride, int32_t w,
                                            int32_t h, int32_t bitsPerPixel, const CentreColourEvidence& evidence,
                                            CentreColour& verdict)
{
    return m_pProc->JudgeCentreColour(frame, length, stride, w, h, bitsPerPixel, evidence, verdict);
}

// The scratch argument between evidence and verdict selects this overload, and it is passed on so
// that the engine's overload with a scratch is the one reached.
bool UVaveAnalyseProcMng::JudgeCentreColour(const uint8_t* frame, int64_t length, int32_t stride, int32_t w,
                                            int32_t h, int32_t bitsPerPixel, const CentreColourEvidence& evidence,
                                            CentreColourScratch& scratch, CentreColour& verdict)
{
    return m_pProc->JudgeCentreColour(frame, length, stride, w, h, bitsPerPixel, evidence, scratch, verdict);
}

void UVaveAnalyseProcMng::CalcParamImages(const ContrastGlobalRoiInfo& roi, int32_t windowWidth, int32_t windowHeight)
{
    m_pProc->CalcParamImages(roi, windowWidth, windowHeight);
}

void UVaveAnalyseProcMng::SmoothParamImages(int32_t windowWidth, int32_t windowHeight)
{
    m_pProc->SmoothParamImages(windowWidth, windowHeight);
}

bool UVaveAnalyseProcMng::GetParamImage(int32_t* colors, int32_t& width, int32_t& height, int32_t type,
                                        bool automatic, double low, double high)
{
    return m_pProc->GetParamImage(colors, width, height, type, automatic, low, high);
}

const uint32_t* UVaveAnalyseProcMng::GetColorTable(int32_t type, int32_t& count)
{
    return m_pProc->GetColorTable(type, count);
}

void UVaveAnalyseProcMng::GetParamRange(double& low, double& high, int32_t type)
{
    m_pProc->GetParamRange(low, high, type);
}

bool UVaveAnalyseProcMng::GetParamValues(float* values, int32_t type)
{
    return m_pProc->GetParamValues(values, type);
}

// The pointers are out parameters passed by reference. Nothing is copied here, so the caller owns
// none of the arrays and must not use them after the engine is replaced.
bool UVaveAnalyseProcMng::GetRawParamMaps(const int32_t*& arrival, const int32_t*& peakFrame,
                                          const int32_t*& endFrame, const float*& peak, const float*& washIn,
                                          const float*& washOut, int32_t& count)
{
    return m_pProc->GetRawParamMaps(arrival, peakFrame, endFrame, peak, washIn, washOut, count);
}

// Array lengths are not checked at this level; the caller's pointers go on as they are.
bool UVaveAnalyseProcMng::SetParamMaps(const UPoint* points, int32_t pointCount, const int32_t* arrival,
                                       const int32_t* peakFrame, const int32_t* endFrame, const float* peak,
                                       const float* washIn, const float* washOut, int32_t width, int32_t height,
                                       int32_t windowWidth, int32_t windowHeight)
{
    return m_pProc->SetParamMaps(points, pointCount, arrival, peakFrame, endFrame, peak, washIn, washOut, width,
                                 height, windowWidth, windowHeight);
}

bool UVaveAnalyseProcMng::GetFrameContrastImage(const ContrastGlobalRoiInfo& roi, int32_t frame, float* values)
{
    return m_pProc->GetFrameContrastImage(roi, frame, values);
}

void UVaveAnalyseProcMng::GetTrackOffset(int32_t selector, int32_t frame, int16_t& x, int16_t& y)
{
    m_pProc->GetTrackOffset(selector, frame, x, y);
}

const UPoint* UVaveAnalyseProcMng::GetTrackPoints(int32_t& count)
{
    return m_pProc->GetTrackPoints(count);
}
