/*
 * Makes the paths that the read and save tests must refuse. Each NonRegularFileKinds entry pairs a
 * name with a maker that runs at a test's path. DeviceNames keeps device paths, and on Windows it
 * also keeps a named pipe open for the object's life. WriteSparseFile makes a long file cheaply,
 * and IsNonRegularFile checks a path without following links.
 */
#include "tests/support/non_regular_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

void MakeFolder(const std::string& path)
{
    std::filesystem::create_directory(std::filesystem::u8path(path));
}

#ifndef _WIN32
void MakeFifo(const std::string& path)
{
    if (mkfifo(path.c_str(), 0600) != 0)
        ADD_FAILURE() << "cannot make the FIFO " << path;
}

void MakeLinkToZeroDevice(const std::string& path)
{
    std::filesystem::create_symlink("/dev/zero", path);
}

void MakeLinkLoop(const std::string& path)
{
    // The target is the link's own file name, and a relative target resolves in the link's folder,
    // so the link points at itself.
    std::filesystem::create_symlink(std::filesystem::path(path).filename(), path);
}
#endif

}  // namespace

const std::vector<NonRegularFileKind>& NonRegularFileKinds()
{
    // Built once, on the first call; on Windows it holds only the folder kind.
    static const std::vector<NonRegularFileKind> kinds = {
        {"Folder", &MakeFolder},
#ifndef _WIN32
        {"Fifo", &MakeFifo},
        {"LinkToZeroDevice", &MakeLinkToZeroDevice},
        {"LinkLoop", &MakeLinkLoop},
#endif
    };
    return kinds;
}

#ifdef _WIN32
DeviceNames::DeviceNames()
{
    std::random_device seed;
    // The random number of up to eight digits makes it unlikely that two runs at once ask for the
    // same pipe name.
    const std::string name = "\\\\.\\pipe\\zerla-test-" + std::to_string(seed() % 100000000);
    pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 4, 4096, 4096, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot make the named pipe " << name;
        pipe = nullptr;
    }
    paths = {"NUL", "CON", name};
}

DeviceNames::~DeviceNames()
{
    if (pipe)
        CloseHandle(pipe);
}
#else
DeviceNames::DeviceNames() : paths{"/dev/zero", "/dev/null"} {}

DeviceNames::~DeviceNames() = default;
#endif

void WriteSparseFile(const std::string& path, unsigned long long length)
{
    { std::ofstream create(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc); }
    std::error_code error;
    std::filesystem::resize_file(std::filesystem::u8path(path), length, error);
    if (error)
        ADD_FAILURE() << "cannot make the sparse file " << path << ": " << error.message();
}

bool IsNonRegularFile(const std::string& path)
{
    std::error_code ignored;
    // symlink_status does not follow links, so a link loop or a link to /dev/zero gives true
    // without being opened; a missing path gives false.
    const auto status = std::filesystem::symlink_status(std::filesystem::u8path(path), ignored);
    if (std::filesystem::is_symlink(status))
        return true;
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}
