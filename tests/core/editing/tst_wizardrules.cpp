#include "editing/wizardrules.h"
#include "shell/parallel.h"
#include "support/files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tallowin;

namespace {

const QString Mp3Data = QStringLiteral(TALLOWIN_TEST_DATA "/mp3");

std::vector<FileEntry> rowsOf(const QStringList &names, const QList<int> &unticked = {}) {
    std::vector<FileEntry> rows;
    for (const QString &n : names) {
        FileEntry e;
        e.fileName = n;
        e.checked = !unticked.contains(int(rows.size()));
        rows.push_back(e);
    }
    return rows;
}

QStringList newNames(const std::vector<PreviewEntry> &preview) {
    QStringList out;
    for (const PreviewEntry &e : preview)
        out << e.newName;
    return out;
}

QStringList numbered(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("IMG%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

} // namespace

class TestWizardRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offersFilesByExtension_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("offered");
        const int mp3 = int(WizardKind::Mp3), pictures = int(WizardKind::Picture);
        QTest::newRow("mp3/lower") << mp3 << "a.mp3" << true;
        QTest::newRow("mp3/upper") << mp3 << "b.MP3" << true;
        QTest::newRow("mp3/text") << mp3 << "c.txt" << false;
        QTest::newRow("mp3/no-dot") << mp3 << "mp3" << false;
        QTest::newRow("mp3/inner-dot") << mp3 << "a.mp3.txt" << false;
        QTest::newRow("mp3/picture") << mp3 << "a.jpg" << false;
        for (const char *ext :
             {"gif",  "jpg",  "bmp",  "raw", "tif", "jpeg", "pcx", "tiff", "JPG", "png",
              "heic", "HEIF", "webp", "cr2", "cr3", "nef",  "arw", "dng",  "orf", "RW2"})
            QTest::newRow(qPrintable(QStringLiteral("pictures/%1").arg(QLatin1String(ext))))
                << pictures << QStringLiteral("p.%1").arg(QLatin1String(ext)) << true;
        QTest::newRow("pictures/text") << pictures << "p.txt" << false;
        QTest::newRow("pictures/raw-inner-dot") << pictures << "p.nef.xmp" << false;
        QTest::newRow("pictures/mp3") << pictures << "p.mp3" << false;
        QTest::newRow("none/mp3") << int(WizardKind::None) << "a.mp3" << false;
    }
    void offersFilesByExtension() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(bool, offered);
        QCOMPARE(wizardOffersFile(WizardKind(kind), name), offered);
    }

    // The rules as the rules list and rules files show them.
    void writesTheWizardsRules() {
        const std::vector<RuleSlot> mp3 = mp3WizardRules(Mp3WizardTemplates[0]);
        QCOMPARE(mp3.size(), size_t(1));
        QCOMPARE(mp3[0][Kind], QStringLiteral("MP3"));
        QCOMPARE(mp3[0][Param1], QStringLiteral("%Artist% - %SongName%"));
        QCOMPARE(mp3[0][Description],
                 QStringLiteral("MP3 Files Change Name To: %Artist% - %SongName%"));

        for (const bool nameFirst : {true, false}) {
            const std::vector<RuleSlot> p =
                pictureWizardRules(QStringLiteral("Holiday"), nameFirst);
            QCOMPARE(p.size(), size_t(2));
            QCOMPARE(p[0][Kind], QStringLiteral("STANDARDSETTO"));
            QCOMPARE(p[0][Param1], QStringLiteral("Holiday"));
            QCOMPARE(p[0][Description], QStringLiteral("File Name: Set to Holiday exactly"));
            QCOMPARE(p[1][Kind], QStringLiteral("STANDARDAUTOSTARTEND"));
            const QString where = nameFirst ? QStringLiteral("End") : QStringLiteral("Start");
            QCOMPARE((QStringList{p[1][Param1], p[1][Param2], p[1][Param3], p[1][Param4],
                                  p[1][Param5], p[1][Param6]}),
                     (QStringList{where, "4", "1", "1", "", ""}));
            QCOMPARE(p[1][Description],
                     QStringLiteral("Auto Number: Place numbers at the %1 of the file name")
                         .arg(nameFirst ? "end" : "start"));
        }
    }

    // The preview shows the first ten ticked files with the names the rename will give them.
    void picturePreview_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QList<int>>("unticked");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("nameFirst");
        QTest::addColumn<QStringList>("expected");
        const QStringList three{"IMG1.JPG", "IMG2.JPG", "IMG3.JPG"};
        QTest::newRow("name-first")
            << three << QList<int>{} << "Holiday" << true
            << QStringList{"Holiday0001.JPG", "Holiday0002.JPG", "Holiday0003.JPG"};
        QTest::newRow("number-first")
            << three << QList<int>{} << "Holiday" << false
            << QStringList{"0001Holiday.JPG", "0002Holiday.JPG", "0003Holiday.JPG"};
        // Counted as the rename counts them: ticked files only.
        QTest::newRow("first-unticked") << three << QList<int>{0} << "Holiday" << true
                                        << QStringList{"Holiday0001.JPG", "Holiday0002.JPG"};
        QTest::newRow("empty-name")
            << QStringList{"IMG1.JPG"} << QList<int>{} << "" << true << QStringList{"0001.JPG"};
        QTest::newRow("inner-dot") << QStringList{"a.b.jpg"} << QList<int>{} << "Trip" << true
                                   << QStringList{"Trip0001.jpg"};
        QStringList ten;
        for (int i = 1; i <= 10; ++i)
            ten << QStringLiteral("Holiday%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        QTest::newRow("twelve-ticked") << numbered(12) << QList<int>{} << "Holiday" << true << ten;
        QTest::newRow("twelve-two-unticked")
            << numbered(12) << QList<int>{1, 5} << "Holiday" << true << ten;
    }
    void picturePreview() {
        QFETCH(QStringList, files);
        QFETCH(QList<int>, unticked);
        QFETCH(QString, name);
        QFETCH(bool, nameFirst);
        QFETCH(QStringList, expected);
        CollectingErrorReporter errors;
        const std::vector<FileEntry> rows = rowsOf(files, unticked);
        const std::vector<PreviewEntry> preview = wizardPreview(
            pictureWizardRules(name, nameFirst), QStringLiteral("/nowhere"), rows, errors);
        QVERIFY(errors.empty());
        QCOMPARE(newNames(preview), expected);
        // Each preview row names its own file.
        for (const PreviewEntry &e : preview)
            QCOMPARE(e.oldName(), rows[size_t(e.sourceIndex)].fileName);
    }

    // Numbered in the order taken: by the date taken, else the date last modified; files with
    // neither (gone since listed) keep their order at the end; unticked files keep their tick.
    void inOrderTakenSortsByDateTaken() {
        QTemporaryDir dir;
        const QString photos = QStringLiteral(TALLOWIN_TEST_DATA "/photos/");
        const QList<QPair<QString, QString>> files = {{"a.jpg", "taken.jpg"},     // 2021-07-14
                                                      {"b.png", "plain.png"},     // modified 2020
                                                      {"c.jpg", "digitized.jpg"}, // 2019-12-31
                                                      {"d.jpg", "plain.jpg"}};    // modified 2022
        for (const auto &[name, photo] : files) {
            QVERIFY(QFile::copy(photos + photo, dir.filePath(name)));
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::ReadWrite));
            const int year = name == u"b.png" ? 2020 : 2022;
            QVERIFY(f.setFileTime(QDateTime(QDate(year, 1, 1), QTime(12, 0)),
                                  QFileDevice::FileModificationTime));
        }
        const std::vector<FileEntry> sorted =
            inOrderTaken(rowsOf({"gone.jpg", "a.jpg", "b.png", "c.jpg", "d.jpg"}, {3}), dir.path());
        QStringList names;
        for (const FileEntry &e : sorted)
            names << e.fileName + (e.checked ? "" : " unticked");
        QCOMPARE(names, (QStringList{"c.jpg unticked", "b.png", "a.jpg", "d.jpg", "gone.jpg"}));
        // The wizard's rules then number them in that order.
        CollectingErrorReporter errors;
        QCOMPARE(
            newNames(wizardPreview(pictureWizardRules("Trip", true), dir.path(), sorted, errors)),
            (QStringList{"Trip0001.png", "Trip0002.jpg", "Trip0003.jpg", "Trip0004.jpg"}));
        // Cancelled, the rows come back as they were.
        const std::vector<FileEntry> kept =
            inOrderTaken(rowsOf({"d.jpg", "c.jpg"}), dir.path(), [] { return true; });
        QCOMPARE(kept[0].fileName, "d.jpg");
    }

    // Read on several threads, a long list sorts as on one: each file keyed by its own date,
    // equal dates in list order.
    void inOrderTakenOnThreads() {
        QTemporaryDir dir;
        const QString photos = QStringLiteral(TALLOWIN_TEST_DATA "/photos/");
        QStringList names, expected[3];
        for (int i = 0; i < 300; ++i) {
            const QString name = QStringLiteral("%1.jpg").arg(i, 3, 10, QChar(u'0'));
            names << name;
            const int kind = i % 3; // 0 taken in 2021, 1 digitized in 2019, 2 modified in 2020
            QVERIFY(QFile::copy(photos + (kind == 0   ? "taken.jpg"
                                          : kind == 1 ? "digitized.jpg"
                                                      : "plain.jpg"),
                                dir.filePath(name)));
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The later a plain file in the list, the earlier it was changed.
            QVERIFY(f.setFileTime(QDateTime(QDate(2020, 6, 1), QTime(0, 0)).addSecs(-i * 60),
                                  QFileDevice::FileModificationTime));
            if (kind == 2)
                expected[2].prepend(name);
            else
                expected[kind].append(name);
        }
        forceThreadCount(3);
        const std::vector<FileEntry> sorted = inOrderTaken(rowsOf(names), dir.path());
        forceThreadCount(0);
        QStringList got;
        for (const FileEntry &e : sorted)
            got << e.fileName;
        QCOMPARE(got, expected[1] + expected[2] + expected[0]);
    }

    // After Finish the main window lists the wizard's folder whole: the wizard's files with
    // its ticks and its order among themselves, every other file unticked in its name place,
    // and the wizard's files also where the main window's filter would leave them out.
    void listForWizardKeepsTheWizardsFiles_data() {
        QTest::addColumn<QString>("nameLike");
        QTest::addColumn<QStringList>("wizard"); // in the wizard's order; "-" unticked
        QTest::addColumn<QStringList>("listed"); // the list after Finish; "-" unticked
        const QStringList byName{"a.jpg", "-b.jpg", "c.jpg"};
        QTest::newRow("name order")
            << "*" << byName << QStringList{"a.jpg", "-b.jpg", "c.jpg", "-notes.txt", "-z.jpg"};
        // The picture wizard's order taken: its files keep the places they take by name.
        QTest::newRow("order taken")
            << "*" << QStringList{"c.jpg", "a.jpg", "-b.jpg"}
            << QStringList{"c.jpg", "a.jpg", "-b.jpg", "-notes.txt", "-z.jpg"};
        QTest::newRow("filter leaves them out")
            << "notes" << byName << QStringList{"a.jpg", "-b.jpg", "c.jpg", "-notes.txt"};
        QTest::newRow("a file gone since")
            << "*" << QStringList{"a.jpg", "gone.jpg", "c.jpg"}
            << QStringList{"a.jpg", "-b.jpg", "c.jpg", "-notes.txt", "-z.jpg"};
    }
    void listForWizardKeepsTheWizardsFiles() {
        QFETCH(QString, nameLike);
        QFETCH(QStringList, wizard);
        QFETCH(QStringList, listed);
        QTemporaryDir dir;
        tallowin::test::makeFiles(dir.path(),
                                  {"a.jpg", "b.jpg", "c.jpg", "notes.txt", "z.jpg", ".h.jpg"});
        std::vector<FileEntry> rows;
        for (const QString &w : wizard) {
            FileEntry e;
            e.fileName = QString(w).remove(0, w.startsWith(u'-') ? 1 : 0);
            e.checked = !w.startsWith(u'-');
            rows.push_back(e);
        }
        DirectoryFilter filter;
        filter.nameLike = nameLike;
        CollectingErrorReporter errors;
        const WizardListing result = listForWizard(dir.path(), filter, rows, errors);
        QVERIFY(errors.reports.empty());
        QVERIFY(result.listing.folder.known);
        const FileRows &got = result.listing.rows;
        QCOMPARE(result.ticks.size(), got.size());
        QStringList shown;
        for (size_t i = 0; i < got.size(); ++i) {
            shown << (result.ticks[i] ? QString() : QStringLiteral("-")) + got.name(i);
            // Listed with the dates a listing gives.
            QVERIFY2(got.created(i).isValid(), qPrintable(got.name(i)));
        }
        QCOMPARE(shown, listed);
    }

    // A folder that cannot be listed (reported) leaves the wizard's rows as they came.
    void listForWizardOfAFolderGone() {
        QTemporaryDir dir;
        const QString gone = dir.filePath(QStringLiteral("gone"));
        DirectoryFilter filter;
        CollectingErrorReporter errors;
        const WizardListing result =
            listForWizard(gone, filter, rowsOf({"a.jpg", "b.jpg"}, {1}), errors);
        QCOMPARE(errors.reports.size(), size_t(1));
        QCOMPARE(result.listing.rows.size(), size_t(2));
        QCOMPARE(result.listing.rows.name(1), QStringLiteral("b.jpg"));
        QCOMPARE(result.ticks, (std::vector<char>{1, 0}));
    }

    // Real tagged files read by the tag reader, as the MP3 kind reads them when renaming.
    void mp3Preview_data() {
        QTest::addColumn<int>("templ");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<bool>>("ticked");
        QTest::newRow("artist-song")
            << 0
            << QStringList{"AC-DC - Hells Bells.mp3", "Low Rate - Half Speed.MP3",
                           "%Artist% - %SongName%.mp3", "Xing Band - Variable.mp3"}
            << QList<bool>{true, true, false, true};
        QTest::newRow("artist-album-song") << DefaultMp3Template
                                           << QStringList{"AC-DC - Back in Black - Hells Bells.mp3",
                                                          "Low Rate - Twenty Two - Half Speed.MP3",
                                                          "%Artist% - %Album% - %SongName%.mp3",
                                                          "Xing Band - Rates - Variable.mp3"}
                                           << QList<bool>{true, true, false, true};
        QTest::newRow("genre-artist-song")
            << 1
            << QStringList{"Rock - AC-DC - Hells Bells.mp3",
                           "Electronic - Low Rate - Half Speed.MP3",
                           "%Genre% - %Artist% - %SongName%.mp3", "Jazz - Xing Band - Variable.mp3"}
            << QList<bool>{true, true, false, true};
    }
    void mp3Preview() {
        QFETCH(int, templ);
        QFETCH(QStringList, expected);
        QFETCH(QList<bool>, ticked);
        QTemporaryDir dir;
        const QStringList sources{"id3v23-and-v1.mp3", "mpeg2.mp3", "untagged-cbr.mp3",
                                  "vbr-xing.mp3"};
        const QStringList names{"id3v23-and-v1.mp3", "loud.MP3", "untagged-cbr.mp3",
                                "vbr-xing.mp3"};
        for (int i = 0; i < sources.size(); ++i)
            QVERIFY(QFile::copy(Mp3Data + u'/' + sources[i], dir.filePath(names[i])));
        CollectingErrorReporter errors;
        const std::vector<PreviewEntry> preview = wizardPreview(
            mp3WizardRules(Mp3WizardTemplates[templ]), dir.path(), rowsOf(names), errors);
        QVERIFY(errors.empty());
        QCOMPARE(newNames(preview), expected);
        QList<bool> ticks;
        for (const PreviewEntry &e : preview)
            ticks << e.checked;
        QCOMPARE(ticks, ticked);
    }
};

QTEST_GUILESS_MAIN(TestWizardRules)
#include "tst_wizardrules.moc"
