#pragma once

#include <QObject>
#include <QString>

class QMimeData;
class QWidget;

namespace tallowin::ui {

// What a drag carries, as the main window takes it: one folder (to list), one rules file
// (".rul", to load) or one list file (".csv", ".txt", for From File). Anything else (several
// items, a file of another kind, something not on this computer) is refused.
struct FileDrop {
    enum Kind { Refused, Folder, RulesFile, ListFile };
    Kind kind = Refused;
    QString path;
};
FileDrop fileDropOf(const QMimeData *mime);

// Takes drops on `window` and on every control in it that takes drops of its own (a text box
// would take a dropped folder as text): a drag of files is accepted only when fileDropOf
// accepts it, and the drop is announced by kind; a refused one says beside the pointer what
// would be taken. Other drags (text onto a text box) are left
// to the control.
class FileDropTarget : public QObject {
    Q_OBJECT
public:
    explicit FileDropTarget(QWidget *window);
    // What a refused drag shows beside the pointer.
    static QString refusalText();

Q_SIGNALS:
    void folderDropped(const QString &path);
    void rulesFileDropped(const QString &path);
    void listFileDropped(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tallowin::ui
