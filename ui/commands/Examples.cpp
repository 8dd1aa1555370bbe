/*
 * Lists the example designs by file name and menu text, and reads one from the program's resources
 * when it is asked for. The list holds no design itself: ExampleDesign builds the resource's path
 * from an entry's file name and gives the bytes to ReadDesignText, so an entry and its resource
 * must be named alike.
 */
#include "Examples.h"

#include "design/DesignFile.h"

#include <QFile>

const std::vector<Example>& Examples() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good.
    static const std::vector<Example> examples{
        {QStringLiteral("koch-curve"), QStringLiteral("Кривая Коха")},
        {QStringLiteral("koch-snowflake"), QStringLiteral("Снежинка Коха")},
        {QStringLiteral("quadratic-koch"), QStringLiteral("Квадратичная кривая Коха")},
        {QStringLiteral("minkowski-sausage"), QStringLiteral("Колбаса Минковского")},
        {QStringLiteral("minkowski-island"), QStringLiteral("Остров Минковского")},
        {QStringLiteral("levy-c"), QStringLiteral("C-кривая Леви")},
        {QStringLiteral("heighway-dragon"), QStringLiteral("Дракон Хартера — Хейтуэя")},
        {QStringLiteral("heighway-dragon-one-template"), QStringLiteral("Дракон Хартера — Хейтуэя из одного шаблона")},
        {QStringLiteral("terdragon"), QStringLiteral("Тердракон")},
        {QStringLiteral("sierpinski-arrowhead"), QStringLiteral("Наконечник стрелы Серпинского")},
        {QStringLiteral("peano"), QStringLiteral("Кривая Пеано")},
        {QStringLiteral("gosper-flowsnake"), QStringLiteral("Кривая Госпера")},
        {QStringLiteral("cantor-dust"), QStringLiteral("Канторова пыль")},
        {QStringLiteral("tree"), QStringLiteral("Дерево")},
    };
    return examples;
}

std::optional<Design> ExampleDesign(const Example& example) {
    // For "tree" the path is ":/examples/tree.tarvelina".
    QFile file(QStringLiteral(":/examples/%1.tarvelina").arg(example.file));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray text = file.readAll();
    return ReadDesignText(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))).design;
}
