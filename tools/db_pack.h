#pragma once
#include <string>

#include "vardb/types.h"

// Builds an SQLite database from SQL text and returns the bytes of a variable database file:
// the version as 4 little-endian bytes, then the scrambled image. On failure returns false and
// puts SQLite's message into error.
bool PackDatabase(const std::string& sql, DatabaseVersion version, std::string& fileBytes, std::string& error);

// PackDatabase, then the bytes written to path. False with a message in error on any failure.
bool WritePackedFile(const std::string& path, const std::string& sql, DatabaseVersion version, std::string& error);

// The scrambled file for an image given as it is (for tests that need a damaged or foreign image).
std::string PackImage(const std::string& image, DatabaseVersion version);
