"""Tolvane language files without building the program: checking one against the
English template, and converting it to gettext PO and back.

A language file is UTF-8, one entry a line: "{English text}translation". The first
line starting with "{key}" decides; every other line is a comment. Keys may carry a
context ("{context|text}") or a plural form ("{%n time[1]}"); the INFO keys hold the
translators, the language's own name and its plural rule (gettext's C expression).
"""

import re
import sys

MAX_BYTES = 4 * 1024 * 1024
TRANSLATORS = "INFO:Translated By"
NATIVE_NAME = "INFO:Language Name"
PLURAL_FORMS = "INFO:Plural Forms"
INFO_KEYS = (NATIVE_NAME, TRANSLATORS, PLURAL_FORMS)
ENGLISH_PLURAL_NOTE = "#. English plural: "
PLACEHOLDER = re.compile(r"%[1-9]")
FORM_KEY = re.compile(r"^(.*)\[(\d+)\]$", re.S)


class Fault(Exception):
    pass


# ---------------------------------------------------------------- plural rules

class PluralRule:
    """gettext's "nplurals=N; plural=EXPR;" with the same bounds as the program's
    reader: unsigned arithmetic, x/0 and x%0 give 0, nesting and length limited."""

    MAX_FORMS = 6
    MAX_LENGTH = 1000
    MAX_DEPTH = 100
    HEAD = re.compile(r"^\s*nplurals\s*=\s*(\d{1,2})\s*;\s*plural\s*=")
    MASK = (1 << 64) - 1

    def __init__(self, text):
        if len(text) > self.MAX_LENGTH:
            raise Fault("the rule is longer than %d characters" % self.MAX_LENGTH)
        m = self.HEAD.match(text)
        if not m:
            raise Fault('it must read "nplurals=N; plural=EXPRESSION;"')
        self.forms = int(m.group(1))
        if not 1 <= self.forms <= self.MAX_FORMS:
            raise Fault("nplurals must be 1 to %d" % self.MAX_FORMS)
        self._text = text[m.end():]
        self._at = 0
        self.tree = self._choice(0)
        self._blanks()
        if self._at < len(self._text) and self._text[self._at] != ";":
            raise Fault('unexpected "%s"' % self._text[self._at])
        rest = self._text[self._at:].strip()
        if rest not in ("", ";"):
            raise Fault('unexpected text after the expression: "%s"' % rest)

    # Nodes are tuples: ("n",), ("num", v), ("not", a), ("?", c, a, b), (op, a, b).
    def _node(self, node):
        depth = 1 + max((child[-1] for child in node[1:] if isinstance(child, tuple)), default=0)
        if depth > self.MAX_DEPTH:
            raise Fault("the expression is nested too deeply")
        return node + (depth,)

    def _blanks(self):
        while self._at < len(self._text) and self._text[self._at].isspace():
            self._at += 1

    def _take(self, token):
        self._blanks()
        if self._text.startswith(token, self._at):
            self._at += len(token)
            return True
        return False

    def _choice(self, level):
        if level > self.MAX_DEPTH:
            raise Fault("the expression is nested too deeply")
        cond = self._binary(0, level)
        if not self._take("?"):
            return cond
        yes = self._choice(level + 1)
        if not self._take(":"):
            raise Fault('"?" without ":"')
        no = self._choice(level + 1)
        return self._node(("?", cond, yes, no))

    LEVELS = (("||",), ("&&",), ("==", "!="), ("<=", ">=", "<", ">"), ("+", "-"), ("*", "/", "%"))

    def _binary(self, depth, level):
        if depth == len(self.LEVELS):
            return self._unary(level)
        left = self._binary(depth + 1, level)
        while True:
            for op in self.LEVELS[depth]:
                if self._take(op):
                    left = self._node((op, left, self._binary(depth + 1, level)))
                    break
            else:
                return left

    def _unary(self, level):
        if level > self.MAX_DEPTH:
            raise Fault("the expression is nested too deeply")
        if self._take("!"):
            return self._node(("not", self._unary(level + 1)))
        self._blanks()
        if self._at >= len(self._text):
            raise Fault("the expression ends too early")
        c = self._text[self._at]
        if c == "(":
            self._at += 1
            inner = self._choice(level + 1)
            if not self._take(")"):
                raise Fault('"(" without ")"')
            return inner
        if c == "n":
            self._at += 1
            return self._node(("n",))
        if "0" <= c <= "9":
            start = self._at
            while self._at < len(self._text) and "0" <= self._text[self._at] <= "9":
                self._at += 1
            if self._at - start > 9:
                raise Fault("a number is too large")
            return self._node(("num", int(self._text[start:self._at])))
        raise Fault('unexpected "%s"' % c)

    def _eval(self, node, n):
        kind = node[0]
        if kind == "n":
            return n
        if kind == "num":
            return node[1]
        if kind == "not":
            return 0 if self._eval(node[1], n) else 1
        if kind == "?":
            return self._eval(node[2] if self._eval(node[1], n) else node[3], n)
        a = self._eval(node[1], n)
        if kind == "&&":
            return 1 if a and self._eval(node[2], n) else 0
        if kind == "||":
            return 1 if a or self._eval(node[2], n) else 0
        b = self._eval(node[2], n)
        m = self.MASK
        return {
            "*": lambda: (a * b) & m, "/": lambda: a // b if b else 0, "%": lambda: a % b if b else 0,
            "+": lambda: (a + b) & m, "-": lambda: (a - b) & m,
            "<": lambda: int(a < b), ">": lambda: int(a > b), "<=": lambda: int(a <= b), ">=": lambda: int(a >= b),
            "==": lambda: int(a == b), "!=": lambda: int(a != b),
        }[kind]()

    def form_for(self, n):
        """The form for count n, or -1 when the rule gives one past nplurals."""
        form = self._eval(self.tree, abs(n) & self.MASK)
        return form if form < self.forms else -1


ENGLISH_RULE = "nplurals=2; plural=(n != 1);"


# ---------------------------------------------------------------- files

class LangFile:
    """A language file's lines, as the program reads them, with what a lossless
    conversion needs besides: the byte-order mark, the line ends, the final one."""

    def __init__(self, path):
        self.path = path
        with open(path, "rb") as f:
            data = f.read(MAX_BYTES + 1)
        if len(data) > MAX_BYTES:
            raise Fault("the file is larger than %d bytes" % MAX_BYTES)
        self.bom = data.startswith(b"\xef\xbb\xbf")
        if self.bom:
            data = data[3:]
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError as e:
            line = data[:e.start].count(b"\n") + 1
            raise Fault("line %d: not UTF-8 (byte 0x%02x); save the file as UTF-8" % (line, data[e.start]))
        ends = re.findall(r"\r\n|\r|\n", text)
        self.line_end = max(set(ends), key=ends.count) if ends else "\n"
        self.final_newline = bool(re.search(r"(\r\n|\r|\n)$", text)) or not text
        self.lines = re.split(r"\r\n|\r|\n", text)
        if self.lines and self.lines[-1] == "" and self.final_newline:
            self.lines.pop()

    def serialise(self):
        body = self.line_end.join(self.lines) + (self.line_end if self.final_newline and self.lines else "")
        return (b"\xef\xbb\xbf" if self.bom else b"") + body.encode("utf-8")


def split_entry(line, known):
    """(key, value) of an entry line, or None for a comment. A known key decides
    where the key ends (texts may hold "}"); else the first "}" does."""
    if not line.startswith("{") or "}" not in line:
        return None
    best = None
    for key in known:
        if line.startswith("{" + key + "}") and (best is None or len(key) > len(best)):
            best = key
    if best is None:
        best = line[1:line.index("}")]
    return best, line[len(best) + 2:]


class Template:
    """The English template: every text, its notes, and the English plural of the
    texts that count."""

    def __init__(self, path):
        self.texts = []      # keys in order, INFO keys included
        self.notes = {}      # key -> list of note lines without "#. "
        self.plurals = {}    # singular key -> English plural
        notes = []
        for line in LangFile(path).lines:
            if line.startswith("#. "):
                notes.append(line[3:])
                continue
            entry = split_entry(line, ())
            if entry is None:
                notes = []
                continue
            key = entry[0]
            form = FORM_KEY.match(key)
            plural = [n[len(ENGLISH_PLURAL_NOTE) - 3:] for n in notes if n.startswith(ENGLISH_PLURAL_NOTE[3:])]
            if form and form.group(1) in self.plurals:
                notes = []
                continue  # a further English form of a counting text
            if form and plural:
                key = form.group(1)
                self.plurals[key] = plural[0]
            self.texts.append(key)
            self.notes[key] = notes
            notes = []

    def known_keys(self, forms=PluralRule.MAX_FORMS):
        keys = [k for k in self.texts if k not in self.plurals]
        for key in self.plurals:
            keys += ["%s[%d]" % (key, i) for i in range(forms)]
        return keys


# ---------------------------------------------------------------- checking

def placeholders(text):
    return sorted(PLACEHOLDER.findall(text))


def english_of(key):
    return key.split("|", 1)[1] if "|" in key else key


def check(path, template):
    """The faults of the file at path, as (line number or None, message)."""
    try:
        lf = LangFile(path)
    except Fault as e:
        return [(None, str(e))]
    except OSError as e:
        return [(None, "cannot read the file: %s" % e.strerror)]
    faults = []
    # A form index past what any rule allows is still the entry of a counting text.
    known = set(template.known_keys(100))
    first = {}  # key -> (line number, value)
    for number, line in enumerate(lf.lines, 1):
        stripped = line.lstrip()
        if stripped.startswith("{") and stripped != line:
            faults.append((number, 'starts with a blank before "{", so the program never reads it'))
            continue
        if line.startswith("{") and "}" not in line:
            faults.append((number, 'has no "}" after its English text, so the program never reads it'))
            continue
        entry = split_entry(line, known)
        if entry is None:
            continue
        key, value = entry
        if key in first:
            faults.append((number, "a second entry for {%s}; the one on line %d decides" % (key, first[key][0])))
            continue
        first[key] = (number, value)
        form = FORM_KEY.match(key)
        if key not in known and not (form and form.group(1) in template.plurals):
            faults.append((number, "stale text, no longer in the program: {%s}" % key))

    def value_of(key):
        return first.get(key, (None, None))

    for key, what in ((NATIVE_NAME, "the language's name in itself"), (TRANSLATORS, "the translators' names")):
        number, value = value_of(key)
        if value is None or not value.strip():
            faults.append((number, "no %s: add a line {%s}..." % (what, key)))

    rule = None
    number, text = value_of(PLURAL_FORMS)
    uses_forms = any(FORM_KEY.match(k) for k in first)
    if text is None or not text.strip():
        if template.plurals or uses_forms:
            faults.append((number, "no plural rule: add a line {%s}nplurals=...; plural=...;" % PLURAL_FORMS))
        rule = PluralRule(ENGLISH_RULE)
    else:
        try:
            rule = PluralRule(text.strip())
        except Fault as e:
            faults.append((number, "bad plural rule: %s" % e))
        if rule:
            for n in list(range(0, 1001)) + [10 ** k + j for k in range(4, 10) for j in range(0, 3)]:
                if rule.form_for(n) < 0:
                    faults.append((number, "bad plural rule: it gives form %d for n=%d, but nplurals=%d"
                                   % (rule._eval(rule.tree, n), n, rule.forms)))
                    rule = None
                    break

    for key in template.texts:
        if key in INFO_KEYS:
            continue
        english = english_of(key)
        if key in template.plurals:
            check_plural(key, template.plurals[key], first, rule, faults)
            continue
        number, value = value_of(key)
        if value is None:
            faults.append((None, "missing text: {%s}" % key))
            continue
        if not value:
            faults.append((number, "untranslated: {%s}" % key))
            continue
        faults += [(number, m) for m in text_faults(key, english, value)]
    return sorted(faults, key=lambda f: (f[0] or 0))


def text_faults(key, english, value):
    faults = []
    want = placeholders(english)
    if placeholders(value) != want:
        faults.append("placeholders differ in {%s}: the English has %s, the translation %s"
                      % (key, " ".join(want) or "none", " ".join(placeholders(value)) or "none"))
    if value != value.strip():
        faults.append("blanks around the translation of {%s}" % key)
    # Languages that write full-width punctuation may end so instead.
    if english.endswith(":") and not value.endswith((":", "\uff1a")):
        faults.append('the translation of {%s} must end in ":" like the English' % key)
    if english.endswith("...") and not value.endswith(("...", "\u2026")):
        faults.append('the translation of {%s} must end in "..." like the English' % key)
    return faults


def check_plural(key, english_plural, first, rule, faults):
    forms = rule.forms if rule else PluralRule.MAX_FORMS
    present = {}
    for k, (number, value) in first.items():
        m = FORM_KEY.match(k)
        if m and m.group(1) == key:
            present[int(m.group(2))] = (number, value)
    if not present:
        faults.append((None, "missing text: {%s[0]} to {%s[%d]} (%s / %s)"
                       % (key, key, (rule.forms if rule else 2) - 1, key, english_plural)))
        return
    for form, (number, value) in sorted(present.items()):
        if form >= forms:
            faults.append((number, "plural form [%d] of {%s} is past the %d forms of the plural rule"
                           % (form, key, forms)))
            continue
        if not value:
            faults.append((number, "untranslated: {%s[%d]}" % (key, form)))
            continue
        faults += [(number, m) for m in text_faults("%s[%d]" % (key, form), english_of(key), value)]
        # A form may leave the number out only when it serves one count alone ("once").
        if "%n" not in value and rule and sum(rule.form_for(n) == form for n in range(0, 1001)) > 1:
            faults.append((number, "plural form [%d] of {%s} lacks %%n, the count" % (form, key)))
    if rule:
        for form in range(rule.forms):
            if form not in present:
                faults.append((None, "missing plural form: {%s[%d]} (the plural rule has %d forms)"
                               % (key, form, rule.forms)))


# ---------------------------------------------------------------- PO

def po_quote(text):
    out = []
    for c in text:
        if c == "\\":
            out.append("\\\\")
        elif c == '"':
            out.append('\\"')
        elif c == "\t":
            out.append("\\t")
        elif c == "\n":
            out.append("\\n")
        elif ord(c) < 0x20 or ord(c) == 0x7F:
            out.append("\\%03o" % ord(c))
        else:
            out.append(c)
    return '"' + "".join(out) + '"'


def to_po(path, template):
    lf = LangFile(path)
    known = template.known_keys(100)
    out = []
    facts = {}
    for line in lf.lines:
        entry = split_entry(line, known)
        if entry and entry[0] in INFO_KEYS and entry[0] not in facts:
            facts[entry[0]] = entry[1]
    rule_entry = facts.get(PLURAL_FORMS)
    # The tools want these; the way back takes only the rule and the X-Tolvane fields.
    fields = ["Project-Id-Version: Tolvane", "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE",
              "Last-Translator: " + facts.get(TRANSLATORS, "").strip(),
              "Language-Team: " + facts.get(NATIVE_NAME, "").strip(),
              "MIME-Version: 1.0", "Content-Type: text/plain; charset=UTF-8", "Content-Transfer-Encoding: 8bit"]
    if rule_entry and rule_entry.strip():
        fields.append("Plural-Forms: " + rule_entry.strip())
    if lf.bom:
        fields.append("X-Tolvane-Byte-Order-Mark: yes")
    if lf.line_end != "\n":
        fields.append("X-Tolvane-Line-End: " + {"\r\n": "CRLF", "\r": "CR"}[lf.line_end])
    if not lf.final_newline:
        fields.append("X-Tolvane-Final-Newline: no")
    out = []
    comments = []
    seen = set()
    lines = lf.lines
    i = 0
    while i < len(lines):
        line = lines[i]
        entry = split_entry(line, known)
        if entry is None:
            comments.append(line)
            i += 1
            continue
        key, value = entry
        if key in seen:
            # The program never reads a second entry for a key: to a PO tool it is
            # a comment, and it comes back as the same line.
            comments.append(line)
            i += 1
            continue
        out.append("")
        out += ["#" if not c else "# " + c for c in comments]
        base = FORM_KEY.match(key)
        # A plural text whose forms follow one another from [0] becomes one entry.
        group = []
        if base and base.group(1) in template.plurals and base.group(2) == "0" and key not in seen:
            name = base.group(1)
            j = i
            while j < len(lines):
                e = split_entry(lines[j], known)
                if not e or e[0] != "%s[%d]" % (name, len(group)) or e[0] in seen:
                    break
                group.append(e[1])
                seen.add(e[0])
                j += 1
        note_key = base.group(1) if group else key
        raw = set(comments)
        out += ["#. " + n for n in template.notes.get(note_key, []) if "#. " + n not in raw]
        comments = []
        msg_key = base.group(1) if group else key
        if "|" in msg_key and msg_key not in INFO_KEYS:
            context, msg_key = msg_key.split("|", 1)
            out.append("msgctxt " + po_quote(context))
        out.append("msgid " + po_quote(msg_key))
        if group:
            out.append("msgid_plural " + po_quote(template.plurals[base.group(1)]))
            out += ["msgstr[%d] %s" % (n, po_quote(v)) for n, v in enumerate(group)]
            i += len(group)
            continue
        out.append("msgstr " + po_quote(value))
        seen.add(key)
        i += 1
    # Tools drop comments that no entry follows: the lines after the last entry ride
    # in the header.
    fields += ["X-Tolvane-Trailing-Line: " + c for c in comments]
    header = ['msgid ""', 'msgstr ""'] + [po_quote(f + "\n") for f in fields]
    return "\n".join(header + out) + "\n"


PO_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v", "\\": "\\", '"': '"'}


def po_unquote(text, where):
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise Fault("%s: a string must stand in double quotes" % where)
    body, out, i = text[1:-1], [], 0
    while i < len(body):
        c = body[i]
        if c == '"':
            raise Fault('%s: a " inside a string must be written \\"' % where)
        if c != "\\":
            out.append(c)
            i += 1
            continue
        if i + 1 >= len(body):
            raise Fault("%s: a string ends in a lone backslash" % where)
        e = body[i + 1]
        if e in PO_ESCAPES:
            out.append(PO_ESCAPES[e])
            i += 2
        elif e in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(chr(int(m.group(0), 8)))
            i += 1 + len(m.group(0))
        elif e == "x" and re.match(r"[0-9a-fA-F]{1,2}", body[i + 2:]):
            m = re.match(r"[0-9a-fA-F]{1,2}", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))
            i += 2 + len(m.group(0))
        else:
            raise Fault("%s: unknown escape \\%s" % (where, e))
    return "".join(out)


def read_po(path):
    """The PO file's entries in order: dicts of comments, ctxt, id, plural, strs
    (form -> text), obsolete; and its trailing comments."""
    with open(path, "rb") as f:
        data = f.read(MAX_BYTES + 1)
    if len(data) > MAX_BYTES:
        raise Fault("%s: larger than %d bytes" % (path, MAX_BYTES))
    try:
        text = data.decode("utf-8-sig")
    except UnicodeDecodeError:
        raise Fault("%s: not UTF-8" % path)
    entries, current, field = [], None, None

    def start():
        return {"comments": [], "ctxt": None, "id": None, "plural": None, "strs": {}, "obsolete": False,
                "line": None}

    pending = start()
    for number, raw in enumerate(re.split(r"\r\n|\r|\n", text), 1):
        where = "%s:%d" % (path, number)
        line = raw
        obsolete = line.startswith("#~")
        if obsolete:
            line = line[2:].lstrip(" ")
        if not line.strip():
            if current is not None:
                entries.append(current)
                current, field = None, None
            continue
        if line.startswith("#") and not obsolete:
            if current is not None:
                entries.append(current)
                current, field = None, None
            if line == "#":
                pending["comments"].append("")
            elif line.startswith("# "):
                pending["comments"].append(line[2:])
            # "#." notes come from the template; "#:", "#," and "#|" belong to the tools.
            continue
        m = re.match(r"(msgctxt|msgid_plural|msgid|msgstr(?:\[(\d+)\])?)\s+(.*)$", line)
        if m:
            keyword, form, rest = m.group(1), m.group(2), m.group(3)
            if keyword in ("msgctxt", "msgid") and current is not None and (
                    current["id"] is not None or keyword == "msgctxt" and current["ctxt"] is not None):
                entries.append(current)
                current = None
            if current is None:
                current, pending = pending, start()
                current["line"] = number
            current["obsolete"] = current["obsolete"] or obsolete
            value = po_unquote(rest, where)
            if keyword == "msgctxt":
                current["ctxt"], field = value, ("ctxt", None)
            elif keyword == "msgid":
                current["id"], field = value, ("id", None)
            elif keyword == "msgid_plural":
                current["plural"], field = value, ("plural", None)
            else:
                index = int(form) if form is not None else -1
                current["strs"][index] = value
                field = ("strs", index)
            continue
        if line.lstrip().startswith('"') and field is not None and current is not None:
            value = po_unquote(line, where)
            name, index = field
            if name == "strs":
                current["strs"][index] += value
            else:
                current[name] += value
            continue
        raise Fault("%s: not PO: %s" % (where, raw[:60]))
    if current is not None:
        entries.append(current)
    return entries, pending["comments"]


def from_po(path):
    entries, trailing = read_po(path)
    header = {}
    bom, line_end, final_newline = False, "\n", True
    lines = []
    trailing_fields = []
    plural_rule = None
    for entry in entries:
        if entry["id"] == "" and entry["ctxt"] is None and not entry["obsolete"]:
            for field in entry["strs"].get(-1, "").split("\n"):
                name, _, value = field.partition(":")
                if name.strip() == "X-Tolvane-Trailing-Line":
                    trailing_fields.append(value[1:] if value.startswith(" ") else value)
                elif name.strip():
                    header[name.strip()] = value.strip()
            bom = header.get("X-Tolvane-Byte-Order-Mark") == "yes"
            line_end = {"CRLF": "\r\n", "CR": "\r"}.get(header.get("X-Tolvane-Line-End"), "\n")
            final_newline = header.get("X-Tolvane-Final-Newline") != "no"
            plural_rule = header.get("Plural-Forms")
            lines += entry["comments"]
            continue
        lines += entry["comments"]
        if entry["id"] is None:
            raise Fault("%s:%s: an entry without msgid" % (path, entry["line"]))
        key = entry["id"] if entry["ctxt"] is None else entry["ctxt"] + "|" + entry["id"]
        where = "%s:%s" % (path, entry["line"])
        if entry["plural"] is not None:
            values = [(pluralkey, v) for pluralkey, v in
                      (("%s[%d]" % (key, n), entry["strs"][n]) for n in sorted(entry["strs"]) if n >= 0)]
        else:
            if -1 not in entry["strs"]:
                raise Fault("%s: {%s} has no msgstr" % (where, key))
            values = [(key, entry["strs"][-1])]
        for k, v in values:
            if key == PLURAL_FORMS and plural_rule:
                if plural_rule != v.strip():
                    v = plural_rule  # the tools edit the rule in the header
                plural_rule = None
            if "\n" in v or "\r" in v or "\n" in k or "\r" in k:
                raise Fault("%s: {%s} holds a line break; a language file gives each text one line" % (where, k))
            lines.append("{%s}%s" % (k, v))
    if plural_rule:
        lines.insert(0, "{%s}%s" % (PLURAL_FORMS, plural_rule))
    lines += trailing + trailing_fields
    body = line_end.join(lines) + (line_end if final_newline and lines else "")
    return (b"\xef\xbb\xbf" if bom else b"") + body.encode("utf-8")


# ---------------------------------------------------------------- command line

USAGE = """usage: check-language.sh [--template FILE] LANGUAGE-FILE...
       check-language.sh [--template FILE] --to-po LANGUAGE-FILE > language.po
       check-language.sh --from-po language.po > LANGUAGE-FILE
       check-language.sh --plural-forms RULE COUNT...
Checks language files against the English template: every text there, none stale,
the same placeholders, the plural forms the rule asks for. Prints one line per fault
and fails when there is any."""


def main(argv, default_template):
    # Rules nest up to the reader's bound, a few frames a level.
    sys.setrecursionlimit(max(sys.getrecursionlimit(), 10000))
    args = list(argv)
    template_path = default_template
    if len(args) >= 2 and args[0] == "--template":
        template_path = args[1]
        args = args[2:]
    if not args or args[0] in ("-h", "--help"):
        print(USAGE, file=sys.stdout if args else sys.stderr)
        return 0 if args else 2
    try:
        if args[0] == "--plural-forms" and len(args) >= 2:
            rule = PluralRule(args[1])
            print(" ".join(str(rule.form_for(int(n))) for n in args[2:]))
            return 0
        if args[0] == "--from-po" and len(args) == 2:
            sys.stdout.buffer.write(from_po(args[1]))
            return 0
        template = Template(template_path)
        if args[0] == "--to-po" and len(args) == 2:
            sys.stdout.write(to_po(args[1], template))
            return 0
        if args[0].startswith("--"):
            print(USAGE, file=sys.stderr)
            return 2
    except Fault as e:
        print("check-language: %s" % e, file=sys.stderr)
        return 1
    except OSError as e:
        print("check-language: %s: %s" % (e.filename, e.strerror), file=sys.stderr)
        return 1
    failed = False
    for path in args:
        faults = check(path, template)
        for number, message in faults:
            print("%s:%s %s" % (path, "%d:" % number if number else "", message))
        if faults:
            failed = True
        else:
            print("%s: OK" % path)
    return 1 if failed else 0
