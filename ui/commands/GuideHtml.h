#pragma once

#include <QString>

// The guide's Markdown as HTML for a text browser: headings, paragraphs, tables and
// `code`, the little the guide uses. Qt's own Markdown reader is not in every Qt build
// (the Windows one is made without it), so the guide does not depend on it.
QString GuideHtml(const QString& markdown);
