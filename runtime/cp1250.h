#pragma once
// The program keeps every text as code page 1250 bytes. Unicode exists only at
// the edges: the widgets, the file system's names and the literals of the
// source files, which are UTF-8.
#include <QString>
#include <string>

QString FromCp1250(const std::string& bytes);
// Code page 1250 agrees with ASCII on its first 128 bytes: such a text is
// the same bytes in Latin-1 and UTF-8, and needs no converter.
bool IsAscii(const std::string& bytes);
std::string ToCp1250(const QString& text);
// A UTF-8 literal of the source code as code page 1250 bytes.
std::string Cp1250(const char* utf8);
