/*
 * Copies decoded DICOM records member by member into archive records. The Convert methods share no
 * state and do not call one another, so they can run in any order. Each one writes into a record
 * that the caller owns and leaves the members it does not name as they were, so a reused record
 * keeps its old values there. The shown name and the birthday are the values computed here.
 */
#include "UDcmPatInfoConvert.h"

#include "UDate.h"
#include "UPatientBasicInfo.h"
#include "UPatientBasicInfoDcm.h"
#include "UPatientExamInfo.h"
#include "UPatientExamInfoDcm.h"
#include "UPatientInfoEx.h"
#include "UPatientInfoExDcm.h"
#include "UPatientSeriesInfo.h"
#include "UPatientSeriesInfoDcm.h"

#include <string>

std::string UDcmPatInfoConvert::JoinNameParts(const std::string& family, const std::string& given,
                                              const std::string& middle)
{
    std::string name;
    // An empty part is skipped before the blank is added, so the join itself adds no stray blank:
    // "Doe", "" and "Ann" give "Doe Ann", and three empty parts give an empty name.
    for (const std::string* part : {&family, &given, &middle}) {
        if (part->empty())
            continue;
        if (!name.empty())
            name += ' ';
        name += *part;
    }
    return name;
}

void UDcmPatInfoConvert::ConvertBasicInfo(const UPatientBasicInfoDcm& dcm, UPatientBasicInfo& info)
{
    info.m_strPatientID = dcm.m_strPatientID;
    info.m_strOtherPatientID = dcm.m_strOtherPatientIDs;
    info.m_strName = JoinNameParts(dcm.m_strFamilyName, dcm.m_strGivenName, dcm.m_strMiddleName);
    info.m_strFirstName = dcm.m_strGivenName;
    info.m_strLastName = dcm.m_strFamilyName;
    info.m_strMiddleName = dcm.m_strMiddleName;
    info.m_nGender = dcm.m_nGender;
    const UDate birthday(dcm.m_nBirthday);
    // A number of 0 or less, or a date that UDate finds invalid, is stored as 0, so PackBirthday
    // gets only the parts of a valid date.
    info.m_nBirthday = dcm.m_nBirthday > 0 && birthday.IsValid()
                           ? UPatientBasicInfo::PackBirthday(birthday.Year(), birthday.Month(), birthday.Day())
                           : 0;
}

void UDcmPatInfoConvert::ConvertStudyInfo(const UPatientExamInfoDcm& dcm, UPatientExamInfo& info)
{
    info.m_strStudyUID = dcm.m_strStudyInstanceUID;
    info.m_strStudyDescription = dcm.m_strStudyDescription;
    info.m_strAccessionNumber = dcm.m_strAccessionNumber;
    info.m_strReferringPhysician = dcm.m_strReferringPhysician;
    // This sets the UDateTime alone. The study row holds m_nStudyDateTime, which has to be derived
    // from it before the record is written.
    info.m_StudyDateTime = dcm.m_StudyDateTime;
    info.m_nAge = dcm.m_nAge;
    info.m_nAgeUnit = dcm.m_nAgeUnit;
    info.m_fHeight = dcm.m_fHeight;
    info.m_nHeightUnit = dcm.m_nHeightUnit;
    info.m_fWeight = dcm.m_fWeight;
    info.m_nWeightUnit = dcm.m_nWeightUnit;
}

void UDcmPatInfoConvert::ConvertSeriesInfo(const UPatientSeriesInfoDcm& dcm, UPatientSeriesInfo& info)
{
    info.m_strSeriesUID = dcm.m_strSeriesInstanceUID;
    info.m_strSeriesID = dcm.m_strSeriesID;
    info.m_strSeriesNumber = dcm.m_strSeriesNumber;
    info.m_strSeriesDescription = dcm.m_strSeriesDescription;
    info.m_strModality = dcm.m_strModality;
    info.m_strCharCode = dcm.GetCharCode();
    info.m_strComments = dcm.m_strComments;
    info.m_strBodyPart = dcm.m_strBodyPart;
    info.m_strOperator = dcm.m_strOperatorsName;
    info.m_SeriesDateTime = dcm.m_SeriesDateTime;
    info.m_nExamType = dcm.m_nExamType;
}

void UDcmPatInfoConvert::ConvertExInfo(const UPatientInfoExDcm& dcm, UPatientInfoEx& info)
{
    info.m_StudyExtra = dcm.m_StudyTree;
    info.m_SeriesExtra = dcm.m_SeriesTree;
}
