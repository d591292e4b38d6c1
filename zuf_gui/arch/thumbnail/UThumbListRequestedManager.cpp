/*
 * Sorts requested rows into cine clips and single frames and has a player load or play them at
 * once. A request is recorded, put on the pending list of its kind, played by PlayFirst and then
 * reported as valid. The two players are made on demand through the factory, once a model is set,
 * and the cine player only while the model wants cine play.
 */
#include "UThumbListRequestedManager.h"

#include "UAbstractThumbListFileJudger.h"
#include "UAbstractThumbListPlayer.h"
#include "UException.h"
#include "UThumbImage.h"
#include "UThumbListFileJudgerManager.h"
#include "UThumbListModel.h"
#include "UThumbListPlayerFactoryMng.h"
#include "UVariant.h"

UThumbListRequestedManager::~UThumbListRequestedManager()
{
    // Named with its class because a virtual call in a destructor would not reach a further
    // override. It comes first since it resets the players, which are released below.
    UThumbListRequestedManager::Clear();
    if (m_SingleFramePlayManager != nullptr)
        m_SingleFramePlayManager->Release();
    if (m_CinPlayManager != nullptr)
        m_CinPlayManager->Release();
}

bool UThumbListRequestedManager::CinPlayWanted() const
{
    return m_ThumbListModel != nullptr && m_ThumbListModel->GetCinNeedPlay();
}

// Without a judger no file counts as cine, and all are shown as single frames.
bool UThumbListRequestedManager::IsCinFile(const char* file) const
{
    UAbstractThumbListFileJudger* judger = UThumbListFileJudgerManager::Instance()->GetJudger();
    return judger != nullptr && judger->IsCinFile(file);
}

UAbstractThumbListPlayer* UThumbListRequestedManager::MakePlayer(ThumbListPlayerType type)
{
    UAbstractThumbListPlayer* player = UThumbListPlayerFactoryMng::GetInstance()->GetThumbListPlayer(type, m_ThumbListModel);
    if (player != nullptr)
        player->AttachModel(m_ThumbListModel);
    return player;
}

// A player that could not be made stays null and is tried again at the next call. Switching cine
// play on later is covered too, as its player is then made here.
void UThumbListRequestedManager::EnsurePlayers()
{
    if (m_ThumbListModel == nullptr)
        return;
    if (m_SingleFramePlayManager == nullptr)
        m_SingleFramePlayManager = MakePlayer(ThumbListPlayerType_SINGLE_FRAME);
    if (CinPlayWanted() && m_CinPlayManager == nullptr)
        m_CinPlayManager = MakePlayer(ThumbListPlayerType_CIN);
}

void UThumbListRequestedManager::PlayFirst(std::vector<UModelIndex>& pending, UAbstractThumbListPlayer* player,
                                           const char* missing)
{
    if (player == nullptr)
    {
        // No builder gave a player: the element waits for a later request.
        UException::Assert(missing, "", __FILE__, __LINE__);
        return;
    }
    // Taken as a copy, because OnElementValid may remove the element from the pending list and a
    // reference would dangle. Callers make sure that the list is not empty.
    const UModelIndex element = pending.front();
    player->PlayElement(element, true);
    OnElementValid(element);
    if (HasIvalidElement())
        UException::Assert("!HasIvalidElement()", "", __FILE__, __LINE__);
}

void UThumbListRequestedManager::RequestElement(const UModelIndex& index, bool valid)
{
    if (m_ThumbListModel == nullptr)
    {
        UException::Assert("NULL != m_ThumbListModel", "", __FILE__, __LINE__);
        return;
    }
    EnsurePlayers();
    UVariant thumb;
    index.Data(ThumbRole, thumb);
    UThumbImage* image = thumb.GetType() == ThumbRole ? thumb.AsThumb() : nullptr;
    if (image == nullptr)
        return;
    // A clip is played on each request even if its image is there already; the valid flag counts
    // only for single frames.
    if (CinPlayWanted() && IsCinFile(image->GetFileName()))
    {
        AddIndexToList(index, m_RequestedList);
        AddIndexToList(index, m_InvalidCinList);
        if (HasIvalidCinElement())
            PlayFirst(m_InvalidCinList, m_CinPlayManager, "NULL != m_CinPlayManager");
        return;
    }
    // Recorded before the valid test, so rows that need no loading still belong to the requested
    // window.
    AddIndexToList(index, m_RequestedList);
    if (valid)
        return;
    AddIndexToList(index, m_InvalidSingleFrameList);
    if (HasIvalidSingleFrameElement())
        PlayFirst(m_InvalidSingleFrameList, m_SingleFramePlayManager, "NULL != m_SingleFramePlayManager");
}

void UThumbListRequestedManager::Clear()
{
    UAbstractThumbListRequestedManager::Clear();
    EnsurePlayers();
    if (m_ThumbListModel == nullptr)
        return;
    if (m_SingleFramePlayManager != nullptr)
        m_SingleFramePlayManager->Reset();
    else
        UException::Assert("NULL != m_SingleFramePlayManager", "", __FILE__, __LINE__);
    // The cine player is left alone while cine play is off, and its absence is then no error.
    if (!CinPlayWanted())
        return;
    if (m_CinPlayManager != nullptr)
        m_CinPlayManager->Reset();
    else
        UException::Assert("NULL != m_CinPlayManager", "", __FILE__, __LINE__);
}

void UThumbListRequestedManager::SetCinPlayState(bool play)
{
    if (!CinPlayWanted())
        return;
    // No player is made here: a state set before the first request or Clear has made one is
    // reported and dropped.
    if (m_CinPlayManager == nullptr)
    {
        UException::Assert("NULL != m_CinPlayManager", "", __FILE__, __LINE__);
        return;
    }
    if (play)
        m_CinPlayManager->SetThumbListCinPlayStart();
    else
        m_CinPlayManager->SetThumbListCinPlayStop();
}
