#include "mainwindow_helper.h"

#include "engine/rulekinds.h"
#include "journal/journal.h"
#include "rename/renamer.h"
#include "shell/errorreport.h"

#include "ui/helpwindow.h"
#include "ui/listfilewindow.h"
#include "ui/previewwindow.h"
#include "ui/ruleswindows.h"
#include "ui/undohistorywindow.h"
#include "ui/wizardwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QTabBar>

namespace testing {

UrlRecorder::UrlRecorder() {
    for (const char *scheme : {"file", "http", "https"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "openUrl");
}

UrlRecorder::~UrlRecorder() {
    for (const char *scheme : {"file", "http", "https"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void journalledRename(const QString &folder, const QStringList &pairs) {
    std::vector<tallowin::PreviewEntry> rows;
    for (const QString &p : pairs) {
        tallowin::PreviewEntry row;
        row.setOldName(p.section(u'>', 0, 0));
        row.newName = p.section(u'>', 1);
        row.checked = true;
        rows.push_back(row);
    }
    tallowin::JournalStore journals;
    tallowin::JournalWriter journal(journals, folder);
    tallowin::CollectingErrorReporter errors;
    tallowin::Renamer renamer(errors);
    renamer.setObserver(&journal);
    QCOMPARE(renamer.run(folder, rows).failedCount(), 0);
}

Fixture::Fixture() {
    restart();
}

Fixture::~Fixture() {
    delete app.data();
}

void Fixture::restart() {
    delete app.data();
    app = new tallowin::ui::AppController(settings);
    // The start-up listing ends before a test lists anything of its own.
    if (!listAfter([this] { app->openMainWindow(); }))
        qWarning("listing did not end");
}

bool Fixture::listAfter(const std::function<void()> &action) {
    QPointer<tallowin::ui::FileSelectionPanel> panel =
        app->mainWindow() ? app->mainWindow()->files() : nullptr;
    std::unique_ptr<QSignalSpy> done;
    if (panel)
        done = std::make_unique<QSignalSpy>(panel.data(),
                                            &tallowin::ui::FileSelectionPanel::listingFinished);
    action();
    if (!done) // the action opened the main window
        done = std::make_unique<QSignalSpy>(app->mainWindow()->files(),
                                            &tallowin::ui::FileSelectionPanel::listingFinished);
    // Not QSignalSpy::wait: it opens an event loop, and none opens after a test used Exit.
    return QTest::qWaitFor([&] { return !done->isEmpty(); }, 10000);
}

void Fixture::chooseFolder(const QString &path) {
    listAfter([&] {
        auto *dir = get<QLineEdit>("dirFileLocation");
        dir->setFocus();
        dir->setText(path);
        QTest::keyClick(dir, Qt::Key_Return);
    });
}

bool Fixture::clickTab(const QString &name) {
    for (QTabBar *bar : app->mainWindow()->findChildren<QTabBar *>()) {
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabData(i).toString() == name) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                return true;
            }
        }
    }
    return false;
}

QString Fixture::text(const char *label) {
    return get<QLabel>(label)->text();
}

QStringList Fixture::names() {
    QStringList out;
    for (const auto &e : model().rows())
        out << e.fileName;
    return out;
}

const QStringList EveryWindow = {"frmMain",      "frmPreviewStandard", "frmFromFile",
                                 "frmSaveRules", "frmLoadRules",       "frmWizard",
                                 "frmHelp",      "frmUndoHistory"};

QWidget *Fixture::openWindow(const QString &objectName) {
    using namespace tallowin::ui;
    QWidget *w = nullptr;
    if (objectName == u"frmMain") {
        w = app->mainWindow();
    } else if (objectName == u"frmPreviewStandard") {
        tallowin::PreviewEntry row;
        row.setOldName(QStringLiteral("a.txt"));
        row.newName = QStringLiteral("b.txt");
        row.checked = true;
        app->previewWindow()->showRows({row});
        w = app->previewWindow();
    } else if (objectName == u"frmFromFile") {
        app->showFromFile();
        w = app->listFileWindow();
    } else if (objectName == u"frmSaveRules") {
        if (app->mainWindow()->rules().slot(1).isFree())
            app->mainWindow()->rules().addRule(tallowin::RuleKinds::MiscTrim);
        app->saveRules();
        w = app->saveRulesWindow();
    } else if (objectName == u"frmLoadRules") {
        app->loadRules();
        w = app->loadRulesWindow();
    } else if (objectName == u"frmWizard") {
        app->showWizard();
        w = app->wizardWindow();
    } else if (objectName == u"frmHelp") {
        app->showHelp();
        w = app->helpWindow();
    } else if (objectName == u"frmUndoHistory") {
        app->showUndoHistory();
        w = app->undoHistoryWindow();
        if (!QTest::qWaitFor([w] { return !static_cast<UndoHistoryWindow *>(w)->isLoading(); }))
            return nullptr;
    }
    if (!w || w->objectName() != objectName || !QTest::qWaitFor([w] { return w->isVisible(); }))
        return nullptr;
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w) ? w : nullptr;
}

QStringList Fixture::rules() {
    QStringList out;
    const QAbstractItemModel *model = get<QAbstractItemView>("lstStandardRules")->model();
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->index(i, 0).data().toString();
    return out;
}

} // namespace testing
