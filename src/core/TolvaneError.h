#pragma once

#include "core/Translator.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

// The one exception type logic code raises; the handler boundary shows its message.
// A message the user may see is a whole English sentence with placeholders (%1, %2)
// and the values that fill them, so that the boundary can show it in the user's
// language; message() stays English for the logs.
class TolvaneError : public std::runtime_error {
public:
    explicit TolvaneError(const QString &message) : TolvaneError(message, {}) {}
    TolvaneError(const QString &sentence, const QStringList &values)
        : std::runtime_error(filled(sentence, values).toStdString()), m_sentence(sentence), m_values(values),
          m_message(filled(sentence, values))
    {
    }

    const QString &message() const noexcept { return m_message; }
    // The sentence in the user's language (the one setLanguage installed), filled in.
    QString userMessage() const { return filled(language()(m_sentence), m_values); }

    // The language of every userMessage(); set once at start-up, before any other
    // thread runs, and only read afterwards.
    static void setLanguage(Translator translate) { language() = std::move(translate); }

private:
    static Translator &language()
    {
        static Translator translate;
        return translate;
    }
    static QString filled(const QString &sentence, const QStringList &values)
    {
        // One pass, so that a value holding "%2" is not filled in again.
        QString text = sentence;
        switch (values.size()) {
        case 0:
            return text;
        case 1:
            return text.arg(values.at(0));
        case 2:
            return text.arg(values.at(0), values.at(1));
        default:
            return text.arg(values.at(0), values.at(1), values.at(2));
        }
    }

    QString m_sentence;
    QStringList m_values;
    QString m_message;
};
