// The regular-expression kind: what it does to names, what it refuses when a rule is made,
// how a pattern that runs away ends for its file, and how its rules-file line reads back.
#include "editing/ruledraft.h"
#include "engine/ruleengine.h"
#include "engine/text.h"
#include "preview/previewbuilder.h"
#include "rulesfile/rulesfile.h"

#include <QtTest>

using namespace tallowin;

namespace {

// The rule as the pages make it: pattern, replacement and the three flags ("1" or "0").
RuleSlot regexRule(const QString &pattern, const QString &replacement, const QString &flags) {
    ParamValues v{{"pattern", pattern}, {"replacement", replacement}};
    const char *names[] = {"ignoreCase", "firstOnly", "withExtension"};
    for (int i = 0; i < 3; ++i)
        v.insert(QLatin1String(names[i]), flags.mid(i, 1));
    return makeRule(*findRuleKind(RuleKinds::Regex), v);
}

// Catastrophic backtracking: every way of splitting the a's is tried before failing.
const QString Runaway = QStringLiteral("(a+)+$");
const QString RunawayName = QString(30, u'a') + u'!';

} // namespace

class TestRegexRule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void applies_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("flags"); // ignore case, first only, with extension
        QTest::addColumn<QString>("name");  // the whole file name
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("gaveUp");

        QTest::newRow("groups/backslash") << "IMG_(\\d+)"
                                          << "Photo \\1"
                                          << "000"
                                          << "IMG_0042.jpg"
                                          << "Photo 0042.jpg" << false;
        QTest::newRow("groups/dollar-swapped") << "(\\w+)-(\\w+)"
                                               << "$2-$1"
                                               << "000"
                                               << "beta-alpha.txt"
                                               << "alpha-beta.txt" << false;
        QTest::newRow("groups/whole-match") << "\\d+"
                                            << "[\\0]"
                                            << "000"
                                            << "a1b22.txt"
                                            << "a[1]b[22].txt" << false;
        QTest::newRow("groups/unmatched-group-empty") << "(x)?(a)"
                                                      << "<\\1\\2>"
                                                      << "010"
                                                      << "ab.txt"
                                                      << "<a>b.txt" << false;
        QTest::newRow("groups/escaped-backslash-and-dollar") << "a"
                                                             << "\\\\$$\\q"
                                                             << "000"
                                                             << "ab.txt"
                                                             << "\\$\\qb.txt" << false;
        QTest::newRow("groups/two-digits-are-one-and-a-digit") << "(a)"
                                                               << "\\10"
                                                               << "000"
                                                               << "ab.txt"
                                                               << "a0b.txt" << false;
        QTest::newRow("case/sensitive-by-default") << "img"
                                                   << "x"
                                                   << "000"
                                                   << "IMG img.jpg"
                                                   << "IMG x.jpg" << false;
        QTest::newRow("case/ignored") << "img"
                                      << "x"
                                      << "100"
                                      << "IMG img.jpg"
                                      << "x x.jpg" << false;
        QTest::newRow("first-only") << "o"
                                    << "0"
                                    << "010"
                                    << "foo boo.txt"
                                    << "f0o boo.txt" << false;
        QTest::newRow("every-match") << "o"
                                     << "0"
                                     << "000"
                                     << "foo boo.txt"
                                     << "f00 b00.txt" << false;
        QTest::newRow("ext/left-alone") << "jpe?g"
                                        << "png"
                                        << "000"
                                        << "jpeg.jpeg"
                                        << "png.jpeg" << false;
        QTest::newRow("ext/included") << "\\.jpe?g$"
                                      << ".jpg"
                                      << "001"
                                      << "a.JPEG.jpeg"
                                      << "a.JPEG.jpg" << false;
        QTest::newRow("ext/included-dot-moves") << "\\."
                                                << "_"
                                                << "011"
                                                << "a.b.c"
                                                << "a_b.c" << false;
        QTest::newRow("ext/alternation") << "(jpe?g|png)$"
                                         << "img"
                                         << "001"
                                         << "x.png"
                                         << "x.img" << false;
        QTest::newRow("empty-match/start") << "^"
                                           << "2024 "
                                           << "000"
                                           << "beach.jpg"
                                           << "2024 beach.jpg" << false;
        QTest::newRow("empty-match/between-every-character") << "x*"
                                                             << "-"
                                                             << "000"
                                                             << "abc.txt"
                                                             << "-a-b-c-.txt" << false;
        QTest::newRow("empty-match/whole-name-removed") << ".*"
                                                        << ""
                                                        << "000"
                                                        << "abc.txt"
                                                        << ".txt" << false;
        QTest::newRow("no-match") << "zzz"
                                  << "y"
                                  << "000"
                                  << "abc.txt"
                                  << "abc.txt" << false;
        QTest::newRow("unicode/word-and-digits") << "(\\w+)_(\\d+)"
                                                 << "\\2 \\1"
                                                 << "000"
                                                 << "Café_٣4.txt"
                                                 << "٣4 Café.txt" << false;
        QTest::newRow("unicode/case-beyond-ascii") << "É"
                                                   << "e"
                                                   << "100"
                                                   << "café.txt"
                                                   << "cafe.txt" << false;
        QTest::newRow("unicode/outside-the-bmp") << "."
                                                 << "[\\0]"
                                                 << "010"
                                                 << "😀x.txt"
                                                 << "[😀]x.txt" << false;
        // A byte that is not UTF-8 is one character to the pattern and comes back unchanged.
        QTest::newRow("bytes/not-utf8-kept") << "a(.)c"
                                             << "<\\1>"
                                             << "000"
                                             << "za" + QString(QChar(0xDCE9)) + "c.txt"
                                             << "z<" + QString(QChar(0xDCE9)) + ">.txt" << false;
        QTest::newRow("runaway/gives-up-name-kept")
            << Runaway << "x"
            << "000" << RunawayName + ".txt" << RunawayName + ".txt" << true;
        QTest::newRow("runaway/after-a-match") << "b|" + Runaway << "x"
                                               << "000"
                                               << "b" + RunawayName + ".txt"
                                               << "b" + RunawayName + ".txt" << true;
        QTest::newRow("runaway/first-only")
            << Runaway << "x"
            << "010" << RunawayName + ".txt" << RunawayName + ".txt" << true;
        QTest::newRow("runaway/with-extension") << Runaway << "x"
                                                << "001"
                                                << "b." + RunawayName << "b." + RunawayName << true;
    }
    void applies() {
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(QString, flags);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QFETCH(bool, gaveUp);
        const RuleSlot rule = regexRule(pattern, replacement, flags);
        QVERIFY(!refusalOf(rule));
        RuleTable table;
        table.addRule(rule);
        CollectingErrorReporter errors;
        const RuleEngine engine(table, errors);
        NumberingState state;
        auto [n, e] = text::splitAtLastDot(name);
        bool gave = false;
        QVERIFY(engine.applyRuleToParts(1, n, e, state, &gave));
        QCOMPARE(text::join(n, e), expected + (name.contains(u'.') ? "" : "."));
        QCOMPARE(gave, gaveUp);
        QVERIFY(errors.empty());
    }

    void refusedWhenMade_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("position");
        QTest::newRow("unclosed-group")
            << "IMG_(\\d+"
            << "x"
            << "pattern"
            << "The regular expression IMG_(\\d+ is not valid: missing closing parenthesis at "
               "position 9."
            << 8;
        QTest::newRow("stray-parenthesis") << "a)b"
                                           << ""
                                           << "pattern"
                                           << "The regular expression a)b is not valid: "
                                              "unmatched closing parenthesis at position 2."
                                           << 1;
        QTest::newRow("group-the-pattern-lacks")
            << "(a)(b)"
            << "\\1\\3"
            << "replacement"
            << "The replacement names group \\3, but the regular expression (a)(b) has 2 groups."
            << 2;
        QTest::newRow("dollar-group-the-pattern-lacks")
            << "a"
            << "$1"
            << "replacement"
            << "The replacement names group $1, but the regular expression a has 0 groups." << 0;
    }
    void refusedWhenMade() {
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(QString, param);
        QFETCH(QString, message);
        QFETCH(int, position);
        const auto refusal = refusalOf(regexRule(pattern, replacement, "000"));
        QVERIFY(refusal);
        QCOMPARE(refusal->param, param);
        QCOMPARE(refusal->message, message);
        QCOMPARE(refusal->position, qsizetype(position));
        // Escaped characters name no group.
        QVERIFY(!refusalOf(regexRule("a", "\\\\1 $$1", "000")));
    }

    void describesWhatItDoes_data() {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("description");
        QTest::newRow("plain") << "000"
                               << "File Name: Replace /IMG_(\\d+)/ with Photo \\1";
        QTest::newRow("all-options")
            << "111"
            << "File Name: Replace /IMG_(\\d+)/ with Photo \\1 in any letter case the first time "
               "it appears including the extension";
    }
    void describesWhatItDoes() {
        QFETCH(QString, flags);
        QFETCH(QString, description);
        QCOMPARE(regexRule("IMG_(\\d+)", "Photo \\1", flags)[Description], description);
    }

    // A preview goes on past a file the pattern gave up on: the file's row stays unticked and
    // is told, the numbering counter moves as for any file, and the other files are renamed.
    void previewLeavesAGivenUpFileUnticked() {
        RuleTable table;
        table.addRule(regexRule(Runaway, "x", "000"));
        table.addRule(RuleKinds::AutoStartEnd, "End", "1", "1", "1");
        CollectingErrorReporter errors;
        const RuleEngine engine(table, errors);
        const PreviewResult result =
            PreviewBuilder(engine, errors)
                .build(QStringList{"aa.txt", RunawayName + ".txt", "b.txt"});
        QCOMPARE(result.outcome, PreviewOutcome::Done);
        QVERIFY(errors.empty());
        QCOMPARE(result.rows.size(), size_t(3));
        QCOMPARE(result.rows[0].newName, "x1.txt");
        QCOMPARE(result.rows[1].newName, RunawayName + "2.txt");
        QCOMPARE(result.rows[2].newName, "b3.txt");
        QVERIFY(result.rows[0].checked && result.rows[2].checked);
        QVERIFY(!result.rows[1].checked);
        QVERIFY(result.rows[1].ruleGaveUp && !result.rows[0].ruleGaveUp);
        QCOMPARE(result.gaveUp, 1);
        const QString message = gaveUpMessage(result.rows);
        QVERIFY(message.contains("match limit on 1 file"));
        QVERIFY(message.endsWith(u'\n' + RunawayName + ".txt"));
    }

    // Saved and loaded, a rule comes back as it was, "|" and "%" included; old kinds' lines are
    // written as they always were.
    void rulesFileRoundTrip() {
        QTemporaryDir dir;
        RuleTable t;
        t.addRule(regexRule("(jpe?g|png)$", "100% \\1", "101"));
        t.addRule(regexRule("%7C", "a|b", "010"));
        t.addRule("STANDARDREPLACE", "50%", "half", "0", "", "", "", "File Name: Replace 50%");
        CollectingErrorReporter errors;
        QCOMPARE(RulesFile::write(dir.path(), "rx", t, errors).outcome,
                 RulesFile::WriteOutcome::Written);
        QFile f(dir.filePath("rx.rul"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines[0], "STANDARDREGEX|(jpe?g%7Cpng)$|100%25 \\1|1|0|1||File Name: Replace "
                           "/(jpe?g%7Cpng)$/ with 100%25 \\1 in any letter case including the "
                           "extension\r");
        QCOMPARE(lines[2], "STANDARDREPLACE|50%|half|0||||File Name: Replace 50%\r");
        RuleTable back;
        QVERIFY(RulesFile::read(dir.filePath("rx.rul"), back, errors));
        QCOMPARE(back, t);
        QVERIFY(errors.empty());
    }

    // A rules file's rule with a pattern that cannot compile is left out and told, as a line of
    // an unknown kind is; the file's other rules load.
    void rulesFileRefusedPatternIsSkipped() {
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.rul");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("STANDARDREGEX|a(|b|0|0|0||bad\r\nFROBNICATE|||||||new\r\n"
                "STANDARDMISCTRIM|||||||t\r\n");
        f.close();
        RuleTable t;
        CollectingErrorReporter errors;
        std::vector<RulesFile::SkippedLine> skipped;
        QVERIFY(RulesFile::readKnownRules(path, t, errors, skipped));
        QCOMPARE(t.ruleCount(), 1);
        QCOMPARE(t.slot(1)[Kind], RuleKinds::MiscTrim);
        QCOMPARE(skipped.size(), size_t(2));
        QCOMPARE(RulesFile::skipReason(skipped[0]),
                 "The regular expression a( is not valid: missing closing parenthesis at "
                 "position 3.");
        QCOMPARE(RulesFile::skipReason(skipped[1]), "unknown rule kind FROBNICATE");
    }
};

QTEST_GUILESS_MAIN(TestRegexRule)
#include "tst_regexrule.moc"
