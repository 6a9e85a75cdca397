/*
 * Finds the readable texts of a form and passes each to a visitor, together with a function that
 * writes a new text back. forEachFormText goes through the window title, the child widgets and
 * then the actions, using owningForm to leave out what belongs to another window. visitWidget
 * chooses the texts by widget type, and visitText drops empty ones before they reach the visitor.
 * The write functions hold plain pointers, so they may be called only while the control lives.
 */
#include "platform/ui/FormTexts.h"

#include "platform/ui/DataComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataLabel.h"
#include "platform/ui/DataLookupComboBox.h"
#include "platform/ui/SpeedButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

namespace platform {

QWidget *owningForm(const QObject *object)
{
    for (QObject *o = const_cast<QObject *>(object); o; o = o->parent()) {
        auto *w = qobject_cast<QWidget *>(o);
        // A menu is a window in Qt's terms, so without this exception it would count as the owner
        // of its own items. The climb goes on to the window that holds the menu.
        if (w && w->isWindow() && !qobject_cast<QMenu *>(w))
            return w;
    }
    return nullptr;
}

namespace {

void visitText(QObject *owner, const QString &slot, const QString &text, std::function<void(const QString &)> write,
               const std::function<void(FormText &)> &visit)
{
    // A control with an empty text is not visited, so it cannot be given one through here.
    if (text.isEmpty())
        return;
    // The text is a copy taken now; calling write changes the control but not this copy.
    FormText t{owner, slot, text, std::move(write)};
    visit(t);
}

void visitToolTip(QWidget *w, const std::function<void(FormText &)> &visit)
{
    // The hint is written back with the current hintShown value, so only its text is replaced.
    if (auto *b = qobject_cast<SpeedButton *>(w)) {
        visitText(
            b, QStringLiteral("hint"), b->hint(), [b](const QString &t) { b->setHint(t, b->hintShown()); }, visit);
        return;
    }
    visitText(
        w, QStringLiteral("toolTip"), w->toolTip(), [w](const QString &t) { w->setToolTip(t); }, visit);
}

void visitWidget(QWidget *w, const std::function<void(FormText &)> &visit)
{
    // A data-aware control shows values, never the form's own words.
    if (qobject_cast<DataLabel *>(w) || qobject_cast<DataComboBox *>(w) || qobject_cast<DataLookupComboBox *>(w))
        return;
    visitToolTip(w, visit);
    // The first matching type wins; apart from the tool tip, a widget offers the texts of one
    // branch only.
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        visitText(
            b, QStringLiteral("text"), b->text(), [b](const QString &t) { b->setText(t); }, visit);
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        visitText(
            l, QStringLiteral("text"), l->text(), [l](const QString &t) { l->setText(t); }, visit);
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
        visitText(
            g, QStringLiteral("title"), g->title(), [g](const QString &t) { g->setTitle(t); }, visit);
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        visitText(
            e, QStringLiteral("placeholder"), e->placeholderText(), [e](const QString &t) { e->setPlaceholderText(t); },
            visit);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // The slot holds the position, such as "item:0" for the first entry, so it does not follow
        // an item that moves.
        for (int i = 0; i < c->count(); ++i)
            visitText(
                c, QStringLiteral("item:%1").arg(i), c->itemText(i), [c, i](const QString &t) { c->setItemText(i, t); },
                visit);
    } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            visitText(
                tabs, QStringLiteral("tab:%1").arg(i), tabs->tabText(i),
                [tabs, i](const QString &t) { tabs->setTabText(i, t); }, visit);
    } else if (auto *grid = qobject_cast<DataGrid *>(w)) {
        const int count = int(grid->definedColumns().size());
        // The columns are fetched again at each step, since the visitor may have just written a
        // title.
        for (int i = 0; i < count; ++i)
            visitText(
                grid, QStringLiteral("column:%1").arg(i), grid->definedColumns()[size_t(i)].title,
                [grid, i](const QString &t) { grid->setColumnTitle(i, t); }, visit);
    } else if (auto *m = qobject_cast<QMenu *>(w)) {
        visitText(
            m, QStringLiteral("title"), m->title(), [m](const QString &t) { m->setTitle(t); }, visit);
    }
}

void visitAction(QAction *a, const std::function<void(FormText &)> &visit)
{
    if (a->isSeparator())
        return;
    visitText(
        a, QStringLiteral("text"), a->text(), [a](const QString &t) { a->setText(t); }, visit);
    // An action's tool tip defaults to its text: only one of its own counts.
    const QString own = a->toolTip();
    // The text "&Save" has the default tip "Save", which equals the text without its ampersand and
    // is not visited again. Both are read after the text's own visit, so a text just rewritten is
    // compared with its new tip.
    if (own != QString(a->text()).remove(QLatin1Char('&')))
        visitText(
            a, QStringLiteral("toolTip"), own, [a](const QString &t) { a->setToolTip(t); }, visit);
}

} // namespace

void forEachFormText(QWidget *form, const std::function<void(FormText &)> &visit)
{
    visitText(
        form, QStringLiteral("windowTitle"), form->windowTitle(), [form](const QString &t) { form->setWindowTitle(t); },
        visit);
    // The search also descends into dialogs the form owns, and the owner test drops their
    // controls. The form must itself be a window, or no child would match it.
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (owningForm(w) == form)
            visitWidget(w, visit);
    }
    for (QAction *a : form->findChildren<QAction *>()) {
        if (owningForm(a) == form)
            visitAction(a, visit);
    }
}

} // namespace platform
