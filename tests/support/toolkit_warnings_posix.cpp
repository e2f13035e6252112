#include "tests/support/toolkit_warnings.h"

#include <cstring>
#include <string>

#include <glib.h>
#include <gtest/gtest.h>

namespace {

int outsideTests = 0;

bool IsToolkitDomain(const char* domain)
{
    return domain && (std::strcmp(domain, "Gtk") == 0 || std::strcmp(domain, "Gdk") == 0);
}

// GLib hands every message here, also those of its plain logging calls, once their level is known.
GLogWriterOutput FailOnToolkitWarning(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    const char* domain = nullptr;
    const char* message = "";
    for (gsize i = 0; i < count; ++i) {
        if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
            domain = static_cast<const char*>(fields[i].value);
        else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
            message = static_cast<const char*>(fields[i].value);
    }
    if (IsToolkitDomain(domain) && (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))) {
        const std::string what =
            std::string(domain) + ((level & G_LOG_LEVEL_CRITICAL) ? "-CRITICAL: " : "-WARNING: ") + message;
        if (testing::UnitTest::GetInstance()->current_test_info())
            ADD_FAILURE() << what;
        else
            ++outsideTests;
    }
    return g_log_writer_default(level, fields, count, data);
}

}  // namespace

void FailTestsOnToolkitWarnings()
{
    g_log_set_writer_func(FailOnToolkitWarning, nullptr, nullptr);
}

int ToolkitWarningsOutsideTests()
{
    return outsideTests;
}
