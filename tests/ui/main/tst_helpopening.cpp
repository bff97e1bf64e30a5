#include "mainwindow_helper.h"

#include "shell/programfolder.h"
#include "ui/helpopener.h"
#include "ui/helpwindow.h"
#include "ui/previewwindow.h"
#include "ui/rulearea.h"
#include "ui/rulelayouts.h"
#include "ui/site.h"
#include "ui/versioncheck.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

using namespace tallowin;
using namespace testing;

namespace {

// Sets an environment variable for the life of the object.
class EnvironmentSet {
public:
    EnvironmentSet(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~EnvironmentSet() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

// F1 and the help window open pages of the program's help folder (or of the web site) through
// the desktop; no scratch file is written, and a failure says which of two things went wrong.
class TestHelpOpening : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void f1OpensThePageOfTheControl_data();
    void f1OpensThePageOfTheControl();
    void everyControlHasAPage_data();
    void everyControlHasAPage();
    void failuresSayWhatWentWrong_data();
    void failuresSayWhatWentWrong();
    void failureIsAWarningBox();
    void helpWindowShowsVersionAndOpensPages();
    void webPartsFollowTheSite_data();
    void webPartsFollowTheSite();
};

void TestHelpOpening::f1OpensThePageOfTheControl_data() {
    QTest::addColumn<QString>("control"); // "" for the main window itself
    QTest::addColumn<QString>("page");
    QTest::newRow("name-like") << "txtFileName"
                               << "page15.html";
    QTest::newRow("file-list") << "lstFilesToRename"
                               << "page15.html";
    QTest::newRow("rule-page") << "optStandardReplace"
                               << "page7.html";
    QTest::newRow("rules-list") << "lstStandardRules"
                                << "page12.html";
    QTest::newRow("main-window") << ""
                                 << "index.html";
    QTest::newRow("preview-window") << "frmPreviewStandard"
                                    << "page13.html";
    QTest::newRow("save-window") << "frmSaveRules"
                                 << "rulesfiles.html";
    QTest::newRow("load-window") << "frmLoadRules"
                                 << "rulesfiles.html";
    QTest::newRow("list-file-window") << "frmFromFile"
                                      << "listfile.html";
    QTest::newRow("help-window") << "frmHelp"
                                 << "index.html";
}

void TestHelpOpening::f1OpensThePageOfTheControl() {
    QFETCH(QString, control);
    QFETCH(QString, page);
    Fixture f;
    f.w().rules().addRule(RuleKinds::MiscTrim);
    f.w().displayRules();
    const QStringList before = QDir(programFolder()).entryList(QDir::AllEntries | QDir::Hidden);

    QWidget *target = nullptr;
    if (control.startsWith(u"frm")) {
        if (control == u"frmPreviewStandard")
            f.app->previewWindow()->showRows({});
        else
            f.click(control == u"frmSaveRules"   ? "cmdSave"
                    : control == u"frmLoadRules" ? "cmdLoad"
                    : control == u"frmFromFile"  ? "cmdFromFile"
                                                 : "cmdHelp");
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == control && top->isVisible())
                target = top;
        QVERIFY(target);
        // F1 pressed in whatever control of that window has the focus.
        if (target->focusWidget())
            target = target->focusWidget();
    } else if (control.isEmpty()) {
        target = &f.w();
        target->setFocus();
    } else {
        target = f.get(control.toLatin1().constData());
        QVERIFY(target);
        target->setFocus();
    }
    QApplication::setActiveWindow(target->window());
    QTest::keyClick(target, Qt::Key_A); // other keys open nothing
    QTest::keyClick(target, Qt::Key_F1);

    QTRY_COMPARE(f.urls.opened.size(), 1);
    const QUrl opened = f.urls.opened.first();
    QVERIFY(opened.isLocalFile());
    QCOMPARE(opened.toLocalFile(),
             QDir(programFolder()).absoluteFilePath(QStringLiteral("help/") + page));
    // Nothing is written on the way.
    QCOMPARE(QDir(programFolder()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

void TestHelpOpening::everyControlHasAPage_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("page"); // of the window itself; "" where each part has its own
    const QString pages[] = {"",
                             "page13.html",
                             "listfile.html",
                             "rulesfiles.html",
                             "rulesfiles.html",
                             "wizards.html",
                             "index.html",
                             "safety.html"};
    for (qsizetype i = 0; i < EveryWindow.size(); ++i)
        QTest::newRow(qPrintable(EveryWindow[i])) << EveryWindow[i] << pages[i];
}

// F1 in every control that can take the focus, in every view of a window, opens a page that
// the help folder holds: no control is left without one.
void TestHelpOpening::everyControlHasAPage() {
    QFETCH(QString, window);
    QFETCH(QString, page);
    QTemporaryDir dir;
    makeFiles(dir.path(), {"a.txt"});
    journalledRename(dir.path(), {"a.txt>b.txt"});
    Fixture f;
    f.chooseFolder(dir.path());
    QWidget *w = f.openWindow(window);
    QVERIFY(w);
    // The main window's rule side shows one page at a time: each is shown in turn.
    QList<std::function<void()>> views{[] {}};
    if (window == u"frmMain") {
        for (int tab = 1; tab < 5; ++tab)
            views << [&f, tab] { f.w().ruleArea()->showStandardTab(tab); };
        views << [&f] { f.w().ruleArea()->switchToMp3View(); };
    }
    // In the main window, each part opens its own page.
    QHash<QString, QString> parts{{"fraFileLocation", "page15.html"},
                                  {"fraFileList", "page15.html"},
                                  {"fraRulesList", "page12.html"}};
    for (const ui::RulePageInfo &p : ui::rulePages())
        parts.insert(p.frame, p.help);
    const auto partPage = [&](const QWidget *c) {
        for (; c && c != w; c = c->parentWidget())
            if (parts.contains(c->objectName()))
                return parts.value(c->objectName());
        return page;
    };
    QStringList faults;
    QSet<QString> seen;
    for (const auto &show : views) {
        show();
        for (QWidget *c : w->findChildren<QWidget *>()) {
            // A widget that hands its focus on (a tab widget to its tab bar) is tried as that.
            if (c->focusPolicy() == Qt::NoFocus || c->focusProxy() || !c->isVisible() ||
                c->window() != w || seen.contains(c->objectName() + c->metaObject()->className()))
                continue;
            seen.insert(c->objectName() + c->metaObject()->className());
            const QString name = c->objectName().isEmpty()
                                     ? QString::fromLatin1(c->metaObject()->className())
                                     : c->objectName();
            const bool wasEnabled = c->isEnabled();
            c->setEnabled(true);
            c->setFocus(Qt::OtherFocusReason);
            if (QApplication::focusWidget() != c) {
                faults << name + QStringLiteral(": cannot take the focus");
                c->setEnabled(wasEnabled);
                continue;
            }
            const qsizetype before = f.urls.opened.size();
            QTest::keyClick(c, Qt::Key_F1);
            c->setEnabled(wasEnabled);
            if (f.urls.opened.size() != before + 1) {
                faults << name + QStringLiteral(": F1 opened %1 pages")
                                     .arg(f.urls.opened.size() - before);
                continue;
            }
            const QString opened = f.urls.opened.last().fileName();
            if (!QFile::exists(QStringLiteral(TALLOWIN_SOURCE_DIR "/help/") + opened))
                faults << name + QStringLiteral(": ") + opened + QStringLiteral(" is missing");
            else if (!partPage(c).isEmpty() && opened != partPage(c))
                faults << name + QStringLiteral(": ") + opened;
        }
    }
    QVERIFY2(!seen.isEmpty(), "no control takes the focus");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestHelpOpening::failuresSayWhatWentWrong_data() {
    QTest::addColumn<bool>("launcherOnPath");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("no-browser") << false << "Browser Not Found"
                                << "Could not find associated Browser";
    QTest::newRow("open-failed") << true << "URL Failed"
                                 << "Web Page not Opened";
}

void TestHelpOpening::failuresSayWhatWentWrong() {
    QFETCH(bool, launcherOnPath);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Without a window system the desktop opens nothing, which makes both failures happen.
    if (QGuiApplication::platformName() != u"offscreen")
        QSKIP("needs the offscreen platform, which cannot open pages");
    QTemporaryDir bin;
    if (launcherOnPath) {
        QFile launcher(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(launcher.open(QIODevice::WriteOnly));
        launcher.write("#!/bin/sh\nexit 0\n");
        launcher.close();
        launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EnvironmentSet path("PATH", QFile::encodeName(bin.path()));
    EnvironmentSet browser("BROWSER", {});
    EnvironmentSet defaultBrowser("DEFAULT_BROWSER", {});

    ui::HelpOpener opener;
    QStringList told;
    opener.setWarning([&](const QString &t, const QString &x) { told << t << x; });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not support"));
    QVERIFY(!opener.openPage(QStringLiteral("page15.html")));
    QCOMPARE(told, (QStringList{title, text}));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not support"));
    told.clear();
    QVERIFY(!opener.openUrl(ui::HelpWindow::newsUrl()));
    QCOMPARE(told, (QStringList{title, text}));
}

void TestHelpOpening::failureIsAWarningBox() {
    if (QGuiApplication::platformName() != u"offscreen")
        QSKIP("needs the offscreen platform, which cannot open pages");
    QTemporaryDir bin;
    EnvironmentSet path("PATH", QFile::encodeName(bin.path()));
    EnvironmentSet browser("BROWSER", {});
    EnvironmentSet defaultBrowser("DEFAULT_BROWSER", {});
    ui::HelpOpener opener;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Runs inside the box's own event loop, once it is up.
    QTimer::singleShot(0, this, [&] {
        QMessageBox *box = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QMessageBox *>(top); b && b->isVisible())
                box = b;
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not support"));
    QVERIFY(!opener.openPage(QStringLiteral("index.html")));
    QCOMPARE(title, ui::HelpOpener::NoBrowserTitle);
    QCOMPARE(text, ui::HelpOpener::NoBrowserText);
    QCOMPARE(icon, QMessageBox::Warning);
}

void TestHelpOpening::helpWindowShowsVersionAndOpensPages() {
    Fixture f;
    f.click("cmdHelp");
    ui::HelpWindow *help = f.app->helpWindow();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
             QStringLiteral("You are currently using version: " TALLOWIN_VERSION));
    // The support lines name our own site (the test site here) and its issue tracker.
    const QString site = qEnvironmentVariable("TALLOWIN_SITE");
    QVERIFY(!site.isEmpty());
    QVERIFY(help->findChild<QLabel *>(QStringLiteral("Label4"))->text().contains(site));
    QVERIFY(help->findChild<QLabel *>(QStringLiteral("Label5"))
                ->text()
                .contains(ui::HelpWindow::issuesUrl().toString()));
    QVERIFY(ui::HelpWindow::issuesUrl().toString().startsWith(site));

    QTest::mouseClick(help->findChild<QWidget *>(QStringLiteral("cmdHelp")), Qt::LeftButton);
    QTest::mouseClick(help->findChild<QWidget *>(QStringLiteral("cmdVersion")), Qt::LeftButton);
    Q_EMIT help->findChild<QLabel *>(QStringLiteral("Label5"))
        ->linkActivated(ui::HelpWindow::issuesUrl().toString());
    QCOMPARE(
        f.urls.opened,
        (QList<QUrl>{QUrl::fromLocalFile(ui::HelpOpener::pagePath(QStringLiteral("index.html"))),
                     ui::siteUrl(u"/products/tallowin/showwhatsnew.asp"_qs),
                     ui::HelpWindow::issuesUrl()}));
    QVERIFY(help->isVisible());

    QTest::mouseClick(help->findChild<QWidget *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    QVERIFY(!help->isVisible());
    // A second opening shows the same window again.
    f.click("cmdHelp");
    QCOMPARE(f.app->helpWindow(), help);
    QVERIFY(help->isVisible());
}

void TestHelpOpening::webPartsFollowTheSite_data() {
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QString>("site");
    QTest::newRow("none") << QByteArray() << QString();
    QTest::newRow("blank") << QByteArray("  ") << QString();
    QTest::newRow("web site") << QByteArray("http://127.0.0.1:9/tallowin")
                              << u"http://127.0.0.1:9/tallowin"_qs;
    QTest::newRow("https") << QByteArray(" https://127.0.0.1:9 ") << u"https://127.0.0.1:9"_qs;
    // Requests go to web servers only.
    QTest::newRow("a file") << QByteArray("file:///etc/passwd") << QString();
    QTest::newRow("no host") << QByteArray("http://") << QString();
    QTest::newRow("other scheme") << QByteArray("ftp://example.org") << QString();
}

// Without a site the help window shows no web link and no news button, and the version check
// does not start; with one, the links lead to it and the check asks it.
void TestHelpOpening::webPartsFollowTheSite() {
    QFETCH(QByteArray, setting);
    QFETCH(QString, site);
    // Set, even empty, it wins over the build's setting and the older name.
    qputenv("TALLOWIN_SITE_URL", setting);
    const auto restore = qScopeGuard([] { qunsetenv("TALLOWIN_SITE_URL"); });
    QCOMPARE(ui::siteBaseUrl().toString(), site);
    QCOMPARE(ui::hasSite(), !site.isEmpty());

    Fixture f;
    f.click("cmdHelp");
    ui::HelpWindow *help = f.app->helpWindow();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->findChild<QPushButton *>(u"cmdCancel"_qs)->text(), u"Close"_qs);
    QCOMPARE(help->findChild<QWidget *>(u"cmdVersion"_qs) != nullptr, !site.isEmpty());
    QStringList links;
    for (QLabel *l : help->findChildren<QLabel *>())
        if (l->text().contains(u"href"_qs) || l->text().contains(u"://"_qs))
            links << l->text();
    if (site.isEmpty()) {
        QVERIFY2(links.isEmpty(), qPrintable(links.join(u'\n')));
    } else {
        QCOMPARE(links.size(), 2);
        QVERIFY(links.join(u' ').contains(site));
    }

    ui::VersionCheck check;
    QSignalSpy ended(&check, &ui::VersionCheck::finished);
    check.start();
    QCOMPARE(check.isRunning(), !site.isEmpty());
    if (check.isRunning()) // no server listens there: the check ends by itself
        QVERIFY(ended.wait(10000));
    QVERIFY(f.urls.opened.isEmpty());
}

QTEST_MAIN(TestHelpOpening)
#include "tst_helpopening.moc"
