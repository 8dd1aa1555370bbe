/*
 * Converts names between Qt's UTF-16 and the file system's bytes so that a name survives the round
 * trip even where it is not UTF-8. Outside Windows, SystemPathText scans with Utf8Sequence and
 * sets each byte that starts no valid sequence apart as a lone low surrogate, and SystemPath turns
 * these back; the stretches between go through QFile. SystemText has no such escape, so its result
 * is for showing, not for naming a file.
 */
#include "SystemPath.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

#ifndef _WIN32
namespace {

constexpr char16_t kKeptByte = 0xDC00;  // + the byte, for 0x80..0xFF

// The length of the UTF-8 sequence at `at` (1..4) and its code point, or 0 where the
// bytes there are no sequence: overlong forms, surrogates and code points past U+10FFFF
// are none.
int Utf8Sequence(const std::string& text, std::size_t at, char32_t& point) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    const std::uint8_t lead = byte(0);
    int length = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    // C0 and C1 could only begin overlong forms, and F5 upwards only points past U+10FFFF, so
    // neither is a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + static_cast<std::size_t>(length) > text.size()) return 0;
    for (int i = 1; i < length; ++i) {
        const std::uint8_t next = byte(static_cast<std::size_t>(i));
        if ((next & 0xC0u) != 0x80u) return 0;
        point = (point << 6) | (next & 0x3Fu);
    }
    // The least point each length may hold, indexed by length: E0 80 AF decodes to 0x2F, below
    // 0x800, and is refused as overlong.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

}  // namespace
#endif

std::string SystemPath(const QString& path) {
#ifdef _WIN32
    const QByteArray name = path.toUtf8();
    return {name.constData(), static_cast<std::size_t>(name.size())};
#else
    std::string name;
    qsizetype from = 0;  // the start of the text not yet encoded
    const auto encodeUpTo = [&](qsizetype end) {
        name += QFile::encodeName(path.mid(from, end - from)).toStdString();
        from = end;
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        // The low half of a real pair can fall in the same range: U+1F480 is D83D DC80, and its
        // DC80 must stay text, not become the byte 0x80.
        const bool paired = i > 0 && path[i - 1].isHighSurrogate();
        if (unit >= kKeptByte + 0x80 && unit <= kKeptByte + 0xFF && !paired) {
            encodeUpTo(i);
            name += static_cast<char>(unit - kKeptByte);
            from = i + 1;
        }
    }
    encodeUpTo(path.size());
    return name;
#endif
}

QString SystemPathText(const std::string& path) {
#ifdef _WIN32
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
#else
    QString text;
    std::size_t from = 0;  // the start of the bytes not yet decoded
    std::size_t at = 0;
    while (at < path.size()) {
        char32_t point = 0;
        const int length = Utf8Sequence(path, at, point);
        if (length > 0) {
            at += static_cast<std::size_t>(length);
            continue;
        }
        text += QFile::decodeName(QByteArray(path.data() + from, static_cast<qsizetype>(at - from)));
        // Only bytes from 0x80 up get here, as ASCII is always a sequence: 0xCF becomes U+DCCF.
        // One byte is passed at a time, so valid text right after a broken lead is still decoded.
        text += QChar(static_cast<char16_t>(kKeptByte + static_cast<std::uint8_t>(path[at])));
        from = ++at;
    }
    text += QFile::decodeName(QByteArray(path.data() + from, static_cast<qsizetype>(at - from)));
    return text;
#endif
}

QString SystemText(const std::string& text) {
#ifdef _WIN32
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
#else
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
#endif
}
