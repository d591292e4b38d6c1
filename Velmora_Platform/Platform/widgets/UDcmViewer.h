#pragma once

#include "VelmoraPlatformExport.h"

#include <QFrame>

class QLabel;
class QPixmap;
class UDcmPlayerCtrl;

// The platform's single-file cine viewer: the pictures of one DICOM file
// above a player bar, playing from the start.
class VELMORA_PLATFORM_EXPORT UDcmViewer : public QFrame
{
    Q_OBJECT
public:
    UDcmViewer(const char* file, QWidget* parent);

public slots:
    // Shows a copy of the picture scaled into the image area, aspect kept.
    void slotShowFrame(int frameNumber, QPixmap* pixmap);

private:
    UDcmPlayerCtrl* m_pPlayerCtrl = nullptr;
    QLabel* m_pImageLabel = nullptr;
};
