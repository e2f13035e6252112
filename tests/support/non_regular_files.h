#pragma once
#include <string>
#include <vector>

// Things a path can name besides a regular file, for the tests of reads and saves that must refuse
// them without waiting: a FIFO (whose open waits for a writer), a link to an endless device, a folder,
// a loop of links. Each kind is made at a path of the test's choosing; Windows can make only folders
// there, its devices and pipes have names of their own (DeviceNames).
struct NonRegularFileKind {
    const char* name;
    void (*make)(const std::string& path);
};
const std::vector<NonRegularFileKind>& NonRegularFileKinds();

// Paths of devices and pipes, which exist without being made: /dev/zero and /dev/null on Linux; on
// Windows "NUL", "CON" and a named pipe that the object serves while it lives.
class DeviceNames {
public:
    DeviceNames();
    ~DeviceNames();
    DeviceNames(const DeviceNames&) = delete;
    DeviceNames& operator=(const DeviceNames&) = delete;

    const std::vector<std::string>& Paths() const { return paths; }

private:
    std::vector<std::string> paths;
    void* pipe = nullptr;  // the named pipe's handle on Windows
};

// Makes path a sparse file of the given length (nothing but zeros; only its end is written).
void WriteSparseFile(const std::string& path, unsigned long long length);

// True when path still names something of the kind NonRegularFileKinds made there (not a regular file).
bool IsNonRegularFile(const std::string& path);
