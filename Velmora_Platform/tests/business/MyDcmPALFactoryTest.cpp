// The program's PAL factory: POSIX files behind the DICOM library's file
// objects.

#include "FileTestSupport.h"
#include "IDcmFile.h"
#include "IDcmSocket.h"
#include "MyDcmPALFactory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace
{
// Google Test builds a new fixture object for each test, so a file written by one test is not seen
// by another.
class MyDcmPALFactoryTest : public ::testing::Test
{
protected:
    ScopedTempDir m_Dir;
};

// One file object serves three handles in turn, and each phase builds on the bytes left before: 12
// written, 5 read back, 1 appended to make 13.
TEST_F(MyDcmPALFactoryTest, FilesWriteReadSeekAndClose)
{
    auto factory = std::make_shared<MyDcmPALFactory>();
    IDcmFile* file = factory->CreatePALFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetPALFactory(), factory);
    EXPECT_EQ(factory->GetLiveFileCount(), 1);

    const std::string path = m_Dir / "data.bin";
    DcmFileHandle out = file->Open(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(file->Write(out, "hello, dicom", 12), 12u);
    EXPECT_TRUE(file->Flush(out));
    EXPECT_EQ(file->GetSize(out), 12u);
    EXPECT_TRUE(file->Close(out));

    DcmFileHandle in = file->Open(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(file->GetSize(in), 12u);
    // Only 5 bytes are read and none is a terminator, so the zero fill is what ends the string for
    // EXPECT_STREQ.
    char text[16] = {};
    // Offset 7 skips "hello, " and leaves 12 - 7 = 5 bytes, so the 16-byte read below comes back
    // short with just "dicom".
    EXPECT_TRUE(file->Seek(in, 7, SEEK_SET));
    EXPECT_EQ(file->Tell(in), 7);
    EXPECT_EQ(file->Read(in, text, sizeof(text)), 5u);
    EXPECT_STREQ(text, "dicom");
    EXPECT_EQ(file->Write(in, "x", 1), 0u) << "opened for reading only";
    EXPECT_TRUE(file->Close(in));

    DcmFileHandle append = file->Open(path.c_str(), "ab");
    ASSERT_NE(append, nullptr);
    EXPECT_EQ(file->Write(append, "!", 1), 1u);
    EXPECT_TRUE(file->Close(append));
    // The result is read through the standard library, not the file object, so a fault shared by
    // its read and write paths cannot hide here.
    std::ifstream check(path, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(check)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "hello, dicom!");

    factory->ReleasePALFile(file);
    EXPECT_EQ(factory->GetLiveFileCount(), 0);
}

TEST_F(MyDcmPALFactoryTest, BadPathsModesAndHandlesAreRefused)
{
    auto factory = std::make_shared<MyDcmPALFactory>();
    IDcmFile* file = factory->CreatePALFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Open((m_Dir / "missing.bin").c_str(), "rb"), nullptr);
    EXPECT_EQ(file->Open(m_Dir.Path().c_str(), "rb"), nullptr) << "a folder is no file";
    EXPECT_EQ(file->Open(nullptr, "rb"), nullptr);
    EXPECT_EQ(file->Open((m_Dir / "a.bin").c_str(), "q"), nullptr);
    // The first letter is valid here and the second is not, so checking the first letter alone
    // would let this mode through.
    EXPECT_EQ(file->Open((m_Dir / "a.bin").c_str(), "rz"), nullptr);
    EXPECT_EQ(file->Open((m_Dir / "a.bin").c_str(), nullptr), nullptr);

    // Handles this object did not give out, or already closed, are not used.
    int foreign = 0;
    EXPECT_FALSE(file->Close(&foreign));
    EXPECT_FALSE(file->Close(nullptr));
    EXPECT_EQ(file->GetSize(&foreign), 0u);
    // This open creates a.bin, which the "wxb" case at the end needs to find already there.
    DcmFileHandle handle = file->Open((m_Dir / "a.bin").c_str(), "w+b");
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(file->Close(handle));
    EXPECT_FALSE(file->Close(handle));
    char byte = 0;
    EXPECT_EQ(file->Read(handle, &byte, 1), 0u);
    EXPECT_EQ(file->Tell(handle), -1);

    // "x" does not replace an existing file.
    EXPECT_EQ(file->Open((m_Dir / "a.bin").c_str(), "wxb"), nullptr);
    factory->ReleasePALFile(file);
}

// Handles still open when the file object is given back are closed then.
TEST_F(MyDcmPALFactoryTest, ReleasingAFileClosesItsHandles)
{
    auto factory = std::make_shared<MyDcmPALFactory>();
    IDcmFile* file = factory->CreatePALFile();
    const std::string path = m_Dir / "open.bin";
    // The handles are not kept, so only the release of the file object is left to close them.
    ASSERT_NE(file->Open(path.c_str(), "wb"), nullptr);
    ASSERT_NE(file->Open(path.c_str(), "rb"), nullptr);
    // The directory iterator holds a descriptor of its own while it counts. It is in both counts,
    // so it cancels out of the difference.
    const auto openDescriptors = [] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        {
            (void)entry;
            ++count;
        }
        return count;
    };
    const int before = openDescriptors();
    factory->ReleasePALFile(file);
    EXPECT_EQ(openDescriptors(), before - 2);
}
TEST_F(MyDcmPALFactoryTest, PlainSocketsKeepTheirSetUpAndOpenNothing)
{
    auto factory = std::make_shared<MyDcmPALFactory>();
    EXPECT_EQ(factory->CreatePALSocket(true), nullptr) << "no secure sockets";
    EXPECT_EQ(factory->GetLiveSocketCount(), 0);
    IDcmSocket* socket = factory->CreatePALSocket(false);
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(factory->GetLiveSocketCount(), 1);
    EXPECT_FALSE(socket->IsSecure());
    // SetUp only records mode and port: afterwards the socket still answers that it is not open
    // and has no peer.
    socket->SetUp(1, 1723);
    EXPECT_EQ(socket->GetMode(), 1);
    EXPECT_EQ(socket->GetPort(), 1723);
    EXPECT_FALSE(socket->IsOpen());
    EXPECT_EQ(socket->GetPeerAddress(), "");
    socket->Close();
    factory->ReleasePALSocket(socket);
    EXPECT_EQ(factory->GetLiveSocketCount(), 0);
    // Releasing null must not lower the count, which would go from 0 to -1.
    factory->ReleasePALSocket(nullptr);
    EXPECT_EQ(factory->GetLiveSocketCount(), 0);
}
} // namespace
