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
        {"several write chunks", true, CountingBytes(3 * 64 * 1024 + 123)},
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

#ifndef _WIN32
// POSIX mode bits and links; the Windows access list has its own test above.
TEST_F(AtomicFileTest, NewFileFollowsTheUmaskOrIsOwnerOnly)
{
    const struct {
        mode_t umask;
        FileAccess access;
        unsigned mode;
    } cases[] = {
        {027, FileAccess::Normal, 0640},
        {027, FileAccess::OwnerOnly, 0600},
        {0, FileAccess::Normal, 0666},
        {0, FileAccess::OwnerOnly, 0600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.umask << " owner only "
                                        << (c.access == FileAccess::OwnerOnly));
        const UmaskScope mask(c.umask);
        ASSERT_TRUE(WriteFileAtomically(target, "a", c.access));
        EXPECT_EQ(FileMode(target), c.mode);
        unlink(target.c_str());
    }
}

// What the user set up stays: a replaced file keeps its permission bits whatever the umask, and an
// owner-only write never opens an existing file further.
TEST_F(AtomicFileTest, ReplacedFileKeepsItsPermissionBits)
{
    const UmaskScope mask(0);
    const struct {
        unsigned old;
        FileAccess access;
        unsigned mode;
    } cases[] = {
        {0600, FileAccess::Normal, 0600},  {0640, FileAccess::Normal, 0640},    {0755, FileAccess::Normal, 0755},
        {0400, FileAccess::Normal, 0400},  {0644, FileAccess::OwnerOnly, 0600}, {0400, FileAccess::OwnerOnly, 0400},
        {0666, FileAccess::OwnerOnly, 0600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "old " << std::oct << c.old << " owner only "
                                        << (c.access == FileAccess::OwnerOnly));
        WriteBytes(target, "old");
        ASSERT_EQ(0, chmod(target.c_str(), c.old));
        ASSERT_TRUE(WriteFileAtomically(target, "new", c.access));
        EXPECT_EQ(ReadBytes(target), "new");
        EXPECT_EQ(FileMode(target), c.mode);
        unlink(target.c_str());
    }
}

// A target that is a symbolic link (relative, absolute, a chain, or dangling) keeps the link: the file
// it points to gets the new content and keeps its bits.
TEST_F(AtomicFileTest, SymbolicLinkHasItsTargetReplaced)
{
    mkdir(folder.File("real").c_str(), 0755);
    const std::string real = folder.File("real/pref.set");
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link path, what it points to
        bool existing;
    } cases[] = {
        {"relative", {{target, "real/pref.set"}}, true},
        {"absolute", {{target, real}}, true},
        {"chain", {{target, "middle"}, {folder.File("middle"), "real/pref.set"}}, true},
        {"dangling", {{target, "real/pref.set"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.existing) {
            WriteBytes(real, "old");
            ASSERT_EQ(0, chmod(real.c_str(), 0400));
        }
        for (const auto& link : c.links)
            ASSERT_EQ(0, symlink(link.second.c_str(), link.first.c_str()));

        ASSERT_TRUE(WriteFileAtomically(target, "new", FileAccess::OwnerOnly));
        EXPECT_EQ(ReadBytes(real), "new");
        EXPECT_EQ(FileMode(real), c.existing ? 0400u : 0600u);
        for (const auto& link : c.links) {
            struct stat info;
            ASSERT_EQ(0, lstat(link.first.c_str(), &info));
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << link.first << " is still a link";
        }
        EXPECT_EQ(FolderEntries(folder.File("real")), Names{"pref.set"}) << "no temporary file left";
        for (const auto& link : c.links)
            unlink(link.first.c_str());
        unlink(real.c_str());
    }
}

#endif

// The temporary name is made from the target's name; for the longest names it must still fit.
TEST_F(AtomicFileTest, LongestFileNamesWork)
{
    for (const std::size_t length : {std::size_t{247}, std::size_t{248}, std::size_t{254}, std::size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        const std::string path = folder.File(name);
        EXPECT_TRUE(WriteFileAtomically(path, "written"));
        EXPECT_EQ(ReadBytes(path), "written");
        EXPECT_EQ(FolderEntries(folder.Path()), Names{name});
        std::filesystem::remove(path);
    }
}

// Places where no file can be written, without filling a disk: each fails and changes nothing.
TEST_F(AtomicFileTest, UnwritablePlacesFailAndChangeNothing)
{
    WriteBytes(folder.File("plain"), "a regular file, not a folder");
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
        EXPECT_EQ(FolderEntries(folder.Path()), before);
        EXPECT_EQ(FolderEntries(folder.File("sub")), Names{});
        EXPECT_EQ(ReadBytes(folder.File("plain")), "a regular file, not a folder");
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
