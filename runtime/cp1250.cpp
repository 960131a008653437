#include "runtime/cp1250.h"

#include <QTextCodec>

namespace {
QTextCodec* Codec()
{
    static QTextCodec* codec = QTextCodec::codecForName("windows-1250");
    return codec;
}
}

QString FromCp1250(const std::string& bytes)
{
    // One decoder for the whole run: a conversion without one opens a new
    // converter every time. Code page 1250 has one byte per letter, so
    // nothing carries over from one text to the next.
    static QTextDecoder* decoder = Codec()->makeDecoder();
    return decoder->toUnicode(bytes.data(), static_cast<int>(bytes.size()));
}

std::string ToCp1250(const QString& text)
{
    return Codec()->fromUnicode(text).toStdString();
}

std::string Cp1250(const char* utf8)
{
    return ToCp1250(QString::fromUtf8(utf8));
}
