// Writes the hostile images of tests/support/hostile_images.h as database files into a folder, for a
// look at the real programs: write_hostile_files FOLDER [TITLES] makes FOLDER/<name>.zerladb for each,
// with TITLES huge-text variables in HugeTexts (20 unless given; 300 make a file of about 300 MB, which
// is over the programs' size limit), and OverTheSizeLimit.zerladb, a sparse file one byte over it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/fixture_db.h"
#include "tests/support/hostile_images.h"
#include "tests/support/non_regular_files.h"
#include "vardb/db_file_header.h"
#include "tools/db_pack.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: write_hostile_files FOLDER [TITLES]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int titles = argc > 2 ? std::atoi(argv[2]) : 20;
    for (const HostileImage& hostile : HostileImages()) {
        const std::string image = std::string(hostile.name) == "HugeTexts" ? HugeTexts(titles) : hostile.make();
        const std::string path = folder + "/" + hostile.name + ".zerladb";
        WriteBytes(path, PackImage(image, 2701));
        std::printf("%s: %zu bytes\n", path.c_str(), image.size() + 4);
    }
    const std::string oversized = folder + "/OverTheSizeLimit.zerladb";
    WriteSparseFile(oversized, VersionPrefixLength + MaxImageBytes + 1);
    std::printf("%s: %llu bytes (sparse)\n", oversized.c_str(),
                static_cast<unsigned long long>(VersionPrefixLength + MaxImageBytes + 1));
    return 0;
}
