#pragma once

// The key texts by which report pages and report applications ask for a
// patient or exam text (UPatinfoAccessor). Pages look keys up by their
// text, letter for letter: "Paitent Diagnostician" is spelt so on purpose.

#include "GaugeworkExport.h"

// Keys with an accessor callback.
extern GAUGEWORK_EXPORT const char* const P_PATIENT_NAME;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_ID;
extern GAUGEWORK_EXPORT const char* const P_OTHER_PATIENT_ID;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_HEIGHT;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_WEIGHT;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_AGE;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_SEX;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_BP;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_HR;
extern GAUGEWORK_EXPORT const char* const P_SURFACE_AREA;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_LMP;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_GEN_LMP;
extern GAUGEWORK_EXPORT const char* const P_LMP_EDD;
extern GAUGEWORK_EXPORT const char* const P_LMP_GA;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_RAP;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_PSA;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_PPSA;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_BPL;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_BPR;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_OPERATOR;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_EXAM_DATE;
extern GAUGEWORK_EXPORT const char* const P_INPUT_LMP_EDD;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_BIRTHDAY;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_PHYSICIAN;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_DIAGNOSTICIAN;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_GESTATION;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_GRAVIDITY;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_PARTURITION;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_ECTOPIC;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_ABORTION;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_DESCRIPTION;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_PRIMARY_INDICATIONS;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_SECONDARY_INDICATIONS;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_CPT4_CODE;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_CPT4_DESCRIPTION;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_EXAM_TYPE;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_EXAM_MODE;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_ACCESSION_NUMBER;
extern GAUGEWORK_EXPORT const char* const P_BPLL;
extern GAUGEWORK_EXPORT const char* const P_BPLH;
extern GAUGEWORK_EXPORT const char* const P_BPRL;
extern GAUGEWORK_EXPORT const char* const P_BPRH;
extern GAUGEWORK_EXPORT const char* const P_BP_UNIT;

// Data keys of page fields that other sources than the accessor fill (the
// host, the ultrasound GA and EDD calculator): no accessor callback.
extern GAUGEWORK_EXPORT const char* const P_AVG_GA;
extern GAUGEWORK_EXPORT const char* const P_ULTRASOUND_EDD;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_BMI;
extern GAUGEWORK_EXPORT const char* const P_PATIENT_COMMENTS;
extern GAUGEWORK_EXPORT const char* const P_SELECT_FETUS;
extern GAUGEWORK_EXPORT const char* const P_HOST_NAME;
extern GAUGEWORK_EXPORT const char* const P_ANIMAL_SPEC;
extern GAUGEWORK_EXPORT const char* const P_ANIMAL_NUMBER;
extern GAUGEWORK_EXPORT const char* const P_SMOKER;
extern GAUGEWORK_EXPORT const char* const P_DIABETES;
extern GAUGEWORK_EXPORT const char* const P_TOTAL_CHOLESTEROL;
extern GAUGEWORK_EXPORT const char* const P_HDL_CHOLESTEROL;
extern GAUGEWORK_EXPORT const char* const P_TOTAL_CHOLESTEROL_UNIT;
extern GAUGEWORK_EXPORT const char* const P_HDL_CHOLESTEROL_UNIT;
extern GAUGEWORK_EXPORT const char* const P_BP_SEG_SYMBOL;
extern GAUGEWORK_EXPORT const char* const P_DIAGONAL;
extern GAUGEWORK_EXPORT const char* const P_V_DELIVERY;
extern GAUGEWORK_EXPORT const char* const P_AV_DELIVERY;
extern GAUGEWORK_EXPORT const char* const P_C_SECTION;
