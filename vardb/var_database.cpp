#include "vardb/var_database.h"
