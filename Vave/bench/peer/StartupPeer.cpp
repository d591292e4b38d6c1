// The start-up benchmark's peer: a plain Qt window that decodes the first
// frame of a DICOM file with DCMTK and shows it. Usage: StartupPeer FILE
// (exit code 1 when the file gives no frame).

#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimage/diregist.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2)
        return 1;
    DicomImage image(argv[1], CIF_UsePartialAccessToPixelData, 0, 1);
    if (image.getStatus() != EIS_Normal)
        return 1;
    const int width = int(image.getWidth());
    const int height = int(image.getHeight());
    QImage frame(width, height, image.isMonochrome() ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    // Eight bits per sample, grey or red, green and blue.
    if (image.getOutputData(frame.bits(), unsigned(frame.sizeInBytes()), 8, 0) == 0)
        return 1;
    QLabel window;
    window.setPixmap(QPixmap::fromImage(frame));
    window.resize(width, height);
    window.show();
    return QApplication::exec();
}
