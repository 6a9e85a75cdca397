#pragma once

#include <QLabel>

namespace platform {

class DataSource;
class FieldLink;

// Read-only text of a field of the current record, in its display format.
class DataLabel : public QLabel {
    Q_OBJECT
public:
    explicit DataLabel(QWidget *parent = nullptr);

    void setDataSource(DataSource *source);
    void setDataField(const QString &fieldName);
    FieldLink &link() const { return *m_link; }

private:
    FieldLink *m_link;
};

} // namespace platform
