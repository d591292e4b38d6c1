#include "UPatientArchiveToolForDcm.h"

#include "UArchiveToolLog.h"

#include <QFile>
#include <QString>
#include <QTextCodec>

#include <cstring>

namespace
{
// The path as text; false when its bytes are not UTF-8.
bool Utf8Path(const char* bytes, QString& path)
{
    if (bytes == nullptr || bytes[0] == '\0')
        return false;
    QTextCodec::ConverterState state;
    path = QTextCodec::codecForName("UTF-8")->toUnicode(bytes, static_cast<int>(std::strlen(bytes)), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}
} // namespace

bool UPatientArchiveToolForDcm::CopyOneFileWin(const char* source, const char* target)
{
    QString from;
    QString to;
    bool copied = Utf8Path(source, from) && Utf8Path(target, to);
    if (copied)
    {
        // The target is a temporary copy of ours: an older one is replaced.
        if (QFile::exists(to))
            QFile::remove(to);
        copied = QFile::copy(from, to);
    }
    UArchiveToolLog::CopyOneFileWin(copied);
    return copied;
}
