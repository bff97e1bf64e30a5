#include "mainwindow_helper.h"

#include "ui/columnfitter.h"
#include "ui/previewwindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QSplitter>
#include <QTableView>

using namespace tallowin;
using namespace tallowin::ui;
using namespace testing;

namespace {

const QString LongName = QStringLiteral("Holiday at the beach with grandparents.jpg");

// A drag with the left button held, as the mouse does it.
void drag(QWidget *w, QPoint from, QPoint to) {
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}

// True when the cell of `row` in the name column shows its whole text.
bool wholeName(QTableView *view, int row, int column) {
    const QModelIndex index = view->model()->index(row, column);
    return view->columnWidth(column) >= view->sizeHintForIndex(index).width();
}

} // namespace

// File names are what the user reads: at 1024x700 a long name shows whole in the file list and
// in the preview, every column edge and the divider beside the list can be dragged, and the
// widths chosen come back at the next start.
class TestColumns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9)); }

    void longNamesReadWholeAt1024x700() {
        QCOMPARE(LongName.size() - 4, 38);
        QTemporaryDir dir;
        makeFiles(dir.path(), {LongName, "b.txt"});
        Fixture f;
        f.w().resize(1024, 700);
        f.w().show();
        f.chooseFolder(dir.path());
        QCOMPARE(f.w().size(), QSize(1024, 700));
        auto *files = f.get<QTableView>("lstFilesToRename");
        const int row = f.names().indexOf(LongName);
        QVERIFY(row >= 0);
        QTRY_VERIFY2(wholeName(files, row, FileListModel::NameColumn),
                     qPrintable(QString::number(files->columnWidth(0))));
        // A caption the column cuts is whole in its hover text.
        QCOMPARE(files->model()->headerData(FileListModel::NumberColumn, Qt::Horizontal,
                                            Qt::ToolTipRole),
                 QVariant(QStringLiteral("Number Adj Name")));

        f.w().rules().addRule(RuleKinds::Insert, QStringLiteral("x"), QStringLiteral("Start"));
        f.w().displayRules();
        f.w().preview();
        PreviewWindow *preview = f.app->previewWindow();
        QTRY_VERIFY(preview->isVisible());
        QVERIFY(preview->width() <= 1024 && preview->height() <= 700);
        auto *rows = preview->findChild<QTableView *>(QStringLiteral("lstpreview"));
        const int shown = rows->model()->index(0, 0).data() == LongName ? 0 : 1;
        QCOMPARE(rows->model()->index(shown, 0).data().toString(), LongName);
        QTRY_VERIFY(wholeName(rows, shown, 0));
        QVERIFY(wholeName(rows, shown, 1));
    }

    void edgesAndDividerDragAndAreRemembered() {
        QTemporaryDir dir;
        makeFiles(dir.path(), {"a.txt"});
        Fixture f;
        f.w().resize(1024, 700);
        f.w().show();
        f.chooseFolder(dir.path());
        auto *files = f.get<QTableView>("lstFilesToRename");
        QHeaderView *header = files->horizontalHeader();
        QTRY_VERIFY(header->isVisible());

        // The name's edge: the name narrows by the drag, the date beside it widens by as much,
        // and the columns still fill the list.
        const int name = header->sectionSize(0);
        const int date = header->sectionSize(1);
        const int edge = header->sectionViewportPosition(0) + name - 1;
        const int y = header->height() / 2;
        drag(header->viewport(), QPoint(edge, y), QPoint(edge - 40, y));
        QCOMPARE(header->sectionSize(0), name - 40);
        QCOMPARE(header->sectionSize(1), date + 40);
        QCOMPARE(header->length(), files->viewport()->width());
        // The number's edge: the name gives the width.
        const int number = header->sectionSize(2);
        const int last = header->sectionViewportPosition(2) + number - 1;
        drag(header->viewport(), QPoint(last, y), QPoint(last - 20, y));
        QCOMPARE(header->sectionSize(2), number - 20);
        QCOMPARE(header->length(), files->viewport()->width());

        // The divider goes where it is dragged, not a few pixels.
        QSplitter *split = f.w().splitter();
        const int left = split->sizes().at(0);
        QSplitterHandle *handle = split->handle(1);
        const QPoint middle = handle->rect().center();
        drag(handle, middle, middle + QPoint(100, 0));
        // Within the handle's own width of where it was let go.
        QVERIFY2(qAbs(split->sizes().at(0) - (left + 100)) <= handle->width(),
                 qPrintable(QString::number(split->sizes().at(0))));

        const QList<int> sizes = split->sizes();
        const QString columns = f.files().columns()->state();
        QCOMPARE(columns, QStringLiteral("%1,%2").arg(date + 40).arg(number - 20));
        f.w().close();
        f.restart();
        f.w().resize(1024, 700);
        f.w().show();
        QCOMPARE(f.files().columns()->state(), columns);
        QTRY_COMPARE(f.w().splitter()->sizes(), sizes);
    }
};

QTEST_MAIN(TestColumns)
#include "tst_columns.moc"
