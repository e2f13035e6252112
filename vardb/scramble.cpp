#include "vardb/scramble.h"

#include <algorithm>

const char ScrambleKey[] = "Zq7#Lm2!Rv9pXc4&Tw8sHn3@Bk6yJd1$Gf5uQe0*Pz7oVa2%Ni";
static_assert(sizeof(ScrambleKey) == ScrambleKeyLength + 1, "the key has exactly 50 characters");

static inline unsigned char Mask(char keyChar)
{
    return static_cast<unsigned char>(static_cast<unsigned char>(keyChar) << 5);
}

void ScrambleBuffer(unsigned char* buffer, std::uint32_t length, const char* key, std::uint32_t keyLength)
{
    // One key length at a time, so the inner loop has no modulo and vectorises.
    for (std::uint32_t start = 0; start < length; start += keyLength) {
        const std::uint32_t count = std::min(keyLength, length - start);
        unsigned char* block = buffer + start;
        for (std::uint32_t j = 0; j < count; ++j)
            block[j] ^= Mask(key[j]);
    }
}

void ScrambleBytes(unsigned char* buffer, const char* key, std::uint32_t length)
{
    for (std::uint32_t j = 0; j < length; ++j)
        buffer[j] ^= Mask(key[j]);
}
