#include "UImgScreenSaver.h"

#include "URefreshScreenSaver.h"
#include "UShuffledSequence.h"
#include "UTimerAssist.h"

UImgScreenSaver::UImgScreenSaver(UObject* parent, int id, int x, int y, int width, int height)
    : UScreenSaver(parent, id, x, y, width, height)
{
}

UImgScreenSaver::~UImgScreenSaver()
{
    Release();
    if (m_ppHolder != nullptr && *m_ppHolder == this)
        *m_ppHolder = nullptr;
}

void UImgScreenSaver::SetHolder(UImgScreenSaver** holder)
{
    m_ppHolder = holder;
}

void UImgScreenSaver::SetPictures(const std::vector<UImage*>& pictures)
{
    m_Pictures = pictures;
}

void UImgScreenSaver::Start()
{
    Restart();
    m_pTimer->Register(static_cast<unsigned int>(m_nInterval), false);
}

void UImgScreenSaver::Release()
{
    delete m_pSequence;
    m_pSequence = nullptr;
    delete m_pStrategy;
    m_pStrategy = nullptr;
    m_nPicIndex = 0;
}

void UImgScreenSaver::Restart()
{
    Release();
    // Only the two edge-to-middle reveals take part in the slide show.
    m_pSequence = new UShuffledSequence(URefreshScreenSaver::Kind_LeftRightToCenter,
                                        URefreshScreenSaver::Kind_TopBottomToCenter, 1);
    StartNextStrategy();
}

void UImgScreenSaver::OnTimer()
{
    if (m_pStrategy != nullptr && !m_pStrategy->IsFinished())
        return;
    const int count = static_cast<int>(m_Pictures.size());
    m_nPicIndex = count > 0 ? (m_nPicIndex + 1) % count : 0;
    if (m_pStrategy != nullptr)
        m_pStrategy->Stop();
    delete m_pStrategy;
    m_pStrategy = nullptr;
    StartNextStrategy();
}

void UImgScreenSaver::StartNextStrategy()
{
    const int kind = m_pSequence != nullptr ? m_pSequence->Next() : URefreshScreenSaver::Kind_LeftRightToCenter;
    m_pStrategy = URefreshScreenSaver::CreateRefreshStrategy(GraphParent(), 0, GetBoundRect(), kind);
    if (m_pStrategy == nullptr)
        return;
    m_pStrategy->SetOwnerSlot(&m_pStrategy);
    m_pStrategy->SetBgColor(m_nBgColor);
    // Views start hidden; the strategy shows whenever its parent does.
    m_pStrategy->Show();
    const bool hasPictures = !m_Pictures.empty();
    m_pStrategy->Start(hasPictures ? m_Pictures[static_cast<size_t>(m_nPicIndex)] : nullptr);
}
