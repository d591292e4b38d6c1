#include "UPushButtonStyles.h"

QString UPushButtonStyles::ValueLabel(const QString& colour)
{
    return QString("QLabel{background:transparent;border:none;font-family:Roboto;font-size:14px;"
                   "text-align:center;color:%1;}")
        .arg(colour);
}
