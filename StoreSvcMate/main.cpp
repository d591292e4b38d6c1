// The storage service's test window as a program. The library it drives is
// the one this build made, at the path the build wrote in.

#include "StoreSvcMate.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    auto* window = new StoreSvcMate(QString::fromUtf8(STORESVC_LIBRARY_PATH));
    window->show();
    const int result = application.exec();
    delete window;
    return result;
}
