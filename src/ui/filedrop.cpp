#include "ui/filedrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QToolTip>
#include <QUrl>
#include <QWidget>

namespace tallowin::ui {

FileDrop fileDropOf(const QMimeData *mime) {
    FileDrop drop;
    if (!mime || !mime->hasUrls())
        return drop;
    const QList<QUrl> urls = mime->urls();
    // Several items have no one meaning here: which folder, which rules?
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return drop;
    const QString path = urls.first().toLocalFile();
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (info.isDir())
        drop.kind = FileDrop::Folder;
    else if (!info.isFile())
        return drop;
    else if (suffix == u"rul")
        drop.kind = FileDrop::RulesFile;
    else if (suffix == u"csv" || suffix == u"txt")
        drop.kind = FileDrop::ListFile;
    else
        return drop;
    drop.path = info.absoluteFilePath();
    return drop;
}

QString FileDropTarget::refusalText() {
    return tr("Only one folder, rules file (.rul) or list file (.csv, .txt) can be dropped "
              "here.");
}

FileDropTarget::FileDropTarget(QWidget *window) : QObject(window) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->acceptDrops())
            w->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(event);
        // Text dragged onto a text box is the box's own business.
        if (!e->mimeData()->hasUrls())
            return false;
        const FileDrop drop = fileDropOf(e->mimeData());
        // Taken as a copy or a link, never a move: the program that gave the files must not
        // delete them because this window took them.
        const Qt::DropActions possible = e->possibleActions();
        const Qt::DropAction action = possible & Qt::CopyAction   ? Qt::CopyAction
                                      : possible & Qt::LinkAction ? Qt::LinkAction
                                                                  : Qt::IgnoreAction;
        if (drop.kind == FileDrop::Refused || action == Qt::IgnoreAction) {
            e->ignore();
            // The pointer shows the refusal; a hint beside it says what would be taken. A
            // refused drag gets no leave event, so nothing may wait for one to tidy up.
            if (event->type() == QEvent::DragEnter && watched->isWidgetType()) {
                auto *w = static_cast<QWidget *>(watched);
                QToolTip::showText(w->mapToGlobal(e->position().toPoint()), refusalText(), w, {},
                                   5000);
            }
            return true;
        }
        e->setDropAction(action);
        e->accept();
        if (event->type() != QEvent::Drop)
            return true;
        switch (drop.kind) {
        case FileDrop::Folder:
            Q_EMIT folderDropped(drop.path);
            break;
        case FileDrop::RulesFile:
            Q_EMIT rulesFileDropped(drop.path);
            break;
        case FileDrop::ListFile:
            Q_EMIT listFileDropped(drop.path);
            break;
        case FileDrop::Refused:
            break;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace tallowin::ui
