/*
 * Turns Markdown into HTML in one pass over its lines. Plain lines gather in `paragraph` until a
 * blank line, a heading, a table or the end of the text closes it. Text from the input goes
 * through Inline, which escapes it, before it joins the result.
 */
#include "GuideHtml.h"

#include <QStringList>

namespace {

// Escaped for HTML, with `code` spans set as code.
QString Inline(const QString& text) {
    // Escaping comes first, so that the code tags added below stay markup. The parts with odd
    // numbers follow an opening backtick: "a `b` c" splits into "a ", "b" and " c", and part 1 is
    // set as code. An odd part that is also the last has no closing backtick, and gets its own
    // back as plain text.
    const QStringList parts = text.toHtmlEscaped().split(u'`');
    QString html;
    for (qsizetype i = 0; i < parts.size(); ++i)
        html += i % 2 == 1 && i + 1 < parts.size() ? QStringLiteral("<code>%1</code>").arg(parts[i])
                                                   : (i % 2 == 1 ? QStringLiteral("`") : QString()) + parts[i];
    return html;
}

QStringList Cells(const QString& row) {
    QString inner = row.trimmed();
    // The outer bars would otherwise give an empty cell at each end.
    if (inner.startsWith(u'|')) inner.remove(0, 1);
    if (inner.endsWith(u'|')) inner.chop(1);
    return inner.split(u'|');
}

bool Separator(const QString& row) {
    // A row such as "|---|:-:|" passes: each cell has something in it, and only dashes and colons.
    for (const QString& cell : Cells(row))
        if (cell.trimmed().isEmpty() ||
            cell.trimmed().count(u'-') + cell.trimmed().count(u':') != cell.trimmed().size())
            return false;
    return true;
}

}  // namespace

QString GuideHtml(const QString& markdown) {
    QString html;
    QStringList paragraph;
    const auto endParagraph = [&] {
        if (!paragraph.isEmpty()) html += QStringLiteral("<p>%1</p>\n").arg(Inline(paragraph.join(u' ')));
        paragraph.clear();
    };
    const QStringList lines = markdown.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty()) {
            endParagraph();
        } else if (line.startsWith(u'#')) {
            endParagraph();
            // The first space stands right after the marks: "## Title" gives level 2, and the text
            // starts at index 3.
            const qsizetype level = std::min<qsizetype>(line.indexOf(u' '), 6);
            html += QStringLiteral("<h%1>%2</h%1>\n").arg(level).arg(Inline(line.mid(level + 1)));
        } else if (line.startsWith(u'|')) {
            endParagraph();
            html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n");
            // The first row is a heading row only if a separator row follows it; the flag is
            // cleared once that row is written.
            bool header = i + 1 < lines.size() && Separator(lines[i + 1]);
            for (; i < lines.size() && lines[i].trimmed().startsWith(u'|'); ++i) {
                if (Separator(lines[i])) continue;
                html += QStringLiteral("<tr>");
                for (const QString& cell : Cells(lines[i]))
                    html += QStringLiteral("<%1>%2</%1>").arg(header ? u"th" : u"td", Inline(cell.trimmed()));
                html += QStringLiteral("</tr>\n");
                header = false;
            }
            // The inner loop stopped one line past the table, and the outer loop's step would skip
            // that line.
            --i;
            html += QStringLiteral("</table>\n");
        } else {
            paragraph << line;
        }
    }
    // The text may end without a blank line after its last paragraph.
    endParagraph();
    return html;
}
