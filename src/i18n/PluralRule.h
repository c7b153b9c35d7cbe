#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// A language's plural rule in the form gettext catalogues carry it:
//   nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);
// The expression knows n, decimal numbers, parentheses, ! * / % + - < > <= >= == != && || and ?:.
// Arithmetic is unsigned and cannot fault: dividing by zero gives 0. Rules come from
// language files, so parsing bounds the text's length and nesting.
class PluralRule {
public:
    static constexpr int MaxForms = 6;

    // The English rule: form 0 for one, form 1 for every other count.
    PluralRule();

    // The rule in text, or nothing when it does not parse; error then says why.
    static std::optional<PluralRule> parse(const QString &text, QString *error = nullptr);

    int formCount() const { return m_forms; }

    // The form for count n (negative counts count as their size). A rule that gives a
    // form beyond formCount() for n gives -1: the caller then falls back to English.
    int formFor(qint64 n) const;

    // The text of the English rule.
    static QString englishText();

private:
    struct Unparsed {};
    explicit PluralRule(Unparsed) {}

    struct Node {
        enum Kind : std::uint8_t { Number, N, Not, Binary, Choice } kind = Number;
        char op = 0;          // Binary: one of * / % + - < > l(<=) g(>=) = (==) ! (!=) & |
        std::uint64_t value = 0;
        int a = -1, b = -1, c = -1; // operands, indexes into m_nodes
    };
    friend class PluralParser;

    std::uint64_t eval(int node, std::uint64_t n) const;

    int m_forms = 2;
    std::vector<Node> m_nodes;
    int m_root = -1;
};
