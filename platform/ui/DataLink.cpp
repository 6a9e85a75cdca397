/*
 * Turns the notices of a data source into signals that controls can follow, and carries a
 * control's edits back to the dataset. DataLink forwards the source's notices; FieldLink folds
 * those that can change its field into valueChanged, on which a control rereads the value or its
 * text. Edits go the other way through startEdit(), which selects the pinned row and requests edit
 * state before the field is set. Typed text takes two steps: beginTyping() marks it, writeTyped()
 * later writes it.
 */
#include "platform/ui/DataLink.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/core/Format.h"

namespace platform {

DataLink::DataLink(QObject *control) : QObject(control) {}

void DataLink::setDataSource(DataSource *source)
{
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        // Compares with the last activity seen, so activeChanged goes out once per change. The
        // handlers below hold a copy, since this local is gone when they run.
        const auto changedActive = [this] {
            const bool nowActive = active();
            if (nowActive != m_active) {
                m_active = nowActive;
                emit activeChanged();
            }
        };
        m_connections.push_back(connect(source, &DataSource::dataSetChanged, this, [=, this] {
            changedActive();
            emit dataChanged();
            emit stateChanged();
        }));
        m_connections.push_back(connect(source, &DataSource::dataChanged, this, [=, this] {
            changedActive();
            emit dataChanged();
        }));
        // Opening, closing and switching the source off always come with a data
        // notice, and only that one announces the change of activity: a control that
        // reloads on dataChanged then reloads once.
        m_connections.push_back(connect(source, &DataSource::stateChanged, this, &DataLink::stateChanged));
        m_connections.push_back(connect(source, &DataSource::recordChanged, this, &DataLink::recordChanged));
        m_connections.push_back(connect(source, &DataSource::scrolled, this, &DataLink::scrolled));
    }
    // Stored before the signals, so that the next notice of the source does not announce the same
    // activity again. A null source gets the signals too.
    m_active = active();
    emit activeChanged();
    emit stateChanged();
    emit dataChanged();
}

// Null without a source or after its destruction, as m_source is a QPointer. The dataset may be
// closed, so callers have to test active() or isActive() first.
Query *DataLink::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

bool DataLink::active() const
{
    // A switched-off source shows its controls as if the dataset were closed.
    return m_source && m_source->state() != DataSetState::Inactive;
}

bool DataLink::editing() const
{
    const DataSetState st = m_source ? m_source->state() : DataSetState::Inactive;
    return st == DataSetState::Edit || st == DataSetState::Insert;
}

bool DataLink::canModify() const
{
    return active() && dataSet()->canModify();
}

bool DataLink::edit()
{
    return canModify() && m_source->edit();
}

FieldLink::FieldLink(QObject *control) : DataLink(control)
{
    connect(this, &DataLink::dataChanged, this, &FieldLink::valueChanged);
    connect(this, &DataLink::scrolled, this, &FieldLink::valueChanged);
    connect(this, &DataLink::stateChanged, this, &FieldLink::valueChanged);
    // For a field with index 2, the notices 2 and -1 pass and 3 is dropped.
    connect(this, &DataLink::recordChanged, this, [this](int index) {
        const Field *f = field();
        if (index < 0 || (f && f->index() == index))
            emit valueChanged();
    });
}

void FieldLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    emit valueChanged();
}

Field *FieldLink::field() const
{
    return active() && !m_fieldName.isEmpty() ? dataSet()->findField(m_fieldName) : nullptr;
}

bool FieldLink::canModify() const
{
    return DataLink::canModify() && field() != nullptr;
}

FieldLink *FieldLink::of(QObject *control)
{
    return control ? control->findChild<FieldLink *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace platform

namespace platform {

void FieldLink::setRow(int row)
{
    m_row = row;
    emit valueChanged();
}

int FieldLink::shownRow() const
{
    if (!active())
        return -1;
    // A pinned row is returned even past the last record, so a result of 0 or more does not prove
    // that the row exists.
    return m_row >= 0 ? m_row : dataSet()->recNo();
}

bool FieldLink::showsCurrentRecord() const
{
    return active() && (m_row < 0 || m_row == dataSet()->recNo());
}

QVariant FieldLink::value() const
{
    const Field *f = field();
    if (!f)
        return QVariant();
    if (showsCurrentRecord())
        return f->value();
    return dataSet()->valueAt(m_row, f->index());
}

QString FieldLink::displayText() const
{
    const Field *f = field();
    if (!f || shownRow() < 0)
        return QString();
    return format::formatValue(value(), f->displayFormat());
}

QString FieldLink::editText() const
{
    const Field *f = field();
    if (!f || shownRow() < 0)
        return QString();
    if (showsCurrentRecord())
        return f->asString();
    return format::formatValue(value());
}

bool FieldLink::startEdit()
{
    if (!canModify())
        return false;
    // The field writes to the current record, so the pinned row has to become current before
    // edit() is called.
    if (m_row >= 0 && m_row < dataSet()->recordCount() && m_row != dataSet()->recNo())
        dataSet()->setRecNo(m_row);
    return edit();
}

void FieldLink::writeText(const QString &text)
{
    if (!startEdit())
        return;
    if (Field *f = field())
        f->setAsString(text);
}

void FieldLink::writeValue(const QVariant &value)
{
    if (!startEdit())
        return;
    if (Field *f = field())
        f->setValue(value);
}

bool FieldLink::beginTyping()
{
    if (m_typing)
        return true;
    if (m_readOnly)
        return false;
    m_typing = true;
    if (!startEdit())
        m_typing = false;
    return m_typing;
}

bool FieldLink::writeTyped(const QString &text)
{
    // Leaving an untouched control succeeds without putting the dataset into edit state.
    if (!m_typing)
        return true;
    if (!writable()) {
        m_typing = false;
        return false;
    }
    // The mark is still set during the write, so a valueChanged raised by it does not replace the
    // typed text while the dataset is editing.
    writeText(text);
    m_typing = false;
    return true;
}

} // namespace platform
