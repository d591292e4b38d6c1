#pragma once

#include <QFrame>
#include <QPixmap>

class QVBoxLayout;
class USRVaveImageView;

// The centre area outside quality analysis: the image view above the
// frame player bar (nine tenths to one tenth).
class USRVaveBaseWidget : public QFrame {
    Q_OBJECT
public:
    // The bar is laid out here but not owned.
    USRVaveBaseWidget(QWidget* playerWidget, QWidget* parent = nullptr);

    void SetImageLayout(int nLayout);
    // Takes the bar back under the image view after quality analysis had it.
    void RestorePlayerWidget();

    USRVaveImageView* GetImageView() const { return m_pImageView; }

public slots:
    void slotShowFrame(int frameNumber, QPixmap bMode, QPixmap contrast);

private:
    QVBoxLayout* m_pLayout = nullptr;
    USRVaveImageView* m_pImageView = nullptr;
    QWidget* m_pPlayerWidget = nullptr;
};
