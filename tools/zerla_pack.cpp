// zerla_pack OUTPUT VERSION INPUT.sql...: builds a variable database file from SQL text files,
// run in the order given.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/db_pack.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: zerla_pack OUTPUT VERSION INPUT.sql...\n";
        return 2;
    }
    std::stringstream sql;
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << "zerla_pack: cannot read " << argv[i] << "\n";
            return 1;
        }
        sql << in.rdbuf() << "\n";
    }
    std::string error;
    if (!WritePackedFile(argv[1], sql.str(), static_cast<DatabaseVersion>(std::strtol(argv[2], nullptr, 10)), error)) {
        std::cerr << "zerla_pack: " << error << "\n";
        return 1;
    }
    return 0;
}
