#pragma once
// What every fuzz target shares: the input as bytes, and a check whose failure
// is a finding (libFuzzer keeps the input that caused the abort).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string InputBytes(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void Require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}
