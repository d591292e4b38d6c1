// The child of the import kill test: imports every DICOM file of a folder
// through the import dialog (its folder choice, its worker) into the
// patient archive of the given configuration, until it is killed or done.
//
// Usage: ImportKillChild <envconfig.ini> <folder>
// Writes "importing\n" to its standard output when the import starts and
// "done\n" when the dialog returns.

#include "ScopedLargeBufPools.h"
#include "UDcmLibraryGuard.h"
#include "UEnvironmentConfig.h"
#include "UExamHostArchive.h"
#include "UImportDialog.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    UEnvironmentConfig::GetInstance()->BindProfileFile(argv[1]);
    UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QApplication application(argc, argv);
    UDcmLibraryGuard library;
    library.Startup();
    ScopedLargeBufPools pools(16 * 1024 * 1024);
    const char* location = UEnvironmentConfig::GetInstance()->GetLocation("PatientDBPath", true);
    const std::string db = location != nullptr ? location : "";
    if (db.empty())
        return 3;
    auto archive = std::make_unique<UPatientArchives>(db.c_str(), true, nullptr);
    if (!archive->IsOpen())
        return 3;
    UExamHostArchive::SetForTesting(archive.get());

    UImportDialog dialog(nullptr, true);
    // Answers the folder dialog, then the closing box.
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal))
        {
            QDir parent(folder);
            parent.cdUp();
            files->setDirectory(parent);
            files->findChild<QAbstractItemView*>("listView")->clearSelection();
            files->findChild<QLineEdit*>("fileNameEdit")->setText(QDir(folder).dirName());
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        }
        else if (auto* box = qobject_cast<QDialog*>(modal); box != nullptr && !box->inherits("UViewLoadingDlg"))
        {
            box->done(1);
        }
    });
    answer.start();
    QMetaObject::invokeMethod(&dialog, "onChooseDirPath");
    if (dialog.Files().isEmpty())
        return 4;
    std::printf("importing\n");
    std::fflush(stdout);
    dialog.OnOKButtonClicked();
    std::printf("done\n");
    std::fflush(stdout);
    UExamHostArchive::SetForTesting(nullptr);
    archive.reset();
    library.Shutdown();
    return 0;
}
