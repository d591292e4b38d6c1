/*
 * Follows one Labels value from empty through several additions, so each expectation depends on
 * the additions before it.
 */
#include <gtest/gtest.h>

#include "UPatientAttributeDef.h"

namespace {

using Labels = UPatientAttributeDef::Labels;

TEST(PatientAttributeDef, LabelsAddUpAndAreCheckedAsWholeMasks)
{
    Labels labels = 0;
    EXPECT_TRUE(UPatientAttributeDef::isNoLabel(labels));
    EXPECT_FALSE(UPatientAttributeDef::checkLabel(labels, UPatientAttributeDef::Vave));

    UPatientAttributeDef::addLabel(labels, UPatientAttributeDef::Vave);
    UPatientAttributeDef::addLabel(labels, UPatientAttributeDef::PA);
    UPatientAttributeDef::addLabel(labels, UPatientAttributeDef::Vave);
    // Adding Vave twice changes nothing: labels merge as bits and are not summed, so the value
    // stays 34.
    EXPECT_EQ(labels, 2 + 32);
    EXPECT_FALSE(UPatientAttributeDef::isNoLabel(labels));
    EXPECT_TRUE(UPatientAttributeDef::checkLabel(labels, UPatientAttributeDef::Vave));
    EXPECT_TRUE(UPatientAttributeDef::checkLabel(labels, UPatientAttributeDef::Vave | UPatientAttributeDef::PA));
    // Having Vave alone is not enough, since every bit of the mask must be set.
    EXPECT_FALSE(UPatientAttributeDef::checkLabel(labels, UPatientAttributeDef::Vave | UPatientAttributeDef::Elasto));
    // An empty mask must not match, though a bare (labels & mask) == mask test would accept it.
    EXPECT_FALSE(UPatientAttributeDef::checkLabel(labels, 0));
    EXPECT_FALSE(UPatientAttributeDef::isUnknown(labels));

    UPatientAttributeDef::addLabel(labels, UPatientAttributeDef::Unknown);
    EXPECT_TRUE(UPatientAttributeDef::isUnknown(labels));
}

} // namespace
