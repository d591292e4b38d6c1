/*
 * Serves the launcher's fixed tables from function-local statics, which later calls share by
 * reference.
 */
#include "UStartConstants.h"

const QStringList& UStartConstants::VaveParameterLibrary()
{
    static const QStringList library{"PkI", "AUC", "AT", "WiAUC", "RT", "TTP",
                                     "WoAUC", "AS", "DS", "SR", "FT", "mTT"};
    return library;
}

const QMap<int, QString>& UStartConstants::RulerTypeNames()
{
    static const QMap<int, QString> names{{5, "Ellipse"}, {6, "Trace"}, {188, "Circle"}};
    return names;
}

int UStartConstants::RulerTypeCode(const QString& name)
{
    const QMap<int, QString>& names = RulerTypeNames();
    // Searches by value, in ascending code order: "Trace" gives 6, while "trace" matches nothing
    // and ends at 255.
    for (auto it = names.constBegin(); it != names.constEnd(); ++it)
        if (it.value() == name)
            return it.key();
    return kUnknownRulerType;
}
