#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

class UModelIndex;
class UThumbListModel;

// Makes requested thumbnail elements valid: loads a single-frame picture or
// plays a cine clip. Players are supplied by the programs through the
// player factory; they work synchronously.
class ZUF_GUI_EXPORT UAbstractThumbListPlayer : public UObject
{
public:
    explicit UAbstractThumbListPlayer(UObject* parent) : UObject(parent, 0) {}
    ~UAbstractThumbListPlayer() override = default;

    // Forgets what is being played (the requested elements were cleared).
    virtual void Reset() = 0;
    // The requested-element manager is done with the player.
    virtual void Release() = 0;
    virtual void PlayElement(const UModelIndex& index, bool play) = 0;
    virtual void AttachModel(UThumbListModel* model) = 0;
    virtual void SetNeedPlayFrame(int) {}
    virtual void SetThumbListCinPlayStop() {}
    virtual void SetThumbListCinPlayStart() {}
};
