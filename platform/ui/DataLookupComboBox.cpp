/*
 * Fills a combo box from a list dataset, with the formatted list field as item text and the key as
 * item data, and keeps its selection in step with a bound field. Two links do this: m_list refills
 * the items, m_link selects the item for the field's value. A user's choice runs through
 * setKeyValue(), which moves the list dataset and writes the field.
 */
#include "platform/ui/DataLookupComboBox.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/core/Format.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"

namespace platform {

namespace {

// A null key matches only another null. Other keys compare as text, so the number 5 matches the
// string "5".
bool sameKey(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toString() == b.toString();
}

} // namespace

DataLookupComboBox::DataLookupComboBox(QWidget *parent)
    : QComboBox(parent), m_list(new DataLink(this)), m_link(new FieldLink(this))
{
    setEditable(false);
    connect(m_list, &DataLink::dataChanged, this, [this] { fillList(); });
    connect(m_link, &FieldLink::valueChanged, this, [this] {
        if (m_link->field())
            showKey(m_link->value());
    });
    // Qt emits activated only for a choice by the user, so the selections made by showKey() do not
    // write back into the field.
    connect(this, &QComboBox::activated, this, guarded(this, [this](int index) {
        setKeyValue(itemData(index));
        if (m_onChange)
            m_onChange(this);
    }));
}

void DataLookupComboBox::setListSource(DataSource *source)
{
    m_list->setDataSource(source);
    fillList();
}

void DataLookupComboBox::setKeyField(const QString &name)
{
    m_keyField = name;
    fillList();
}

void DataLookupComboBox::setListField(const QString &name)
{
    m_listField = name;
    fillList();
}

void DataLookupComboBox::setDataSource(DataSource *source)
{
    m_link->setDataSource(source);
}

void DataLookupComboBox::setDataField(const QString &fieldName)
{
    m_link->setFieldName(fieldName);
}

void DataLookupComboBox::setKeyValue(const QVariant &key)
{
    m_keyValue = key;
    showKey(key);
    Query *list = m_list->dataSet();
    if (list && list->isActive() && !m_keyField.isEmpty() && !key.isNull())
        list->locate(m_keyField, key);
    // An equal key is not written, which spares the dataset a needless change to edit state.
    if (m_link->field() && !sameKey(m_link->value(), key))
        m_link->writeValue(key);
}

void DataLookupComboBox::fillList()
{
    clear();
    Query *list = m_list->dataSet();
    if (!list || !list->isActive() || m_keyField.isEmpty() || m_listField.isEmpty())
        return;
    const Field *key = list->findField(m_keyField);
    const Field *shown = list->findField(m_listField);
    if (!key || !shown)
        return;
    for (int row = 0; row < list->recordCount(); ++row)
        addItem(format::formatValue(list->valueAt(row, shown->index()), shown->displayFormat()),
                list->valueAt(row, key->index()));
    // A bound field decides the selection; the stored key counts only without one.
    showKey(m_link->field() ? m_link->value() : m_keyValue);
}

int DataLookupComboBox::indexOfKey(const QVariant &key) const
{
    for (int i = 0; i < count(); ++i)
        if (sameKey(itemData(i), key))
            return i;
    return -1;
}

void DataLookupComboBox::showKey(const QVariant &key)
{
    // A key missing from the list gives index -1, which leaves the box with no selection.
    setCurrentIndex(indexOfKey(key));
}

} // namespace platform
