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
    std::string bytes, error;
    if (!PackDatabase(sql.str(), static_cast<DatabaseVersion>(std::strtol(argv[2], nullptr, 10)), bytes, error)) {
        std::cerr << "zerla_pack: " << error << "\n";
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::cerr << "zerla_pack: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
