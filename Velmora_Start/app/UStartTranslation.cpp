/*
 * Picks the launcher's translation table from two configured locations and installs it in the
 * application.
 */
#include "UStartTranslation.h"

#include "UEnvironmentConfig.h"

#include <QCoreApplication>
#include <QTranslator>

namespace
{
QString Location(const char* key)
{
    const char* value = UEnvironmentConfig::GetInstance()->GetLocation(key, true);
    // A null location becomes an empty string, so without "Language" the English table is chosen.
    return value != nullptr ? QString::fromUtf8(value) : QString();
}
} // namespace

QString UStartTranslation::TableFile()
{
    const QString table = Location("Language") == QLatin1String("Chinese") ? "start_zh.qm" : "start_en.qm";
    return Location("NLS_DIR") + "/" + table;
}

bool UStartTranslation::Install(QTranslator& translator)
{
    if (!translator.load(TableFile()))
        return false;
    // Qt stores only the pointer.
    QCoreApplication::installTranslator(&translator);
    return true;
}
