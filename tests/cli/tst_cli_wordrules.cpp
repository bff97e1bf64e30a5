// Rules typed as words: each builds the rule its rules-file line holds, they mix with --rule
// and --rules in the order given, a word that does not fit is bad usage told in one line,
// and the usage, the manual page and the help page list exactly the word rules of the table.
#include "editing/ruledraft.h"
#include "editing/wordrules.h"
#include "engine/rulekinds.h"
#include "rulesfile/rulesfile.h"
#include "support/cli.h"
#include "support/files.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace tallowin;
using namespace tallowin::test;

namespace {

// Names each kind changes, so that a word rule that built another rule shows in the output.
const QStringList FixtureNames = {"The the THE.txt",   "IMG_0001.JPG", "a  b_c (live).tar_gz",
                                  " pad me .txt ",     "ab-cd.mp3",    "x(y)z.txt",
                                  "Holiday snaps.jpeg"};

// The word rule the words start with, read as the command line reads it, for comparing the
// rule it builds in this process too.
std::optional<wordrules::TypedRule> typedFrom(const QStringList &words) {
    wordrules::TypedRule typed;
    typed.rule = wordrules::findWordRule(words.value(0));
    if (!typed.rule)
        return std::nullopt;
    qsizetype i = 1;
    typed.values = words.mid(i, wordrules::valueCount(words[0]));
    i += typed.values.size();
    while (i < words.size()) {
        const QString option = words[i++];
        if (const qsizetype eq = option.indexOf(u'='); eq > 0) {
            typed.modifiers.emplace_back(option.left(eq), option.mid(eq + 1));
            continue;
        }
        const int n = wordrules::valueCount(option);
        typed.modifiers.emplace_back(option, n ? words.value(i) : QString());
        i += n;
    }
    return typed;
}

QString readSource(const QString &relative) {
    QFile f(QStringLiteral(TALLOWIN_SOURCE_DIR "/") + relative);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QSet<QString> synopses() {
    QSet<QString> out;
    for (const wordrules::WordRule &r : wordrules::wordRules())
        out.insert(wordrules::synopsis(r));
    return out;
}

// Empty when `got` lists exactly the word rules `want`; else what is missing and what is extra.
QString difference(const QSet<QString> &got, const QSet<QString> &want) {
    QStringList missing = QSet<QString>(want).subtract(got).values();
    QStringList extra = QSet<QString>(got).subtract(want).values();
    missing.sort();
    extra.sort();
    if (missing.isEmpty() && extra.isEmpty())
        return {};
    return QStringLiteral("missing: ") + missing.join(QStringLiteral("; ")) +
           QStringLiteral(" / not in the table: ") + extra.join(QStringLiteral("; "));
}

} // namespace

class TestCliWordRules : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    CliRun preview(const QStringList &rules) {
        return runCli(QStringList{"preview"} + rules + QStringList{m_dir.path()});
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        makeFiles(m_dir.path(), FixtureNames);
    }

    void sameAsRuleLine_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("line");
        const auto row = [](const char *name, const QStringList &words, const char *line) {
            QTest::newRow(name) << words << QString::fromUtf8(line);
        };
        row("replace", {"--replace", "the", "A"}, "STANDARDREPLACE|the|A|0||||");
        row("replace/first-only", {"--replace", "the", "A", "--first-only"},
            "STANDARDREPLACE|the|A|1||||");
        row("replace/values-that-look-like-options", {"--replace", "-", "--trim"},
            "STANDARDREPLACE|-|--trim|0||||");
        row("replace/help-as-a-value", {"--replace", "--help", "x"},
            "STANDARDREPLACE|--help|x|0||||");
        row("regex/ignore-case", {"--regex", "img_(\\d+)", "Photo \\1", "--ignore-case"},
            "STANDARDREGEX|img_(\\d+)|Photo \\1|1|0|0||");
        row("regex/alternation-first-with-extension",
            {"--regex", "e|g", "#", "--first-only", "--include-extension"},
            "STANDARDREGEX|e%7Cg|#|0|1|1||");
        row("insert/start", {"--insert", "X ", "--at", "start"}, "STANDARDINSERT|X |Start|||||");
        row("insert/inline-end-any-case", {"--insert", "x", "--at=END"},
            "STANDARDINSERT|x|End|||||");
        row("insert/before-first", {"--insert", "big ", "--before", "the", "--first-only"},
            "STANDARDBEFOREAFTER|big |Before|the|1|||");
        row("insert/after-dash-value", {"--insert", "-", "--after", "a"},
            "STANDARDBEFOREAFTER|-|After|a|0|||");
        row("remove/end", {"--remove", "2", "--from", "end"}, "STANDARDREMOVE|2|End|||||");
        row("clear/keep-markers", {"--clear", "(", ")", "--keep-markers"},
            "STANDARDCLEAR|(|)|1||||");
        row("clear", {"--clear", "(", ")"}, "STANDARDCLEAR|(|)|0||||");
        row("set-name", {"--set-name", "Holiday"}, "STANDARDSETTO|Holiday||||||");
        row("date/start", {"--date", "modified", "yyyy", "_", "--at", "start"},
            "STANDARDDATE|Start|modified|yyyy|_|||");
        row("date/marker-with-bar", {"--date", "created,modified", "yyyy|MM", "", "--at", "marker"},
            "STANDARDDATE|Marker|created,modified|yyyy%7CMM||||");
        row("ext-replace", {"--ext-replace", "JPG", "jpeg"}, "STANDARDEXTREPLACE|JPG|jpeg|||||");
        row("ext-insert/start", {"--ext-insert", "x", "--at", "start"},
            "STANDARDEXTINSERT|x|Start|||||");
        row("ext-insert/after", {"--ext-insert", "2", "--after", "tar"},
            "STANDARDEXTBEFOREAFTER|2|tar|After||||");
        row("ext-remove/start", {"--ext-remove", "1", "--from", "start"},
            "STANDARDEXTREMOVE|1|Start|||||");
        row("ext-clear/before-keep", {"--ext-clear", "--before", "_", "--keep-text"},
            "STANDARDEXTCLEAR|_|Before|1||||");
        row("ext-clear/after", {"--ext-clear", "--after", "_"}, "STANDARDEXTCLEAR|_|After|0||||");
        row("ext-set", {"--ext-set", "bak"}, "STANDARDEXTSETTO|bak||||||");
        row("number/defaults", {"--number", "at=end"}, "STANDARDAUTOSTARTEND|End|4|1|1|||");
        row("number/every-key", {"--number", "start=5,step=-1,digits=2,at=start"},
            "STANDARDAUTOSTARTEND|Start|2|-1|5|||");
        row("number/after", {"--number", "digits=0", "--after", "the"},
            "STANDARDAUTOBEFOREAFTER|the|After|0|1|1||");
        row("case/lower", {"--case", "lower"}, "STANDARDLETTERLOWERCASE|0||||||");
        row("case/upper-with-extension", {"--case", "UPPER", "--include-extension"},
            "STANDARDLETTERUPPERCASE|1||||||");
        row("case/title", {"--case", "title"}, "STANDARDLETTERFIRSTCAP|0||||||");
        row("case/inverse-title", {"--case", "inverse-title"}, "STANDARDLETTERFIRSTLOW|0||||||");
        row("case/alternate", {"--case", "alternate"}, "STANDARDLETTEROTHERCAP|0||||||");
        row("case/inverse-alternate", {"--case", "inverse-alternate", "--include-extension"},
            "STANDARDLETTEROTHERLOW|1||||||");
        row("underscores-to-spaces", {"--underscores-to-spaces"}, "STANDARDMISCADDSPACES|||||||");
        row("spaces-to-underscores", {"--spaces-to-underscores"},
            "STANDARDMISCREPLACESPACES|||||||");
        row("single-spaces", {"--single-spaces"}, "STANDARDMISCREMOVEMULTISPACE|||||||");
        row("trim", {"--trim"}, "STANDARDMISCTRIM|||||||");
        row("alphanumeric-only", {"--alphanumeric-only"}, "STANDARDMISCFORCEALPHA|||||||");
        row("mp3", {"--mp3", "%Artist% - %SongName%"}, "MP3|%Artist% - %SongName%||||||");
    }
    void sameAsRuleLine() {
        QFETCH(QStringList, words);
        QFETCH(QString, line);
        RuleSlot expected;
        QVERIFY(RulesFile::parseRuleLine(line, expected));
        // The description is the one the windows give the same rule.
        expected[Description] = findRuleKind(expected[Kind])->describe(expected);

        const auto typed = typedFrom(words);
        QVERIFY(typed);
        QString error;
        const auto built = wordrules::build(*typed, error);
        QVERIFY2(built, qPrintable(error));
        QCOMPARE(built->fields, expected.fields);

        const CliRun byWords = preview(words);
        const CliRun byLine = preview({"--rule", line});
        QCOMPARE(byWords.status, byLine.status);
        QCOMPARE(byWords.err, byLine.err);
        QCOMPARE(byWords.out, byLine.out);
        QVERIFY(!byWords.out.isEmpty());
    }

    // Word rules, --rule and --rules apply in the order given, whichever way they are written.
    void mixedWithRuleLinesInOrder_data() {
        QTest::addColumn<QStringList>("mixed");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("word-then-line")
            << QStringList{"--replace", "the", "A", "--rule", "STANDARDINSERT|the|End|||||"}
            << QStringList{"STANDARDREPLACE|the|A|0||||", "STANDARDINSERT|the|End|||||"};
        QTest::newRow("line-then-word")
            << QStringList{"--rule", "STANDARDINSERT|the|End|||||", "--replace", "the", "A"}
            << QStringList{"STANDARDINSERT|the|End|||||", "STANDARDREPLACE|the|A|0||||"};
        QTest::newRow("rules-file-between-words")
            << QStringList{"--case", "upper", "--rules", "FILE", "--set-name", "n"}
            << QStringList{"STANDARDLETTERUPPERCASE|0||||||", "STANDARDINSERT|a|End|||||",
                           "STANDARDSETTO|n||||||"};
        QTest::newRow("numbers-run-on-across-kinds")
            << QStringList{"--number", "digits=0,at=start", "--rule",
                           "STANDARDAUTOBEFOREAFTER|-|After|0|1|10||", "--trim"}
            << QStringList{"STANDARDAUTOSTARTEND|Start|0|1|1|||",
                           "STANDARDAUTOBEFOREAFTER|-|After|0|1|10||", "STANDARDMISCTRIM|||||||"};
    }
    void mixedWithRuleLinesInOrder() {
        QFETCH(QStringList, mixed);
        QFETCH(QStringList, lines);
        QTemporaryDir files;
        QFile rul(files.filePath("r.rul"));
        QVERIFY(rul.open(QIODevice::WriteOnly));
        rul.write("STANDARDINSERT|a|End|||||\r\n");
        rul.close();
        mixed.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")), rul.fileName());
        QStringList asLines;
        for (const QString &l : lines)
            asLines << "--rule" << l;
        const CliRun byWords = preview(mixed);
        const CliRun byLines = preview(asLines);
        QCOMPARE(byWords.status, 0);
        QCOMPARE(byWords.out, byLines.out);
        // Order matters for these rules: the reversed lines give other names.
        QStringList reversed;
        for (auto it = lines.crbegin(); it != lines.crend(); ++it)
            reversed << "--rule" << *it;
        QVERIFY(preview(reversed).out != byWords.out);
    }

    void badWordsAreBadUsage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("unknown-position") << QStringList{"--insert", "X", "--at", "middle"}
                                          << QByteArray("--at takes start or end, not \"middle\"");
        QTest::newRow("unknown-case")
            << QStringList{"--case", "sentence"}
            << QByteArray("--case takes lower, upper, title, inverse-title, alternate, "
                          "inverse-alternate, not \"sentence\"");
        QTest::newRow("modifier-without-rule")
            << QStringList{"--first-only", "--rule", "STANDARDREPLACE|a|b|0||||"}
            << QByteArray("--first-only has no word rule before it to change; it goes after "
                          "--replace, --regex or --insert");
        QTest::newRow("modifier-of-another-kind")
            << QStringList{"--remove", "2", "--from", "start", "--ignore-case"}
            << QByteArray("--ignore-case does not apply to --remove");
        QTest::newRow("first-only-of-insert-at")
            << QStringList{"--insert", "X", "--at", "end", "--first-only"}
            << QByteArray("--first-only does not apply to --insert");
        QTest::newRow("at-with-anchor")
            << QStringList{"--number", "start=1", "--after", "a", "--at", "end"}
            << QByteArray("--at does not apply to --number with --after");
        QTest::newRow("no-position")
            << QStringList{"--insert", "X"}
            << QByteArray("--insert needs --at start|end, --before ANCHOR or --after ANCHOR");
        QTest::newRow("modifier-after-another-rule")
            << QStringList{"--insert", "X", "--rule", "STANDARDMISCTRIM|||||||", "--at", "end"}
            << QByteArray("--insert needs --at start|end, --before ANCHOR or --after ANCHOR");
        QTest::newRow("no-anchor") << QStringList{"--ext-clear"}
                                   << QByteArray("--ext-clear needs --before TEXT or --after TEXT");
        QTest::newRow("position-twice")
            << QStringList{"--remove", "1", "--from", "start", "--from", "end"}
            << QByteArray("--from given twice for one --remove");
        QTest::newRow("before-and-after")
            << QStringList{"--insert", "X", "--before", "a", "--after", "b"}
            << QByteArray("give one --before or --after for one --insert");
        QTest::newRow("count-not-a-number")
            << QStringList{"--remove", "two", "--from", "end"}
            << QByteArray("--remove N takes a whole number, not \"two\"");
        QTest::newRow("number-unknown-key")
            << QStringList{"--number", "begin=3"}
            << QByteArray("--number takes start=, step=, digits=, at=, not \"begin=3\"");
        QTest::newRow("number-start-beyond-range")
            << QStringList{"--number", "start=40000"}
            << QByteArray("start= takes a whole number, not \"40000\"");
        QTest::newRow("flag-with-value") << QStringList{"--replace", "a", "b", "--first-only=1"}
                                         << QByteArray("--first-only takes no value");
        QTest::newRow("invalid-regex")
            << QStringList{"--regex", "(a", "b"}
            << QByteArray("The regular expression (a is not valid: missing closing parenthesis "
                          "at position 3. (in --regex (a b)");
    }
    void badWordsAreBadUsage() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, message);
        const CliRun r = preview(args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err, "tallowin-cli: " + message + '\n');
    }

    void missingValuesAreBadUsage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("rule-word")
            << QStringList{"--replace", "a"} << QByteArray("--replace needs 2 values");
        QTest::newRow("modifier") << QStringList{"--insert", "X", "--before"}
                                  << QByteArray("--before needs a value");
    }
    void missingValuesAreBadUsage() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, message);
        // Nothing after the words: no folder for them to swallow.
        const CliRun r = runCli(QStringList{"preview"} + args);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.err, "tallowin-cli: " + message + '\n');
    }

    void wordsGoWithTheCommandsThatTakeRules() {
        const CliRun applied =
            runCli({"apply", "--replace", "the", "A", "--number", "digits=3", "--", "the.txt"});
        QCOMPARE(applied.status, 0);
        QCOMPARE(applied.lines(), QList<QByteArray>{"1\tthe.txt\tA001.txt"});
        const CliRun listed = runCli({"list", "--replace", "a", "b", m_dir.path()});
        QCOMPARE(listed.status, 2);
        QCOMPARE(listed.err, QByteArray("tallowin-cli: unknown option --replace\n"));
    }

    // The table stands behind every kind; its names are the kinds' own parameters.
    void tableMakesEveryKindFromItsParameters() {
        QSet<QString> made;
        for (const wordrules::WordRule &r : wordrules::wordRules())
            for (const wordrules::WordForm &f : r.forms) {
                const RuleKind *kind = findRuleKind(f.kind);
                QVERIFY2(kind, qPrintable(f.kind));
                made.insert(f.kind);
                QStringList names = f.operands;
                for (const auto &s : f.settings)
                    names << s.param;
                if (!f.anchor.isEmpty())
                    names << f.anchor << f.position;
                if (!f.positionOption.isEmpty()) {
                    names << f.position;
                    QCOMPARE(kind->params[*kind->fieldOf(f.position) - Param1].type,
                             ValueType::Position);
                }
                for (const QString &n : names)
                    QVERIFY2(kind->fieldOf(n), qPrintable(f.kind + u' ' + n));
            }
        for (const RuleKind &k : ruleKinds())
            QVERIFY2(made.contains(k.keyword), qPrintable(k.keyword + " has no word rule"));
    }

    // The usage is made from the table; the manual page and the help page are written by hand
    // and must list exactly its word rules.
    void usageManualAndHelpPageListTheTable() {
        const QSet<QString> want = synopses();

        const CliRun help = runCli({"preview", "--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.startsWith("Usage:\n  tallowin-cli preview "));
        QSet<QString> inUsage;
        for (const QByteArray &l : help.lines())
            if (l.startsWith("  --") && !l.startsWith("  --rules"))
                inUsage.insert(QString::fromUtf8(l.mid(2)));
        QVERIFY2(difference(inUsage, want).isEmpty(), qPrintable(difference(inUsage, want)));
        const CliRun listHelp = runCli({"list", "--help"});
        QVERIFY(listHelp.out.startsWith("Usage:\n  tallowin-cli list "));
        QVERIFY(!listHelp.out.contains("--replace"));
        QVERIFY(!listHelp.out.contains("tallowin-cli preview"));

        // Manual: each word rule is a ".B" line in the section that introduces them.
        const QString man = readSource(QStringLiteral("data/man/tallowin-cli.1.in"));
        const qsizetype from = man.indexOf(QStringLiteral(".SS WORD RULES"));
        QVERIFY(from >= 0);
        const QString section =
            man.mid(from, man.indexOf(QStringLiteral("\n.SS "), from + 1) - from);
        QSet<QString> inManual;
        static const QRegularExpression bold(QStringLiteral("^\\.B \"(.*)\"$"),
                                             QRegularExpression::MultilineOption);
        for (const auto &m : bold.globalMatch(section))
            inManual.insert(m.captured(1).replace(QStringLiteral("\\-"), QStringLiteral("-")));
        QVERIFY2(difference(inManual, want).isEmpty(), qPrintable(difference(inManual, want)));

        const QString page = readSource(QStringLiteral("help/commandline.html"));
        const qsizetype dl = page.indexOf(QStringLiteral("<dl id=\"word-rules\">"));
        QVERIFY(dl >= 0);
        const QString list = page.mid(dl, page.indexOf(QStringLiteral("</dl>"), dl) - dl);
        QSet<QString> onPage;
        static const QRegularExpression term(QStringLiteral("<dt><code>(.*?)</code></dt>"));
        for (const auto &m : term.globalMatch(list))
            onPage.insert(m.captured(1));
        QVERIFY2(difference(onPage, want).isEmpty(), qPrintable(difference(onPage, want)));
    }
};

QTEST_GUILESS_MAIN(TestCliWordRules)
#include "tst_cli_wordrules.moc"
