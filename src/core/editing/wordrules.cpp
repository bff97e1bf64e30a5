#include "editing/wordrules.h"

#include "editing/ruledraft.h"
#include "engine/rulekinds.h"

#include <QRegularExpression>
#include <QSet>

namespace tallowin::wordrules {

namespace {

const QString Before = QStringLiteral("--before");
const QString After = QStringLiteral("--after");

WordForm plain(const QString &kind, const QStringList &operands = {}) {
    WordForm f;
    f.kind = kind;
    f.operands = operands;
    return f;
}

// A form whose position parameter `where` comes from `option` ("--at start").
WordForm placed(const QString &kind, const QStringList &operands, const QString &option) {
    WordForm f = plain(kind, operands);
    f.positionOption = option;
    f.position = QStringLiteral("where");
    return f;
}

// A form placed next to a text: --before ANCHOR or --after ANCHOR.
WordForm anchored(const QString &kind, const QStringList &operands, const QString &anchor,
                  const QString &position) {
    WordForm f = plain(kind, operands);
    f.anchor = anchor;
    f.position = position;
    return f;
}

WordForm chosen(const QString &kind, const QString &word) {
    WordForm f = plain(kind);
    f.choice = word;
    return f;
}

// The counting settings both numbering kinds share, as the Auto Number page starts them.
std::vector<WordForm::Setting> counting() {
    return {{QStringLiteral("start"), QStringLiteral("start"), QStringLiteral("1")},
            {QStringLiteral("step"), QStringLiteral("increment"), QStringLiteral("1")},
            {QStringLiteral("digits"), QStringLiteral("digits"), QStringLiteral("4")}};
}

std::vector<WordRule> makeTable() {
    using namespace RuleKinds;
    const QString where = QStringLiteral("where");
    const QString at = QStringLiteral("--at");
    const QString from = QStringLiteral("--from");
    WordForm numberAtEnd = plain(AutoStartEnd);
    numberAtEnd.settings = counting();
    numberAtEnd.settings.push_back({QStringLiteral("at"), where, QStringLiteral("End")});
    WordForm numberNextTo = anchored(AutoBeforeAfter, {}, QStringLiteral("anchor"), where);
    numberNextTo.settings = counting();
    // clang-format off
    return {
        {QStringLiteral("--replace"), {"FROM", "TO"},
         QStringLiteral("replace FROM (in any letter case) with TO in the name part"),
         {plain(Replace, {"search", "replacement"})}, {}},
        {QStringLiteral("--regex"), {"PATTERN", "REPLACEMENT"},
         QStringLiteral("replace matches of a regular expression; \\1 to \\9 or $1 to $9 are "
                        "its groups"),
         {plain(Regex, {"pattern", "replacement"})}, {}},
        {QStringLiteral("--insert"), {"TEXT"},
         QStringLiteral("insert TEXT at the start or end of the name part, or before or after "
                        "each ANCHOR in it (--first-only: the first)"),
         {placed(Insert, {"insertion"}, at),
          anchored(BeforeAfter, {"insertion"}, QStringLiteral("anchor"), where)},
         QStringLiteral("ANCHOR")},
        {QStringLiteral("--remove"), {"N"},
         QStringLiteral("remove N characters from the start or end of the name part"),
         {placed(Remove, {"count"}, from)}, {}},
        {QStringLiteral("--clear"), {"OPEN", "CLOSE"},
         QStringLiteral("remove the text from OPEN to the CLOSE after it (--keep-markers: only "
                        "the text between them)"),
         {plain(Clear, {"from", "to"})}, {}},
        {QStringLiteral("--set-name"), {"NAME"},
         QStringLiteral("set the name part to NAME"), {plain(SetTo, {"name"})}, {}},
        {QStringLiteral("--ext-replace"), {"FROM", "TO"},
         QStringLiteral("replace FROM (in any letter case) with TO in the extension"),
         {plain(ExtReplace, {"search", "replacement"})}, {}},
        {QStringLiteral("--ext-insert"), {"TEXT"},
         QStringLiteral("insert TEXT at the start or end of the extension, or before or after "
                        "ANCHOR in it"),
         {placed(ExtInsert, {"insertion"}, at),
          anchored(ExtBeforeAfter, {"insertion"}, QStringLiteral("anchor"), where)},
         QStringLiteral("ANCHOR")},
        {QStringLiteral("--ext-remove"), {"N"},
         QStringLiteral("remove N characters from the start or end of the extension"),
         {placed(ExtRemove, {"count"}, from)}, {}},
        {QStringLiteral("--ext-clear"), {},
         QStringLiteral("remove the extension's text before or after TEXT (--keep-text: keep "
                        "TEXT itself)"),
         {anchored(ExtClear, {}, QStringLiteral("search"), QStringLiteral("side"))},
         QStringLiteral("TEXT")},
        {QStringLiteral("--ext-set"), {"EXT"},
         QStringLiteral("set the extension to EXT"), {plain(ExtSetTo, {"extension"})}, {}},
        {QStringLiteral("--number"), {"KEY=VALUE,..."},
         QStringLiteral("number the files at the start or end of the name part, or before or "
                        "after the first ANCHOR; keys left out: start=1, step=1, digits=4, at=end"),
         {numberAtEnd, numberNextTo}, QStringLiteral("ANCHOR")},
        {QStringLiteral("--case"), {"WHICH"},
         QStringLiteral("letter case of the name part: lower, UPPER, Title Case, tITLE cASE "
                        "inverted, AlTeRnAtE, aLtErNaTe inverted"),
         {chosen(LetterLowerCase, "lower"), chosen(LetterUpperCase, "upper"),
          chosen(LetterFirstCap, "title"), chosen(LetterFirstLow, "inverse-title"),
          chosen(LetterOtherCap, "alternate"), chosen(LetterOtherLow, "inverse-alternate")}, {}},
        {QStringLiteral("--underscores-to-spaces"), {},
         QStringLiteral("turn every _ in the name part into a space"),
         {plain(MiscAddSpaces)}, {}},
        {QStringLiteral("--spaces-to-underscores"), {},
         QStringLiteral("turn every space in the name part into _"),
         {plain(MiscReplaceSpaces)}, {}},
        {QStringLiteral("--single-spaces"), {},
         QStringLiteral("make each pair of spaces in the name part one space"),
         {plain(MiscRemoveMultiSpace)}, {}},
        {QStringLiteral("--trim"), {},
         QStringLiteral("remove spaces at both ends of the name part and of the extension"),
         {plain(MiscTrim)}, {}},
        {QStringLiteral("--alphanumeric-only"), {},
         QStringLiteral("upper-case the name part and keep only A-Z, 0-9 and spaces"),
         {plain(MiscForceAlpha)}, {}},
        {QStringLiteral("--date"), {"SOURCES", "FORMAT", "SEPARATOR"},
         QStringLiteral("put the date from the first of SOURCES a file has (taken, created, "
                        "modified, separated by commas) in Qt's FORMAT words at the start or end "
                        "of the name part, SEPARATOR between, or at each %Date% (--at marker)"),
         {placed(Date, {"sources", "format", "separator"}, at)}, {}},
        {QStringLiteral("--mp3"), {"TEMPLATE"},
         QStringLiteral("name MP3 files after their tags: %Artist% - %SongName% and the like"),
         {plain(Mp3, {"template"})}, {}},
    };
    // clang-format on
}

const RuleParam *paramOf(const RuleKind &kind, const QString &name) {
    for (const RuleParam &p : kind.params)
        if (p.name == name)
            return &p;
    return nullptr;
}

// A number a rule stores and the engine reads as a 16-bit count: refused here rather than
// failing every file at run time.
bool isWholeNumber(const QString &text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= -32768 && n <= 32767;
}

// The choice of `param` that `word` names in any letter case, as the rule pages store it.
std::optional<QString> choiceOf(const RuleParam &param, const QString &word) {
    for (const QString &c : param.choices)
        if (c.compare(word, Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

QString lowerChoices(const RuleParam &param, const QString &joiner) {
    QStringList words;
    for (const QString &c : param.choices)
        words << c.toLower();
    return words.join(joiner);
}

// Reads `value` into the parameter `param`; false with `error` told when it does not fit.
bool fill(const RuleParam &param, const QString &value, const QString &what, ParamValues &values,
          QString &error) {
    if (param.type == ValueType::Number && !isWholeNumber(value)) {
        error = what + QStringLiteral(" takes a whole number, not \"") + value + u'"';
        return false;
    }
    if (param.type == ValueType::Position) {
        const auto c = choiceOf(param, value);
        if (!c) {
            error = what + QStringLiteral(" takes ") + lowerChoices(param, QStringLiteral(" or ")) +
                    QStringLiteral(", not \"") + value + u'"';
            return false;
        }
        values.insert(param.name, *c);
        return true;
    }
    values.insert(param.name, value);
    return true;
}

const RuleKind &kindOf(const WordForm &form) {
    const RuleKind *k = findRuleKind(form.kind);
    Q_ASSERT(k);
    return *k;
}

} // namespace

const std::vector<FlagWord> &flagWords() {
    static const std::vector<FlagWord> words = {
        {QStringLiteral("--ignore-case"), QStringLiteral("ignoreCase")},
        {QStringLiteral("--first-only"), QStringLiteral("firstOnly")},
        {QStringLiteral("--include-extension"), QStringLiteral("withExtension")},
        {QStringLiteral("--keep-markers"), QStringLiteral("leaveMarkers")},
        {QStringLiteral("--keep-text"), QStringLiteral("leaveSearch")},
    };
    return words;
}

const std::vector<WordRule> &wordRules() {
    static const std::vector<WordRule> table = makeTable();
    return table;
}

const WordRule *findWordRule(const QString &option) {
    for (const WordRule &r : wordRules())
        if (r.option == option)
            return &r;
    return nullptr;
}

namespace {
const FlagWord *findFlag(const QString &option) {
    for (const FlagWord &f : flagWords())
        if (f.option == option)
            return &f;
    return nullptr;
}

bool isValueModifier(const QString &option) {
    if (option == Before || option == After)
        return true;
    for (const WordRule &r : wordRules())
        for (const WordForm &f : r.forms)
            if (!f.positionOption.isEmpty() && f.positionOption == option)
                return true;
    return false;
}
} // namespace

QStringList rulesTaking(const QString &modifier) {
    QStringList out;
    for (const WordRule &r : wordRules()) {
        const QString line = synopsis(r);
        for (const QString &word : line.split(QRegularExpression(QStringLiteral("[][ |()]+"))))
            if (word == modifier && !out.contains(r.option))
                out << r.option;
    }
    return out;
}

bool isModifier(const QString &option) {
    return findFlag(option) || isValueModifier(option);
}

int valueCount(const QString &option) {
    if (const WordRule *r = findWordRule(option))
        return int(r->words.size());
    return isValueModifier(option) ? 1 : 0;
}

std::optional<RuleSlot> build(const TypedRule &typed, QString &error) {
    const WordRule &rule = *typed.rule;
    QString positionOption, positionValue, side, anchorValue;
    QStringList flags;
    QSet<QString> seen;
    for (const auto &[option, value] : typed.modifiers) {
        const bool isSide = option == Before || option == After;
        const QString key = isSide ? Before : option;
        if (seen.contains(key)) {
            error = isSide ? QStringLiteral("give one --before or --after for one ") + rule.option
                           : option + QStringLiteral(" given twice for one ") + rule.option;
            return std::nullopt;
        }
        seen.insert(key);
        if (isSide) {
            side = option;
            anchorValue = value;
        } else if (findFlag(option)) {
            flags << option;
        } else {
            positionOption = option;
            positionValue = value;
        }
    }

    // Which kind: a --case value names it; --before/--after picks the form next to a text.
    const WordForm *form = nullptr;
    const QString context =
        side.isEmpty() ? rule.option : rule.option + QStringLiteral(" with ") + side;
    if (!rule.forms.front().choice.isEmpty()) {
        QStringList words;
        for (const WordForm &f : rule.forms) {
            words << f.choice;
            if (f.choice.compare(typed.values.value(0), Qt::CaseInsensitive) == 0)
                form = &f;
        }
        if (!form) {
            error = rule.option + QStringLiteral(" takes ") + words.join(QStringLiteral(", ")) +
                    QStringLiteral(", not \"") + typed.values.value(0) + u'"';
            return std::nullopt;
        }
    } else {
        for (const WordForm &f : rule.forms)
            if (f.anchor.isEmpty() == side.isEmpty()) {
                form = &f;
                break;
            }
        if (!form) {
            error = side.isEmpty()
                        ? rule.option + QStringLiteral(" needs --before ") + rule.anchorName +
                              QStringLiteral(" or --after ") + rule.anchorName
                        : side + QStringLiteral(" does not apply to ") + rule.option;
            return std::nullopt;
        }
    }
    const RuleKind &kind = kindOf(*form);

    ParamValues values;
    for (qsizetype i = 0; i < form->operands.size(); ++i) {
        const RuleParam *param = paramOf(kind, form->operands[i]);
        Q_ASSERT(param);
        if (!fill(*param, typed.values.value(i), rule.option + u' ' + rule.words.value(i), values,
                  error))
            return std::nullopt;
    }

    if (!positionOption.isEmpty() && positionOption != form->positionOption) {
        error = positionOption + QStringLiteral(" does not apply to ") + context;
        return std::nullopt;
    }
    if (!form->positionOption.isEmpty()) {
        const RuleParam *param = paramOf(kind, form->position);
        Q_ASSERT(param);
        if (positionOption.isEmpty()) {
            error = rule.option + QStringLiteral(" needs ") + form->positionOption + u' ' +
                    lowerChoices(*param, QStringLiteral("|"));
            if (!rule.anchorName.isEmpty())
                error += QStringLiteral(", --before ") + rule.anchorName +
                         QStringLiteral(" or --after ") + rule.anchorName;
            return std::nullopt;
        }
        if (!fill(*param, positionValue, positionOption, values, error))
            return std::nullopt;
    }
    if (!side.isEmpty()) {
        const RuleParam *param = paramOf(kind, form->position);
        Q_ASSERT(param);
        values.insert(form->anchor, anchorValue);
        values.insert(param->name, *choiceOf(*param, side.mid(2)));
    }

    if (!form->settings.empty()) {
        ParamValues given;
        for (const QString &item : typed.values.value(0).split(u',', Qt::SkipEmptyParts)) {
            const qsizetype eq = item.indexOf(u'=');
            const QString key = item.left(eq).trimmed();
            const WordForm::Setting *setting = nullptr;
            for (const WordForm::Setting &s : form->settings)
                if (s.key == key)
                    setting = &s;
            if (eq < 0 || !setting) {
                QStringList keys;
                for (const WordForm::Setting &s : form->settings)
                    keys << s.key + u'=';
                error = context + QStringLiteral(" takes ") + keys.join(QStringLiteral(", ")) +
                        QStringLiteral(", not \"") + item + u'"';
                return std::nullopt;
            }
            const RuleParam *param = paramOf(kind, setting->param);
            Q_ASSERT(param);
            if (!fill(*param, item.mid(eq + 1).trimmed(), key + u'=', given, error))
                return std::nullopt;
        }
        for (const WordForm::Setting &s : form->settings)
            values.insert(s.param, given.value(s.param, s.fallback));
    }

    for (const QString &option : flags) {
        const RuleParam *param = paramOf(kind, findFlag(option)->param);
        if (!param || param->type != ValueType::Flag) {
            error = option + QStringLiteral(" does not apply to ") + context;
            return std::nullopt;
        }
        values.insert(param->name, QStringLiteral("1"));
    }

    RuleSlot slot = makeRule(kind, values);
    if (const auto refusal = refusalOf(slot)) {
        error = refusal->message + QStringLiteral(" (in ") +
                QStringList(QStringList{rule.option} + typed.values).join(u' ') + u')';
        return std::nullopt;
    }
    return slot;
}

QString synopsis(const WordRule &rule) {
    QStringList parts{rule.option};
    const WordForm &first = rule.forms.front();
    if (!first.choice.isEmpty()) {
        QStringList words;
        for (const WordForm &f : rule.forms)
            words << f.choice;
        parts << words.join(u'|');
    } else if (!first.settings.empty()) {
        QStringList keys;
        const RuleKind &kind = kindOf(first);
        for (const WordForm::Setting &s : first.settings) {
            const RuleParam *param = paramOf(kind, s.param);
            keys << s.key + u'=' +
                        (param->type == ValueType::Position
                             ? lowerChoices(*param, QStringLiteral("|"))
                             : QStringLiteral("N"));
        }
        parts << keys.join(u',');
    } else {
        parts << rule.words;
    }

    // How the rule is placed: a position option, a text to stand next to, or either.
    QStringList placings;
    bool optional = false;
    for (const WordForm &f : rule.forms) {
        if (!f.positionOption.isEmpty())
            placings << f.positionOption + u' ' +
                            lowerChoices(*paramOf(kindOf(f), f.position), QStringLiteral("|"));
        else if (!f.anchor.isEmpty())
            placings << QStringLiteral("--before|--after ") + rule.anchorName;
        else if (rule.forms.size() > 1 && f.choice.isEmpty())
            optional = true;
    }
    if (!placings.isEmpty()) {
        const QString joined = placings.join(QStringLiteral(" | "));
        parts << (optional              ? u'[' + joined + u']'
                  : placings.size() > 1 ? u'(' + joined + u')'
                                        : joined);
    }

    // Every flag some kind of the rule has, in the order of the flag words.
    for (const FlagWord &flag : flagWords())
        for (const WordForm &f : rule.forms)
            if (const RuleParam *p = paramOf(kindOf(f), flag.param);
                p && p->type == ValueType::Flag) {
                parts << u'[' + flag.option + u']';
                break;
            }
    return parts.join(u' ');
}

} // namespace tallowin::wordrules
