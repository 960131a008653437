#include "runtime/cp1250.h"

#include <QTextCodec>
#include <algorithm>
#include <array>
#include <bitset>
#include <memory>

namespace {

QTextCodec* Codec()
{
    static QTextCodec* codec = QTextCodec::codecForName("windows-1250");
    return codec;
}

// Most paths and codes are ASCII, and are copied as they are.
bool IsAsciiByte(char byte)
{
    return static_cast<unsigned char>(byte) < 0x80;
}

bool IsAsciiChar(QChar c)
{
    return c.unicode() < 0x80;
}

// The codec decodes the undefined bytes to the C1 control characters of the
// same number, which stand for no letter.
bool IsC1Control(char32_t character)
{
    return character >= 0x80 && character < 0xA0;
}

// The character of every byte, taken from the codec once.
const std::array<char32_t, 256>& CharacterTable()
{
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> characters{};
        for (int byte = 0; byte < 256; ++byte) {
            const QString decoded = FromCp1250(std::string(1, static_cast<char>(byte)));
            const char32_t character = decoded.size() == 1 ? decoded.front().unicode() : 0xFFFD;
            characters[byte] = IsC1Control(character) ? 0xFFFD : character;
        }
        return characters;
    }();
    return table;
}

// Every character of code page 1250 lies in the first 65,536.
using CharacterSet = std::bitset<0x10000>;

const CharacterSet& HeldCharacters()
{
    static const CharacterSet held = [] {
        CharacterSet characters;
        for (const char32_t character : CharacterTable())
            if (character != 0xFFFD)
                characters.set(character);
        return characters;
    }();
    return held;
}

}

bool IsAscii(const std::string& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), IsAsciiByte);
}

QString FromCp1250(const std::string& bytes)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // One decoder per thread for the whole run: a conversion without one
    // opens a new converter every time, and a decoder is not shared between
    // threads. Code page 1250 has one byte per letter, so nothing carries
    // over from one text to the next.
    thread_local const std::unique_ptr<QTextDecoder> decoder(Codec()->makeDecoder());
    return decoder->toUnicode(bytes.data(), static_cast<int>(bytes.size()));
}

std::string ToCp1250(const QString& text)
{
    if (std::all_of(text.begin(), text.end(), IsAsciiChar))
        return text.toLatin1().toStdString();
    return Codec()->fromUnicode(text).toStdString();
}

std::string Cp1250(const char* utf8)
{
    return ToCp1250(QString::fromUtf8(utf8));
}

char32_t Cp1250Character(unsigned char byte)
{
    return CharacterTable()[byte];
}

bool Cp1250Holds(char32_t character)
{
    return character < 0x10000 && HeldCharacters().test(character);
}

bool IsControlCharacter(char32_t character)
{
    return character < 0x20;
}
