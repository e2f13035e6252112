// gen_large_db OUTPUT VERSION: writes the large benchmark database as a packed variable database file.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "tools/db_pack.h"
#include "tools/large_db.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: gen_large_db OUTPUT VERSION\n";
        return 2;
    }
    std::string bytes, error;
    if (!PackDatabase(LargeDatabaseSql(), static_cast<DatabaseVersion>(std::strtol(argv[2], nullptr, 10)), bytes, error)) {
        std::cerr << "gen_large_db: " << error << "\n";
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::cerr << "gen_large_db: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
