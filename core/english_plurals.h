#pragma once
// The English forms of the program's counted texts. A counted text is written once, for any
// count, as tr("%Ln file(s)", "", n); a translation gives each language's forms, and where none
// is installed this gives English its two: "(s)" dropped for one, "s" for any other count.
// Installed before every other translation, so that any of those is asked first.
#include <QString>
#include <QTranslator>

class CEnglishPlurals : public QTranslator {
  public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        (void)context;
        (void)disambiguation;
        if (n < 0 || !sourceText)
            return {};
        QString text = QString::fromUtf8(sourceText);
        if (!text.contains(QLatin1String("(s)")))
            return {};
        return text.replace(QLatin1String("(s)"), n == 1 ? QString() : QStringLiteral("s"));
    }
    bool isEmpty() const override { return false; }
};
