#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UButton;
class UButtonWithPtn;
class UPageTab;
class UPainter;

// The shared look of touch-panel controls and two small file checks. Every
// colour, picture and text comes from the skin's layout and image
// information and the translation table, so the tool carries none of its
// own. Main task only (the file checks excepted).
class ZUF_GUI_EXPORT UTouchPadTool
{
public:
    UTouchPadTool() = delete;

    // The mask colour of icons the tool adds.
    static constexpr unsigned kIconMaskColour = 0x010101;

    // Creates the folder part of a file path (before the last "/" or
    // backslash) with every missing parent; a path without either does
    // nothing. A null path is reported.
    static void ExamAndMakeDir(const char* path);
    // False for null.
    static bool ExamFileExist(const char* path);
    // Five lines from x1 to x2: y in "BORDER_3D_LIGHT_LINE", y - 1 and
    // y + 1 in "BORDER_3D_SHADOW_LINE2", y - 2 and y + 2 in
    // "BORDER_3D_SHADOW_LINE".
    static void PaintTouchPadPage3DHLine(UPainter* painter, int x1, int x2, int y);
    // Three lines: y in "BORDER_3D_LIGHT_LINE", y - 1 and y + 1 in
    // "BORDER_3D_SHADOW_LINE".
    static void PaintTouchPadPage3DHLine2(UPainter* painter, int x1, int x2, int y);
    // The translated "Next Page#1" and the next-page pictures by state.
    static void SetNextTouchPadButtonImgNext(UButtonWithPtn* button);
    // The translated "Prev Page" and the previous-page pictures by state.
    static void SetNextTouchPadButtonImgPre(UButtonWithPtn* button);
    static void SetTabSize(UPageTab* tab, int width, int height);
    // The skin font "TouchPadTitle".
    static void SetTitleFontSize(UWidget* widget);
    // The named icon for the state, centred horizontally by the icon's own
    // width (an icon wider than the button starts left of it). A null button
    // is reported.
    static void SetTouchPadButtonIcon(UButton* button, const char* name, UWidget::UWidgetState state);

private:
    // The five or three lines of a 3-D rule: the light line at y, then the
    // shadow pairs outwards.
    static void PaintRule(UPainter* painter, int x1, int x2, int y, const char* const* shadows, int shadowCount);
    // The pictures of the page buttons: normal, disabled, pressed; selected
    // and mouse over show the normal one.
    static void SetPageButtonImages(UButtonWithPtn* button, const char* caption, const char* normalKey,
                                    const char* disabledKey, const char* sinkKey);
};
