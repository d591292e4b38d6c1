#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

#include <map>

class UAbstractWidgetCreator;
class UCtrlAbstractFactory;
class UGraphObject;
class UObject;

// The creators of widgets by type name (a class name such as "UWidget",
// see UWidgetInfoConstants); layout files and widget descriptions create
// their widgets through it. The factory owns the creators. GUI thread
// only; only the making of the instance is guarded.
class ZUF_GUI_EXPORT UWidgetBuildFactory
{
public:
    // Made on first use; destroyed at process exit.
    static UWidgetBuildFactory* Instance();

    // Deletes every creator.
    virtual ~UWidgetBuildFactory();
    // Takes the creator and deletes the one it replaces. A null creator is
    // stored too and leaves the name unusable. Registering the creator the
    // name already has keeps it.
    virtual void RegisterWidgetCreator(UString name, UAbstractWidgetCreator* creator);
    // Deletes the name's creator; the name stays, mapped to nothing.
    virtual void UnRegisterWidgetCreator(UString name);

    // The widget the name's creator makes. Null, reported, for a name never
    // registered; null for a name without a creator.
    UGraphObject* CreateWidget(const UString& name, UObject* parent, int id, short x, short y, short width,
                               short height, UCtrlAbstractFactory* factory);

    // For test programs: deletes every creator and forgets every name.
    void ResetForTesting();

    UWidgetBuildFactory(const UWidgetBuildFactory&) = delete;
    UWidgetBuildFactory& operator=(const UWidgetBuildFactory&) = delete;

private:
    UWidgetBuildFactory() = default;

    void DeleteAll();

    std::map<UString, UAbstractWidgetCreator*> m_Creators; // owned
};
