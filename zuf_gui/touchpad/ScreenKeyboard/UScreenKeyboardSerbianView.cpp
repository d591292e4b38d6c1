/*
 * Builds the Serbian keyboard on the ISO 8859-2 view and treats one key value, PLAIN_COMMA, apart
 * in both typing and captions.
 */
#include "UScreenKeyboardSerbianView.h"

#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardTables.h"

UScreenKeyboardSerbianView::UScreenKeyboardSerbianView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboard8859_2View(parent, layout, UScreenKeyboardTables::SERBIAN, true)
{
    // The base views captioned the keys before this view's captions could
    // apply.
    RefreshKeyCaptions();
}

void UScreenKeyboardSerbianView::OnKeyPressed(UGraphObject* key)
{
    // The type is tested before the cast. The value depends on the state: with Shift the same key
    // gives a semicolon and takes the base path.
    if (key != nullptr && key->GetType() == UScreenKeyboardKey::kType &&
        GetKeyValue(static_cast<UScreenKeyboardKey*>(key)) == PLAIN_COMMA)
    {
        InputKey(',');
        SendKeyCode(',');
        return;
    }
    UScreenKeyboard8859_2View::OnKeyPressed(key);
}

void UScreenKeyboardSerbianView::RefreshKeyCaptions()
{
    UScreenKeyboard8859_2View::RefreshKeyCaptions();
    for (UScreenKeyboardKey* key : GetCharKeys())
    {
        if (GetKeyValue(key) == PLAIN_COMMA)
            key->SetCaption(",");
    }
}
