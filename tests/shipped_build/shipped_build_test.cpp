// Which Windows build the suite runs on. The programs that ship are 32-bit; on a machine that cannot
// run 32-bit programs the suite runs on the 64-bit build of the same sources, and this test is
// skipped there with the reason scripts/test-windows found (ZERLA_WINE32_UNAVAILABLE).
#include <windows.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

TEST(ShippedBuild, SuiteRunsOnThe32BitPrograms)
{
    if (sizeof(void*) != 4) {
        const char* why = std::getenv("ZERLA_WINE32_UNAVAILABLE");
        GTEST_SKIP() << "the suite runs on the 64-bit build, not on the 32-bit programs that ship: "
                     << (why && *why ? why : "it was started there");
    }
    // The test programs link as the shipped ones do: large-address-aware.
    const auto* image = reinterpret_cast<const char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    EXPECT_NE(0, nt->FileHeader.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE);
}
