#pragma once

#include "engine/ruletable.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tallowin {

// Rules typed as words on a command line ("--replace a b --first-only"). One table says, per
// word, which kinds it makes and how its words fill their parameters; the parser, the usage
// text and the manual's list all come from it. Each word rule builds exactly the rule the
// equivalent rules-file line holds, description included.
namespace wordrules {

// A modifier that sets a flag parameter of the rule it follows, for every kind whose
// parameter has that name: a new kind with a `firstOnly` flag takes --first-only unasked.
struct FlagWord {
    QString option; // "--first-only"
    QString param;  // "firstOnly"
};
const std::vector<FlagWord> &flagWords();

// One kind a word rule can make, and where its words go.
struct WordForm {
    QString kind;           // the keyword
    QStringList operands;   // the parameters the rule's words fill, in order
    QString positionOption; // "--at" or "--from": sets the position parameter `position`
    QString position;       // the position parameter that option or --before/--after sets
    QString anchor;         // the parameter --before/--after ANCHOR fills; empty: none
    QString choice;         // the word of a --case value that picks this form
    // Settings given as KEY=VALUE,... ("start=1,digits=3"): key, parameter, default.
    struct Setting {
        QString key, param, fallback;
    };
    std::vector<Setting> settings;
};

struct WordRule {
    QString option;    // "--replace"
    QStringList words; // what the usage calls its words: "FROM", "TO"
    QString summary;   // one line on what it does
    std::vector<WordForm> forms;
    QString anchorName; // how the usage calls the text of --before/--after
};

// Every word rule, in the order the usage lists them.
const std::vector<WordRule> &wordRules();
// The word rule `option` starts, or nullptr.
const WordRule *findWordRule(const QString &option);
// True for an option that changes the word rule before it (--at, --first-only, ...).
bool isModifier(const QString &option);
// The word rules the modifier `modifier` goes with, as their usage shows them.
QStringList rulesTaking(const QString &modifier);
// How many values `option` takes: a word rule its words, --at/--from/--before/--after one,
// a flag none.
int valueCount(const QString &option);

// A word rule as typed: the option, its words, and the modifiers after it in order.
struct TypedRule {
    const WordRule *rule = nullptr;
    QStringList values;
    std::vector<std::pair<QString, QString>> modifiers; // option, value ("" for a flag)
};

// The rule `typed` asks for, or nullopt with a one-line reason in `error` (an unknown value,
// a modifier that does not fit, a missing choice, a pattern that does not compile).
std::optional<RuleSlot> build(const TypedRule &typed, QString &error);

// The usage line of a word rule: "--replace FROM TO [--first-only]".
QString synopsis(const WordRule &rule);

} // namespace wordrules
} // namespace tallowin
