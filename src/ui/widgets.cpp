#include "ui/widgets.h"

#include "shell/windowplacement.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWindow>

// Resources of a static library must be registered by hand.
static void initTallowinResources() {
    Q_INIT_RESOURCE(tallowin);
}

namespace tallowin::ui {

void ensureResources() {
    static const bool done = [] {
        initTallowinResources();
        return true;
    }();
    (void)done;
}

QIcon themedIcon(const char *themeName, const char *resourceName) {
    ensureResources();
    const QString res = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(resourceName));
    return QIcon::fromTheme(QLatin1String(themeName), QIcon(res));
}

namespace {

// Rows at least as high as the view's font needs, so accents above capitals are not cut off.
class FontRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        const auto *view = qobject_cast<const QWidget *>(parent());
        s.setHeight(std::max(s.height(), view ? rowHeightFor(view) : 0));
        return s;
    }
};

} // namespace

int rowHeightFor(const QWidget *view) {
    const QFontMetrics fm = view->fontMetrics();
    const int indicator = view->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, view);
    return std::max(fm.lineSpacing(), indicator) + std::max(6, fm.height() / 2);
}

void setUpItemView(QAbstractItemView *view, const QString &accessibleName,
                   const QString &description) {
    view->setTabKeyNavigation(false);
    view->setAccessibleName(accessibleName);
    view->setAccessibleDescription(description.isEmpty() ? view->toolTip() : description);
    view->setItemDelegate(new FontRowDelegate(view));
    if (auto *table = qobject_cast<QTableView *>(view)) {
        // Fixed heights: the view never measures 100,000 rows.
        QHeaderView *rows = table->verticalHeader();
        rows->setSectionResizeMode(QHeaderView::Fixed);
        rows->setMinimumSectionSize(rowHeightFor(view));
        rows->setDefaultSectionSize(rowHeightFor(view));
    }
}

namespace {

// Qt names a combo box on Linux by the entry it shows ("/"), leaving the purpose to a label
// relation that not every reader follows. This one says its accessible name, its buddy's text
// when it has none, and the entry only as a last resort; the entry stays its value.
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }

    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        if (child && child->object() == box()->view())
            return 0;
        if (child && box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface *focusChild() const override {
        return box()->isEditable() ? child(1) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        const QString shown =
            box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        if (t == QAccessible::Value)
            return shown;
        const QString own = QAccessibleWidget::text(t);
        return t == QAccessible::Name && own.isEmpty() ? shown : own;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const bool open = box()->view()->isVisible();
        s.expandable = true;
        s.expanded = open;
        s.collapsed = !open;
        s.editable = box()->isEditable();
        return s;
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }
    void doAction(const QString &action) override {
        if (action == showMenuAction() || action == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *namedComboBoxFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("QComboBox"))
        if (auto *box = qobject_cast<QComboBox *>(object))
            return new NamedComboBox(box);
    return nullptr;
}

} // namespace

QString withoutMnemonic(const QString &caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && ++i >= caption.size())
            break;
        out += caption[i];
    }
    return out;
}

void nameControl(QWidget *control, const QString &name, const QString &description) {
    if (qobject_cast<QComboBox *>(control)) {
        // Installed after the application's own factory, so asked before it.
        static const bool installed = [] {
            QAccessible::installFactory(namedComboBoxFactory);
            return true;
        }();
        Q_UNUSED(installed);
    }
    control->setAccessibleName(withoutMnemonic(name));
    if (!description.isEmpty())
        control->setAccessibleDescription(description);
    else if (!control->toolTip().isEmpty() && control->toolTip() != name)
        control->setAccessibleDescription(control->toolTip());
}

void placeOnScreen(QWidget *window, const QWidget *anchor, std::optional<QRect> remembered) {
    // The smallest size is known only once the style has measured every control.
    window->ensurePolished();
    if (window->layout())
        window->layout()->activate();
    PlacementRequest r;
    r.remembered = remembered;
    r.wanted = window->size();
    r.minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    QScreen *screen = anchor && anchor->isVisible() ? anchor->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        r.screens << screen->availableGeometry();
    for (QScreen *s : QGuiApplication::screens())
        if (s != screen)
            r.screens << s->availableGeometry();
    if (anchor && anchor->isVisible())
        r.centreOn = anchor->frameGeometry().center();
    const QRect placed = placeWindow(r);
    window->resize(placed.size());
    window->move(placed.topLeft());
}

namespace {

// The pressed picture: the normal one sunk by a pixel on a shaded plate.
QIcon pressedIconFor(const QIcon &normal, const QSize &size) {
    QIcon out;
    for (int scale : {1, 2}) {
        const QSize px = size * scale;
        QPixmap pm(px);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(px)), 4.0 * scale, 4.0 * scale);
        const int inset = scale * 2;
        const QPixmap icon = normal.pixmap(px - QSize(inset * 2, inset * 2));
        p.drawPixmap(inset + scale, inset + scale, icon);
        p.end();
        out.addPixmap(pm);
    }
    return out;
}

} // namespace

PictureButton::PictureButton(const QString &name, const QIcon &icon, const QString &text,
                             QWidget *parent)
    : QToolButton(parent), m_normal(icon) {
    setObjectName(name);
    setIcon(icon);
    setText(text);
    setAutoRaise(true);
    setIconSize(QSize(22, 22));
    setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::setPressedLook(bool on) {
    if (on == m_pressed)
        return;
    m_pressed = on;
    if (on) {
        if (m_pressedIcon.isNull())
            m_pressedIcon = pressedIconFor(m_normal, iconSize());
        setIcon(m_pressedIcon);
    } else {
        setIcon(m_normal);
    }
}

void PictureButton::setPicture(const QIcon &icon) {
    m_normal = icon;
    m_pressedIcon = QIcon();
    if (m_pressed)
        m_pressedIcon = pressedIconFor(m_normal, iconSize());
    setIcon(m_pressed ? m_pressedIcon : m_normal);
}

void PictureButton::mousePressEvent(QMouseEvent *e) {
    setPressedLook(true);
    QToolButton::mousePressEvent(e);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *e) {
    setPressedLook(m_focusLook && hasFocus());
    QToolButton::mouseReleaseEvent(e);
}

void PictureButton::focusInEvent(QFocusEvent *e) {
    if (m_focusLook)
        setPressedLook(true);
    QToolButton::focusInEvent(e);
}

void PictureButton::focusOutEvent(QFocusEvent *e) {
    if (m_focusLook)
        setPressedLook(false);
    QToolButton::focusOutEvent(e);
}

void PictureButton::keyPressEvent(QKeyEvent *e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == 0 &&
        isEnabled()) {
        click();
        return;
    }
    QToolButton::keyPressEvent(e);
}

CaptionLabel::CaptionLabel(const QString &name, const QString &text, QWidget *parent)
    : QLabel(text, parent) {
    setObjectName(name);
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(e);
}

WindowDragger::WindowDragger(QWidget *window) : QObject(window), m_window(window) {}

void WindowDragger::watch(QWidget *w) {
    w->installEventFilter(this);
}

bool WindowDragger::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonDblClick &&
        watched->objectName() == QLatin1String("pictHeaderBar")) {
        m_window->isMaximized() ? m_window->showNormal() : m_window->showMaximized();
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->buttons() == Qt::LeftButton) {
            ++m_moves;
            if (QWindow *handle = m_window->windowHandle())
                handle->startSystemMove();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tallowin::ui
