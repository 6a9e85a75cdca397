#pragma once

#include <QDate>
#include <QLineEdit>

namespace platform {

// A date typed through the mask "dd/mm/yyyy", without a time. An empty, half-typed
// or impossible date reads as a null QDate, so callers can refuse it before it
// reaches a statement.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    QDate date() const;
    void setDate(QDate date);   // a null date empties the edit

signals:
    void dateChanged();         // on every change of the typed text
};

} // namespace platform
