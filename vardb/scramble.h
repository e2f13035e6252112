#pragma once
#include <cstdint>

// The key every variable database file is scrambled with. Only the three low bits of each character
// matter. It is part of the file format: changing it makes every existing database unreadable.
extern const char ScrambleKey[];
constexpr std::uint32_t ScrambleKeyLength = 50;

// XOR byte j with (key[j % keyLength] << 5) & 0xFF. Scrambling and unscrambling are the same call.
// keyLength must be at least 1.
void ScrambleBuffer(unsigned char* buffer, std::uint32_t length, const char* key, std::uint32_t keyLength);

// The same mask with key[j] for byte j: the key is not repeated and must be at least length bytes.
void ScrambleBytes(unsigned char* buffer, const char* key, std::uint32_t length);
