// The Windows side of common/atomic_file.h: the temporary file is flushed with FlushFileBuffers,
// closed, and moved over the target with MoveFileExW. Paths arrive as UTF-8 and go to the system as
// wide characters, so any file name works.
#include "common/atomic_file.h"
#include "common/disk_full_testing.h"
#include "common/file_path.h"
#include "common/program_files.h"
#include "common/regular_file.h"
#include "common/wide_path.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <windows.h>

namespace {

// Longest file name the file systems take (in UTF-16 units), and how much of the target's name the
// temporary name "." + name + "." + up to six digits can keep. The name is cut in UTF-8 bytes, of
// which a character never has fewer than UTF-16 units.
constexpr std::size_t MaxNameLength = 255;
constexpr std::size_t MaxTemporaryStem = MaxNameLength - 8;

// The most handed to one WriteFile call.
constexpr DWORD WriteChunkSize = 64 * 1024;

bool& DiskFull()
{
    static bool full = false;
    return full;
}

// Closes a file handle when it goes.
struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

UniqueHandle Wrap(HANDLE handle)
{
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// The folder part of path with its last separator (empty for a bare name, which means the current
// folder) and the file name.
void SplitPath(const std::string& path, std::string& folder, std::string& name)
{
    const std::size_t separator = path.find_last_of(PathSeparators);
    if (separator == std::string::npos) {
        folder.clear();
        name = path;
    } else {
        folder = path.substr(0, separator + 1);
        name = path.substr(separator + 1);
    }
}

// The first bytes of a UTF-8 text, at most limit of them, without cutting a character in two.
std::string Utf8Prefix(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// A security descriptor whose list grants the running user full access and nobody else anything,
// not even through the folder's inherited entries.
class OwnerOnlySecurity {
public:
    OwnerOnlySecurity()
    {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return;
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        userBuffer.resize(size);
        const bool gotUser = size > 0 && GetTokenInformation(token, TokenUser, userBuffer.data(), size, &size);
        CloseHandle(token);
        if (!gotUser)
            return;
        PSID user = reinterpret_cast<TOKEN_USER*>(userBuffer.data())->User.Sid;
        const DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(user);
        aclBuffer.resize(aclSize);
        PACL acl = reinterpret_cast<PACL>(aclBuffer.data());
        valid = InitializeAcl(acl, aclSize, ACL_REVISION) && AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_ALL, user) &&
                InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
                SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) &&
                SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
        attributes.nLength = sizeof attributes;
        attributes.lpSecurityDescriptor = &descriptor;
        attributes.bInheritHandle = FALSE;
    }

    OwnerOnlySecurity(const OwnerOnlySecurity&) = delete;
    OwnerOnlySecurity& operator=(const OwnerOnlySecurity&) = delete;

    SECURITY_ATTRIBUTES* Attributes() { return valid ? &attributes : nullptr; }
    bool Valid() const { return valid; }

private:
    std::vector<unsigned char> userBuffer;
    std::vector<unsigned char> aclBuffer;
    SECURITY_DESCRIPTOR descriptor{};
    SECURITY_ATTRIBUTES attributes{};
    bool valid = false;
};

// A uniquely named file beside the target that becomes the target only through Commit. Until then
// the destructor closes and removes it, so every early return cleans up.
class TemporaryFile {
public:
    TemporaryFile(const std::string& target, FileAccess access) : targetPath(WidePath(target))
    {
        // A folder or device in the target's place is never replaced by a file.
        if (KindOfPath(target) == PathKind::Other)
            return;
        std::string folder, name;
        SplitPath(target, folder, name);
        if (name.empty())
            return;
        std::unique_ptr<OwnerOnlySecurity> security;
        if (access == FileAccess::OwnerOnly) {
            security = std::make_unique<OwnerOnlySecurity>();
            if (!security->Valid())
                return;
        }
        std::random_device seed;
        std::mt19937 random(seed());
        for (int attempt = 0; attempt < 16 && !file; ++attempt) {
            const std::wstring candidate = WidePath(
                JoinPath(folder, "." + Utf8Prefix(name, MaxTemporaryStem) + "." + std::to_string(random() % 1000000)));
            file = Wrap(CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, security ? security->Attributes() : nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (file)
                path = candidate;
            else if (GetLastError() != ERROR_FILE_EXISTS)
                return;
        }
    }

    ~TemporaryFile() { Discard(); }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool IsOpen() const { return file != nullptr; }

    bool Write(const char* data, std::size_t size)
    {
        while (size > 0) {
            if (DiskFull()) {
                SetLastError(ERROR_DISK_FULL);
                return false;
            }
            const DWORD chunk = size > WriteChunkSize ? WriteChunkSize : static_cast<DWORD>(size);
            DWORD written = 0;
            if (!WriteFile(file.get(), data, chunk, &written, nullptr) || written == 0)
                return false;
            data += written;
            size -= written;
        }
        return true;
    }

    // Flushes and closes the file and moves it over the target. A file that is still open cannot be
    // moved, and the target must not be open in this process either.
    bool Commit()
    {
        const bool flushed = FlushFileBuffers(file.get()) != 0;
        const bool closed = CloseHandle(file.release()) != 0;
        if (!flushed || !closed ||
            !MoveFileExW(path.c_str(), targetPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return false;
        path.clear();
        return true;
    }

private:
    void Discard()
    {
        file.reset();
        if (!path.empty())
            DeleteFileW(path.c_str());
        path.clear();
    }

    std::wstring targetPath;
    std::wstring path;
    UniqueHandle file;
};

}  // namespace

void SetDiskFullForTesting(bool full)
{
    DiskFull() = full;
}

bool WriteFileAtomically(const std::string& path, const char* data, std::size_t size, FileAccess access)
{
    TemporaryFile file(path, access);
    return file.IsOpen() && file.Write(data, size) && file.Commit();
}
