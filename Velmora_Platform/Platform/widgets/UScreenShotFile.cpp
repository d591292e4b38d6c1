/*
 * Grabs a screen, encodes it as JPEG in memory and hands the finished bytes to UAtomicFileReplace,
 * so a failed grab or encoding returns before the target path is touched.
 */
#include "UScreenShotFile.h"

#include "UAtomicFileReplace.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>

bool UScreenShotFile::Save(const QString& path, QScreen* screen)
{
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    // Still null when the application has no screen at all.
    if (screen == nullptr)
        return false;
    const QPixmap grab = screen->grabWindow(0);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    if (grab.isNull() || !buffer.open(QIODevice::WriteOnly) || !grab.save(&buffer, "JPG"))
        return false;
    return UAtomicFileReplace::Replace(QFile::encodeName(path).constData(), jpeg.toStdString(),
                                       UAtomicFileReplace::kOwnerOnly);
}
