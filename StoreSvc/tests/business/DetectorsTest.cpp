/*
 * Runs four detectors over DICOM files and compares their answers with the expected ones, then
 * with the labels and text file that SaveDcmBasicInfo produces from the same loaded file. LoadFile
 * must succeed first, then Visit fills a detector, and its getters give the result. The second
 * test reuses detectors on two files to show that a visit replaces the earlier result.
 */
#include "BusinessFixtures.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UDicomFile.h"
#include "UDicomFileVistorForElasto.h"
#include "UDicomFileVistorForPA.h"
#include "UDicomFileVistorForSRVave.h"
#include "UDicomFileVistorForVAVE.h"

#include <gtest/gtest.h>

#include <string>

namespace fx = business_fixtures;

namespace
{
// Every detector case, in both encodings: each detector's answer, the text
// the contrast detector keeps, and the labels the basic information sets.
TEST(Detectors, KindsAreToldInExplicitAndImplicitVr)
{
    ScopedDicomLibrary library;
    ScopedTempDir folder;
    for (const fx::DetectorCase& c : fx::DetectorCases())
    {
        for (const char* syntax : {"explicit", "implicit"})
        {
            const std::string name = std::string(c.name) + "_" + syntax + ".dcm";
            SCOPED_TRACE(name);
            UDicomFile file;
            ASSERT_TRUE(file.LoadFile(fx::Path(name).c_str()));

            UDicomFileVistorForVAVE vave;
            UDicomFileVistorForSRVave srVave;
            UDicomFileVistorForElasto elasto;
            UDicomFileVistorForPA pa;
            // Before a visit each detector must answer no, so a later yes can only come from this
            // file.
            EXPECT_FALSE(vave.IsVAVE() || srVave.IsSRVave() || elasto.IsElasto() || pa.IsPA());
            // Visit must return true even where the case expects a no; the answer itself is read
            // from the detector.
            EXPECT_TRUE(file.Visit(vave));
            EXPECT_TRUE(file.Visit(srVave));
            EXPECT_TRUE(file.Visit(elasto));
            EXPECT_TRUE(file.Visit(pa));
            EXPECT_EQ(vave.IsVAVE(), c.vave);
            EXPECT_EQ(srVave.IsSRVave(), c.srVave);
            EXPECT_EQ(elasto.IsElasto(), c.elasto);
            EXPECT_EQ(pa.IsPA(), c.pa);
            EXPECT_EQ(vave.GetJointText(), c.jointText);

            // Starts nonzero so that a call which only added bits to the old value would fail
            // wherever bit 0 is not expected.
            UPatientAttributeDef::Labels labels = 1;
            ASSERT_TRUE(UArchiveToolForDcm::SaveDcmBasicInfo(file, folder.Path().c_str(), labels));
            UPatientAttributeDef::Labels expected = 0;
            expected |= c.vave ? UPatientAttributeDef::Vave : 0;
            expected |= c.elasto ? UPatientAttributeDef::Elasto : 0;
            expected |= c.srVave ? UPatientAttributeDef::SR_Vave : 0;
            expected |= c.pa ? UPatientAttributeDef::PA : 0;
            EXPECT_EQ(labels, expected);
            const std::string info = ReadWholeFile(folder / "BasicInfo.txt");
            // The three sections must follow each other without a gap, in this order; a case with
            // only elasto set needs isVAVE=0, isSRVave=0, isElasto=1, isPA=0.
            EXPECT_NE(info.find(std::string("[VAVE]\r\nisVAVE=") + (c.vave ? "1" : "0") + "\r\nisSRVave=" +
                                (c.srVave ? "1" : "0") + "\r\n[Elasto]\r\nisElasto=" + (c.elasto ? "1" : "0") +
                                "\r\n[PA]\r\nisPA=" + (c.pa ? "1" : "0") + "\r\n"),
                      std::string::npos)
                << info;
        }
    }
}

// A detector remembers nothing of an earlier file.
TEST(Detectors, VisitingAnotherFileStartsAfresh)
{
    ScopedDicomLibrary library;
    UDicomFile many;
    UDicomFile none;
    ASSERT_TRUE(many.LoadFile(fx::Path("many_implicit.dcm").c_str()));
    ASSERT_TRUE(none.LoadFile(fx::Path("none_explicit.dcm").c_str()));
    UDicomFileVistorForVAVE vave;
    UDicomFileVistorForElasto elasto;
    UDicomFileVistorForPA pa;
    // The order matters: the file without findings comes last, so a flag or joint text kept from
    // the first would show below.
    for (UDicomFile* file : {&many, &none})
    {
        file->Visit(vave);
        file->Visit(elasto);
        file->Visit(pa);
    }
    EXPECT_FALSE(vave.IsVAVE());
    EXPECT_EQ(vave.GetJointText(), "");
    EXPECT_FALSE(elasto.IsElasto());
    EXPECT_FALSE(pa.IsPA());
}
} // namespace
