#pragma once

#include "ThumbListPlayerType.h"
#include "UAbstractThumbListRequestedManager.h"
#include "ZufGuiExport.h"

class UAbstractThumbListPlayer;

// The requested-element manager of the thumbnail lists: each requested
// element that is not valid yet is played at once by the single-frame
// player, or by the cine player when cine play is on and the installed
// judger calls the file a cine file. The players come from the player
// factory on demand, as children of the model.
//
// Without a builder for a player type there is no player: the element
// stays pending (so the model keeps its images) and nothing is called.
// Without a judger every file is single-frame.
class ZUF_GUI_EXPORT UThumbListRequestedManager : public UAbstractThumbListRequestedManager
{
public:
    UThumbListRequestedManager() = default;
    UThumbListRequestedManager(const UThumbListRequestedManager&) = delete;
    UThumbListRequestedManager& operator=(const UThumbListRequestedManager&) = delete;
    // Clears, then releases the players it holds.
    ~UThumbListRequestedManager() override;

    void RequestElement(const UModelIndex& index, bool valid) override;
    // Empties the lists and resets the players.
    void Clear() override;
    void SetCinPlayState(bool play) override;

    UAbstractThumbListPlayer* GetSingleFramePlayer() const { return m_SingleFramePlayManager; }
    UAbstractThumbListPlayer* GetCinPlayer() const { return m_CinPlayManager; }

private:
    void EnsurePlayers();
    UAbstractThumbListPlayer* MakePlayer(ThumbListPlayerType type);
    bool CinPlayWanted() const;
    bool IsCinFile(const char* file) const;
    // Plays the first element of the pending list and takes it off.
    void PlayFirst(std::vector<UModelIndex>& pending, UAbstractThumbListPlayer* player, const char* missing);

    UAbstractThumbListPlayer* m_CinPlayManager = nullptr;
    UAbstractThumbListPlayer* m_SingleFramePlayManager = nullptr;
};
