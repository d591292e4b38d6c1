#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <array>
#include <map>
#include <string>

// The one vocabulary of the perfusion parameters: their integer codes (the
// keys of the studies' parameter maps, of the result files and of the
// follow-up charts) and the tables that give each its abbreviation, full
// name and unit.
//
// 1 to 12 are the twelve perfusion parameters, each with a parametric image
// (stored as image code - 1); 17, 18, 20 and 21 are values of a local
// region alone. Codes 0 and 13 to 16 are not used.
enum ZuzudadoDOParamImgType : int
{
    PARAM_IMG_PKI = 1,
    PARAM_IMG_AT = 2,
    PARAM_IMG_TTP = 3,
    PARAM_IMG_RT = 4,
    PARAM_IMG_FT = 5,
    PARAM_IMG_MTT = 6,
    PARAM_IMG_AUC = 7,
    PARAM_IMG_WIAUC = 8,
    PARAM_IMG_WOAUC = 9,
    PARAM_IMG_AS = 10,
    PARAM_IMG_DS = 11,
    PARAM_IMG_SR = 12,
    // The mean of the fitted curve.
    PARAM_IMG_MTIC = 17,
    // The area of the region.
    PARAM_IMG_AREA = 18,
    // The follow-up comparison's time-intensity curve chart.
    PARAM_IMG_TIC = 19,
    // The goodness of fit of the fitted curve.
    PARAM_IMG_GOF = 20,
    // The half-fall time.
    PARAM_IMG_HALF_FALL = 21,
};

// Signals carry the type: it is registered as a Qt meta-type when the
// tables are built.
Q_DECLARE_METATYPE(ZuzudadoDOParamImgType)

// Built during static initialisation in this order, destroyed at exit. A
// look-up of a code or text a table does not hold gives the empty text or 0.

// Code 1 to 12 to its unit ("dB", "s", "db*s", "dB/s"; 12 has none).
extern const QMap<int, QString> VaveParamUnits;
// Code 1 to 12, 17 and 18 to its full name.
extern const QMap<int, QString> VaveParamNames;
// Code 1 to 12, 17 and 18 to its abbreviation ("Area" for 18).
extern const QMap<int, QString> VaveParamAbbrs;
// The inverse of VaveParamAbbrs.
extern const QMap<QString, int> VaveParamTypeByAbbr;
// The same for codes 1 to 12 only.
extern const QMap<QString, int> VaveParamTypeByAbbr12;
// Abbreviation of codes 1 to 12 to its unit in brackets ("SR": empty).
extern const QMap<QString, QString> VaveParamUnitLabels;
// The keys of a region's stored values ("AREA" for 18) to their codes.
extern const std::map<std::string, int> VaveParamKeyTypes;
// The keys of VaveParamKeyTypes in the order they were made.
extern const std::array<std::string, 16> VaveParamKeys;

// The displayed parameters and their order; the user interface clears and
// refills both when the user chooses others.
extern QVector<int> VaveParamOrder;
extern QVector<std::string> VaveParamAbbrList;

// Image name patterns of the program's buttons; "%1" is the skin's image
// folder.
extern const QString VaveBackwardButtonPressed;
extern const QString VaveBackwardButtonNormal;
extern const QString VaveForwardButtonPressed;
extern const QString VaveForwardButtonNormal;
extern const QString VaveDropDownButtonPressed;
extern const QString VaveDropDownButtonDisabled;
extern const QString VaveDropDownButtonNormal;
