#include "mainwindow_helper.h"

#include "ui/rulearea.h"
#include "ui/wizardwindow.h"

#include <QApplication>

#include <functional>

using namespace tallowin;
using namespace tallowin::ui;
using namespace testing;

namespace {

// Where `w` lies in its window.
QRect placeOf(const QWidget *w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

QString describe(const QWidget *w) {
    const QRect r = placeOf(w);
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                       : w->objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// Whether Tab from `a` to `b` goes back against the reading order: to a control on a line above
// that is not in a column further right (a panel beside), or to one on the same line further
// left.
bool goesBack(const QWidget *a, const QWidget *b) {
    const QRect ra = placeOf(a);
    const QRect rb = placeOf(b);
    const bool sameLine = rb.top() < ra.bottom() && ra.top() < rb.bottom();
    if (sameLine)
        return rb.right() < ra.left();
    const bool above = rb.bottom() <= ra.top();
    const bool columnRight = rb.left() >= ra.right() - 2;
    return above && !columnRight;
}

} // namespace

// Tab walks every window in reading order: top to bottom, and left to right along a line.
class TestTabOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabFollowsTheScreen_data() {
        QTest::addColumn<QString>("window");
        for (const QString &w : EveryWindow)
            QTest::newRow(qPrintable(w)) << w;
    }

    void tabFollowsTheScreen() {
        QFETCH(QString, window);
        QTemporaryDir dir;
        makeFiles(dir.path(), {"a.jpg", "b.jpg"});
        journalledRename(dir.path(), {"a.jpg>c.jpg"});
        Fixture f;
        f.chooseFolder(dir.path());
        QWidget *w = f.openWindow(window);
        QVERIFY(w);
        // Windows that show one part at a time are walked in each.
        QList<QPair<QString, std::function<void()>>> views{{QStringLiteral("first"), [] {}}};
        const auto press = [w](const char *button) {
            QTest::mouseClick(w->findChild<QWidget *>(QLatin1String(button)), Qt::LeftButton);
        };
        if (window == u"frmMain") {
            for (int tab = 1; tab < 5; ++tab)
                views.append({QStringLiteral("page %1").arg(tab),
                              [&f, tab] { f.w().ruleArea()->showStandardTab(tab); }});
            views.append({QStringLiteral("mp3"), [&f] { f.w().ruleArea()->switchToMp3View(); }});
        } else if (window == u"frmWizard") {
            views.append(
                {QStringLiteral("files"), [=, &dir] {
                     press("cmdPictureWizard");
                     // The next screen needs the pictures of a folder.
                     QSignalSpy listed(w, SIGNAL(filesListed()));
                     auto *folder = w->findChild<QLineEdit *>(QStringLiteral("dirFileLocation"));
                     folder->setText(dir.path());
                     QTest::keyClick(folder, Qt::Key_Return);
                     QVERIFY(listed.wait(10000));
                     QTRY_COMPARE(static_cast<WizardWindow *>(w)->files().size(), size_t(2));
                 }});
            views.append({QStringLiteral("picture name"), [=] { press("cmdButton1"); }});
        }
        for (const auto &[view, show] : views) {
            show();
            if (window == u"frmWizard" && view != u"first") {
                const char *screen = view == u"files" ? "fraStep1" : "fraStep2Picture";
                QTRY_VERIFY2(w->findChild<QWidget *>(QLatin1String(screen))->isVisible(),
                             qPrintable(view));
            }
            const QString fault = walk(w);
            QVERIFY2(fault.isEmpty(), qPrintable(view + QStringLiteral(": ") + fault));
        }
    }

private:
    // Presses Tab round `w` from its focus and tells where the order goes back; "" when it
    // never does.
    static QString walk(QWidget *w) {
        QWidget *first = w->focusWidget();
        for (QWidget *c = w->nextInFocusChain();
             (!first || !first->isVisible() || !first->isEnabled()) && c != w;
             c = c->nextInFocusChain())
            if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
                first = c;
        if (!first)
            return QStringLiteral("no control takes the focus");
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget *> chain{first};
        for (int i = 0; i < 200; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            if (!now || now->window() != w)
                return QStringLiteral("Tab left the window");
            // Tab may move inside a control first (the links of a label).
            if (now == chain.last())
                continue;
            if (chain.contains(now))
                break;
            chain << now;
        }
        if (chain.size() < 2)
            return QStringLiteral("Tab stays on ") + describe(first);
        // The walk starts anywhere: it is read from its top-left control round the cycle.
        qsizetype start = 0;
        for (qsizetype i = 1; i < chain.size(); ++i) {
            const QRect r = placeOf(chain[i]);
            const QRect s = placeOf(chain[start]);
            if (r.top() < s.top() || (r.top() == s.top() && r.left() < s.left()))
                start = i;
        }
        QStringList order;
        for (qsizetype k = 0; k < chain.size(); ++k)
            order << describe(chain[(start + k) % chain.size()]);
        for (qsizetype k = 0; k + 1 < chain.size(); ++k) {
            const QWidget *a = chain[(start + k) % chain.size()];
            const QWidget *b = chain[(start + k + 1) % chain.size()];
            if (goesBack(a, b))
                return QStringLiteral("%1 -> %2 in\n  %3")
                    .arg(describe(a), describe(b), order.join(QStringLiteral("\n  ")));
        }
        return {};
    }
};

QTEST_MAIN(TestTabOrder)
#include "tst_taborder.moc"
