#include "prefs/pref_set.h"
