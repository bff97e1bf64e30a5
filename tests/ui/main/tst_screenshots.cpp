// The pictures of the README and of the help show the program as it is: the screenshot program
// draws them again here (scripts/screenshots.sh, as they were made), and every committed
// picture must have the size the program draws now, and the toolbar the pictures show must be
// the toolbar the program has now. Each picture folder's manifest.txt, written with its
// pictures, says what they show.

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Source = QStringLiteral(TALLOWIN_SOURCE_DIR);

struct Manifest {
    bool read = false;
    QString font;
    QMap<QString, QSize> pictures;
    QStringList toolbar;
};

Manifest readManifest(const QString &folder) {
    Manifest m;
    QFile f(folder + QStringLiteral("/manifest.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return m;
    m.read = true;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        if (parts.value(0) == u"font") {
            m.font = parts.mid(1).join(u' ');
        } else if (parts.value(0) == u"picture") {
            const QStringList size = parts.value(2).split(u'x');
            m.pictures.insert(parts.value(1), QSize(size.value(0).toInt(), size.value(1).toInt()));
        } else if (parts.value(0) == u"toolbar") {
            m.toolbar << parts.mid(1).join(u' ');
        }
    }
    return m;
}

// A PNG's size from its header.
QSize pngSize(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = f.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG"))
        return {};
    const auto be = [&](int at) {
        return int((uchar(head[at]) << 24) | (uchar(head[at + 1]) << 16) |
                   (uchar(head[at + 2]) << 8) | uchar(head[at + 3]));
    };
    return {be(16), be(20)};
}

} // namespace

class TestScreenshots : public QObject {
    Q_OBJECT

    QTemporaryDir m_drawn;

private Q_SLOTS:
    // The pictures as the program draws them now, made the way the committed ones were.
    void initTestCase() {
        QVERIFY(m_drawn.isValid());
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TALLOWIN_SCREENSHOTS"), QStringLiteral(TALLOWIN_SCREENSHOTS));
        env.insert(QStringLiteral("TMPDIR"), m_drawn.path());
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QStringLiteral("bash"), {Source + QStringLiteral("/scripts/screenshots.sh"),
                                           m_drawn.filePath(QStringLiteral("docs/screenshots")),
                                           m_drawn.filePath(QStringLiteral("help/images"))});
        QVERIFY(run.waitForFinished(240000));
        const QByteArray output = run.readAll();
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 output.constData());
    }

    void committedPicturesAreDrawnNow_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("README") << QStringLiteral("docs/screenshots");
        QTest::newRow("help") << QStringLiteral("help/images");
    }
    void committedPicturesAreDrawnNow() {
        QFETCH(QString, folder);
        const QString committedFolder = Source + u'/' + folder;
        const Manifest committed = readManifest(committedFolder);
        const Manifest now = readManifest(m_drawn.filePath(folder));
        QVERIFY2(committed.read, qPrintable(folder + " has no manifest.txt"));
        QVERIFY(now.read);

        // The committed manifest tells the committed pictures: every one, at its size.
        const QStringList files =
            QDir(committedFolder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        QCOMPARE(files, QStringList(committed.pictures.keys()));
        for (const QString &file : files)
            QVERIFY2(pngSize(committedFolder + u'/' + file) == committed.pictures.value(file),
                     qPrintable(file + " is not the size its manifest says"));

        // The toolbar the pictures show is the program's toolbar.
        QCOMPARE(committed.toolbar, now.toolbar);
        QVERIFY(!now.toolbar.isEmpty());
        // The same pictures are drawn, each at the size it has.
        QCOMPARE(QStringList(committed.pictures.keys()), QStringList(now.pictures.keys()));
        if (committed.font != now.font)
            QSKIP(qPrintable(QStringLiteral("the pictures were drawn with the font %1, this "
                                            "machine draws with %2: sizes not compared")
                                 .arg(committed.font, now.font)));
        for (auto p = now.pictures.cbegin(); p != now.pictures.cend(); ++p)
            QVERIFY2(committed.pictures.value(p.key()) == p.value(),
                     qPrintable(QStringLiteral("%1 is drawn %2x%3 now: run scripts/screenshots.sh")
                                    .arg(p.key())
                                    .arg(p.value().width())
                                    .arg(p.value().height())));
    }
};

QTEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
