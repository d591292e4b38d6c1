#pragma once

#include "ZufGuiExport.h"

class UAbstractThumbListPlayer;
class UObject;

// Makes the players of one type for the player factory.
class ZUF_GUI_EXPORT UAbstractThumbListPlayerBuilder
{
public:
    UAbstractThumbListPlayerBuilder() = default;
    UAbstractThumbListPlayerBuilder(const UAbstractThumbListPlayerBuilder&) = delete;
    UAbstractThumbListPlayerBuilder& operator=(const UAbstractThumbListPlayerBuilder&) = delete;
    virtual ~UAbstractThumbListPlayerBuilder() = default;

    // A new player, a child of parent.
    virtual UAbstractThumbListPlayer* CreatePlayer(UObject* parent) = 0;
};
