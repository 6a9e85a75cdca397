/*
 * Builds a row of tool buttons from one table and turns their clicks into calls on the linked
 * dataset. A click goes through press(), which checks the dataset again and runs the matching
 * operation. State, data and scroll notices of the link lead to refreshEnabled(), which works out
 * anew which buttons make sense at the current position and state.
 */
#include "platform/ui/DataNavigator.h"

#include "platform/db/Query.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace platform {

namespace {

struct ButtonLook {
    DataNavigator::Button which;
    const char *name;
    QStyle::StandardPixmap icon;
    const char *text;
};

// The order here is the order on screen. The name serves as tooltip and as the object name by
// which button() finds the widget, so it has to be unique.
const ButtonLook looks[] = {
    {DataNavigator::First, "First", QStyle::SP_MediaSkipBackward, "|<"},
    {DataNavigator::Prior, "Prior", QStyle::SP_MediaSeekBackward, "<"},
    {DataNavigator::Next, "Next", QStyle::SP_MediaSeekForward, ">"},
    {DataNavigator::Last, "Last", QStyle::SP_MediaSkipForward, ">|"},
    {DataNavigator::Insert, "Insert", QStyle::SP_FileDialogNewFolder, "+"},
    {DataNavigator::Delete, "Delete", QStyle::SP_DialogDiscardButton, "-"},
    {DataNavigator::Edit, "Edit", QStyle::SP_FileDialogDetailedView, "^"},
    {DataNavigator::Post, "Post", QStyle::SP_DialogApplyButton, "v"},
    {DataNavigator::Cancel, "Cancel", QStyle::SP_DialogCancelButton, "x"},
    {DataNavigator::Refresh, "Refresh", QStyle::SP_BrowserReload, "o"},
};

} // namespace

DataNavigator::DataNavigator(QWidget *parent, Buttons visible)
    : QWidget(parent), m_link(new DataLink(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const ButtonLook &look : looks) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(look.name));
        b->setAutoRaise(true);
        // Without a focus policy a click leaves the keyboard focus in the control being edited, so
        // it causes no focus-out there.
        b->setFocusPolicy(Qt::NoFocus);
        b->setText(QString::fromLatin1(look.text));
        b->setToolTip(QString::fromLatin1(look.name));
        // Hidden buttons are created as well, so button() finds them and their enabled state is
        // kept up.
        b->setVisible(visible.testFlag(look.which));
        const Button which = look.which;
        connect(b, &QToolButton::clicked, this, guarded(this, [this, which] { press(which); }));
        row->addWidget(b);
    }
    connect(m_link, &DataLink::stateChanged, this, [this] { refreshEnabled(); });
    connect(m_link, &DataLink::dataChanged, this, [this] { refreshEnabled(); });
    connect(m_link, &DataLink::scrolled, this, [this] { refreshEnabled(); });
    // No source is set yet, so this first pass disables the whole row.
    refreshEnabled();
}

void DataNavigator::setDataSource(DataSource *source)
{
    m_link->setDataSource(source);
}

// Matches one exact enum value; a combination such as 0x3 gives null.
QToolButton *DataNavigator::button(Button which) const
{
    for (const ButtonLook &look : looks)
        if (look.which == which)
            return findChild<QToolButton *>(QString::fromLatin1(look.name));
    return nullptr;
}

// Can be called without a click, so it does not rely on the buttons being disabled: a missing or
// closed dataset is ignored, and so is deleting from an empty one.
void DataNavigator::press(Button which)
{
    Query *q = m_link->dataSet();
    if (!q || !q->isActive())
        return;
    switch (which) {
    case First: q->first(); break;
    case Prior: q->prior(); break;
    case Next: q->next(); break;
    case Last: q->last(); break;
    case Insert: q->insert(); break;
    case Delete:
        if (q->isEmpty())
            return;
        // Any answer other than mrYes keeps the record; with confirmation off, the question is
        // skipped.
        if (m_confirmDelete && DialogPoint::askYesNo(window(), m_deleteQuestion) != mrYes)
            return;
        q->deleteRecord();
        break;
    case Edit: q->edit(); break;
    case Post: q->post(); break;
    case Cancel: q->cancel(); break;
    case Refresh: q->refresh(); break;
    }
}

void DataNavigator::refreshEnabled()
{
    Query *q = m_link->dataSet();
    const bool active = q && q->isActive();
    // Both this and writable come through the link, so they are false for a switched-off source
    // even if the query itself is open.
    const bool editing = m_link->editing();
    // Testing active first keeps a null q from being used. An open, empty dataset disables moving,
    // Delete and Edit, while Insert depends only on writable.
    const bool rows = active && !q->isEmpty();
    const bool writable = m_link->canModify();
    const auto set = [this](Button b, bool on) {
        if (QToolButton *button = this->button(b))
            button->setEnabled(on);
    };
    set(First, rows && !q->bof());
    set(Prior, rows && !q->bof());
    set(Next, rows && !q->eof());
    set(Last, rows && !q->eof());
    set(Insert, writable);
    set(Delete, writable && rows);
    set(Edit, writable && rows && !editing);
    set(Post, editing);
    set(Cancel, editing);
    set(Refresh, active);
}

} // namespace platform
