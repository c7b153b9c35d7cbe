#include "i18n/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installQtTranslations(const QString &localeName)
{
    if (localeName.isEmpty() || !QCoreApplication::instance())
        return false;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Most languages come as "qtbase"; a few (Swedish) only as the older all-in-one
    // "qt" catalogue, which for the others merely points at "qtbase".
    for (const QString &catalogue : {QStringLiteral("qtbase"), QStringLiteral("qt")}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QLocale(localeName), catalogue, QStringLiteral("_"), folder))
            return QCoreApplication::installTranslator(translator);
        delete translator;
    }
    return false;
}
