#include "common/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#else
#include <unistd.h>
#endif

#include "tests/support/small_disk.h"
#include "tests/support/fixture_db.h"

namespace {

using Names = std::vector<std::string>;

std::string AllByteValues()
{
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes += static_cast<char>(value);
    return bytes;
}

// Bytes that differ from chunk to chunk, so a copy that drops or repeats a chunk shows.
std::string CountingBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 4096) & 0xFF);
    return bytes;
}

#ifndef _WIN32
// Sets the umask for one test and puts the old one back.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : old(umask(mask)) {}
    ~UmaskScope() { umask(old); }

private:
    mode_t old;
};
#endif

class AtomicFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    const std::string target = folder.File("target");
};

}  // namespace

TEST_F(AtomicFileTest, WriteReplacesTheWholeFileAndLeavesNothingElse)
{
    struct Case {
        const char* name;
        bool existing;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"new file", false, "first\r\n"},
        {"shorter than the old file", true, "x"},
        {"empty", true, ""},
        {"every byte value", true, AllByteValues()},
        {"larger than a page", true, CountingBytes(70000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.existing)
            WriteBytes(target, "an older and longer content\r\n");
        else
            std::filesystem::remove(target);
        EXPECT_TRUE(WriteFileAtomically(target, c.bytes));
        EXPECT_EQ(ReadBytes(target), c.bytes);
        EXPECT_EQ(FolderEntries(folder.Path()), Names{"target"});
    }
}

#ifdef _WIN32
// The access list of path: whether it is protected from inherited entries, and the users it lets in.
struct AccessList {
    bool protectedFromInheritance = false;
    std::vector<std::string> allowed;  // the SIDs of the entries that allow access, as texts
};

AccessList ReadAccessList(const std::string& path)
{
    AccessList list;
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring wide = std::filesystem::path(path).wstring();
    if (GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return list;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    list.protectedFromInheritance = (control & SE_DACL_PROTECTED) != 0;
    for (DWORD i = 0; acl && i < acl->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(acl, i, &ace) || static_cast<ACE_HEADER*>(ace)->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        char* text = nullptr;
        if (ConvertSidToStringSidA(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart, &text)) {
            list.allowed.push_back(text);
            LocalFree(text);
        }
    }
    LocalFree(descriptor);
    return list;
}

std::string CurrentUserSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    std::vector<unsigned char> buffer(256);
    DWORD size = 0;
    std::string sid;
    char* text = nullptr;
    if (GetTokenInformation(token, TokenUser, buffer.data(), static_cast<DWORD>(buffer.size()), &size) &&
        ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
        sid = text;
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

bool RunningUnderWine()
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// The Windows counterpart of the mode bits: "owner only" is an access list that lets the running
// user in and nobody else, inherited entries of the folder included.
TEST_F(AtomicFileTest, OwnerOnlyGrantsTheUserAloneAndNormalInheritsTheFolder)
{
    if (RunningUnderWine())
        GTEST_SKIP() << "Wine does not keep a file's access list: it answers with one made from the Unix mode";
    ASSERT_TRUE(WriteFileAtomically(target, "a", FileAccess::OwnerOnly));
    const AccessList ownerOnly = ReadAccessList(target);
    EXPECT_TRUE(ownerOnly.protectedFromInheritance);
    EXPECT_EQ(ownerOnly.allowed, std::vector<std::string>{CurrentUserSid()});
    EXPECT_EQ(ReadBytes(target), "a");

    ASSERT_TRUE(WriteFileAtomically(target, "b"));
    EXPECT_FALSE(ReadAccessList(target).protectedFromInheritance);
    EXPECT_EQ(ReadBytes(target), "b");
}
#endif

TEST_F(AtomicFileTest, NormalAccessFollowsTheUmaskAndOwnerOnlyIgnoresIt)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX mode bits and the umask do not exist on Windows (see OwnerOnlyGrantsTheUserAlone...)";
#else
    const UmaskScope mask(027);
    ASSERT_TRUE(WriteFileAtomically(target, "a"));
    EXPECT_EQ(FileMode(target), 0640u);

    ASSERT_TRUE(WriteFileAtomically(target, "b", FileAccess::OwnerOnly));
    EXPECT_EQ(FileMode(target), 0600u);

    const UmaskScope open(0);
    ASSERT_TRUE(WriteFileAtomically(target, "c"));
    EXPECT_EQ(FileMode(target), 0666u);
    ASSERT_TRUE(WriteFileAtomically(target, "d", FileAccess::OwnerOnly));
    EXPECT_EQ(FileMode(target), 0600u);
#endif
}

TEST_F(AtomicFileTest, CopyCopiesEveryChunkOverTheOldFile)
{
#ifndef _WIN32
    const UmaskScope mask(022);
#endif
    const std::string source = folder.File("source");
    const std::string bytes = CountingBytes(3 * 64 * 1024 + 123);
    WriteBytes(source, bytes);
    WriteBytes(target, "old");
#ifndef _WIN32
    chmod(target.c_str(), 0600);
#endif

    ASSERT_TRUE(CopyFileAtomically(source, target));
    EXPECT_EQ(ReadBytes(target), bytes);
#ifndef _WIN32
    EXPECT_EQ(FileMode(target), 0644u);  // the target's new mode, not the old file's
#endif
    EXPECT_EQ(FolderEntries(folder.Path()), (Names{"source", "target"}));

    WriteBytes(source, "");
    ASSERT_TRUE(CopyFileAtomically(source, target));
    EXPECT_EQ(ReadBytes(target), "");
}

// Installing a file over itself: on Windows the source must be closed before the move replaces it.
TEST_F(AtomicFileTest, CopyOntoItselfKeepsTheFile)
{
    const std::string bytes = CountingBytes(100000);
    WriteBytes(target, bytes);
    EXPECT_TRUE(CopyFileAtomically(target, target));
    EXPECT_EQ(ReadBytes(target), bytes);
    EXPECT_EQ(FolderEntries(folder.Path()), Names{"target"});
}

// Places where no file can be written, without filling a disk: each fails and changes nothing.
TEST_F(AtomicFileTest, UnwritablePlacesFailAndChangeNothing)
{
    WriteBytes(folder.File("plain"), "a regular file, not a folder");
    WriteBytes(folder.File("source"), "new content");
    std::filesystem::create_directory(folder.File("sub"));
    const Names before = FolderEntries(folder.Path());

    const std::vector<std::string> targets = {
        folder.File("plain") + "/target",    // folder path passes through a regular file
        folder.File("missing") + "/target",  // folder does not exist
        folder.File("sub"),                  // target is a folder
        folder.File("sub") + "/",            // no file name
    };
    for (const std::string& path : targets) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(WriteFileAtomically(path, "new content"));
        EXPECT_FALSE(CopyFileAtomically(folder.File("source"), path));
        EXPECT_EQ(FolderEntries(folder.Path()), before);
        EXPECT_EQ(FolderEntries(folder.File("sub")), Names{});
        EXPECT_EQ(ReadBytes(folder.File("plain")), "a regular file, not a folder");
    }
}

TEST_F(AtomicFileTest, CopyFromAMissingOrUnreadableSourceKeepsTheTarget)
{
    std::filesystem::create_directory(folder.File("sub"));
    WriteBytes(target, "old");
    for (const std::string& source : {folder.File("missing"), folder.File("sub")}) {
        SCOPED_TRACE(source);
        EXPECT_FALSE(CopyFileAtomically(source, target));
        EXPECT_EQ(ReadBytes(target), "old");
        EXPECT_EQ(FolderEntries(folder.Path()), (Names{"sub", "target"}));
    }
}

namespace {

// A full disk holding the file "target"; writing over it must fail and keep it whole.
class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!disk.Mounted())
            GTEST_SKIP() << disk.Reason();
        WriteBytes(target, oldBytes);
        ASSERT_TRUE(disk.Fill());
    }

    void ExpectOldFileAlone()
    {
        EXPECT_EQ(ReadBytes(target), oldBytes);
        EXPECT_EQ(FolderEntries(disk.Path()), (Names{SmallDisk::FillerName, "target"}));
    }

    // With the filler gone there is room again: shows that the failure came from the full disk.
    void FreeTheDisk() { ASSERT_TRUE(disk.Free()); }

    SmallDisk disk;
    TempFolder outside;
    const std::string target = disk.File("target");
    const std::string oldBytes = "the old content\r\nof two lines\r\n";
};

}  // namespace

TEST_F(FullDiskTest, WriteFailsAndKeepsTheOldFile)
{
    for (const std::size_t size : {std::size_t{1}, std::size_t{10000}}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(WriteFileAtomically(target, std::string(size, 'n')));
        ExpectOldFileAlone();
    }
    FreeTheDisk();
    EXPECT_TRUE(WriteFileAtomically(target, "new"));
    EXPECT_EQ(ReadBytes(target), "new");
}

TEST_F(FullDiskTest, CopyFailsAndKeepsTheOldFile)
{
    const std::string source = outside.File("source");
    WriteBytes(source, CountingBytes(10000));
    EXPECT_FALSE(CopyFileAtomically(source, target));
    ExpectOldFileAlone();
    FreeTheDisk();
    EXPECT_TRUE(CopyFileAtomically(source, target));
    EXPECT_EQ(ReadBytes(target), CountingBytes(10000));
}
