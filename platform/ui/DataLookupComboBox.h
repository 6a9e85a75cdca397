#pragma once

#include "platform/ui/ControlEvents.h"

#include <QComboBox>
#include <QVariant>

namespace platform {

class DataLink;
class DataSource;
class FieldLink;

// Drop-down list of the rows of a list dataset: shows the list field, stands for the
// key field. Choosing a row moves the list dataset to it and, when the box is bound
// to a data field, writes the key into that field.
class DataLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DataLookupComboBox(QWidget *parent = nullptr);

    void setListSource(DataSource *source);
    void setKeyField(const QString &name);
    void setListField(const QString &name);
    void setDataSource(DataSource *source);
    void setDataField(const QString &fieldName);
    FieldLink &link() const { return *m_link; }

    QVariant keyValue() const { return m_keyValue; }
    // Chooses the row with this key, as a user would (moves the list dataset).
    void setKeyValue(const QVariant &key);

    void setChangeHandler(NotifyHandler handler) { m_onChange = std::move(handler); }

private:
    void fillList();
    void showKey(const QVariant &key);
    int indexOfKey(const QVariant &key) const;

    DataLink *m_list;
    FieldLink *m_link;
    QString m_keyField;
    QString m_listField;
    QVariant m_keyValue;
    NotifyHandler m_onChange;
};

} // namespace platform
