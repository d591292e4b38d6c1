#pragma once

#include "UDcmPlayerCtrl.h"

#include <QPixmap>

class UPlayerControllerBase;

// The program's cine bar: the platform bar, except that every frame comes
// as two images of the same moment (with the ordinary display's frame mode
// the tissue image and the contrast image), both handed on together.
class USRVavePlayerWidget : public UDcmPlayerCtrl
{
    Q_OBJECT
public:
    // The bar takes the controller over as its child.
    USRVavePlayerWidget(UPlayerControllerBase* controller, QWidget* parent);

signals:
    void sigShowFrame(int frameNumber, QPixmap first, QPixmap second);

public slots:
    // Takes the place of the platform bar's slot of the same signature,
    // which Init() connects to the controller by name. A frame the
    // controller cannot deliver still moves the texts and goes on as two
    // empty images.
    void slotGetFrame(int frameNumber);
};
