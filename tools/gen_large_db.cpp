// gen_large_db OUTPUT VERSION: writes the large benchmark database as a packed variable database file.
#include <cstdlib>
#include <iostream>

#include "tools/db_pack.h"
#include "tools/large_db.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: gen_large_db OUTPUT VERSION\n";
        return 2;
    }
    std::string error;
    if (!WritePackedFile(argv[1], LargeDatabaseSql(), static_cast<DatabaseVersion>(std::strtol(argv[2], nullptr, 10)),
                         error)) {
        std::cerr << "gen_large_db: " << error << "\n";
        return 1;
    }
    return 0;
}
