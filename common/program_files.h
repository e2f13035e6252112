#pragma once
#include <string>

// Names of the fixed files in the program folder.
inline const char* const DatabaseFileName = "vars.zerladb";
inline const char* const NewDatabaseFileName = "varsnew.zerladb";
inline const char* const PrefFileName = "pref.set";
inline const char* const CatalogFolderName = "lang";

// folder + the platform's separator + name; no separator is added to an empty folder or to one that
// ends in a separator already.
std::string JoinPath(const std::string& folder, const std::string& name);
