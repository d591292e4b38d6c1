#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>

class UMainFrameTitleBar;

// The launcher's frameless top-level window with its own title bar: the
// bar drags the window, a double click on it fills the screen's available
// area (or restores a maximised window), and its requests come out as the
// frame's signals. No key press closes it.
class UMainFrame : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTitleBarHeight = 40;

    explicit UMainFrame(QWidget* parent);
    ~UMainFrame() override;

    // Makes `content` a child below the title bar, over the frame's whole
    // width and the rest of its height, and shows it; it keeps filling that
    // area when the frame is resized.
    void SetCentralWidget(QWidget* content);

    UMainFrameTitleBar* TitleBar() const { return m_pTitleBar; }

signals:
    void signalPatient();
    void signalTitle();
    void signalSetting();
    void signalHelp();

public slots:
    void slolShowMaximized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QRect AvailableGeometry() const;

    UMainFrameTitleBar* m_pTitleBar;
    QPointer<QWidget> m_pContent;
    QPoint m_DragOffset;
    bool m_bDragging = false;
};
