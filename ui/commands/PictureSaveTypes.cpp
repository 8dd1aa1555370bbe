/*
 * Builds the texts of the picture save dialog's entries and turns a chosen entry back into a
 * format or an extension. The entries are rebuilt from PictureFormats() at each call, and
 * FormatOfEntry finds the format by comparing whole texts, so an entry must come back exactly as
 * EntryOf made it. One that matches no format, such as the all pictures' one, counts as BMP.
 */
#include "PictureSaveTypes.h"

#include <QFileInfo>

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The patterns of the format's extensions: "*.bmp".
QString Patterns(const PictureFormatRow& format) {
    QStringList patterns;
    for (const std::string_view extension : format.extensions) patterns << QStringLiteral("*.") + Text(extension);
    return patterns.join(QLatin1Char(' '));
}

// The format whose dialog entry this is; nothing for the all pictures' one.
const PictureFormatRow* FormatOfEntry(const QString& entry) {
    for (const PictureFormatRow& format : PictureFormats())
        if (entry == EntryOf(format)) return &format;
    return nullptr;
}

}  // namespace

QStringList PictureEntries() {
    QStringList entries{AllPicturesEntry()};
    for (const PictureFormatRow& format : PictureFormats()) entries << EntryOf(format);
    return entries;
}

QString AllPicturesEntry() {
    QStringList patterns;
    for (const PictureFormatRow& format : PictureFormats()) patterns << Patterns(format);
    return QStringLiteral("Все рисунки (%1)").arg(patterns.join(QLatin1Char(' ')));
}

QString EntryOf(const PictureFormatRow& format) {
    // Pixels in BMP are named for what they are; the other formats by their names alone.
    const QString words =
        format.format == PictureFormat::Bmp ? QStringLiteral("Точечные рисунки BMP") : Text(format.name);
    return QStringLiteral("%1 (%2)").arg(words, Patterns(format));
}

PictureFormat PictureFormatFor(const QString& path, const QString& entry) {
    // The name goes before the entry: "a.png" saved under the BMP entry is a PNG where that
    // extension is known. QFileInfo::suffix() takes only what follows the last dot.
    if (const auto byName = PictureFormatOfExtension(QFileInfo(path).suffix().toStdString())) return *byName;
    const PictureFormatRow* format = FormatOfEntry(entry);
    return format != nullptr ? format->format : PictureFormat::Bmp;
}

QString DefaultSuffixFor(const QString& entry) {
    const PictureFormatRow* format = FormatOfEntry(entry);
    // A format's first extension is the one added, so its list must not be empty.
    return Text((format != nullptr ? *format : RowOf(PictureFormat::Bmp)).extensions.front());
}

QString PictureFormatNamesText() { return QString::fromStdString(PictureFormatNames(" или ")); }
