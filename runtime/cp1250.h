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

// The Unicode character of a byte; U+FFFD for the five bytes that code page
// 1250 leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98), which FromCp1250
// keeps as the control characters of the same number so that they survive a
// load and a save.
char32_t Cp1250Character(unsigned char byte);
// Whether a byte of code page 1250 stands for the character, so that it is
// stored as typed. Everything else would be stored as "?".
bool Cp1250Holds(char32_t character);
// The control characters below the blank: the line ends CR and LF, Ctrl-Z
// (which ends an examination file on reading), the tab and the rest.
bool IsControlCharacter(char32_t character);
