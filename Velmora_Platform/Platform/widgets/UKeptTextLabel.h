#pragma once

#include "VelmoraPlatformExport.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

class QStyle;

// A label of plain text that keeps what its painting left in the window for
// each text it showed: a cine bar's time and frame labels change text on
// every frame of a loop that plays again and again, and laying out and
// drawing the text anew cost more than the frame's picture. The kept pixels
// are used again only where painting again would give them: the same text,
// the same look (font, palette, states, geometry, alignment, frame, the
// part being painted, where the label lies on the device, the device's
// format) and, pixel for pixel, the same picture under the label before it
// is painted. Any change event of the label, or a change of the fonts the
// application may use, forgets what is kept. A label painted into anything
// but an image of 32-bit pixels without scaling (a printer, a picture),
// or showing rich text, selectable text, a picture or a movie, paints as a
// plain QLabel.
class VELMORA_PLATFORM_EXPORT UKeptTextLabel : public QLabel
{
    Q_OBJECT
public:
    explicit UKeptTextLabel(const QString& text, QWidget* parent = nullptr);

    // Off: paints as the plain QLabel (for comparing what the window shows).
    void SetKeeping(bool keep);
    // Paints answered from what was kept, and texts kept now.
    int KeptPaints() const { return m_nKeptPaints; }
    int KeptTexts() const { return static_cast<int>(m_Texts.size()); }

    // At most this many texts are kept for one look; later ones are painted.
    static constexpr int kMaxTexts = 256;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Everything besides the text that the label's painting depends on.
    struct Look
    {
        QFont font;
        QPalette palette;
        const QStyle* style = nullptr;
        QString styleSheet;
        unsigned states = 0;
        QRect rect;
        QRect contents;
        int alignment = 0;
        int indent = 0;
        int margin = 0;
        int frameStyle = 0;
        int lineWidth = 0;
        int midLineWidth = 0;
        int direction = 0;
        int interaction = 0;
        const QWidget* buddy = nullptr;
        qreal ratio = 1.0;
        QRegion region;
        QPoint offset;
        int format = 0;
        bool operator==(const Look& other) const;
    };
    // What a kept text's painting changed: the pixels of `box` (device
    // coordinates) after it.
    struct Painted
    {
        QRect box;
        QImage pixels;
    };

    // The window's image that this paint goes into, and where the label
    // lies on it; false when the label must be painted as usual.
    bool FindTarget(QImage*& image, QPoint& offset) const;
    bool ShowsPlainText() const;
    Look CurrentLook(const QPaintEvent* event, const QPoint& offset, const QImage& image) const;
    void Forget();

    bool m_bKeep = true;
    bool m_bHaveLook = false;
    Look m_Look;
    // The device's pixels under the label before its painting, for m_Look.
    QImage m_Before;
    QHash<QString, Painted> m_Texts;
    int m_nKeptPaints = 0;
};
