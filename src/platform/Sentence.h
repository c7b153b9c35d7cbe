#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// A sentence for people: English with placeholders (%1, %2) and the values that fill
// them, kept apart so that whoever shows it can put the sentence in the user's
// language first. The values (paths, the system's reasons) stay as they are.
struct Sentence {
    QString text;
    QStringList values;

    Sentence() = default;
    // A plain sentence converts, so code without values reads as before.
    Sentence(QString english) : text(std::move(english)) {}
    Sentence(const char *) = delete; // say QStringLiteral, which the vocabulary check finds
    Sentence(QString english, QStringList filling) : text(std::move(english)), values(std::move(filling)) {}

    bool isEmpty() const { return text.isEmpty(); }
    // Filled in, in English.
    QString english() const { return filled(text, values); }
    // Filled in, in translate's language.
    QString in(const std::function<QString(const QString &)> &translate) const
    {
        return filled(translate ? translate(text) : text, values);
    }
    bool operator==(const Sentence &) const = default;

    static QString filled(const QString &sentence, const QStringList &values)
    {
        // One pass, so that a value holding "%2" is not filled in again.
        switch (values.size()) {
        case 0:
            return sentence;
        case 1:
            return sentence.arg(values.at(0));
        case 2:
            return sentence.arg(values.at(0), values.at(1));
        default:
            return sentence.arg(values.at(0), values.at(1), values.at(2));
        }
    }
};
