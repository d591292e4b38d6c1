#pragma once

#include "ZufGuiExport.h"

#include <map>

class MenuResUserInfo;
class UCascadingMenuData;
class UGraphObject;
class UObject;

// Builds the widget of the system menu (and of the pop-up sub-menus) from
// menu data through a creator function chosen by key; without one for the
// key a USystemMenu is built.
class ZUF_GUI_EXPORT USysMenuFactory
{
public:
    using CreatorEx = UGraphObject* (*)(UCascadingMenuData* data, UObject* parent, short x, short y, short width,
                                        short height, MenuResUserInfo* user, bool flag);

    static USysMenuFactory* Instance();

    USysMenuFactory() = default;
    USysMenuFactory(const USysMenuFactory&) = delete;
    USysMenuFactory& operator=(const USysMenuFactory&) = delete;
    virtual ~USysMenuFactory();

    // A key keeps the first function registered for it.
    void SetMenuCreatorEx(CreatorEx creator, int key);
    // The menu of the key's function, as wide as the data asks (the layout
    // key "MenuAreaWidth" for 0 or less) and "MenuAreaHeight" high. Null
    // data is reported as "p_data" and gives null.
    UGraphObject* Create(UObject* parent, UCascadingMenuData* data, MenuResUserInfo* user, short x, short y, bool flag,
                         int key);

    // For test programs: forgets every registered function.
    void ResetForTesting() { mCreatorExs.clear(); }

private:
    static UGraphObject* DefaultCreatorEx(UCascadingMenuData* data, UObject* parent, short x, short y, short width,
                                          short height, MenuResUserInfo* user, bool flag);

    static USysMenuFactory* mInstance;
    std::map<int, CreatorEx> mCreatorExs;
};
