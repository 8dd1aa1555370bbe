// The design file: written and read back in every bit, read the same on every
// processor, and every kind of bad file refused with its reason.
#include "design/DesignFile.h"
#include "wording/DesignProblemText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Pair = std::pair<ExtendedBits, ExtendedBits>;

// Builds a number straight from its sign, exponent and 64-bit significand, so no decimal reading
// or rounding comes between the test and the bits it means.
Extended FromBits(ExtendedBits bits) { return ExtendedFromBits(bits.signExponent, bits.significand); }

// Binary mode keeps the line ends as they are on disk, which the byte-for-byte comparison needs. A
// file that does not open gives an empty string, so such a comparison fails rather than passes.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Makes the folder if it is not there yet and returns a path in it. The file itself is not
// created, which the tests of a missing file rely on.
std::string Scratch(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(TARVELINA_TEST_ARTEFACTS) / "designs";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

// A design with every kind of value a coordinate can hold: thirds and sevenths, signed
// zeros, the limits, a tiny normal value and a denormal.
Design VariedDesign() {
    Design design = StartDesign();
    TemplateDesign& shape = design.templates[1];
    shape.on = true;
    // 15 is the most segments the reader takes, so vertices 0 to 15 are in use.
    shape.segments = 15;
    for (std::int32_t i = 0; i <= 15; ++i) {
        // x runs evenly from 50 towards 150, in steps of 100/15, which has no exact binary form.
        // Vertex 0 comes out as exactly 50, as the reader demands of the first vertex.
        shape.x[static_cast<std::size_t>(i)] = Extended(100) / 15 * i + 50;
        shape.y[static_cast<std::size_t>(i)] = 50;
    }
    // Set outright, because 100/15 * 15 + 50 may miss 150 by a rounding, and the reader refuses a
    // shape whose last vertex is not [150, 50].
    shape.x[15] = 150;
    // Minus zero equals zero in an ordinary comparison, so a lost sign shows up only in the bits.
    shape.y[1] = -Extended(0);
    shape.y[2] = Extended(1) / 3;
    // Both limits are themselves allowed; the bad files below go just beyond them.
    shape.x[3] = Extended(-1'000'000'000);
    shape.y[3] = Extended(1'000'000'000);
    // An exponent field of 0 makes this 7 * 2^-16445, far below the smallest double, so it is lost
    // if writing or reading goes through a double.
    shape.y[4] = FromBits({0x0000, 0x0000000000000007});  // denormal
    // Exponent 0x3C01 less the bias 0x3FFF is -1022, and with all 64 bits of the significand set
    // the value lies just under 2^-1021. A double keeps 53 bits and would round it up.
    shape.y[5] = FromBits({0x3C01, 0xFFFFFFFFFFFFFFFF});
    shape.y[6] = Extended(200) / 7;
    // A template that is switched off still has its shape in the file, and must come back with it.
    design.templates[0].on = false;
    // The top of the range the reader takes, 0 to 20; the two sides below are at their own limits.
    design.steps = 20;
    design.width = MaxDrawingSide;
    design.height = MinDrawingSide;
    return design;
}

// A design in each kind of style: a colour on a transparent ground at a fractional width,
// a gradient of three stops placed at thirds, and a colour for each template, smoothed.
std::vector<Design> StyledDesigns() {
    Design solid = StartDesign();
    solid.style.color = 0xC00000;
    solid.style.transparent = true;
    // 2.5 is exact in binary and short in decimal, so the text of this style can be compared
    // literally further down.
    solid.style.width = Extended(5) / 2;
    // Built on the varied design, so that a style and difficult coordinates go through one file
    // together.
    Design gradient = VariedDesign();
    gradient.style.lines = Style::Lines::Gradient;
    gradient.style.stopCount = 3;
    gradient.style.stops[0] = {0, 0xFF0000};
    // A third cannot be written exactly in binary, so the position of a stop is tested for
    // rounding as the coordinates are. The stops go up from 0 to 1, since the reader refuses stops
    // that turn back.
    gradient.style.stops[1] = {Extended(1) / 3, 0x00FF00};
    gradient.style.stops[2] = {1, 0x0000FF};
    gradient.style.background = 0x102030;
    Design byTemplate = StartDesign();
    byTemplate.style.lines = Style::Lines::ByTemplate;
    byTemplate.style.templateColors = {0x123456, 0xABCDEF};
    byTemplate.style.smooth = true;
    // The plain colour has to stay first: the test of the written style takes it by index 0.
    return {solid, gradient, byTemplate};
}

// Writes a design as text and reads that text back, with no file between. The styled designs go
// through beside the plain and the varied one.
TEST(DesignFile, ComesBackInEveryBit) {
    std::vector<Design> designs = StyledDesigns();
    designs.push_back(StartDesign());
    designs.push_back(VariedDesign());
    for (const Design& design : designs) {
        const DesignReading reading = ReadDesignText(DesignText(design));
        ASSERT_TRUE(reading.design) << DesignProblemText(reading.problem);
        // SameBits rather than an ordinary comparison, which would take -0 for 0.
        EXPECT_TRUE(SameBits(*reading.design, design));
    }
}

// bent.tarvelina was written on x86 by the x87: every build, on every processor, must
// read these bits from it.
TEST(DesignFile, ReadsTheX87sFileToTheSameBits) {
    // The expected values are given as bits, so that the test does not lean on the arithmetic it
    // is checking. Each pair is the x and the y of one vertex.
    const DesignReading reading = ReadDesignFile(TARVELINA_TEST_DATA "/designs/bent.tarvelina");
    ASSERT_TRUE(reading.design) << DesignProblemText(reading.problem);
    const Design& design = *reading.design;
    // Exponent 0x4004 less the bias 0x3FFF is 5, and the significand 0xC8... is 200/128 = 1.5625,
    // so the value is 1.5625 * 2^5 = 50. In the same way the x of the end is 150/128 * 2^7 = 150.
    const Pair fifty{{0x4004, 0xC800000000000000}, {0x4004, 0xC800000000000000}};
    const Pair end{{0x4006, 0x9600000000000000}, {0x4004, 0xC800000000000000}};
    const std::vector<Pair> first = {
        fifty,
        {{0x4005, 0x8092492492492492}, {0x8000, 0x0000000000000000}},  // 100/7 + 50, -0
        {{0x4005, 0xC8AAAAAAAAAAAAAB}, {0x4003, 0xE492492492492492}},  // 100 + 1/3, 200/7
        {{0xC01C, 0xEE6B280000000000}, {0x401C, 0xEE6B280000000000}},  // -10^9, 10^9
        {{0x4005, 0xD649249249249249}, {0x3F85, 0xAAAAAAAAAAAAAAAB}},  // 1/3 / 2^120
        {{0x4002, 0xB30C30C30C30C30D}, {0x4004, 0xC800000000000000}},  // 2/3 * 17 - 1/7
        {{0x4006, 0x87B6DB6DB6DB6DB7}, {0x4004, 0xC800000000000000}},
        end,
    };
    const std::vector<Pair> second = {
        fifty,
        {{0x4005, 0xA6AAAAAAAAAAAAAA}, {0xC004, 0x959999999999999A}},  // 100/3 + 50, -75/2 + 1/10
        {{0x4005, 0xE955555555555555}, {0x4004, 0xC800000000000000}},
        end,
    };
    // An ASSERT inside the lambda leaves the lambda, not the test, so a wrong count in one
    // template still lets the other be checked.
    const auto expect = [](const TemplateDesign& shape, const std::vector<Pair>& vertices) {
        ASSERT_EQ(shape.segments + 1, static_cast<std::int32_t>(vertices.size()));
        // Goes over the whole array, not just the vertices in use: entries past the last vertex
        // must be plus zero in every bit, or two readings of one design could differ under
        // SameBits.
        for (std::size_t i = 0; i < shape.x.size(); ++i) {
            const Pair zero{{0, 0}, {0, 0}};
            const Pair& want = i < vertices.size() ? vertices[i] : zero;
            EXPECT_EQ(BitsOf(shape.x[i]), want.first) << "x " << i;
            EXPECT_EQ(BitsOf(shape.y[i]), want.second) << "y " << i;
        }
    };
    EXPECT_TRUE(design.templates[0].on);
    EXPECT_TRUE(design.templates[1].on);
    expect(design.templates[0], first);
    expect(design.templates[1], second);
    EXPECT_EQ(design.steps, 9);
    EXPECT_EQ(design.width, 640);
    EXPECT_EQ(design.height, 480);
    // and writes it again as it was
    EXPECT_EQ(DesignText(design), FileText(TARVELINA_TEST_DATA "/designs/bent.tarvelina"));
}

// A hand-written design, as short as it may be; a field the format does not know is
// passed over.
constexpr const char* kHandWritten = R"({"format": "tarvelina-design", "version": 1, "steps": 3,
  "drawing": {"width": 300, "height": 200}, "comment": "мой узор",
  "templates": [{"on": true, "segments": 2, "vertices": [[50, 50], [75.5, 83.3333], [150, 50]]},
                {"on": false, "segments": 3, "vertices": [[50, 50], [1e2, 5E+1], [125, -0.1e-2], [150.000, 50]]}]})";

// Numbers in the file use a point whatever the locale. A reader that followed LC_NUMERIC would
// stop at the point of 75.5 under a Russian locale.
TEST(DesignFile, ReadsHandWrittenDecimalsInAnyLocale) {
    const char* const locales[] = {"C", "ru_RU.UTF-8"};  // Russian writes "," as its decimal point
    for (const char* locale : locales) {
        // A machine without the Russian locale skips that pass; the "C" one still runs.
        if (std::setlocale(LC_NUMERIC, locale) == nullptr) continue;
        const DesignReading reading = ReadDesignText(kHandWritten);
        // Put back before the first ASSERT, which would otherwise leave the test with the Russian
        // locale set for the tests after it.
        std::setlocale(LC_NUMERIC, "C");
        ASSERT_TRUE(reading.design) << locale << ": " << DesignProblemText(reading.problem);
        const Design& design = *reading.design;
        // 75.5 is exact: 0x97 is 151, and 151/128 * 2^6 = 75.5. The 83.3333 below is not, and must
        // be rounded to the nearest 64-bit significand, not to a double first.
        EXPECT_EQ(BitsOf(design.templates[0].x[1]), (ExtendedBits{0x4005, 0x9700000000000000})) << locale;
        EXPECT_EQ(BitsOf(design.templates[0].y[1]), (ExtendedBits{0x4005, 0xA6AAA64C2F837B4A})) << locale;
        // 1e2 in the text: an exponent form gives the same bits as the plain 100.
        EXPECT_EQ(BitsOf(design.templates[1].x[1]), BitsOf(Extended(100)));
        // -0.1e-2 in the text, that is -0.001. The top bit of 0xBFF5 is the sign; the remaining
        // 0x3FF5 is an exponent of -10, and 1.024 * 2^-10 = 0.001.
        EXPECT_EQ(BitsOf(design.templates[1].y[2]), (ExtendedBits{0xBFF5, 0x83126E978D4FDF3B}));
        EXPECT_EQ(BitsOf(design.templates[0].x[3]), BitsOf(Extended(0)));  // beyond the segments: zero
        EXPECT_EQ(design.steps, 3);
        EXPECT_EQ(design.width, 300);
        EXPECT_FALSE(design.templates[1].on);
    }
}

// Whatever fields the format does not know hold, and wherever they are, the design reads
// as without them.
TEST(DesignFile, PassesOverFieldsItDoesNotKnow) {
    // An object of 5,001 fields with different names, since the reader has to look for repeated
    // names in unknown objects as well.
    const std::string many = [] {
        std::string names = "{";
        for (int i = 0; i < 5'000; ++i) names += "\"k" + std::to_string(i) + "\": [" + std::to_string(i) + "], ";
        return names + "\"last\": null}";
    }();
    // The first string is looked for in the text and the second put in its place. The second ends
    // with the first, so the known field is still there after the extra one. The "steps" of 99
    // inside "name" must not be taken for the design's own, and -1e300 passes because the limit on
    // coordinates does not apply to unknown fields.
    const std::string extras[][2] = {
        {"\"steps\"", "\"notes\": " + many + ", \"steps\""},
        {"\"steps\"", "\"zeros\": [" + Repeated("0,", 10'000) + "0], \"steps\""},
        {"\"width\"", "\"unit\": \"px\", \"dpi\": [96, 96.0, -1e300, true, null, {}], \"width\""},
        {"\"segments\"", "\"name\": {\"ru\": \"кривая\", \"steps\": 99}, \"segments\""},
    };
    for (const auto& [at, extra] : extras) {
        std::string text = DesignText(StartDesign());
        // Replaces the first occurrence. If the writer stopped giving that field, replace would
        // throw on the position and the test would fail.
        text.replace(text.find(at), at.size(), extra);
        const DesignReading reading = ReadDesignText(text);
        ASSERT_TRUE(reading.design) << extra.substr(0, 40) << ": " << DesignProblemText(reading.problem);
        EXPECT_TRUE(SameBits(*reading.design, StartDesign())) << extra.substr(0, 40);
    }
}

// The start design's text with `from` replaced by `to` (the first occurrence).
std::string Edited(const std::string& from, const std::string& to) {
    // A string that is not found is reported, and the text is returned unchanged. Without that
    // report, a change in the writer's layout could leave a case testing the good file instead of
    // the bad one.
    std::string text = DesignText(StartDesign());
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        ADD_FAILURE() << "no " << from;
    else
        text.replace(at, from.size(), to);
    return text;
}

// The start design with a style of the fields given.
std::string Styled(const std::string& fields) { return Edited("\"steps\"", "\"style\": {" + fields + "}, \"steps\""); }

// A plain design is the file it always was, version 1 with no style; a styled one names
// version 2, which the program before styles refuses rather than draw it black.
TEST(DesignFile, StyleIsWrittenOnlyWhereThereIsOne) {
    const std::string plain = DesignText(StartDesign());
    EXPECT_NE(plain.find("\"version\": 1,"), std::string::npos);
    EXPECT_EQ(plain.find("style"), std::string::npos);
    // The designs differ in which style fields they set, and any of them must be enough to raise
    // the version.
    for (const Design& design : StyledDesigns()) {
        const std::string text = DesignText(design);
        EXPECT_NE(text.find("\"version\": 2,"), std::string::npos) << text;
        EXPECT_NE(text.find("\"style\": {"), std::string::npos) << text;
    }
    const std::string solid = DesignText(StyledDesigns()[0]);
    EXPECT_NE(
        solid.find(R"("style": {"color": "#c00000", "background": "transparent", "width": 2.5, "smooth": false})"),
        std::string::npos)
        << solid;
    // A style of defaults alone, hand-written, is the plain style.
    const DesignReading defaults = ReadDesignText(Styled(""));
    // Styled edits the plain design's text, so this file still says version 1: the reader takes a
    // style there too, while the writer names version 2.
    ASSERT_TRUE(defaults.design) << DesignProblemText(defaults.problem);
    EXPECT_TRUE(defaults.design->style.IsPlain());
    const DesignReading shortColor = ReadDesignText(Styled(R"("color": "#F0a")"));
    ASSERT_TRUE(shortColor.design) << DesignProblemText(shortColor.problem);
    // In the short form each digit is doubled: F, 0, a become FF, 00, AA. Capitals and small
    // letters are both taken.
    EXPECT_EQ(shortColor.design->style.color, 0xFF00AAu);
}

// One row of the table of bad files. The problem is searched for within the sentence, so the row
// need not repeat all its wording.
struct BadFile {
    const char* name;
    std::string text;
    const char* problem;  // a part of the reason given
};

TEST(DesignFile, RefusesEachBadFileWithItsReason) {
    const std::string good = DesignText(StartDesign());
    // Has to match the writer's line breaks and indentation exactly, as Edited looks for it
    // literally.
    const std::string vertices = R"("vertices": [
        [50, 50],
        [100, 50],
        [150, 50]
      ])";
    // Most rows change one thing in a good file, so that a single reason fits. The binary row
    // gives its length, 10, because its text holds zero bytes that would end a plain literal. The
    // row over the limit is one byte too long and blank as well, and the size must be the reason
    // given. In the last row 40 zeros beside the 3 vertices make 43: the count goes on past the
    // longest list a design can have.
    const BadFile bad[] = {
        {"empty", "", "файл пуст"},
        {"blank", " \n\t", "файл пуст"},
        {"truncated", good.substr(0, good.size() / 2), "обрывается"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "не текстовый файл: байт 0"},
        {"nul inside", good.substr(0, 10) + std::string(1, '\0') + good.substr(10), "байт 10"},
        {"bad utf-8", "{\"format\": \"\xC3\x28\"}", "байт 12"},
        {"not json", "format = tarvelina", "не разметка JSON: ошибка в строке 1, столбце 2"},
        {"json error on line 3", "{\n  \"format\": \"tarvelina-design\",\n  \"version\": 1,,\n}",
         "строке 3, столбце 16"},
        {"not an object", "[1, 2, 3]", "не объект JSON"},
        {"another format", Edited("tarvelina-design", "other"), "«format»"},
        {"newer version", Edited("\"version\": 1", "\"version\": 3"), "более новой версией"},
        {"version zero", Edited("\"version\": 1", "\"version\": 0"), "«version» должно быть от 1"},
        {"version as text", Edited("\"version\": 1", "\"version\": \"1\""), "«version» должно быть целым"},
        {"no steps", Edited("\"steps\": 5,", ""), "нет поля «steps»"},
        {"steps above 20", Edited("\"steps\": 5", "\"steps\": 21"), "«steps» должно быть от 0 до 20, а в файле 21"},
        {"steps below 0", Edited("\"steps\": 5", "\"steps\": -1"), "«steps» должно быть от 0 до 20"},
        {"steps huge", Edited("\"steps\": 5", "\"steps\": 99999999999999999999999"), "«steps» должно быть от 0"},
        {"steps a fraction", Edited("\"steps\": 5", "\"steps\": 5.5"), "«steps» должно быть целым"},
        {"steps twice", Edited("\"steps\": 5", "\"steps\": 5, \"steps\": 6"), "«steps» повторяется"},
        {"no drawing", Edited("\"drawing\"", "\"picture\""), "нет поля «drawing»"},
        {"width zero", Edited("\"width\": 568", "\"width\": 0"), "«drawing.width» должно быть от 1 до 10000"},
        {"height huge", Edited("\"height\": 531", "\"height\": 100000"), "«drawing.height» должно быть от 1"},
        {"three templates", Edited("\"templates\": [", "\"templates\": [{},"), "2 шаблона, а в файле 3"},
        {"on as text", Edited("\"on\": true", "\"on\": \"да\""), "«templates[0].on» должно быть true или false"},
        {"segments 1", Edited("\"segments\": 2", "\"segments\": 1"), "«templates[0].segments» должно быть от 2 до 15"},
        {"segments 16", Edited("\"segments\": 2", "\"segments\": 16"), "от 2 до 15, а в файле 16"},
        {"too few vertices", Edited("[100, 50],\n", ""),
         "«templates[0].vertices» 2 вершины, а при 2 отрезках их должно быть 3"},
        {"too many vertices", Edited("[100, 50],", "[100, 50], [120, 50],"), "4 вершины"},
        {"vertices an object", Edited(vertices, "\"vertices\": {}"), "«templates[0].vertices» должно быть списком"},
        {"vertex of three", Edited("[100, 50]", "[100, 50, 1]"), "«templates[0].vertices[1]» должно быть парой"},
        {"coordinate as text", Edited("[100, 50]", "[\"100\", 50]"),
         "«templates[0].vertices[1][0]» должно быть числом"},
        {"NaN", Edited("[100, 50]", "[100, \"NaN\"]"), "«templates[0].vertices[1][1]» не число (NaN)"},
        {"bare NaN", Edited("[100, 50]", "[NaN, 50]"), "не разметка JSON"},
        {"infinity", Edited("[100, 50]", "[\"-Infinity\", 50]"), "«templates[0].vertices[1][0]» бесконечность"},
        {"beyond a double", Edited("[100, 50]", "[1e400, 50]"), "«templates[0].vertices[1][0]» число слишком велико"},
        {"beyond 10^9", Edited("[100, 50]", "[1000000000.0000001, 50]"), "вне пределов ±1000000000"},
        {"below -10^9", Edited("[100, 50]", "[100, -1e10]"), "«templates[0].vertices[1][1]» число вне пределов"},
        {"moved start", Edited("[50, 50]", "[50, 51]"),
         "первая вершина «templates[0].vertices[0]» должна быть [50, 50]"},
        {"moved end", Edited("[150, 50]", "[150.5, 50]"), "последняя вершина «templates[0].vertices[2]»"},
        {"deep", Edited("\"steps\": 5", "\"deep\": [[[[[[[[[[1]]]]]]]]]], \"steps\": 5"),
         "слишком глубокая вложенность"},
        {"over the limit", std::string(MaxDesignFileBytes + 1, ' '), "слишком велик"},
        // Fields the format does not know are passed over, but checked as the rest is.
        {"name twice where unknown", Edited("\"steps\"", "\"x\": {\"a\": [1, {\"b\": 1, \"b\": 2}]}, \"steps\""),
         "поле «x.a[1].b» повторяется"},
        {"name twice far into an unknown list",
         Edited("\"steps\"", "\"x\": [" + Repeated("0,", 20'000) + "{\"b\": 1, \"b\": 2}], \"steps\""),
         "поле «x[20000].b» повторяется"},
        {"beyond a double where unknown", Edited("\"width\"", "\"x\": [0, 0, 1e400], \"width\""),
         "в поле «drawing.x[2]» число слишком велико"},
        {"deep where unknown", Edited("\"on\"", "\"x\": {\"y\": [[[[[0]]]]]}, \"on\""),
         "в поле «templates[0].x.y[0][0][0][0]» слишком глубокая вложенность"},
        {"unknown field broken", Edited("\"steps\"", "\"x\": [1, 2,, 3], \"steps\""), "не разметка JSON"},
        {"colour", Styled(R"("color": "red")"),
         "поле «style.color» должно быть цветом вида «#rrggbb», а в файле «red»"},
        {"two colourings", Styled(R"("color": "#000", "templateColors": ["#000", "#fff"])"),
         "в поле «style» задано больше одного"},
        {"vertices past the longest list", Edited("[100, 50],", "[100, 50]," + Repeated("0,", 40)), "43 вершины"},
    };
    for (const BadFile& file : bad) {
        const DesignReading reading = ReadDesignText(file.text);
        // EXPECT, so one file wrongly accepted does not hide the results of the rows after it.
        EXPECT_FALSE(reading.design) << file.name;
        EXPECT_NE(DesignProblemText(reading.problem).find(file.problem), std::string::npos)
            << file.name << ": \"" << DesignProblemText(reading.problem) << "\" lacks \"" << file.problem << "\"";
        // The reason must fit on one line, also where the file it speaks of has several.
        EXPECT_EQ(DesignProblemText(reading.problem).find('\n'), std::string::npos) << file.name;
    }
}

// Each path but the last names something that must be turned down by what it is, before its
// contents are read. The good file at the end shows that an ordinary one in the same folder still
// passes.
TEST(DesignFile, RefusesWhatIsNoFileAtOnce) {
#ifdef _WIN32
    const std::string fifo = "NUL";  // Windows has no FIFOs: its null device once more
#else
    const std::string fifo = Scratch("fifo.tarvelina");
    // A run that was broken off may have left the FIFO behind, and mkfifo fails if the name
    // exists.
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
#endif
    const std::string huge = Scratch("huge.tarvelina");
    std::filesystem::remove(huge);
    // Creates an empty file, closed at once, for resize_file to stretch.
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, std::uintmax_t{100} * 1024 * 1024);  // sparse: no 100 MB written
    const std::string good = Scratch("good.tarvelina");
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the file is read.
    std::ofstream(good, std::ios::binary) << DesignText(StartDesign());

    EXPECT_EQ(DesignProblemText(ReadDesignFile(TARVELINA_TEST_DATA "/designs").problem), "это папка, а не файл");
    // Opening a FIFO to read normally waits until someone opens it to write, and nobody does here:
    // a reader that simply opened it would hang the test.
    EXPECT_EQ(DesignProblemText(ReadDesignFile(fifo).problem),
              "это не обычный файл, а устройство или канал");  // no writer, no wait
#ifdef _WIN32
    EXPECT_EQ(DesignProblemText(ReadDesignFile("NUL").problem), "это не обычный файл, а устройство или канал");
#else
    // This device never comes to an end, so reading until the end of the file would not finish.
    EXPECT_EQ(DesignProblemText(ReadDesignFile("/dev/zero").problem), "это не обычный файл, а устройство или канал");
#endif
    // 100 * 1024 * 1024 = 104,857,600 bytes, against a limit of 4 * 1024 * 1024 = 4,194,304. Both
    // numbers appear in the reason.
    EXPECT_EQ(DesignProblemText(ReadDesignFile(huge).problem),
              "файл слишком велик для узора: 104857600 байт, а узор не больше 4194304");
    // The system's own words for the error follow the reason, so the expected text is made with
    // strerror and not written out.
    EXPECT_EQ(DesignProblemText(ReadDesignFile(Scratch("missing.tarvelina")).problem),
              std::string("файл не открывается: ") + std::strerror(ENOENT));
    const DesignReading reading = ReadDesignFile(good);
    ASSERT_TRUE(reading.design) << DesignProblemText(reading.problem);
    EXPECT_TRUE(SameBits(*reading.design, StartDesign()));
#ifndef _WIN32
    // On Windows the name is that of a device, so there is nothing to remove.
    std::filesystem::remove(fifo);
#endif
    std::filesystem::remove(huge);
}

// A problem as the reader is to give it.
DesignProblem Want(DesignProblem::Kind kind, std::string field = {}, std::int64_t minimum = 0, std::int64_t maximum = 0,
                   std::string found = {}) {
    // Whatever is not given stays at its default, and the test compares those fields too: a
    // refusal must not fill in what its kind does not use.
    DesignProblem problem;
    problem.kind = kind;
    problem.field = std::move(field);
    problem.minimum = minimum;
    problem.maximum = maximum;
    problem.found = std::move(found);
    return problem;
}

// For refusals that point to a place in the text. Lines and columns count from 1, while the offset
// counts bytes from 0; a refusal gives one or the other and leaves the rest 0.
DesignProblem Placed(DesignProblem::Kind kind, std::size_t line, std::size_t column, std::size_t offset = 0) {
    DesignProblem problem = Want(kind);
    problem.line = line;
    problem.column = column;
    problem.offset = offset;
    return problem;
}

// What a refusal carries besides its sentence: a translation words it from these alone.
TEST(DesignFile, RefusalCarriesWhatWentWrongAndWhere) {
    using Kind = DesignProblem::Kind;
    struct Case {
        const char* name;
        std::string text;
        DesignProblem expected;
    };
    const Case cases[] = {
        {"empty", "", Want(Kind::Empty)},
        {"binary", "{\"a\": \"\xC3\x28\"}", Placed(Kind::NotText, 0, 0, 7)},
        {"not json", "{\n  \"a\": 1,,\n}", Placed(Kind::NotJson, 2, 10)},
        {"truncated", "{\n  \"a\": [1,", Placed(Kind::Truncated, 2, 11)},
        {"repeated", Edited("\"steps\": 5", "\"steps\": 5, \"steps\": 6"), Want(Kind::RepeatedField, "steps")},
        {"number too large", Edited("[100, 50]", "[1e400, 50]"),
         Want(Kind::NumberTooLarge, "templates[0].vertices[1][0]")},
        {"too deep", Edited("\"on\"", "\"x\": {\"y\": [[[[[0]]]]]}, \"on\""),
         Want(Kind::TooDeep, "templates[0].x.y[0][0][0][0]")},
        {"not an object", "[1]", Want(Kind::NotDesignObject)},
        {"another format", Edited("tarvelina-design", "other"), Want(Kind::NoFormat, "format")},
        {"newer version", Edited("\"version\": 1", "\"version\": 7"), Want(Kind::NewerVersion, "version", 1, 2, "7")},
        {"missing", Edited("\"steps\": 5,", ""), Want(Kind::MissingField, "steps")},
        {"not a list", Edited("\"templates\": [", "\"templates\": 0, \"x\": ["), Want(Kind::NotArray, "templates")},
        {"not a boolean", Edited("\"on\": true", "\"on\": 1"), Want(Kind::NotBoolean, "templates[0].on")},
        {"not an integer", Edited("\"steps\": 5", "\"steps\": 5.5"), Want(Kind::NotInteger, "steps")},
        {"out of range", Edited("\"height\": 531", "\"height\": 123456789012345678901234567890"),
         Want(Kind::OutOfRange, "drawing.height", 1, 10'000, "123456789012345678901234567890")},
        {"templates", Edited("\"templates\": [", "\"templates\": [{},"),
         Want(Kind::TemplateCount, "templates", 2, 2, "3")},
        {"vertices", Edited("[100, 50],\n", ""), Want(Kind::VertexCount, "templates[0].vertices", 3, 3, "2")},
        {"not a pair", Edited("[100, 50]", "[100]"), Want(Kind::NotPair, "templates[0].vertices[1]")},
        {"NaN", Edited("[100, 50]", "[100, \"nan\"]"),
         Want(Kind::NotANumber, "templates[0].vertices[1][1]", 0, 0, "nan")},
        {"infinity", Edited("[100, 50]", "[\"-inf\", 50]"),
         Want(Kind::Infinite, "templates[0].vertices[1][0]", 0, 0, "-inf")},
        {"coordinate", Edited("[100, 50]", "[100, -1e10]"),
         Want(Kind::CoordinateOutOfRange, "templates[0].vertices[1][1]", -1'000'000'000, 1'000'000'000, "-1e10")},
        {"first vertex", Edited("[50, 50]", "[50, 51]"), Want(Kind::FirstVertexOff, "templates[0].vertices[0]")},
        {"last vertex", Edited("[150, 50]", "[150.5, 50]"), Want(Kind::LastVertexOff, "templates[0].vertices[2]")},
        {"colour", Styled(R"("color": "red")"), Want(Kind::NotColor, "style.color", 0, 0, "red")},
        {"colour of a stop", Styled(R"("gradient": [[0, "#000"], [1, "#12345g"]])"),
         Want(Kind::NotColor, "style.gradient[1][1]", 0, 0, "#12345g")},
        {"one stop", Styled(R"("gradient": [[0, "#000"]])"), Want(Kind::OutOfRange, "style.gradient", 2, 16, "1")},
        {"stop past the end", Styled(R"("gradient": [[0, "#000"], [1.5, "#fff"]])"),
         Want(Kind::OutOfRange, "style.gradient[1][0]", 0, 1, "1.5")},
        {"stops turned back", Styled(R"("gradient": [[0.5, "#000"], [0.25, "#fff"]])"),
         Want(Kind::StopsOutOfOrder, "style.gradient[1]")},
        {"stop not a pair", Styled(R"("gradient": [[0, "#000"], 1])"), Want(Kind::NotPair, "style.gradient[1]")},
        {"colour and gradient", Styled(R"("color": "#000", "gradient": [[0, "#000"], [1, "#fff"]])"),
         Want(Kind::ManyLineColors, "style")},
        {"one template colour", Styled(R"("templateColors": ["#000"])"),
         Want(Kind::OutOfRange, "style.templateColors", 2, 2, "1")},
        {"background", Styled(R"("background": "none")"), Want(Kind::NotBackground, "style.background", 0, 0, "none")},
        {"width", Styled(R"("width": 0.5)"), Want(Kind::OutOfRange, "style.width", 1, 20, "0.5")},
        {"smooth", Styled(R"("smooth": 1)"), Want(Kind::NotBoolean, "style.smooth")},
    };
    for (const Case& c : cases) {
        // Kept by value: the reading it comes from is a temporary that ends with this statement.
        const DesignProblem got = ReadDesignText(c.text).problem;
        const DesignProblem& want = c.expected;
        EXPECT_EQ(got.kind, want.kind) << c.name << ": " << DesignProblemText(got);
        EXPECT_EQ(got.field, want.field) << c.name;
        // Minimum and maximum are the limits the field had to keep to. For the wrong number of
        // vertices both are 3, one more than the 2 segments.
        EXPECT_EQ(got.minimum, want.minimum) << c.name;
        EXPECT_EQ(got.maximum, want.maximum) << c.name;
        EXPECT_EQ(got.found, want.found) << c.name;
        EXPECT_EQ(got.line, want.line) << c.name;
        EXPECT_EQ(got.column, want.column) << c.name;
        EXPECT_EQ(got.offset, want.offset) << c.name;
    }
#ifndef _WIN32
    // A file that cannot be opened has no field or place to name, so the refusal carries the
    // system's error number instead.
    const DesignProblem missing = ReadDesignFile(Scratch("missing.tarvelina")).problem;
    EXPECT_EQ(missing.kind, Kind::CannotOpen);
    EXPECT_EQ(missing.error, ENOENT);
#endif
}

// Russian counts: 1, 21, 101 take one form; 2-4, 22-24 another; 0, 5-20, 111-114 the third.
TEST(DesignFile, CountsInRussian) {
    // The last digit picks the form unless the last two are 11 to 14: 21 goes with 1, but 111 goes
    // with 5. 1,000,002 ends in 02 and so goes with 2.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0 вершин"},      {1, "1 вершина"},
        {2, "2 вершины"},     {4, "4 вершины"},
        {5, "5 вершин"},      {11, "11 вершин"},
        {12, "12 вершин"},    {14, "14 вершин"},
        {21, "21 вершина"},   {22, "22 вершины"},
        {111, "111 вершин"},  {112, "112 вершин"},
        {101, "101 вершина"}, {1'000'002, "1000002 вершины"},
    };
    for (const auto& [count, text] : cases) {
        DesignProblem problem;
        problem.kind = DesignProblem::Kind::VertexCount;
        problem.field = "vertices";
        // The count travels as text, as in the refusals above, and the wording has to get the
        // number back from it to choose the form.
        problem.found = std::to_string(count);
        // The sentence speaks of segments, one fewer than the vertices required, so 3 here gives
        // the 2 in the expected text.
        problem.minimum = 3;
        EXPECT_EQ(DesignProblemText(problem),
                  std::string("в поле «vertices» ") + text + ", а при 2 отрезках их должно быть 3");
    }
}

}  // namespace
