// The program's file-dialog filters in Qt's form.
#include "platform/qt/file_filter.h"

#include <QStringList>

#include "platform/qt/qt_text.h"

namespace planorex {

QString QtFileFilter(const std::string& filter) {
    QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString patternText = i + 1 < parts.size() ? parts[i + 1] : QStringLiteral("*");
        QStringList patterns;
        for (const QString& p : patternText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            QString pattern = p.trimmed();
            if (pattern.isEmpty()) {
                continue;
            }
            if (pattern == QLatin1String("*.*")) {
                pattern = QStringLiteral("*");
            }
            if (!patterns.contains(pattern)) {
                patterns << pattern;
            }
            for (const QString& variant : {pattern.toLower(), pattern.toUpper()}) {
                if (!patterns.contains(variant)) {
                    patterns << variant;
                }
            }
        }
        if (patterns.isEmpty()) {
            patterns << QStringLiteral("*");
        }
        // Qt reads the patterns from the last parentheses; a description that already names them
        // ("Drawings (*.QVD)") keeps its text and gets the full list in place of its own.
        if (description.endsWith(QLatin1Char(')'))) {
            qsizetype open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0) {
                description = description.left(open).trimmed();
            }
        }
        if (description.isEmpty()) {
            description = patternText.trimmed();
        }
        entries << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace planorex
