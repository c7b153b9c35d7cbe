#pragma once

#include <QString>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

// A text through the user's language: the translation, or the text itself. Called
// with one English text as before; plural() gives a text that counts.
class Translator {
public:
    using Text = std::function<QString(const QString &)>;
    // singular and plural are the English forms ("%n time", "%n times"); gives the
    // language's form for n, %n not yet filled in.
    using Plural = std::function<QString(const QString &singular, const QString &plural, qint64 n)>;

    Translator() = default;
    template <typename F>
        requires(!std::same_as<std::remove_cvref_t<F>, Translator> && std::constructible_from<Text, F>)
    Translator(F &&text) : m_text(std::forward<F>(text)) {}
    Translator(Text text, Plural plural) : m_text(std::move(text)), m_plural(std::move(plural)) {}

    QString operator()(const QString &text) const { return m_text ? m_text(text) : text; }

    // The text for n with %n filled in.
    QString plural(const QString &singular, const QString &plural, qint64 n) const
    {
        return pluralForm(singular, plural, n).replace(QStringLiteral("%n"), QString::number(n));
    }
    // The form for n as written, %n in it: for a control that shows the number itself.
    // Without a plural lookup: English's own rule.
    QString pluralForm(const QString &singular, const QString &plural, qint64 n) const
    {
        return m_plural ? m_plural(singular, plural, n) : (n == 1 ? singular : plural);
    }

    explicit operator bool() const { return bool(m_text); }

private:
    Text m_text;
    Plural m_plural;
};
