/*
 * Turns the text of a plural rule into a tree of nodes and evaluates that tree for a given count.
 * parse reads the head by hand, gives the rest to a recursive-descent parser with a method for
 * each level of precedence, and keeps the index of the root; formFor starts there and lets eval
 * walk down. Nodes sit in one vector and name their operands by index, so the links survive when
 * the vector grows or is copied. Inside the parser -1 means failure, and it is passed up until
 * parse turns it into an empty result.
 */
#include "i18n/PluralRule.h"

#include <optional>

namespace {

// A rule is one short line; these bounds keep a hostile one cheap to parse and walk.
constexpr qsizetype MaxRuleLength = 1000;
// Limits both the recursion while parsing and the height of the finished tree, which eval descends
// recursively.
constexpr int MaxDepth = 100;

struct RuleHead {
    int forms = 0;
    qsizetype end = 0; // where the expression starts
};

// "nplurals = N ; plural =" with blanks anywhere between, N one or two digits. Read
// by hand: every program start reads a rule, and a regular expression would bring
// its engine in for this alone.
std::optional<RuleHead> readHead(const QString &text)
{
    qsizetype at = 0;
    const auto blanks = [&] {
        while (at < text.size() && text.at(at).isSpace())
            ++at;
    };
    const auto word = [&](QStringView expected) {
        blanks();
        if (!QStringView(text).mid(at).startsWith(expected))
            return false;
        at += expected.size();
        return true;
    };
    if (!word(u"nplurals") || !word(u"="))
        return std::nullopt;
    blanks();
    RuleHead head;
    const qsizetype digitsFrom = at;
    // Takes up to three digits so that a third one is noticed and refused below; forms therefore
    // stays under 1000 and cannot overflow. A value such as 0 or 99 passes here and is left to the
    // range check in parse.
    while (at < text.size() && at - digitsFrom < 3 && text.at(at) >= u'0' && text.at(at) <= u'9')
        head.forms = head.forms * 10 + (text.at(at++).unicode() - u'0');
    if (at == digitsFrom || at - digitsFrom > 2)
        return std::nullopt;
    if (!word(u";") || !word(u"plural") || !word(u"="))
        return std::nullopt;
    head.end = at;
    return head;
}

} // namespace

class PluralParser {
public:
    // Both arguments are kept as references, so the text and the vector must outlive the parser.
    // The vector must also start empty, because m_depth is filled in step with it.
    PluralParser(const QString &text, std::vector<PluralRule::Node> &nodes) : m_text(text), m_nodes(nodes) {}

    // The expression up to its end or a ";", or -1 with m_error set.
    int parseAll()
    {
        const int root = choice(0);
        skipBlanks();
        // choice stops at the first token it cannot use. Anything but ";" there is an error: "n n"
        // is refused at the second "n".
        if (root >= 0 && m_at < m_text.size() && m_text.at(m_at) != u';')
            return fail(QStringLiteral("unexpected \"%1\"").arg(m_text.at(m_at)));
        return root;
    }

    qsizetype end() const { return m_at; }
    const QString &error() const { return m_error; }

private:
    using Node = PluralRule::Node;

    // The first message stays, since it names the place where parsing really broke. Returning -1
    // lets callers fail in one statement.
    int fail(const QString &why)
    {
        if (m_error.isEmpty())
            m_error = why;
        return -1;
    }

    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text.at(m_at).isSpace())
            ++m_at;
    }

    // Compares characters without looking at what follows them, so callers must try a longer token
    // before a shorter one that begins it.
    bool take(QStringView token)
    {
        skipBlanks();
        if (QStringView(m_text).mid(m_at).startsWith(token)) {
            m_at += token.size();
            return true;
        }
        return false;
    }

    // Stores a node with its height, one more than its highest operand. The level passed through
    // the parser does not see long chains: "1+1+1" is folded in a loop, yet each "+" makes the
    // tree one higher. A sum of 100 terms has height 100 and passes; 101 terms are refused here.
    // Operands are added before the node that uses them, so indexes point backwards and the tree
    // has no cycles.
    int add(Node node)
    {
        int depth = 1;
        for (const int child : {node.a, node.b, node.c})
            if (child >= 0)
                depth = std::max(depth, m_depth[size_t(child)] + 1);
        if (depth > MaxDepth)
            return fail(QStringLiteral("the expression is nested too deeply"));
        m_nodes.push_back(node);
        m_depth.push_back(depth);
        return int(m_nodes.size() - 1);
    }

    int binary(char op, int a, int b)
    {
        if (a < 0 || b < 0)
            return -1;
        Node node;
        node.kind = Node::Binary;
        node.op = op;
        node.a = a;
        node.b = b;
        return add(node);
    }

    int choice(int level)
    {
        if (level > MaxDepth)
            return fail(QStringLiteral("the expression is nested too deeply"));
        const int condition = orExpr(level);
        // Without a "?" the condition is the whole expression, and no node is added for it.
        if (condition < 0 || !take(u"?"))
            return condition;
        const int yes = choice(level + 1);
        if (yes < 0)
            return -1;
        if (!take(u":"))
            return fail(QStringLiteral("\"?\" without \":\""));
        // Parsing another full choice here makes ?: group to the right: "a ? 0 : b ? 1 : 2"
        // becomes "a ? 0 : (b ? 1 : 2)".
        const int no = choice(level + 1);
        if (no < 0)
            return -1;
        Node node;
        node.kind = Node::Choice;
        node.a = condition;
        node.b = yes;
        node.c = no;
        return add(node);
    }

    int orExpr(int level)
    {
        int left = andExpr(level);
        // left is tested first so that nothing more is read after a failure. A single "|" is not
        // taken and ends up as an unexpected character.
        while (left >= 0 && take(u"||"))
            left = binary('|', left, andExpr(level));
        return left;
    }

    int andExpr(int level)
    {
        int left = equality(level);
        while (left >= 0 && take(u"&&"))
            left = binary('&', left, equality(level));
        return left;
    }

    int equality(int level)
    {
        int left = relation(level);
        while (left >= 0) {
            if (take(u"=="))
                left = binary('=', left, relation(level));
            else if (take(u"!="))
                left = binary('!', left, relation(level));
            else
                break;
        }
        return left;
    }

    int relation(int level)
    {
        int left = sum(level);
        while (left >= 0) {
            // The two-character tokens come first: if "<" were tried before "<=", "n<=4" would
            // leave "=4" behind and fail.
            if (take(u"<="))
                left = binary('l', left, sum(level));
            else if (take(u">="))
                left = binary('g', left, sum(level));
            else if (take(u"<"))
                left = binary('<', left, sum(level));
            else if (take(u">"))
                left = binary('>', left, sum(level));
            else
                break;
        }
        return left;
    }

    int sum(int level)
    {
        // Folding into left groups from the left, as C does: 10-3-2 is (10-3)-2 = 5, not 9.
        int left = product(level);
        while (left >= 0) {
            if (take(u"+"))
                left = binary('+', left, product(level));
            else if (take(u"-"))
                left = binary('-', left, product(level));
            else
                break;
        }
        return left;
    }

    int product(int level)
    {
        int left = unary(level);
        while (left >= 0) {
            // The three operators share one level, so n%100/10 takes the remainder first: 157
            // gives 57, then 5.
            if (take(u"*"))
                left = binary('*', left, unary(level));
            else if (take(u"/"))
                left = binary('/', left, unary(level));
            else if (take(u"%"))
                left = binary('%', left, unary(level));
            else
                break;
        }
        return left;
    }

    int unary(int level)
    {
        // A run of "!" recurses here without passing through choice, so the level needs its own
        // check.
        if (level > MaxDepth)
            return fail(QStringLiteral("the expression is nested too deeply"));
        // "!=" never starts an operand, so a "!" here is always a negation.
        if (take(u"!")) {
            const int operand = unary(level + 1);
            if (operand < 0)
                return -1;
            Node node;
            node.kind = Node::Not;
            node.a = operand;
            return add(node);
        }
        return primary(level);
    }

    int primary(int level)
    {
        skipBlanks();
        if (m_at >= m_text.size())
            return fail(QStringLiteral("the expression ends too early"));
        const QChar c = m_text.at(m_at);
        if (c == u'(') {
            ++m_at;
            // Parentheses add no node, so their nesting does not show in the tree's height; the
            // raised level is what bounds it.
            const int inner = choice(level + 1);
            if (inner < 0)
                return -1;
            if (!take(u")"))
                return fail(QStringLiteral("\"(\" without \")\""));
            return inner;
        }
        if (c == u'n') {
            ++m_at;
            Node node;
            node.kind = Node::N;
            return add(node);
        }
        if (c >= u'0' && c <= u'9') {
            std::uint64_t value = 0;
            int digits = 0;
            while (m_at < m_text.size() && m_text.at(m_at) >= u'0' && m_text.at(m_at) <= u'9') {
                // The tenth digit is refused, leading zeros included, so value is at most
                // 999999999 and its conversion cannot overflow.
                if (++digits > 9)
                    return fail(QStringLiteral("a number is too large"));
                value = value * 10 + std::uint64_t(m_text.at(m_at).unicode() - u'0');
                ++m_at;
            }
            Node node;
            node.kind = Node::Number;
            node.value = value;
            return add(node);
        }
        return fail(QStringLiteral("unexpected \"%1\"").arg(c));
    }

    const QString &m_text;
    std::vector<Node> &m_nodes;
    std::vector<int> m_depth;
    qsizetype m_at = 0;
    QString m_error;
};

// Dereferences the result unchecked, which relies on englishText always parsing; a change to that
// text must keep it valid.
PluralRule::PluralRule()
{
    *this = *parse(englishText());
}

QString PluralRule::englishText()
{
    return QStringLiteral("nplurals=2; plural=(n != 1);");
}

std::optional<PluralRule> PluralRule::parse(const QString &text, QString *error)
{
    const auto failed = [error](const QString &why) -> std::optional<PluralRule> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (text.size() > MaxRuleLength)
        return failed(QStringLiteral("the rule is longer than %1 characters").arg(MaxRuleLength));
    const std::optional<RuleHead> head = readHead(text);
    if (!head)
        return failed(QStringLiteral("it must read \"nplurals=N; plural=EXPRESSION;\""));
    const int forms = head->forms;
    if (forms < 1 || forms > MaxForms)
        return failed(QStringLiteral("nplurals must be 1 to %1").arg(MaxForms));

    // The tagged constructor is required here: the default one calls parse and would recurse
    // without end.
    PluralRule rule{Unparsed{}};
    rule.m_forms = forms;
    const QString expression = text.mid(head->end);
    PluralParser parser(expression, rule.m_nodes);
    rule.m_root = parser.parseAll();
    if (rule.m_root < 0)
        return failed(parser.error());
    // Only a ";" and blanks may follow the expression.
    const QString rest = expression.mid(parser.end()).trimmed();
    if (!rest.isEmpty() && rest != u";")
        return failed(QStringLiteral("unexpected text after the expression: \"%1\"").arg(rest));
    return rule;
}

int PluralRule::formFor(qint64 n) const
{
    // Negating as unsigned also works for the smallest qint64, whose positive size does not fit in
    // one. For -3 the conversion gives 2^64-3, and 0 minus that wraps to 3.
    const std::uint64_t count = n < 0 ? std::uint64_t(0) - std::uint64_t(n) : std::uint64_t(n);
    const std::uint64_t form = eval(m_root, count);
    // Compared before narrowing to int, so a huge value cannot turn into a valid form: "n-2" for 1
    // wraps to 2^64-1 and gives -1.
    return form < std::uint64_t(m_forms) ? int(form) : -1;
}

// Computes the value of the node at index, which must be valid, for count n. With the English
// rule, 1 != 1 gives 0 for n = 1, and 5 != 1 gives 1 for n = 5, so comparison results serve
// directly as form numbers.
std::uint64_t PluralRule::eval(int index, std::uint64_t n) const
{
    const Node &node = m_nodes[size_t(index)];
    switch (node.kind) {
    case Node::Number:
        return node.value;
    case Node::N:
        return n;
    case Node::Not:
        return eval(node.a, n) == 0 ? 1 : 0;
    case Node::Choice:
        return eval(node.a, n) != 0 ? eval(node.b, n) : eval(node.c, n);
    case Node::Binary:
        break;
    }
    const std::uint64_t a = eval(node.a, n);
    // && and || look at their right side only when C would.
    if (node.op == '&')
        return a != 0 && eval(node.b, n) != 0 ? 1 : 0;
    if (node.op == '|')
        return a != 0 || eval(node.b, n) != 0 ? 1 : 0;
    const std::uint64_t b = eval(node.b, n);
    switch (node.op) {
    case '*': return a * b;
    case '/': return b == 0 ? 0 : a / b;
    case '%': return b == 0 ? 0 : a % b;
    case '+': return a + b;
    case '-': return a - b;
    case '<': return a < b ? 1 : 0;
    case '>': return a > b ? 1 : 0;
    case 'l': return a <= b ? 1 : 0;
    case 'g': return a >= b ? 1 : 0;
    case '=': return a == b ? 1 : 0;
    case '!': return a != b ? 1 : 0;
    default: return 0;
    }
}
