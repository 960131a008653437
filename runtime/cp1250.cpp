#include "runtime/cp1250.h"

#include <QTextCodec>
#include <algorithm>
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
