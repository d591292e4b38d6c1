/*
 * Looks up UI_PATH and STANDARD_FONT in the environment configuration on each call and keeps no
 * copy here.
 */
#include "UWidgetKitConfig.h"

#include "UEnvironmentConfig.h"

namespace
{
QString WidgetKitLocation(const char* key)
{
    const char* value = UEnvironmentConfig::GetInstance()->GetLocation(key, true);
    // The bytes are decoded in the local 8-bit encoding; null becomes an empty text.
    return value != nullptr ? QString::fromLocal8Bit(value) : QString();
}
} // namespace

QString UWidgetKitConfig::UiFolder()
{
    return UiFolderAsConfigured().replace("\\", "/", Qt::CaseSensitive);
}

QString UWidgetKitConfig::StandardFont()
{
    return WidgetKitLocation("STANDARD_FONT");
}

QString UWidgetKitConfig::UiFolderAsConfigured()
{
    return WidgetKitLocation("UI_PATH");
}
