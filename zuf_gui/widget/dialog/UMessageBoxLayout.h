#pragma once

#include "ZufGuiExport.h"

class UBaseDialog;
class UButton;
class UGraphObject;
class UImage;
class UMultiText;
class UObject;

// The layout keys and the parts the message boxes share: margins, button
// size, title height, the skin's icons, and a default button that takes
// the focus and the cursor.
struct ZUF_GUI_EXPORT UMessageBoxLayout
{
    int titleHeight;
    int buttonWidth;
    int buttonHeight;
    int xMargin;
    int yMargin;
    int buttonGap;
    int editHeight;

    // Where a box without an owner of its own stands: the system layer
    // (null while there is none).
    static UObject* Parent();
    // Read from the layout information file.
    static UMessageBoxLayout Read();
    // One integer key of the layout information file (0 when absent).
    static int Key(const char* key);
    // The skin picture of an image key, or null (reported as missing when
    // required).
    static const UImage* Icon(const char* imageKey, bool required);
    // The translated text.
    static const char* Text(const char* text);
    // The box's text control: a multi-line text of the default factory.
    static UMultiText* CreateText(UBaseDialog* box, short x, short y, short width, short height, const char* caption);
    // A button of the box's factory.
    static UButton* CreateButton(UBaseDialog* box, int id, short x, short y, short width, short height,
                                 const char* caption);
    // The button becomes the box's default button; unless it has the focus
    // already it asks for it and the cursor goes to its centre.
    static void MakeDefault(UBaseDialog* box, UButton* button);
};
