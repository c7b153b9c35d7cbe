#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Every built-in English text that passes through the language engine, each once,
// with what a translator needs to know about it. Kept so that the shipped language
// files can be checked for completeness and the translators' template written from
// it; the program does not read it.
struct VocabularyText {
    VocabularyText(QString text_, QString note_, QString plural_ = {}, QString context_ = {})
        : text(std::move(text_)), note(std::move(note_)), plural(std::move(plural_)), context(std::move(context_))
    {
    }
    QString text;    // the English text, the key of its entry
    QString note;    // where it shows, and what each placeholder stands for
    QString plural;  // a text that counts %n: its English plural ("%n times"); else empty
    QString context; // asked for in this context only; usually empty
};

struct VocabularySection {
    QString title; // the window or place
    QList<VocabularyText> texts;
};

const QList<VocabularySection> &vocabulary();

// The keys of the vocabulary's entries (the context joined in where there is one).
const QStringList &translatableTexts();

// The translators' template: a language file with every entry, empty, under notes.
QString languageTemplate();
