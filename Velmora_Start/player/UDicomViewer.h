#pragma once

#include <QFrame>

#include <string>
#include <vector>

class QLabel;
class QPixmap;
class UDicomPlayerController;
class UDicomPlayerCtrl;

// The launcher's preview page: the DICOM files of an exam played as one
// cine above the player bar, from the moment the page is built.
class UDicomViewer : public QFrame
{
    Q_OBJECT
public:
    // Paths in UTF-8.
    UDicomViewer(const std::vector<std::string>& paths, QWidget* parent);
    ~UDicomViewer() override;

    UDicomPlayerController* Controller() const { return m_pController; }
    UDicomPlayerCtrl* PlayerCtrl() const { return m_pPlayerCtrl; }
    QLabel* ImageLabel() const { return m_pImageLabel; }

public slots:
    // Shows a scaled copy (nothing for a null pixmap: a frame that was not
    // decoded) and deletes the pixmap.
    void slotShowFrame(int frameNumber, QPixmap* pixmap);

private:
    QLabel* m_pImageLabel = nullptr;
    UDicomPlayerController* m_pController = nullptr;
    UDicomPlayerCtrl* m_pPlayerCtrl = nullptr;
};
