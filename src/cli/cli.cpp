#include "cli/cli.h"

#include "editing/wordrules.h"
#include "engine/rulekinds.h"
#include "rulesfile/rulesfile.h"
#include "shell/filenamecodec.h"
#include "shell/textescape.h"

#include <chrono>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace tallowin::cli {

bool Args::has(const QString &name) const {
    for (const auto &o : options)
        if (o.name == name)
            return true;
    return false;
}

QString Args::value(const QString &name) const {
    QString v;
    for (const auto &o : options)
        if (o.name == name)
            v = o.value;
    return v;
}

QStringList Args::values(const QString &name) const {
    QStringList v;
    for (const auto &o : options)
        if (o.name == name)
            v << o.value;
    return v;
}

std::optional<Args> parseArgs(const QStringList &argv, const QStringList &withValue,
                              const QStringList &flags, QString &error) {
    Args args;
    const bool wordRules = withValue.contains(QStringLiteral("--rule"));
    // The word rule being read: its modifiers follow it, so it is built when they end.
    std::optional<wordrules::TypedRule> typed;
    const auto finishRule = [&]() {
        if (!typed)
            return true;
        const auto rule = wordrules::build(*typed, error);
        if (!rule)
            return false;
        args.options.push_back({typed->rule->option, QString(), rule});
        typed.reset();
        return true;
    };
    bool operandsOnly = false;
    for (qsizetype i = 0; i < argv.size(); ++i) {
        const QString &a = argv[i];
        if (operandsOnly || !a.startsWith(u"--") || a.size() == 2) {
            if (!operandsOnly && a == u"--") {
                operandsOnly = true;
                continue;
            }
            args.operands << a;
            continue;
        }
        QString name = a, value;
        const qsizetype eq = a.indexOf(u'=');
        const bool inlineValue = eq > 0;
        if (inlineValue) {
            name = a.left(eq);
            value = a.mid(eq + 1);
        }
        const wordrules::WordRule *word = wordRules ? wordrules::findWordRule(name) : nullptr;
        if (wordRules && (word || wordrules::isModifier(name))) {
            // A word rule or a modifier takes its words as they stand, dashes and all.
            const int count = wordrules::valueCount(name);
            QStringList values;
            if (inlineValue) {
                if (count == 0) {
                    error = name + QStringLiteral(" takes no value");
                    return std::nullopt;
                }
                values << value;
            }
            while (values.size() < count) {
                if (i + 1 >= argv.size()) {
                    error = name + (count == 1 ? QStringLiteral(" needs a value")
                                               : QStringLiteral(" needs %1 values").arg(count));
                    return std::nullopt;
                }
                values << argv[++i];
            }
            if (word) {
                if (!finishRule())
                    return std::nullopt;
                typed = wordrules::TypedRule{word, values, {}};
            } else if (!typed) {
                const QStringList takers = wordrules::rulesTaking(name);
                error = name +
                        QStringLiteral(" has no word rule before it to change; it goes "
                                       "after ") +
                        (takers.size() > 1 ? takers.mid(0, takers.size() - 1).join(u", ") +
                                                 QStringLiteral(" or ") + takers.last()
                                           : takers.value(0));
                return std::nullopt;
            } else {
                typed->modifiers.emplace_back(name, values.value(0));
            }
            continue;
        }
        if (!finishRule())
            return std::nullopt;
        if (withValue.contains(name)) {
            if (!inlineValue) {
                if (i + 1 >= argv.size()) {
                    error = name + QStringLiteral(" needs a value");
                    return std::nullopt;
                }
                value = argv[++i];
            }
            args.options.push_back({name, value, std::nullopt});
        } else if (flags.contains(name) || CommonFlags.contains(name)) {
            if (inlineValue) {
                error = name + QStringLiteral(" takes no value");
                return std::nullopt;
            }
            args.options.push_back({name, QString(), std::nullopt});
        } else {
            error = QStringLiteral("unknown option ") + name;
            return std::nullopt;
        }
    }
    if (!finishRule())
        return std::nullopt;
    return args;
}

bool loadRules(const Args &args, RuleTable &rules, ErrorReporter &errors) {
    rules.clearRules();
    qint64 given = 0;
    for (const auto &[name, value, word] : args.options) {
        if (word) {
            ++given;
            rules.addRule(*word);
        } else if (name == u"--rules") {
            RuleTable fromFile;
            RulesFile::ReadInfo info;
            if (!RulesFile::read(value, fromFile, errors, FileSystem::system(), &info)) {
                printUsageError(info.refusal.isEmpty()
                                    ? QStringLiteral("cannot read the rules file ") + value
                                    : info.refusal);
                return false;
            }
            // A rules file may come from a newer program, or hold junk: its other rules load.
            RulesFile::dropUnknownKinds(fromFile, info);
            for (const RulesFile::SkippedLine &skipped : info.skipped)
                printUsageError(
                    QStringLiteral("the rules file %1, line %2: %3; that line is skipped")
                        .arg(value, QString::number(skipped.line), RulesFile::skipReason(skipped)));
            given += info.ruleLines;
            for (int i = 1; i <= fromFile.ruleCount(); ++i)
                rules.addRule(fromFile.slot(i));
        } else if (name == u"--rule") {
            RuleSlot rule;
            if (!RulesFile::parseRuleLine(value, rule)) {
                printUsageError(QStringLiteral("a --rule needs eight fields separated by \"|\": ") +
                                value);
                return false;
            }
            if (!findRuleKind(rule[Kind])) {
                printUsageError(QStringLiteral("unknown rule kind ") + rule[Kind] +
                                QStringLiteral(" in --rule ") + value);
                return false;
            }
            if (const auto refusal = refusalOf(rule)) {
                printUsageError(refusal->message + QStringLiteral(" (in --rule ") + value + u')');
                return false;
            }
            ++given;
            rules.addRule(rule);
        }
    }
    if (given > MaxRules)
        printUsageError(QString::number(given) + QStringLiteral(" rules given; only the first ") +
                        QString::number(MaxRules) + QStringLiteral(" are used"));
    return true;
}

bool isFolder(const QString &path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(nameToBytes(path).constData(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

int listFolder(const Args &args, const QString &dir, DirectoryListing &listing, bool dates,
               bool identities) {
    if (!isFolder(dir)) {
        printUsageError(QStringLiteral("not a folder: ") + dir);
        return BadUsage;
    }
    DirectoryFilter filter;
    if (args.has(QStringLiteral("--name-like")))
        filter.nameLike = args.value(QStringLiteral("--name-like"));
    if (args.has(QStringLiteral("--type")))
        filter.type = args.value(QStringLiteral("--type"));
    filter.showHidden = args.has(QStringLiteral("--hidden"));
    filter.showSystem = args.has(QStringLiteral("--system"));
    filter.readDates = dates;
    filter.readIdentities = identities;
    StderrReporter errors;
    listing = listDirectory(dir, filter, errors);
    return listing.failed ? ErrorReported : Done;
}

namespace {
int printedReports = 0;
} // namespace

int StderrReporter::printedInProcess() {
    return printedReports;
}

void StderrReporter::report(const ErrorReport &r) {
    ++count;
    ++printedReports;
    // A program's number and an errno share values (13 is "Type mismatch" and EACCES): a
    // system error says so on its line, where a program error keeps its number and text lines.
    if (r.isSystem())
        std::fprintf(stderr, "Error Location: %d\nSystem error %d: %s\n", r.location, r.number,
                     terminalText(r.description).constData());
    else
        std::fprintf(stderr, "Error Location: %d\nError Number: %d\nError Description: %s\n",
                     r.location, r.number, terminalText(r.description).constData());
    if (!r.path.isEmpty())
        std::fprintf(stderr, "Error Path: %s\n", terminalText(r.path).constData());
}

QByteArray tsvBytes(const QByteArray &bytes) {
    return escapeTextBytes(bytes, true);
}

QByteArray terminalText(const QString &text) {
    return escapeTextBytes(nameToBytes(text), false);
}

void printMessage(const QString &text) {
    std::fprintf(stderr, "%s\n", terminalText(text).constData());
}

void printUsageError(const QString &text) {
    std::fprintf(stderr, "tallowin-cli: %s\n", terminalText(text).constData());
}

QByteArray tsvField(const QString &field) {
    return tsvBytes(nameToBytes(field));
}

void writeRaw(const QByteArray &bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void writeLine(const QList<QByteArray> &fields) {
    QByteArray line = fields.isEmpty() ? QByteArray() : fields.first();
    for (qsizetype i = 1; i < fields.size(); ++i) {
        line += '\t';
        line += fields[i];
    }
    line += '\n';
    writeRaw(line);
}

void flushOut() {
    std::fflush(stdout);
}

namespace {
qint64 steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

RowOutput::RowOutput() : m_eachRow(::isatty(STDOUT_FILENO) == 1) {}

void RowOutput::add(const QByteArray &row) {
    if (m_rows == 0)
        m_since = steadyMs();
    m_pending += row;
    if (++m_rows >= 64 || m_eachRow || steadyMs() - m_since >= 50)
        flush();
}

void RowOutput::flush() {
    if (!m_pending.isEmpty()) {
        writeRaw(m_pending);
        m_pending.clear();
    }
    m_rows = 0;
    flushOut();
}

QByteArray jsonString(const QString &s) {
    QByteArray out;
    out.reserve(s.size() + 2);
    out += '"';
    static const char hex[] = "0123456789abcdef";
    const auto escaped = [&](char16_t u) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hex[(u >> shift) & 15];
    };
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u == '"' || u == '\\') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\n";
        } else if (u == '\t') {
            out += "\\t";
        } else if (u == '\r') {
            out += "\\r";
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            escaped(u); // controls stay out of a terminal that shows the document
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            out += QStringView(s).sliced(i, 2).toUtf8();
            ++i;
        } else if (isEscapedByte(u)) {
            out += "\xEF\xBF\xBD"; // a name byte that is not UTF-8 shows as U+FFFD; *Bytes keep it
        } else if (QChar::isSurrogate(u)) {
            escaped(u); // a lone surrogate has no UTF-8; the escape keeps it
        } else {
            out += QStringView(s).sliced(i, 1).toUtf8();
        }
    }
    out += '"';
    return out;
}

} // namespace tallowin::cli
