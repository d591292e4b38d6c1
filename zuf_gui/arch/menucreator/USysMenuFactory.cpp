/*
 * Turns menu data into a widget. Create settles the size, picks the function registered for the
 * key and calls it with the parent, position and size. Without a usable function, DefaultCreatorEx
 * builds a USystemMenu.
 */
#include "USysMenuFactory.h"

#include "UCascadingMenuData.h"
#include "UException.h"
#include "ULayoutInfoFile.h"
#include "USystemMenu.h"

namespace
{
constexpr int ID_SYSTEM_MENU = 0x1001029;
} // namespace

USysMenuFactory* USysMenuFactory::mInstance = nullptr;

USysMenuFactory* USysMenuFactory::Instance()
{
    if (mInstance == nullptr)
        mInstance = new USysMenuFactory;
    return mInstance;
}

USysMenuFactory::~USysMenuFactory() = default;

void USysMenuFactory::SetMenuCreatorEx(CreatorEx creator, int key)
{
    // emplace leaves an existing entry alone, so a second call with the same key changes nothing.
    mCreatorExs.emplace(key, creator);
}

UGraphObject* USysMenuFactory::Create(UObject* parent, UCascadingMenuData* data, MenuResUserInfo* user, short x,
                                      short y, bool flag, int key)
{
    // A menu over no data would read null packages at every turn.
    if (data == nullptr)
    {
        UException::Assert("p_data", "", __FILE__, __LINE__);
        return nullptr;
    }
    const auto it = mCreatorExs.find(key);
    // A key registered with a null function falls back to the default too.
    const CreatorEx creator = it != mCreatorExs.end() && it->second != nullptr ? it->second : &DefaultCreatorEx;
    // A data width of 300 is used as it is, while 0 or -1 takes the layout value. The height comes
    // from the layout in either case.
    const int width = data->GetMenuAreaWidth() > 0 ? data->GetMenuAreaWidth()
                                                   : ULayoutInfoFile::GetInstance()->GetKeyValue("MenuAreaWidth");
    const int height = ULayoutInfoFile::GetInstance()->GetKeyValue("MenuAreaHeight");
    return creator(data, parent, x, y, static_cast<short>(width), static_cast<short>(height), user, flag);
}

UGraphObject* USysMenuFactory::DefaultCreatorEx(UCascadingMenuData* data, UObject* parent, short x, short y,
                                                short width, short height, MenuResUserInfo*, bool)
{
    if (data == nullptr)
        UException::Assert("p_data", "", __FILE__, __LINE__);
    auto* menu = new USystemMenu(parent, ID_SYSTEM_MENU, data);
    menu->SetPosi(x, y);
    menu->SetWidth(width);
    menu->SetHeight(height);
    // The default menu takes no focus itself.
    menu->SetFocusEnable(false);
    return menu;
}
