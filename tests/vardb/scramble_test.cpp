// ScrambleBuffer, ScrambleBytes and the key.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/vardb/vardb_fixture.h"
#include "vardb/scramble.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(n);
    for (auto& b : bytes)
        b = static_cast<unsigned char>(random());
    return bytes;
}

// The per-position rule, written plainly.
void ReferenceScramble(Bytes& buffer, const char* key, std::uint32_t keyLength)
{
    for (std::size_t j = 0; j < buffer.size(); ++j)
        buffer[j] ^= static_cast<unsigned char>(static_cast<unsigned char>(key[j % keyLength]) << 5);
}

void Scramble(Bytes& buffer, const char* key = ScrambleKey, std::uint32_t keyLength = ScrambleKeyLength)
{
    ScrambleBuffer(buffer.data(), static_cast<std::uint32_t>(buffer.size()), key, keyLength);
}

}  // namespace

TEST(ScrambleKey, HasFiftyPrintableCharacters)
{
    ASSERT_EQ(std::strlen(ScrambleKey), 50u);
    for (std::uint32_t i = 0; i < ScrambleKeyLength; ++i)
        EXPECT_TRUE(ScrambleKey[i] >= 0x20 && ScrambleKey[i] < 0x7F) << i;
}

TEST(ScrambleBuffer, LengthZeroLeavesTheBufferAlone)
{
    unsigned char byte = 0x5A;
    ScrambleBuffer(&byte, 0, ScrambleKey, ScrambleKeyLength);
    EXPECT_EQ(byte, 0x5A);
}

TEST(ScrambleBuffer, TwiceGivesBackTheBytes)
{
    for (std::size_t length : {0u, 1u, 49u, 50u, 51u, 100u, 3199u, 3200u, 3201u, 10000u}) {
        const Bytes original = RandomBytes(length, static_cast<unsigned>(length));
        Bytes buffer = original;
        Scramble(buffer);
        if (length > 0) {
            EXPECT_NE(buffer, original) << length;
        }
        Scramble(buffer);
        EXPECT_EQ(buffer, original) << length;
    }
}

TEST(ScrambleBuffer, MatchesThePerPositionRule)
{
    // Key lengths around the fast path's limits; lengths around its 64-byte blocks and periods.
    const std::string longKey = "Zq7#Lm2!Rv9pXc4&Tw8sHn3@Bk6yJd1$Gf5uQe0*Pz7oVa2%NiZq7#Lm2!Rv9pXc4&Tw8sHn3@Bk6yJd1$Gf5uQe0*Pz7oVa2%Ni";
    for (std::uint32_t keyLength : {1u, 3u, 50u, 64u, 65u, 100u}) {
        for (std::size_t length : {0u, 1u, 63u, 64u, 65u, 127u, 200u, 3200u, 4095u, 4096u, 4097u, 9000u, 70001u}) {
            Bytes expected = RandomBytes(length, keyLength * 7919u + static_cast<unsigned>(length));
            Bytes actual = expected;
            ReferenceScramble(expected, longKey.c_str(), keyLength);
            Scramble(actual, longKey.c_str(), keyLength);
            ASSERT_EQ(actual, expected) << "key length " << keyLength << ", length " << length;
        }
    }
}

TEST(ScrambleBuffer, RepeatsTheKeyEveryFiftyBytes)
{
    Bytes buffer(150, 0);
    Scramble(buffer);
    for (std::size_t j = 0; j + 50 < buffer.size(); ++j)
        EXPECT_EQ(buffer[j], buffer[j + 50]) << j;
}

TEST(ScrambleBuffer, ChangesOnlyBitsFiveToSeven)
{
    Bytes buffer(256);
    for (std::size_t j = 0; j < buffer.size(); ++j)
        buffer[j] = static_cast<unsigned char>(j);
    const Bytes original = buffer;
    Scramble(buffer);
    for (std::size_t j = 0; j < buffer.size(); ++j) {
        EXPECT_EQ((buffer[j] ^ original[j]) & 0x1F, 0) << j;
        // The mask of a position is the key character's three low bits, moved up by 5.
        EXPECT_EQ(buffer[j] ^ original[j], (ScrambleKey[j % 50] & 7) << 5) << j;
    }
    // Bytes that differ only in bits 0-4 at the same position stay different in exactly those bits.
    Bytes a(50, 0x00), b(50, 0x1F);
    Scramble(a);
    Scramble(b);
    for (std::size_t j = 0; j < a.size(); ++j)
        EXPECT_EQ(a[j] ^ b[j], 0x1F) << j;
}

TEST(ScrambleBuffer, FirstFifteenBytesAloneAsInTheWholeImage)
{
    const std::string image = ImageFromSql("CREATE TABLE t (a); INSERT INTO t VALUES (1);");
    ASSERT_GE(image.size(), 15u);
    Bytes whole(image.begin(), image.end());
    Scramble(whole);  // scrambled file image
    Bytes prefix(whole.begin(), whole.begin() + 15);
    Scramble(prefix);  // what starter unscrambles
    Scramble(whole);
    EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), whole.begin()));
    EXPECT_EQ(std::string(prefix.begin(), prefix.end()), "SQLite format 3");
}

TEST(ScrambleBytes, UsesTheKeyWithoutRepeating)
{
    // For lengths up to the key length it is ScrambleBuffer; beyond, the key is not repeated.
    for (std::uint32_t length : {0u, 1u, 15u, 50u}) {
        Bytes expected = RandomBytes(length, length + 1);
        Bytes actual = expected;
        Scramble(expected);
        ScrambleBytes(actual.data(), ScrambleKey, length);
        EXPECT_EQ(actual, expected) << length;
    }
    const std::string key = "ABCDEFGH";  // low bits 1..0: masks 0x20 0x40 0x60 0x80 0xA0 0xC0 0xE0 0x00
    Bytes buffer(8, 0);
    ScrambleBytes(buffer.data(), key.c_str(), 8);
    EXPECT_EQ(buffer, (Bytes{0x20, 0x40, 0x60, 0x80, 0xA0, 0xC0, 0xE0, 0x00}));
    ScrambleBytes(buffer.data(), key.c_str(), 8);
    EXPECT_EQ(buffer, Bytes(8, 0));
}

TEST(ScrambleBuffer, KeySignDoesNotMatter)
{
    // A key character with the top bit set: only the low bits of the shifted value count.
    const char key[] = {static_cast<char>(0xFF), static_cast<char>(0x81)};
    Bytes buffer(4, 0);
    Scramble(buffer, key, 2);
    EXPECT_EQ(buffer, (Bytes{0xE0, 0x20, 0xE0, 0x20}));
}
