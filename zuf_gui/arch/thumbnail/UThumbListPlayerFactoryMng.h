#pragma once

#include "ThumbListPlayerType.h"
#include "ZufGuiExport.h"

#include <vector>

class UAbstractThumbListPlayer;
class UAbstractThumbListPlayerBuilder;
class UObject;
class UThumbListPlayerBuilderMap;

// The process-wide registry of the thumbnail players' builders, one per
// player type; it owns them. Used from the main task only.
class ZUF_GUI_EXPORT UThumbListPlayerFactoryMng
{
public:
    static UThumbListPlayerFactoryMng* GetInstance();

    UThumbListPlayerFactoryMng(const UThumbListPlayerFactoryMng&) = delete;
    UThumbListPlayerFactoryMng& operator=(const UThumbListPlayerFactoryMng&) = delete;

    // Takes the builder over, replacing (and deleting) the one held for the
    // type. A null builder or the undefined type is reported and refused;
    // a refused builder is deleted, so it never leaks.
    void AddPlayerBuilderItem(ThumbListPlayerType type, UAbstractThumbListPlayerBuilder* builder);
    // A new player of the type, a child of parent. Without a builder for the
    // type this is reported and the answer is null.
    UAbstractThumbListPlayer* GetThumbListPlayer(ThumbListPlayerType type, UObject* parent);

private:
    friend class UThumbListPlayerFactoryMngTestAccess;

    UThumbListPlayerFactoryMng() = default;
    ~UThumbListPlayerFactoryMng();

    int FindIndex(ThumbListPlayerType type) const;
    void CleanMap();

    std::vector<UThumbListPlayerBuilderMap*> m_Builders;
};
