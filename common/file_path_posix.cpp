/*
 * Defines the Linux separators: '/' joins paths and alone ends a folder.
 */
#include "common/file_path.h"

const char PathSeparator = '/';
const char* const PathSeparators = "/";
