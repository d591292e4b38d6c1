#pragma once

#include <QHash>
#include <QPushButton>
#include <QString>

class QImage;

// A command button of the analysis panels' column, its look given by its
// style sheet. Its pictures are drawn for a button of its full height (its
// width / 1.33); where the column makes it lower, a picture at its own size
// runs into the caption below it. Then the style sheet leaves the picture
// out and the button paints it, made smaller to stand above its caption.
class UVaveCommandButton : public QPushButton
{
    Q_OBJECT

public:
    // The picture files of its states: the normal one is also the hovered
    // one; the pressed and the disabled one win over it, the disabled one
    // over both, as in the style sheets.
    struct Pictures
    {
        QString normal;
        QString pressed;
        QString disabled;
    };

    explicit UVaveCommandButton(const QString& caption, QWidget* parent = nullptr);

    // The pictures the button paints from now on, scaled to `scale` of
    // their size at most, and so that they end above a caption line of
    // `captionLine` pixels (the column's buttons pass the same one, for
    // pictures of one size whatever the size of each caption); without a
    // normal picture it paints none (the style sheet's are shown).
    void SetPaintedPictures(const Pictures& pictures, double scale, int captionLine);
    bool PaintsPictures() const { return !m_Pictures.normal.isEmpty(); }
    const Pictures& GetPaintedPictures() const { return m_Pictures; }
    // Where the picture of the current state is painted: centred at the top
    // of the contents, its drawn part above the caption's line; empty when
    // the button paints none or the file gives none.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A picture file, loaded once, and the rows its drawing (not fully
    // transparent pixels) reaches down to.
    struct Loaded
    {
        QPixmap pixmap;
        int drawnBottom = 0;
    };
    const Loaded& Picture(const QString& file) const;
    const QString& CurrentPicture() const;

    Pictures m_Pictures;
    double m_dScale = 1.0;
    int m_nCaptionLine = 0;
    mutable QHash<QString, Loaded> m_Loaded;
};
