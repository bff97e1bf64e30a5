#include "mainwindow_helper.h"

#include <QApplication>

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
        makeFiles(dir.path(), {"a.txt", "b.txt"});
        journalledRename(dir.path(), {"a.txt>c.txt"});
        Fixture f;
        f.chooseFolder(dir.path());
        QWidget *w = f.openWindow(window);
        QVERIFY(w);
        QWidget *first = w->focusWidget();
        for (QWidget *c = w->nextInFocusChain(); (!first || !first->isVisible()) && c != w;
             c = c->nextInFocusChain())
            if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
                first = c;
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);

        QList<QWidget *> chain{first};
        for (int i = 0; i < 200; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            QVERIFY2(now && now->window() == w, "Tab left the window");
            // Tab may move inside a control first (the links of a label).
            if (now == chain.last())
                continue;
            if (chain.contains(now))
                break;
            chain << now;
        }
        QVERIFY2(chain.size() > 1, qPrintable(describe(first)));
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
            QVERIFY2(!goesBack(a, b), qPrintable(QStringLiteral("%1 -> %2 in\n  %3")
                                                     .arg(describe(a), describe(b),
                                                          order.join(QStringLiteral("\n  ")))));
        }
    }
};

QTEST_MAIN(TestTabOrder)
#include "tst_taborder.moc"
