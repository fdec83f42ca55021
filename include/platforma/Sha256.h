#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// SHA-256 (FIPS 180-4) of `data`: its 32 bytes.
std::array<std::uint8_t, 32> vratSha256(std::string_view data);
/// SHA-256 of `data` in lowercase hex, 64 digits.
std::string vratSha256Hex(std::string_view data);
