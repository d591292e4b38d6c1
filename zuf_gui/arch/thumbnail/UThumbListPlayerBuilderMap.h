#pragma once

#include "ThumbListPlayerType.h"
#include "ZufGuiExport.h"

class UAbstractThumbListPlayerBuilder;

// One entry of the player factory: a player type and its builder (owned).
class ZUF_GUI_EXPORT UThumbListPlayerBuilderMap
{
public:
    UThumbListPlayerBuilderMap(ThumbListPlayerType type, UAbstractThumbListPlayerBuilder* builder);
    UThumbListPlayerBuilderMap(const UThumbListPlayerBuilderMap&) = delete;
    UThumbListPlayerBuilderMap& operator=(const UThumbListPlayerBuilderMap&) = delete;
    // Deletes the builder.
    virtual ~UThumbListPlayerBuilderMap();

    ThumbListPlayerType GetType() const { return m_eType; }
    UAbstractThumbListPlayerBuilder* GetBuilder() const { return m_pBuilder; }

private:
    ThumbListPlayerType m_eType;
    UAbstractThumbListPlayerBuilder* m_pBuilder;
};
