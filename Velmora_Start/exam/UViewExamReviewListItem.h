#pragma once

#include "UExamTableItemFileInfo.h"
#include "UViewMenu.h"

#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QRect>

class QAction;
class QCheckBox;


// The thumbnail tile of one file in the exam browser's image list: the
// thumbnail inside a frame image that tells a loop from a still image, a
// check box, and a quick-tool menu of the analyses the file suits.
class UViewExamReviewListItem : public QFrame
{
    Q_OBJECT
public:
    explicit UViewExamReviewListItem(QWidget* parent);
    ~UViewExamReviewListItem() override;

    void SetFileInfo(const UExamTableItemFileInfo& info);
    // Builds styles, thumbnail and check box from the file info; once.
    void InitUI();
    void SetChecked(bool checked);

    // Where the thumbnail is drawn; empty for a thumbnail without area.
    QRect ImageRect() const { return QRect(m_nImageX, m_nImageY, m_nImageWidth, m_nImageHeight); }
    QCheckBox* CheckBox() const { return m_pCheckBox; }
    // The quick-tool menu built last; null before the first.
    UViewMenu* QuickMenu() const { return m_pQuickMenu; }
    // Builds the quick-tool menu (the previous one goes).
    void CreateQuickMenu();

    // The drawn rectangle of a w x h thumbnail in a tile of this size.
    static QRect FitImageRect(int tileWidth, int tileHeight, int imageWidth, int imageHeight, bool loop);

signals:
    void doubleClicked(int id);
    void clicked(int id);
    void toggled(int id, bool checked);
    void sigImgQuickToolClick(int);

public slots:
    void onCheckbox(bool checked);
    void onMenuTrigered(QAction* action);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void UpdateImageRect();

    UExamTableItemFileInfo m_FileInfo;
    QPixmap m_Thumbnail;
    QString m_strNormalStyle;
    QString m_strCheckedStyle;
    QCheckBox* m_pCheckBox = nullptr;
    int m_nImageX = 0;
    int m_nImageY = 0;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    int m_nLeftMargin = 1;
    QPointer<UViewMenu> m_pQuickMenu;
};
