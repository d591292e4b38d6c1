#pragma once

#include "ZufGuiExport.h"

class UGraphObject;

// The order in which a parent passes the focus among its children. The
// flag argument is not used by the strategies here.
class ZUF_GUI_EXPORT UFocusExchangeStrategy
{
public:
    virtual ~UFocusExchangeStrategy() = default;
    virtual UGraphObject* NextFocusChild(UGraphObject* parent, UGraphObject* current, bool flag) = 0;
    virtual UGraphObject* PrevFocusChild(UGraphObject* parent, UGraphObject* current, bool flag) = 0;
    virtual UGraphObject* FirstFocusChild(UGraphObject* parent) = 0;
    virtual UGraphObject* LastFocusChild(UGraphObject* parent) = 0;

    // A graphic child that is a focus object and shows some pixels.
    static bool IsEligible(UGraphObject* child);
};

// Creation order: the bottom child is the first, the topmost the last.
class ZUF_GUI_EXPORT UFocusExchangeByZOrder : public UFocusExchangeStrategy
{
public:
    static UFocusExchangeByZOrder* Instance();
    UGraphObject* NextFocusChild(UGraphObject* parent, UGraphObject* current, bool flag) override;
    UGraphObject* PrevFocusChild(UGraphObject* parent, UGraphObject* current, bool flag) override;
    UGraphObject* FirstFocusChild(UGraphObject* parent) override;
    UGraphObject* LastFocusChild(UGraphObject* parent) override;
};

// By focus index; children with index -1 take no part, equal indexes go in
// the order met walking from the top.
class ZUF_GUI_EXPORT UFocusExchangeByIndex : public UFocusExchangeStrategy
{
public:
    static UFocusExchangeByIndex* Instance();
    UGraphObject* NextFocusChild(UGraphObject* parent, UGraphObject* current, bool flag) override;
    UGraphObject* PrevFocusChild(UGraphObject* parent, UGraphObject* current, bool flag) override;
    UGraphObject* FirstFocusChild(UGraphObject* parent) override;
    UGraphObject* LastFocusChild(UGraphObject* parent) override;
};
