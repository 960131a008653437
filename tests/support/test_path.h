#pragma once
// Paths in tests: built from the bytes a test knows (a temporary folder's
// UTF-8 name and a file's name), and compared with the bytes it expects.
#include "runtime/path.h"

#include <ostream>
#include <string>

inline Path P(const std::string& bytes)
{
    return Path(std::filesystem::path(bytes));
}

inline std::string Bytes(const Path& path)
{
    return path.fs().string();
}

inline bool operator==(const Path& path, const std::string& bytes)
{
    return Bytes(path) == bytes;
}

inline void PrintTo(const Path& path, std::ostream* out)
{
    *out << '"' << Bytes(path) << '"';
}
