// The window's pictures saved in each format, and the command line's --render of the
// window's own design.
#include "design/DesignFile.h"
#include "pictures/PictureFormat.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowDriver.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <fstream>
#include <iostream>
#include <map>

namespace {

class PictureFormats : public ::testing::Test {
protected:
    std::filesystem::path PathOf(const QString& name) const { return folder.filePath(name).toStdString(); }
    void SaveWith(QPushButton* button, const QString& name, const QString& type = {}) {
        driver.saveAnswers.push_back(WindowDriver::SaveAnswer{folder.filePath(name), type});
        driver.Click(button);
    }
    // Both templates bent, taking turns, on a drawing area of its own size.
    void BuildBentDesign() {
        driver.ResizeDrawingArea(501, 377);
        driver.Type(form.SpinEdit1, QStringLiteral("4"));
        driver.Drag(form.Image2, {75, 50}, {{70, 20}});
        driver.Drag(form.Image2, {125, 50}, {{131, 77}});
        driver.SetChecked(form.CheckBox2, true);
        driver.Type(form.SpinEdit3, QStringLiteral("3"));
        driver.Drag(form.Image3, {117, 50}, {{120, 13}});
        driver.Type(form.SpinEdit2, QStringLiteral("5"));
        driver.Build();
        ASSERT_TRUE(driver.boxes.empty());
    }
    // The SVG saved by `button` must draw the picture of `image` along its lines.
    void ExpectSvgOf(QPushButton* button, const ImageBox& image, const QString& name,
                     const raster::Bitmap* lines = nullptr) {
        SaveWith(button, name);
        long differing = 0;
        EXPECT_TRUE(SvgDrawsAlongTheLines(PathOf(name), image.Picture(), differing, lines)) << name.toStdString();
        if (differing >= 0) std::cout << name.toStdString() << ": " << differing << " pixels of the drawn SVG differ\n";
    }

    QTemporaryDir folder;
    WindowDriver driver;
    TForm1& form = driver.form;
};

// The same design from the command line gives the window's pixels, and the window's
// drawing saved in each format is --render's file, byte for byte.
TEST_F(PictureFormats, RenderGivesTheWindowsDrawing) {
    BuildBentDesign();
    const std::filesystem::path design = PathOf(QStringLiteral("bent.tarvelina"));
    std::ofstream(design) << DesignText(form.CurrentDesign());
    for (const PictureFormatRow& format : ::PictureFormats()) {
        const std::string_view first = format.extensions.front();
        const QString extension = QString::fromUtf8(first.data(), qsizetype(first.size()));
        const std::filesystem::path out = PathOf(QStringLiteral("bent.") + extension);
        const ProgramRun run = RunProgram({QStringLiteral("--render"), QString::fromStdString(design.string()),
                                           QStringLiteral("-o"), QString::fromStdString(out.string())});
        ASSERT_EQ(run.status, 0) << run.error.toStdString();
        if (format.format == PictureFormat::Bmp) {
            EXPECT_TRUE(SamePicture("render-bent", form.Image1->Picture(), LoadBitmap(out)));
        }
        SaveWith(form.Button2, QStringLiteral("window.") + extension);
        EXPECT_TRUE(ReadBytes(PathOf(QStringLiteral("window.") + extension)) == ReadBytes(out))
            << extension.toStdString();
    }
    EXPECT_TRUE(driver.boxes.empty());
}

// The dialog's entry or the name's extension chooses the format; BMP otherwise.
TEST_F(PictureFormats, EntryOrExtensionChoosesTheFormat) {
    BuildBentDesign();
    const QString bitmaps = QStringLiteral("Точечные рисунки BMP (*.bmp)");
    const QString png = QStringLiteral("PNG (*.png)");
    const QString svg = QStringLiteral("SVG (*.svg)");
    const QString pdf = QStringLiteral("PDF (*.pdf)");
    struct Row {
        QString typed, entry, written;
        QByteArray starts;
    };
    const Row rows[] = {
        {"a.png", bitmaps, "a.png", "\x89PNG"}, {"b.SVG", "", "b.SVG", "<?xml"},   {"c", png, "c.png", "\x89PNG"},
        {"d", svg, "d.svg", "<?xml"},           {"e.bmp", png, "e.bmp", "BM"},     {"f.ico", svg, "f.ico", "BM"},
        {"g.dat", png, "g.dat", "\x89PNG"},     {"h.dat", bitmaps, "h.dat", "BM"}, {"i", bitmaps, "i.bmp", "BM"},
        {"j.Pdf", png, "j.Pdf", "%PDF"},        {"k", pdf, "k.pdf", "%PDF"},       {"l.dat", pdf, "l.dat", "%PDF"},
        {"m.png", pdf, "m.png", "\x89PNG"},
    };
    for (const Row& row : rows) {
        SaveWith(form.Button2, row.typed, row.entry);
        const std::vector<std::uint8_t> bytes = ReadBytes(PathOf(row.written));
        EXPECT_TRUE(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).startsWith(row.starts))
            << row.typed.toStdString() << " with " << row.entry.toStdString();
    }
    EXPECT_TRUE(driver.boxes.empty());
    const std::optional<raster::Bitmap> decoded = ReadPicture(PathOf(QStringLiteral("c.png")));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(SamePicture("dialog-png", form.Image1->Picture(), *decoded));
}

// Each of the dialog's entries writes what it names: a name typed without an extension
// gets one the entry lists, and data of that format. The icon and metafile types, which
// never received anything but BMP data, are not offered.
TEST_F(PictureFormats, EachEntryWritesWhatItNames) {
    driver.saveAnswers.push_back(std::nullopt);
    driver.Click(form.Button3);
    ASSERT_NE(form.SavePictureDialog1, nullptr);
    const QStringList entries = form.SavePictureDialog1->nameFilters();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Все рисунки (*.bmp *.png *.svg *.pdf)"),
                                    QStringLiteral("Точечные рисунки BMP (*.bmp)"), QStringLiteral("PNG (*.png)"),
                                    QStringLiteral("SVG (*.svg)"), QStringLiteral("PDF (*.pdf)")}));
    const std::map<QString, QByteArray> starts = {{"bmp", "BM"}, {"png", "\x89PNG"}, {"svg", "<?xml"}, {"pdf", "%PDF"}};
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString name = QStringLiteral("entry%1").arg(i);
        SaveWith(form.Button3, name, entries[i]);
        const QStringList written = QDir(folder.path()).entryList({name + QStringLiteral(".*")});
        ASSERT_EQ(written.size(), 1) << entries[i].toStdString();
        const QString suffix = QFileInfo(written[0]).suffix();
        EXPECT_TRUE(entries[i].contains(QStringLiteral("*.") + suffix)) << entries[i].toStdString();
        ASSERT_TRUE(starts.contains(suffix)) << written[0].toStdString();
        QFile file(QDir(folder.path()).filePath(written[0]));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(starts.at(suffix))) << entries[i].toStdString();
    }
    EXPECT_TRUE(driver.boxes.empty());
}

// The drawing's SVG shows what the drawing area shows: white before a build, the curve
// after it, and after a resize the whole curve again, at its own coordinates.
TEST_F(PictureFormats, SvgShowsWhatThePictureShows) {
    ExpectSvgOf(form.Button2, *form.Image1, QStringLiteral("blank.svg"));
    BuildBentDesign();
    ExpectSvgOf(form.Button2, *form.Image1, QStringLiteral("built.svg"));
    // Shrunk and grown again, the area shows the whole curve where it was, and so does
    // the SVG.
    driver.ResizeDrawingArea(300, 250);
    driver.ResizeDrawingArea(560, 420);
    ExpectSvgOf(form.Button2, *form.Image1, QStringLiteral("resized.svg"));
    ExpectSvgOf(form.Button3, *form.Image2, QStringLiteral("template1.svg"));
    ExpectSvgOf(form.Button4, *form.Image3, QStringLiteral("template2.svg"));
}

}  // namespace
