#pragma once

#include "UScreenSaver.h"

#include <cstdint>
#include <vector>

class URefreshScreenSaver;
class UShuffledSequence;

// The slide show: one picture after the other, each revealed by a strategy
// drawn at random from left-right and top-bottom. The strategies are
// siblings made above the saver; a finished one is replaced at the next
// one-second tick with the next picture.
class ZUF_GUI_EXPORT UImgScreenSaver : public UScreenSaver
{
public:
    UImgScreenSaver(UObject* parent, int id, int x, int y, int width, int height);
    ~UImgScreenSaver() override;

    // Copies the pointers; the caller keeps the pictures, alive while the
    // saver runs.
    void SetPictures(const std::vector<UImage*>& pictures);
    // The first strategy, then the one-second timer.
    void Start();
    // Deletes the sequence and the strategy and goes back to the first
    // picture.
    void Release();

    void OnTimer() override;
    void Restart() override;

    // The owner's pointer to this saver, cleared when the saver is deleted
    // with its parent (the screens go at the GUI's end, an owner may
    // outlive them).
    void SetHolder(UImgScreenSaver** holder);

    URefreshScreenSaver* GetRefreshStrategy() const { return m_pStrategy; }
    int GetPictureIndex() const { return m_nPicIndex; }

private:
    // A strategy of the sequence's next kind, shown over the saver with the
    // current picture.
    void StartNextStrategy();

    UShuffledSequence* m_pSequence = nullptr; // owned
    int32_t m_nPicIndex = 0;
    URefreshScreenSaver* m_pStrategy = nullptr; // owned
    UImgScreenSaver** m_ppHolder = nullptr;
};
