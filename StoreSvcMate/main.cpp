// The storage service's test window as a program. The library it drives is
// the one beside it, so that a copied program folder runs on its own
// library and settings; without one there, the one this build made, at the
// path the build wrote in.

#include "StoreSvcMate.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QString beside = QCoreApplication::applicationDirPath() + "/" + QFileInfo(STORESVC_LIBRARY_PATH).fileName();
    const QString library = QFileInfo::exists(beside) ? beside : QString::fromUtf8(STORESVC_LIBRARY_PATH);
    auto* window = new StoreSvcMate(library);
    window->show();
    const int result = application.exec();
    delete window;
    return result;
}
