#include "vardb/scramble.h"

#include <algorithm>
#include <cstddef>

const char ScrambleKey[] = "Zq7#Lm2!Rv9pXc4&Tw8sHn3@Bk6yJd1$Gf5uQe0*Pz7oVa2%Ni";
static_assert(sizeof(ScrambleKey) == ScrambleKeyLength + 1, "the key has exactly 50 characters");

namespace {

// (k << 5) keeping the low 8 bits: only bits 0-2 of the key character count, so the sign of a
// char does not matter.
inline unsigned char Mask(char keyChar)
{
    return static_cast<unsigned char>(static_cast<unsigned char>(keyChar) << 5);
}

// Keys up to this length go through a precomputed mask pattern of keyLength * PatternBlock bytes:
// a whole number of key lengths and of 64-byte blocks, so the XOR runs in fixed 64-byte blocks
// that the compiler turns into vector instructions.
constexpr std::uint32_t PatternBlock = 64;
constexpr std::uint32_t MaxPatternKey = 64;

inline void XorBlock64(unsigned char* buffer, const unsigned char* pattern)
{
    for (std::uint32_t j = 0; j < PatternBlock; ++j)
        buffer[j] ^= pattern[j];
}

}  // namespace

void ScrambleBuffer(unsigned char* buffer, std::uint32_t length, const char* key, std::uint32_t keyLength)
{
    if (length == 0 || keyLength == 0)
        return;
    if (keyLength > MaxPatternKey) {
        // One key length at a time: the per-position rule, no modulo in the inner loop.
        for (std::uint64_t start = 0; start < length; start += keyLength) {
            const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(keyLength, length - start));
            unsigned char* block = buffer + start;
            for (std::uint32_t j = 0; j < count; ++j)
                block[j] ^= Mask(key[j]);
        }
        return;
    }
    // Pattern of period keyLength * 64 bytes (at most 4096); only as much of it as the buffer needs.
    alignas(64) unsigned char pattern[MaxPatternKey * PatternBlock];
    const std::uint32_t period = keyLength * PatternBlock;
    const std::uint32_t patternLength = std::min(period, length);
    for (std::uint32_t j = 0, k = 0; j < patternLength; ++j) {
        pattern[j] = Mask(key[k]);
        if (++k == keyLength)
            k = 0;
    }
    std::uint32_t start = 0;
    // Whole periods, in 64-byte blocks.
    while (length - start >= period) {
        for (std::uint32_t b = 0; b < period; b += PatternBlock)
            XorBlock64(buffer + start + b, pattern + b);
        start += period;
    }
    // The rest: whole 64-byte blocks, then single bytes. The pattern restarts at every period, and
    // start is a multiple of the period, so position start + j takes pattern[j].
    std::uint32_t j = 0;
    const std::uint32_t rest = length - start;
    for (; rest - j >= PatternBlock; j += PatternBlock)
        XorBlock64(buffer + start + j, pattern + j);
    for (; j < rest; ++j)
        buffer[start + j] ^= pattern[j];
}

void ScrambleBytes(unsigned char* buffer, const char* key, std::uint32_t length)
{
    for (std::uint32_t j = 0; j < length; ++j)
        buffer[j] ^= Mask(key[j]);
}
