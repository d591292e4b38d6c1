// The shared platform-abstraction factory: file objects keep the factory
// that made them, so replacing the installed factory while files are open
// never frees one in use.

#include "IDcmFile.h"
#include "IDcmPALFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
class CountingFile : public IDcmFile
{
public:
    DcmFileHandle Open(const char*, const char*) override { return nullptr; }
    bool Close(DcmFileHandle) override { return false; }
    uint64_t GetSize(DcmFileHandle) override { return 0; }
    size_t Read(DcmFileHandle, void*, size_t) override { return 0; }
    size_t Write(DcmFileHandle, const void*, size_t) override { return 0; }
    bool Seek(DcmFileHandle, int64_t, int) override { return false; }
    int64_t Tell(DcmFileHandle) override { return -1; }
    bool Flush(DcmFileHandle) override { return false; }
};

// Counts its live files and flags its own end.
class CountingFactory : public IDcmPALFactory
{
public:
    explicit CountingFactory(std::atomic<int>* destroyed) : m_pDestroyed(destroyed) {}
    ~CountingFactory() override
    {
        // A factory must outlive every file it made.
        EXPECT_EQ(m_nLive.load(), 0);
        if (m_pDestroyed)
            ++*m_pDestroyed;
    }
    std::atomic<int> m_nLive{0};
    std::atomic<int> m_nTaken{0};

protected:
    IDcmFile* NewPALFile() override
    {
        ++m_nLive;
        return new CountingFile();
    }
    void DeletePALFile(IDcmFile* file) override
    {
        --m_nLive;
        ++m_nTaken;
        delete file;
    }

private:
    std::atomic<int>* m_pDestroyed;
};

// Puts the process's factory back as the test found it.
class PALFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override { m_spSaved = IDcmPALFactory::m_spPALFactory.load(); }
    void TearDown() override { IDcmPALFactory::m_spPALFactory.store(m_spSaved); }

private:
    std::shared_ptr<IDcmPALFactory> m_spSaved;
};

TEST_F(PALFactoryTest, FilesGoBackToTheFactoryThatMadeThem)
{
    std::atomic<int> destroyed{0};
    auto first = std::make_shared<CountingFactory>(&destroyed);
    IDcmPALFactory::m_spPALFactory.store(first);
    IDcmFile* file = IDcmPALFactory::m_spPALFactory.load()->CreatePALFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetPALFactory().get(), first.get());

    // Replaced while the file is held: the old factory lives on.
    auto second = std::make_shared<CountingFactory>(&destroyed);
    IDcmPALFactory::m_spPALFactory.store(second);
    CountingFactory* firstRaw = first.get();
    first.reset();
    EXPECT_EQ(destroyed.load(), 0);
    EXPECT_EQ(firstRaw->m_nLive.load(), 1);

    // Given back through the new factory, it still reaches the old one,
    // which goes only then.
    IDcmPALFactory::m_spPALFactory.load()->ReleasePALFile(file);
    EXPECT_EQ(second->m_nTaken.load(), 0);
    EXPECT_EQ(destroyed.load(), 1);

    IDcmPALFactory::m_spPALFactory.store(nullptr);
    second.reset();
    EXPECT_EQ(destroyed.load(), 2);
}

TEST_F(PALFactoryTest, NullIsIgnoredAndUnsharedFactoriesStillWork)
{
    std::atomic<int> destroyed{0};
    {
        CountingFactory plain(&destroyed);
        plain.ReleasePALFile(nullptr);
        IDcmFile* file = plain.CreatePALFile();
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->GetPALFactory(), nullptr);
        plain.ReleasePALFile(file);
        EXPECT_EQ(plain.m_nTaken.load(), 1);
    }
    EXPECT_EQ(destroyed.load(), 1);
}

// Threads open and give back files while another keeps replacing the
// factory; under the address sanitizer a factory freed in use would show.
TEST_F(PALFactoryTest, ReplacingTheFactoryWhileThreadsUseItFreesNothingInUse)
{
    std::atomic<int> destroyed{0};
    IDcmPALFactory::m_spPALFactory.store(std::make_shared<CountingFactory>(&destroyed));
    std::vector<std::thread> users;
    for (int t = 0; t < 4; ++t)
        users.emplace_back([] {
            for (int i = 0; i < 2000; ++i)
            {
                std::shared_ptr<IDcmPALFactory> factory = IDcmPALFactory::m_spPALFactory.load();
                IDcmFile* file = factory->CreatePALFile();
                factory.reset();
                // The caller's hold is gone; the file's own keeps its factory.
                std::this_thread::yield();
                std::shared_ptr<IDcmPALFactory> owner = file->GetPALFactory();
                owner->ReleasePALFile(file);
            }
        });
    for (int round = 0; round < 300; ++round)
    {
        IDcmPALFactory::m_spPALFactory.store(std::make_shared<CountingFactory>(&destroyed));
        std::this_thread::yield();
    }
    for (std::thread& user : users)
        user.join();
    EXPECT_EQ(destroyed.load(), 300);
    IDcmPALFactory::m_spPALFactory.store(nullptr);
    EXPECT_EQ(destroyed.load(), 301);
}
} // namespace
