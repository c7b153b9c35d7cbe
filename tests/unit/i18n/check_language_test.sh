#!/usr/bin/env bash
# The language check a translator runs: every shipped file passes; broken files fail
# with the line that names their fault; PO export and import give every shipped file
# back byte for byte, also after a gettext tool has rewritten the PO.
set -u
root=$(cd "$(dirname "$0")/../../.." && pwd)
check=$root/scripts/check-language.sh
here=$root/tests/unit/i18n/languages
languages=$root/resources/Languages
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-check-language.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

shopt -s nullglob
shipped=("$languages"/*.lang.txt)
[ "${#shipped[@]}" -ge 16 ] || fail "only ${#shipped[@]} shipped language files"
for file in "${shipped[@]}"; do
  out=$("$check" "$file" 2>&1) || fail "shipped file fails the check: $out"
done

# A broken copy of the German file: the sed script breaks it, the message must be shown
# and the check must fail.
expect_fault() { # name sed-script message [template]
  local name=$1 script=$2 message=$3 template=${4:-}
  local file=$work/$name.lang.txt
  sed -e "$script" "$languages/German.lang.txt" >"$file"
  local out
  if out=$("$check" ${template:+--template "$template"} "$file" 2>&1); then
    fail "$name: the check passed"
  elif ! grep -qF -- "$message" <<<"$out"; then
    fail "$name: no \"$message\" in: $out"
  fi
}
expect_fault missing '/^{Exit}/d' 'missing.lang.txt: missing text: {Exit}'
expect_fault stale 's/^{Exit}/{Exit program}/' 'stale text, no longer in the program: {Exit program}'
expect_fault placeholder 's/^{Paused until %1}.*/{Paused until %1}Pausiert bis %9/' \
  'placeholders differ in {Paused until %1}: the English has %1, the translation %9'
expect_fault untranslated 's/^{Exit}.*/{Exit}/' 'untranslated: {Exit}'
expect_fault duplicate '/^{Exit}/p' 'a second entry for {Exit}; the one on line'
expect_fault blank 's/^{Exit}/  {Exit}/' 'starts with a blank before "{", so the program never reads it'
expect_fault colon 's/^{Work Time:}.*/{Work Time:}Arbeitszeit/' 'the translation of {Work Time:} must end in ":"'
expect_fault unclosed 's/^{Exit}.*/{Exit/' 'has no "}" after its English text'
expect_fault no-name '/^{INFO:Language Name}/d' "no the language's name in itself"
expect_fault bad-rule 's/^{INFO:Plural Forms}.*/{INFO:Plural Forms}nplurals=2; plural=(n != 1;/' \
  'bad-rule.lang.txt:6: bad plural rule: "(" without ")"'
expect_fault rule-past-forms 's/^{INFO:Plural Forms}.*/{INFO:Plural Forms}nplurals=2; plural=n;/' \
  'bad plural rule: it gives form 2 for n=2, but nplurals=2'
printf '{Exit}Beenden\n{Save}Gr\xfc\xdfe\n' >"$work/Latin1.lang.txt"
out=$("$check" "$work/Latin1.lang.txt" 2>&1) && fail "Latin-1 file passed"
grep -qF 'line 2: not UTF-8 (byte 0xfc)' <<<"$out" || fail "Latin-1: $out"

# Texts that count, against a template that has one.
counting=$here/counting.template
expect_counting() { # file-content message
  printf '%s\n' "$1" >"$work/Count.lang.txt"
  local out
  if out=$("$check" --template "$counting" "$work/Count.lang.txt" 2>&1); then
    fail "counting: passed: $1"
  elif ! grep -qF -- "$2" <<<"$out"; then
    fail "counting: no \"$2\" in: $out"
  fi
}
head='{INFO:Language Name}Русский
{INFO:Translated By}Ана
{INFO:Plural Forms}nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);
{Postpone Limit:}Не более:'
expect_counting "$head
{%n time[0]}%n раз
{%n time[1]}%n раза" 'missing plural form: {%n time[2]} (the plural rule has 3 forms)'
expect_counting "$head
{%n time[0]}%n раз
{%n time[1]}%n раза
{%n time[2]}%n раз
{%n time[3]}%n раз" 'plural form [3] of {%n time} is past the 3 forms of the plural rule'
expect_counting "$head
{%n time[0]}%n раз
{%n time[1]}раза
{%n time[2]}%n раз" 'plural form [1] of {%n time} lacks %n, the count'
expect_counting "$head
{%n time[0]}%n раз %1
{%n time[1]}%n раза
{%n time[2]}%n раз" 'placeholders differ in {%n time[0]}'
expect_counting "${head/\{INFO:Plural Forms\}*;/}
{%n time[0]}%n раз
{%n time[1]}%n раза" 'no plural rule: add a line {INFO:Plural Forms}'
out=$("$check" --template "$counting" "$here/Counting.lang.txt" 2>&1)
grep -qF 'stale text, no longer in the program: {settings|Postpone Limit:}' <<<"$out" || fail "context: $out"

# The checker's rule reader agrees with the program's on the same table of counts.
rules() {
  printf '%s\n' \
    'nplurals=2; plural=(n != 1);=1 0 1 1 1 1 1 1' \
    'nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);=2 0 1 2 0 1 2 2' \
    'nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);=2 0 1 2 2 1 2 2' \
    'nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);=0 1 2 3 4 4 4 4' \
    'nplurals=4; plural=!(n<2) + 2*n%3;=0 2 2 2 1 3 3 1' \
    'nplurals=2; plural=n/0 + n%0;=0 0 0 0 0 0 0 0'
}
# (the rule ends at its last ";", the forms follow the "=" after it)
while IFS= read -r line; do
  rule=${line%=*} forms=${line##*=}
  got=$("$check" --plural-forms "$rule" 0 1 2 5 21 22 25 111 2>&1)
  [ "$got" = "$forms" ] || fail "rule $rule: $got, wanted $forms"
done < <(rules)

# PO and back, byte for byte; through msgcat too where gettext is installed.
for file in "${shipped[@]}" "$languages/English.template" "$here/Counting.lang.txt"; do
  name=$(basename "$file")
  template=()
  [ "$name" = Counting.lang.txt ] && template=(--template "$counting")
  "$check" "${template[@]}" --to-po "$file" >"$work/x.po" || { fail "$name: no PO"; continue; }
  "$check" --from-po "$work/x.po" >"$work/back" || fail "$name: PO does not read back"
  cmp -s "$file" "$work/back" || fail "$name: PO round trip changed the file: $(diff "$file" "$work/back" | head -5)"
  if command -v msgcat >/dev/null; then
    msgfmt -c -o /dev/null "$work/x.po" 2>"$work/msgfmt.log" || fail "$name: msgfmt: $(cat "$work/msgfmt.log")"
    msgcat "$work/x.po" -o "$work/y.po" && "$check" --from-po "$work/y.po" >"$work/back2" \
      && cmp -s "$file" "$work/back2" || fail "$name: changed after msgcat"
  fi
done
"$check" --template "$counting" --to-po "$here/Counting.lang.txt" >"$work/c.po"
grep -qF 'msgid_plural "%n times"' "$work/c.po" && grep -qF 'msgctxt "settings"' "$work/c.po" \
  && grep -qF '# {Exit}Второй' "$work/c.po" || fail "counting PO: $(cat "$work/c.po")"
# A translation with a line break cannot become one line.
printf 'msgid "Exit"\nmsgstr "Be\\nenden"\n' >"$work/break.po"
out=$("$check" --from-po "$work/break.po" 2>&1) && fail "a line break was taken"
grep -qF 'holds a line break' <<<"$out" || fail "line break: $out"

[ "$failures" -eq 0 ] && echo "check-language: all cases passed"
exit $((failures > 0))
