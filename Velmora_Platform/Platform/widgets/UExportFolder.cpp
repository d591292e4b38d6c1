/*
 * Takes the documents location Qt reports only if it is an existing directory, else home.
 */
#include "UExportFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString UExportFolder::Default()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
