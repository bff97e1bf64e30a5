// The date kind: where its dates come from and in which order, how they are written and where
// they go, the camera placeholder, files that give no date, what it refuses when a rule is made,
// and how its rules-file line reads back beside old ones.
#include "editing/ruledraft.h"
#include "engine/datekind.h"
#include "engine/ruleengine.h"
#include "preview/previewbuilder.h"
#include "rulesfile/rulesfile.h"
#include "shell/parallel.h"

#include <QtTest>

#include <sys/stat.h>

#include <atomic>

using namespace tallowin;

namespace {

RuleSlot dateRule(const QString &where, const QString &sources, const QString &format,
                  const QString &separator = {}) {
    return makeRule(
        *findRuleKind(RuleKinds::Date),
        {{"where", where}, {"sources", sources}, {"format", format}, {"separator", separator}});
}

const QDateTime Modified(QDate(2020, 2, 3), QTime(4, 5, 6));

// The test pictures copied into `dir` under the names given (name -> picture), each last
// modified at `Modified`.
void copyPhotos(const QTemporaryDir &dir, const QList<QPair<QString, QString>> &files) {
    QHash<QString, QByteArray> bytes;
    // A JPEG whose EXIF segment claims more than the file holds.
    bytes.insert("broken", QByteArray::fromHex("ffd8ffe1ffff457869660000") + QByteArray(40, 'x'));
    for (const auto &[name, photo] : files) {
        if (!bytes.contains(photo)) {
            QFile from(QStringLiteral(TALLOWIN_TEST_DATA "/photos/") + photo);
            QVERIFY(from.open(QIODevice::ReadOnly));
            bytes.insert(photo, from.readAll());
        }
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes.value(photo)), bytes.value(photo).size());
        f.flush();
        QVERIFY(f.setFileTime(Modified, QFileDevice::FileModificationTime));
    }
}

PreviewResult preview(const QTemporaryDir &dir, const RuleTable &table, const QStringList &names,
                      CollectingErrorReporter &errors) {
    const RuleEngine engine(table, errors, Mp3KindContext{dir.path(), {}, {}});
    return PreviewBuilder(engine, errors).build(names);
}

} // namespace

class TestDateRule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void applies_data() {
        QTest::addColumn<QString>("photo");  // which test picture the file is
        QTest::addColumn<QString>("name");   // the file's name
        QTest::addColumn<QString>("before"); // a Set To rule run first, when not empty
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("sources");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("ticked");

        QTest::newRow("taken/original") << "taken.jpg"
                                        << "a.jpg"
                                        << ""
                                        << "Start"
                                        << "taken"
                                        << "yyyy-MM-dd"
                                        << "_"
                                        << "2021-07-14_a.jpg" << true;
        QTest::newRow("taken/digitized-when-no-original") << "digitized.jpg"
                                                          << "a.jpg"
                                                          << ""
                                                          << "Start"
                                                          << "taken"
                                                          << "yyyy-MM-dd"
                                                          << "_"
                                                          << "2019-12-31_a.jpg" << true;
        QTest::newRow("taken/jpeg-without-exif-left") << "plain.jpg"
                                                      << "a.jpg"
                                                      << ""
                                                      << "Start"
                                                      << "taken"
                                                      << "yyyy-MM-dd"
                                                      << "_"
                                                      << "%Date%_a.jpg" << false;
        QTest::newRow("taken/png-left") << "plain.png"
                                        << "a.png"
                                        << ""
                                        << "End"
                                        << "taken"
                                        << "yyyy"
                                        << " "
                                        << "a %Date%.png" << false;
        QTest::newRow("taken/damaged-left") << "broken"
                                            << "a.jpg"
                                            << ""
                                            << "Start"
                                            << "taken"
                                            << "yyyy"
                                            << ""
                                            << "%Date%a.jpg" << false;
        QTest::newRow("modified") << "taken.jpg"
                                  << "a.jpg"
                                  << ""
                                  << "Start"
                                  << "modified"
                                  << "yyyy-MM-dd"
                                  << " "
                                  << "2020-02-03 a.jpg" << true;
        QTest::newRow("fallback/taken-then-modified") << "plain.jpg"
                                                      << "a.jpg"
                                                      << ""
                                                      << "Start"
                                                      << "taken,modified"
                                                      << "yyyy-MM-dd"
                                                      << "_"
                                                      << "2020-02-03_a.jpg" << true;
        QTest::newRow("fallback/damaged-then-modified") << "broken"
                                                        << "a.jpg"
                                                        << ""
                                                        << "Start"
                                                        << "taken, modified"
                                                        << "yyyy"
                                                        << "_"
                                                        << "2020_a.jpg" << true;
        QTest::newRow("fallback/first-found-wins") << "taken.jpg"
                                                   << "a.jpg"
                                                   << ""
                                                   << "Start"
                                                   << "Modified > Taken"
                                                   << "yyyy"
                                                   << "_"
                                                   << "2020_a.jpg" << true;
        QTest::newRow("format/compact-with-time") << "taken.jpg"
                                                  << "a.jpg"
                                                  << ""
                                                  << "End"
                                                  << "taken"
                                                  << "yyyyMMdd_HHmmss"
                                                  << "-"
                                                  << "a-20210714_093005.jpg" << true;
        QTest::newRow("format/month-name-and-quoted-text") << "taken.jpg"
                                                           << "a.jpg"
                                                           << ""
                                                           << "Start"
                                                           << "taken"
                                                           << "'Day' d MMM yy"
                                                           << " "
                                                           << "Day 14 Jul 21 a.jpg" << true;
        QTest::newRow("format/slash-becomes-dash") << "taken.jpg"
                                                   << "a.jpg"
                                                   << ""
                                                   << "Start"
                                                   << "taken"
                                                   << "dd/MM/yyyy"
                                                   << " "
                                                   << "14-07-2021 a.jpg" << true;
        QTest::newRow("marker/every-one-any-case") << "taken.jpg"
                                                   << "trip %Date% and %date%.jpg"
                                                   << ""
                                                   << "Marker"
                                                   << "taken"
                                                   << "yyyy"
                                                   << "_"
                                                   << "trip 2021 and 2021.jpg" << true;
        QTest::newRow("marker/none-in-name") << "taken.jpg"
                                             << "trip.jpg"
                                             << ""
                                             << "Marker"
                                             << "taken"
                                             << "yyyy"
                                             << ""
                                             << "trip.jpg" << true;
        QTest::newRow("marker/no-date-left") << "plain.jpg"
                                             << "trip %Date%.jpg"
                                             << ""
                                             << "Marker"
                                             << "taken"
                                             << "yyyy"
                                             << ""
                                             << "trip %Date%.jpg" << false;
        QTest::newRow("camera/filled") << "taken.jpg"
                                       << "a.jpg"
                                       << "%Date% %Camera%"
                                       << "marker"
                                       << "taken"
                                       << "yyyy-MM-dd"
                                       << ""
                                       << "2021-07-14 Tallowin Test Cam.jpg" << true;
        QTest::newRow("camera/in-separator") << "taken.jpg"
                                             << "a.jpg"
                                             << ""
                                             << "Start"
                                             << "taken"
                                             << "yyyy"
                                             << " %Camera% "
                                             << "2021 Tallowin Test Cam a.jpg" << true;
        QTest::newRow("camera/unknown-left") << "digitized.jpg"
                                             << "a %Camera%.jpg"
                                             << ""
                                             << "Start"
                                             << "taken"
                                             << "yyyy"
                                             << "_"
                                             << "2019_a %Camera%.jpg" << false;
        // Most cameras write their EXIF little-endian; a short model fits inside its entry.
        QTest::newRow("taken/little-endian-short-model") << "little-endian.jpg"
                                                         << "a.jpg"
                                                         << "%Date% %Camera%"
                                                         << "Marker"
                                                         << "taken"
                                                         << "yyyy-MM-dd HH.mm.ss"
                                                         << ""
                                                         << "2023-11-12 13.14.15 LE.jpg" << true;
        // Earlier rules change the name; the file read is still the file itself.
        QTest::newRow("reads-the-file-not-the-new-name") << "taken.jpg"
                                                         << "a.jpg"
                                                         << "renamed"
                                                         << "Start"
                                                         << "taken"
                                                         << "yyyy"
                                                         << "_"
                                                         << "2021_renamed.jpg" << true;
    }
    void applies() {
        QFETCH(QString, photo);
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(QString, where);
        QFETCH(QString, sources);
        QFETCH(QString, format);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QFETCH(bool, ticked);
        QTemporaryDir dir;
        copyPhotos(dir, {{name, photo}});
        RuleTable table;
        if (!before.isEmpty())
            table.addRule(RuleKinds::SetTo, before);
        const RuleSlot rule = dateRule(where, sources, format, separator);
        QVERIFY(!refusalOf(rule));
        table.addRule(rule);
        CollectingErrorReporter errors;
        const PreviewResult result = preview(dir, table, {name}, errors);
        QCOMPARE(result.outcome, PreviewOutcome::Done);
        QVERIFY(errors.empty());
        QCOMPARE(result.rows.size(), size_t(1));
        QCOMPARE(result.rows[0].newName, expected);
        QCOMPARE(result.rows[0].checked, ticked);
        QCOMPARE(result.rows[0].placeholderLeft, !ticked);
    }

    // The birth time where the file system keeps one; where it keeps none, the next source.
    void createdFallsBackWhereNoBirthTime() {
        QTemporaryDir dir;
        copyPhotos(dir, {{"a.jpg", "plain.jpg"}});
        const QDateTime born = QFileInfo(dir.filePath("a.jpg")).birthTime();
        RuleTable table;
        table.addRule(dateRule("Start", "created,modified", "yyyy-MM-dd HH.mm.ss", " "));
        CollectingErrorReporter errors;
        const PreviewResult result = preview(dir, table, {"a.jpg"}, errors);
        QCOMPARE(result.rows.size(), size_t(1));
        const QDateTime expected = born.isValid() ? born : Modified;
        QCOMPARE(result.rows[0].newName,
                 expected.toString("yyyy-MM-dd HH.mm.ss") + QStringLiteral(" a.jpg"));
        QVERIFY(result.rows[0].checked);
    }

    // A FIFO under a picture's name is never opened (it would block the preview), and a folder
    // is no picture: both only give their times.
    void readsOnlyRegularFiles() {
        QTemporaryDir dir;
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("pipe.jpg")).constData(), 0600) == 0);
        QVERIFY(QDir(dir.path()).mkdir("folder.jpg"));
        RuleTable table;
        table.addRule(dateRule("Start", "taken", "yyyy", "_"));
        CollectingErrorReporter errors;
        const PreviewResult result = preview(dir, table, {"pipe.jpg", "folder.jpg"}, errors);
        QCOMPARE(result.rows.size(), size_t(2));
        QCOMPARE(result.rows[0].newName, "%Date%_pipe.jpg");
        QCOMPARE(result.rows[1].newName, "%Date%_folder.jpg");
    }

    // Many files in one preview: each gets its own date, the ones without any are left
    // unticked, and the numbering after the date rule moves for every file.
    void previewOfManyFiles() {
        QTemporaryDir dir;
        copyPhotos(dir, {{"1.jpg", "taken.jpg"},
                         {"2.jpg", "plain.jpg"},
                         {"3.png", "plain.png"},
                         {"4.jpg", "digitized.jpg"}});
        RuleTable table;
        table.addRule(dateRule("Start", "taken", "yyyyMMdd", "_"));
        table.addRule(RuleKinds::AutoStartEnd, "End", "1", "1", "1");
        CollectingErrorReporter errors;
        const PreviewResult result =
            preview(dir, table, {"1.jpg", "2.jpg", "3.png", "4.jpg"}, errors);
        QCOMPARE(result.outcome, PreviewOutcome::Done);
        QStringList names;
        QList<bool> ticks;
        for (const PreviewEntry &row : result.rows) {
            names << row.newName;
            ticks << row.checked;
        }
        QCOMPARE(names, QStringList({"20210714_11.jpg", "%Date%_22.jpg", "%Date%_33.png",
                                     "20191231_44.jpg"}));
        QCOMPARE(ticks, QList<bool>({true, false, false, true}));
    }

    // Hundreds of pictures, with and without dates, read ahead on several threads: the rows
    // and the counter are those of a run on one thread, and each file is read once however
    // many date rules ask for its facts.
    void readAheadOnThreadsGivesTheSameRows() {
        const QStringList photos = {"taken.jpg", "plain.jpg", "digitized.jpg", "plain.png",
                                    "taken.jpg", "broken",    "taken.jpg",     "little-endian.jpg"};
        QTemporaryDir dir;
        QList<QPair<QString, QString>> files;
        QStringList names;
        for (int i = 0; i < 700; ++i) {
            const QString photo = photos[i % photos.size()];
            names << QStringLiteral("IMG_%1.%2")
                         .arg(i, 3, 10, QChar(u'0'))
                         .arg(photo.endsWith(u"png") ? "png" : "jpg");
            files.append({names.last(), photo});
        }
        copyPhotos(dir, files);
        RuleTable table;
        table.addRule(RuleKinds::Insert, " %Camera%", "End");
        table.addRule(dateRule("Start", "taken", "yyyyMMdd", "_"));
        table.addRule(RuleKinds::AutoStartEnd, "End", "1", "1", "1");
        table.addRule(dateRule("End", "modified", "yyyy", "-"));

        struct Run {
            QStringList rows;
            qint16 counter = 0;
            int reads = 0;
        };
        const auto run = [&](unsigned threads) {
            forceThreadCount(threads);
            std::atomic<int> reads{0};
            Mp3KindContext context{dir.path(), {}, {}};
            context.readPhoto = [&reads](const QString &path, PhotoFactsWanted wanted) {
                ++reads;
                return readPhotoFacts(path, wanted);
            };
            CollectingErrorReporter errors;
            const RuleEngine engine(table, errors, context);
            const PreviewResult result = PreviewBuilder(engine, errors).build(names);
            forceThreadCount(0);
            Run out;
            for (const PreviewEntry &row : result.rows)
                out.rows << QString::number(row.sourceIndex) + u' ' + row.newName +
                                QLatin1String(row.checked ? " ticked" : " unticked");
            out.counter = result.numbering.counter;
            out.reads = reads;
            [&] { QVERIFY(errors.empty()); }();
            return out;
        };
        const Run one = run(1);
        const Run several = run(4);
        QCOMPARE(one.rows.size(), names.size());
        QCOMPARE(several.rows, one.rows);
        QCOMPARE(several.counter, one.counter);
        QCOMPARE(one.reads, names.size());
        QCOMPARE(several.reads, names.size());
        QCOMPARE(one.rows.mid(0, 8),
                 QStringList({"0 20210714_IMG_000 Tallowin Test Cam1-2020.jpg ticked",
                              "1 %Date%_IMG_001 %Camera%2-2020.jpg unticked",
                              "2 20191231_IMG_002 %Camera%3-2020.jpg unticked",
                              "3 %Date%_IMG_003 %Camera%4-2020.png unticked",
                              "4 20210714_IMG_004 Tallowin Test Cam5-2020.jpg ticked",
                              "5 %Date%_IMG_005 %Camera%6-2020.jpg unticked",
                              "6 20210714_IMG_006 Tallowin Test Cam7-2020.jpg ticked",
                              "7 20231112_IMG_007 LE8-2020.jpg ticked"}));
        QCOMPARE(one.rows.last(), "699 %Date%_IMG_699 %Camera%700-2020.png unticked");
    }

    // A JPEG cut short anywhere gives its true date or none, never another.
    void cutShortGivesTheDateOrNone() {
        QFile source(QStringLiteral(TALLOWIN_TEST_DATA "/photos/taken.jpg"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray whole = source.readAll();
        const QDateTime taken(QDate(2021, 7, 14), QTime(9, 30, 5));
        QTemporaryDir dir;
        const QString path = dir.filePath("cut.jpg");
        int withDate = 0;
        for (qsizetype size = 0; size <= whole.size(); ++size) {
            QFile cut(path);
            QVERIFY(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
            cut.write(whole.left(size));
            cut.close();
            const PhotoFacts facts = readPhotoFacts(path);
            if (facts.taken) {
                QCOMPARE(*facts.taken, taken);
                ++withDate;
            }
            QVERIFY2(facts.camera.isEmpty() || facts.camera == u"Tallowin Test Cam",
                     qPrintable(facts.camera));
        }
        QVERIFY(withDate > 0);
        QVERIFY(readPhotoFacts(path).taken);
    }

    // The HEIC picture holds its date in a box the libexiv2 of Debian 12 does not find in
    // files libheif wrote: the date taken is then missing, and the fallback gives the date.
    // A libexiv2 that reads it must give the true date.
    void heicDateOrFallback() {
        QTemporaryDir dir;
        copyPhotos(dir, {{"a.heic", "taken.heic"}});
        const PhotoFacts facts = readPhotoFacts(dir.filePath("a.heic"));
        RuleTable table;
        table.addRule(dateRule("Start", "taken,modified", "yyyy-MM-dd", "_"));
        CollectingErrorReporter errors;
        const PreviewResult result = preview(dir, table, {"a.heic"}, errors);
        QCOMPARE(result.rows.size(), size_t(1));
        QVERIFY(result.rows[0].checked);
        if (facts.taken) {
            QCOMPARE(*facts.taken, QDateTime(QDate(2022, 3, 4), QTime(5, 6, 7)));
            QCOMPARE(facts.camera, "Tallowin Test Cam");
            QCOMPARE(result.rows[0].newName, "2022-03-04_a.heic");
        } else {
            QVERIFY(facts.camera.isEmpty());
            QCOMPARE(result.rows[0].newName, "2020-02-03_a.heic");
        }
    }

    // EXIF's date-time text: the layout cameras write, and what is no date.
    void exifDateText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: no date
        const QDateTime when(QDate(2021, 7, 14), QTime(9, 30, 5));
        QTest::newRow("plain") << "2021:07:14 09:30:05" << when;
        QTest::newRow("dashes") << "2021-07-14 09:30:05" << when;
        QTest::newRow("slashes") << "2021/07/14 09:30:05" << when;
        QTest::newRow("trailing-text") << "2021:07:14 09:30:05.123+02:00" << when;
        QTest::newRow("blank") << "    :  :     :  :  " << QDateTime();
        QTest::newRow("zeros") << "0000:00:00 00:00:00" << QDateTime();
        QTest::newRow("no-such-day") << "2021:02:30 09:30:05" << QDateTime();
        QTest::newRow("hour-24") << "2021:07:14 24:00:00" << QDateTime();
        QTest::newRow("short") << "2021:07:14 09:30" << QDateTime();
        QTest::newRow("dash-in-time") << "2021:07:14 09-30-05" << QDateTime();
        QTest::newRow("letter") << "2021:07:1x 09:30:05" << QDateTime();
    }
    void exifDateText() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> when = exifDateTime(text);
        QCOMPARE(when.has_value(), expected.isValid());
        if (when)
            QCOMPARE(*when, expected);
    }

    // Without a date rule, "%Date%" and "%Camera%" are text like any other: rules made before
    // the date rule existed tick the rows they always ticked.
    void placeholdersCountOnlyWithADateRule() {
        RuleTable table;
        table.addRule(RuleKinds::Insert, "%Date% %Camera% ", "Start");
        CollectingErrorReporter errors;
        const RuleEngine engine(table, errors);
        const PreviewResult result = PreviewBuilder(engine, errors).build(QStringList{"a.txt"});
        QCOMPARE(result.rows[0].newName, "%Date% %Camera% a.txt");
        QVERIFY(result.rows[0].checked);
        QVERIFY(!result.rows[0].placeholderLeft);
    }

    void refusedWhenMade_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("sources");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("param");
        QTest::newRow("where/unknown") << "Middle"
                                       << "taken"
                                       << "yyyy"
                                       << "where";
        QTest::newRow("sources/unknown-word") << "Start"
                                              << "taken,shot"
                                              << "yyyy"
                                              << "sources";
        QTest::newRow("sources/repeated") << "Start"
                                          << "taken,Taken"
                                          << "yyyy"
                                          << "sources";
        QTest::newRow("sources/none") << "End"
                                      << " , "
                                      << "yyyy"
                                      << "sources";
        QTest::newRow("format/empty") << "End"
                                      << "modified"
                                      << "  "
                                      << "format";
    }
    void refusedWhenMade() {
        QFETCH(QString, where);
        QFETCH(QString, sources);
        QFETCH(QString, format);
        QFETCH(QString, param);
        const auto refusal = refusalOf(dateRule(where, sources, format));
        QVERIFY(refusal);
        QCOMPARE(refusal->param, param);
        QVERIFY(!refusal->message.isEmpty());
    }

    void describesWhatItDoes_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("description");
        QTest::newRow("start") << "Start"
                               << "_"
                               << "Date: Insert the date taken, else modified as yyyy-MM-dd "
                                  "with \"_\" at the start of the file name";
        QTest::newRow("end-no-separator")
            << "End"
            << ""
            << "Date: Insert the date taken, else modified as yyyy-MM-dd at the end of the file "
               "name";
        QTest::newRow("marker") << "Marker"
                                << "_"
                                << "Date: Put the date taken, else modified as yyyy-MM-dd in "
                                   "place of %Date%";
    }
    void describesWhatItDoes() {
        QFETCH(QString, where);
        QFETCH(QString, separator);
        QFETCH(QString, description);
        QCOMPARE(dateRule(where, "taken,modified", "yyyy-MM-dd", separator)[Description],
                 description);
    }

    // Saved and loaded, a date rule comes back as it was ("|" in its separator too); a rules
    // file written before the date rule existed loads as it always did.
    void rulesFileRoundTrip() {
        QTemporaryDir dir;
        RuleTable t;
        t.addRule(dateRule("Start", "taken,modified", "yyyy-MM-dd", " | "));
        t.addRule("STANDARDREPLACE", "%Date%", "x", "0", "", "", "", "File Name: Replace %Date%");
        CollectingErrorReporter errors;
        QCOMPARE(RulesFile::write(dir.path(), "d", t, errors).outcome,
                 RulesFile::WriteOutcome::Written);
        QFile f(dir.filePath("d.rul"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines[0], "STANDARDDATE|Start|taken,modified|yyyy-MM-dd| %7C |||Date: Insert the "
                           "date taken, else modified as yyyy-MM-dd with \" %7C \" at the start "
                           "of the file name\r");
        QCOMPARE(lines[1], "STANDARDREPLACE|%Date%|x|0||||File Name: Replace %Date%\r");
        RuleTable back;
        QVERIFY(RulesFile::read(dir.filePath("d.rul"), back, errors));
        QCOMPARE(back, t);
        QVERIFY(errors.empty());
    }
    void oldRulesFileUnaffected() {
        QTemporaryDir dir;
        const QString path = dir.filePath("old.rul");
        const QByteArray old = "STANDARDINSERT|%Date%_|Start|||||File Name: Insert %Date%_ at "
                               "the start of the file name\r\n"
                               "STANDARDAUTOSTARTEND|End|1|1|1|||Auto Number\r\n";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
        f.close();
        RuleTable t;
        CollectingErrorReporter errors;
        std::vector<RulesFile::SkippedLine> skipped;
        QVERIFY(RulesFile::readKnownRules(path, t, errors, skipped));
        QVERIFY(skipped.empty());
        QCOMPARE(t.ruleCount(), 2);
        QCOMPARE(RulesFile::ruleLine(t.slot(1)) + "\r\n" + RulesFile::ruleLine(t.slot(2)) + "\r\n",
                 QString::fromUtf8(old));
        const RuleEngine engine(t, errors);
        const PreviewResult result = PreviewBuilder(engine, errors).build(QStringList{"a.jpg"});
        QCOMPARE(result.rows[0].newName, "%Date%_a1.jpg");
        QVERIFY(result.rows[0].checked);
    }
};

QTEST_GUILESS_MAIN(TestDateRule)
#include "tst_daterule.moc"
