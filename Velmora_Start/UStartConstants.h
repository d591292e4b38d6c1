#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Constant tables of the launcher, built once on first use.
class UStartConstants
{
public:
    // The VAVE perfusion parameters, in library order; a new parameter group
    // holds them all.
    static const QStringList& VaveParameterLibrary();

    // Region shape codes and their names, in ascending code order.
    static const QMap<int, QString>& RulerTypeNames();
    // The code of the first name equal to `name` (exact); kUnknownRulerType
    // when none is.
    static int RulerTypeCode(const QString& name);
    static constexpr int kUnknownRulerType = 255;
};
