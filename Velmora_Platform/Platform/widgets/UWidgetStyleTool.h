#pragma once

#include "VelmoraPlatformExport.h"

#include <QFont>
#include <QString>

class QWidget;

// What every styled widget of the kit reads from the environment
// configuration, and the rounded window mask they share.
class VELMORA_PLATFORM_EXPORT UWidgetStyleTool
{
public:
    // The UI_PATH location as configured (empty when absent).
    static QString UiLocation();
    // The UI_PATH location with every backslash turned into a slash, the
    // form style sheets and image loads take.
    static QString UiFolder();
    // The STANDARD_FONT location (empty when absent).
    static QString StandardFontFamily();
    // Makes the widget's visible region a rounded rectangle of its size with
    // both corner radii `radius` pixels.
    static void SetRoundedMask(QWidget* widget, int radius);

    // The least point size the programs show a text in: a text made smaller
    // to fit its room stops there.
    static constexpr int kLeastPointSize = 7;

    // The width the text takes in the font: its widest line, without the
    // "&" of a shortcut.
    static int CaptionWidth(const QFont& font, const QString& text);
    // The font, made smaller one step (a point, or a pixel for a font sized
    // in pixels) at a time until the text fits `room` pixels, but never
    // below `smallest` (in the font's own unit): a caption in a control of
    // fixed width stays whole in any font.
    static QFont FittedFont(QFont font, const QString& text, int room, int smallest = kLeastPointSize);
    // The largest pixel size, at most `largest`, at which the text fits
    // `room` pixels in the family; at least `smallest`. For style sheets,
    // whose font sizes win over the widget's font.
    static int FittingPixelSize(const QString& family, int largest, const QString& text, int room,
                                int smallest = 9);
};
