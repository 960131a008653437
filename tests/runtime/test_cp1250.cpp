/*
 * Checks the code page 1250 lookup. Cp1250Character maps a byte to its character, with U+FFFD for
 * undefined bytes. Cp1250Holds tells whether a character has a byte in the page, and
 * IsControlCharacter marks those below the blank.
 */
#include "runtime/cp1250.h"

#include <gtest/gtest.h>

namespace {

// Code page 1250 as published, for the bytes the tests name.
struct Defined {
    unsigned char byte;
    char32_t character;
};

TEST(Cp1250Test, EveryDefinedByteStandsForItsLetterAndTheUndefinedOnesForNone)
{
    // Each byte must map to its character, and that character must count as held, so the two
    // directions agree.
    const Defined defined[] = {
        {0x20, U' '},      {0x41, U'A'},      {0x7F, 0x7F},      {0x80, U'€'},      {0x8A, U'Š'}, {0x96, U'–'},
        {0xA0, 0xA0},      {0xA3, U'Ł'},      {0xC8, U'Č'},      {0xD5, U'Ő'},      {0xDB, U'Ű'}, {0xE1, U'á'},
        {0xF5, U'ő'},      {0xFB, U'ű'},      {0xF8, U'ř'},      {0xFF, U'˙'},
    };
    for (const Defined& d : defined) {
        EXPECT_EQ(Cp1250Character(d.byte), d.character) << int(d.byte);
        EXPECT_TRUE(Cp1250Holds(d.character)) << int(d.byte);
    }
    for (const unsigned char undefined : {0x81, 0x83, 0x88, 0x90, 0x98})
        EXPECT_EQ(Cp1250Character(undefined), U'\uFFFD') << int(undefined);
}

TEST(Cp1250Test, LettersOfOtherCodePagesAreNotHeld)
{
    // U+FFFD is rejected too, so the placeholder for undefined bytes never counts as a character
    // of the page.
    for (const char32_t letter : {U'ø', U'å', U'Ș', U'ț', U'À', U'中', U'\u2028', U'\uFFFD', U'😀'})
        EXPECT_FALSE(Cp1250Holds(letter)) << std::uint32_t(letter);
    // Held: the letter of a byte is stored as that byte.
    for (const char32_t letter : {U'ß', U'Č', U'ő', U'\u00A0', U'€'})
        EXPECT_TRUE(Cp1250Holds(letter)) << std::uint32_t(letter);
}

TEST(Cp1250Test, ControlCharactersAreThoseBelowTheBlank)
{
    for (const char32_t control : {0x00, 0x09, 0x0A, 0x0D, 0x1A, 0x1F})
        EXPECT_TRUE(IsControlCharacter(control)) << std::uint32_t(control);
    // 0xA0, the non-breaking space, is not a control character even though it is a blank.
    for (const char32_t other : {0x20, 0x41, 0xA0})
        EXPECT_FALSE(IsControlCharacter(other)) << std::uint32_t(other);
}

}
